// A label download over loopback next to curl fetching the same URLs from the same server, in one
// run. The server is the loopback content service (globe-content-server) over a pack made here:
// "small" holds many small files, "big" one 64 MiB file. The store's download (parallel
// transfers, SHA-256 checks, the durable cache write) runs inside frames; the baseline is libcurl's
// easy interface on one kept-alive handle writing each body to a file, one URL after the other.
// The counter "x_curl" is curl's time / the store's time: the store's share of curl's throughput.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Sha256.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kSmallFiles = 400;
constexpr size_t kSmallBytes = 8 << 10;
constexpr size_t kBigBytes = size_t{64} << 20;

std::string Pattern(size_t n, unsigned seed) {
  std::string s(n, '\0');
  uint32_t x = 2463534242u ^ seed;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s[i] = static_cast<char>(x);
  }
  return s;
}

// The pack, its server and the list of each label's files; made once for the run.
struct Fixture {
  bench::TempDir dir;
  std::unique_ptr<bench::RunningProgram> server;
  std::string base;
  std::vector<std::string> smallFiles, bigFiles;

  Fixture() {
    nlohmann::json assets = nlohmann::json::object(), labels = nlohmann::json::object();
    auto add = [&](const std::string& label, const std::string& file, const std::string& bytes) {
      bench::WriteFile(dir / ("pack/" + file), bytes);
      assets[file] = {{"file", file}, {"size", bytes.size()}, {"sha256", engine::Sha256::Hex(bytes)}, {"type", "TextAsset"}};
      labels[label].push_back(file);
    };
    for (int i = 0; i < kSmallFiles; ++i) {
      smallFiles.push_back("small/f" + std::to_string(i) + ".bin");
      add("small", smallFiles.back(), Pattern(kSmallBytes, static_cast<unsigned>(i)));
    }
    bigFiles.push_back("big/big.bin");
    add("big", bigFiles.back(), Pattern(kBigBytes, 99));
    bench::WriteFile(dir / "pack/catalogue.json",
                     nlohmann::json{{"format", 1}, {"version", "bench"}, {"labels", labels}, {"assets", assets}}.dump());
    Start();
  }

  void Start() {
    server = std::make_unique<bench::RunningProgram>(
        std::vector<std::string>{GLOBE_CONTENT_SERVER, "--root", (dir / "pack").string(), "--quiet"});
    const std::string line = server->started() ? server->ReadLine() : std::string();
    const std::string prefix = "listening on ";
    if (line.rfind(prefix, 0) == 0) base = line.substr(prefix.size());
  }

  const std::vector<std::string>& Files(const std::string& label) const { return label == "big" ? bigFiles : smallFiles; }
};

Fixture& F() {
  static Fixture f;
  return f;
}

size_t WriteToFile(char* p, size_t size, size_t n, void* file) { return std::fwrite(p, size, n, static_cast<std::FILE*>(file)) * size; }

// curl of the label's URLs, one kept-alive handle, each body into a file of its own.
double CurlSeconds(const std::string& label, const bench::fs::path& into) {
  bench::fs::create_directories(into);
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToFile);
  bench::Stopwatch w;
  int i = 0;
  for (const std::string& file : F().Files(label)) {
    std::FILE* out = std::fopen((into / std::to_string(i++)).c_str(), "wb");
    curl_easy_setopt(easy, CURLOPT_URL, (F().base + "/" + file).c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
    curl_easy_perform(easy);
    std::fclose(out);
  }
  const double seconds = w.Seconds();
  curl_easy_cleanup(easy);
  return seconds;
}

void BM_LabelDownload(benchmark::State& state, const std::string& label) {
  if (F().base.empty()) {
    state.SkipWithError("the content service did not start");
    return;
  }
  engine::ResetProcessState();
  engine::SceneManager::CreateScene("Bench");
  engine::Application::SetPersistentDataPath((F().dir / "data").string());
  auto init = engine::ContentStore::Initialize(F().base);
  while (!init->isDone()) engine::Frame::Run(1.0 / 60);
  if (init->failed()) {
    state.SkipWithError(init->error().c_str());
    return;
  }
  double storeSeconds = 0, curlSeconds = 0;
  int64_t bytes = 0;
  int round = 0;
  for (auto _ : state) {
    // Each round downloads into a fresh cache (and curl into a fresh folder): deleting the last
    // round's files would leave their blocks for the next sync to discard, which a download on a
    // device does not pay.
    state.PauseTiming();
    const std::string fresh = std::to_string(++round);
    engine::Application::SetPersistentDataPath((F().dir / ("data/" + fresh)).string());
    state.ResumeTiming();
    bench::Stopwatch w;
    auto dl = engine::ContentStore::DownloadDependencies(label);
    while (!dl->isDone()) engine::Frame::Run(1.0 / 60);
    storeSeconds += w.Seconds();
    if (dl->failed()) {
      state.SkipWithError(dl->error().c_str());
      break;
    }
    bytes += dl->GetDownloadStatus().totalBytes;
    state.PauseTiming();
    curlSeconds += CurlSeconds(label, F().dir / ("curl/" + fresh));
    state.ResumeTiming();
  }
  state.counters["x_curl"] = curlSeconds / storeSeconds;
  state.counters["store_MBps"] = static_cast<double>(bytes) / storeSeconds / 1e6;
  state.counters["curl_MBps"] = static_cast<double>(bytes) / curlSeconds / 1e6;
  engine::ResetProcessState();
  bench::fs::remove_all(F().dir / "data");
  bench::fs::remove_all(F().dir / "curl");
}
BENCHMARK_CAPTURE(BM_LabelDownload, small, std::string("small"))->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_LabelDownload, big, std::string("big"))->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
