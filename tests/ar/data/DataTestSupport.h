// Shared helpers of the AR data tests: AR data packages built in code, a loopback AR data service
// and a fixture with the built-in resources and an empty scene to load the screens over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/platform/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/engine/net/NetTestSupport.h"

namespace datatest {

using Bytes = std::vector<uint8_t>;

struct Section {
  Section(std::string b, uint8_t f = 0, std::optional<int64_t> l = std::nullopt) : body(std::move(b)), flag(f), length(l) {}
  std::string body;
  uint8_t flag = 0;
  std::optional<int64_t> length;  // the length written in the header; unset: the body's own
};

// A package of the given sections (a length may lie, to make broken packages).
inline Bytes Package(const std::vector<Section>& sections) {
  Bytes out;
  for (const Section& s : sections) {
    const uint32_t l = static_cast<uint32_t>(static_cast<int32_t>(s.length.value_or(static_cast<int64_t>(s.body.size()))));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((l >> (8 * i)) & 0xFF));
    out.push_back(s.flag);
    out.insert(out.end(), s.body.begin(), s.body.end());
  }
  return out;
}

inline std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

inline std::string ReadFile(const std::string& path) { return engine::ReadFile(path).ValueOr(""); }

// The names in a folder, sorted (none for a missing folder).
inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Serves packages under "/Vesko/Data/<key>.k" and counts the requests per path.
class PackageService {
 public:
  PackageService() {
    server.server().Get(R"(/Vesko/Data/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      bool found = false;
      bool held = false;
      {
        std::lock_guard lock(m_);
        requests_.push_back(req.path);
        auto it = packages_.find(req.path);
        found = it != packages_.end();
        if (found) body = it->second;
        held = holdHalf_;
      }
      if (!found) {
        res.status = 404;
        res.set_content("no such package", "text/plain");
        return;
      }
      if (!held) {
        res.set_content(body, "application/octet-stream");
        return;
      }
      // Half at once, the rest once the test opens the gate.
      res.set_content_provider(body.size(), "application/octet-stream",
                               [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                 const size_t half = body.size() / 2;
                                 if (offset < half) return sink.write(body.data(), half);
                                 if (!server.gate.Wait()) return false;
                                 return sink.write(body.data() + offset, body.size() - offset);
                               });
    });
  }

  void Put(const std::string& key, const Bytes& package) {
    std::lock_guard lock(m_);
    packages_["/Vesko/Data/" + key + ".k"] = AsText(package);
  }
  void HoldSecondHalf() {
    std::lock_guard lock(m_);
    holdHalf_ = true;
  }
  std::vector<std::string> requests() {
    std::lock_guard lock(m_);
    return requests_;
  }
  std::string BaseUrl() const { return server.Url("/Vesko/Data"); }

  nettest::LoopbackServer server;

 private:
  std::mutex m_;
  std::map<std::string, std::string> packages_;
  std::vector<std::string> requests_;
  bool holdHalf_ = false;
};

// A package whose sections are valid JSON, XML and data, `size` bytes in all (at least 100).
inline Bytes SamplePackage(size_t size = 4096) {
  const std::string json = R"({"items":[{"module":"Dinosaur","trackerName":"GlobeTarget02_OT","scale":1.5}]})";
  const std::string xml = "<?xml version=\"1.0\"?><QCARConfig/>";
  const size_t rest = size - 15 - json.size() - xml.size();
  return Package({{json}, {xml}, {nettest::PatternBody(rest, 5)}});
}

class DataTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  // Presses a button as a tap does, then lets the press animation end.
  void Press(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto* b = go->GetComponent<engine::ui::Button>();
    ASSERT_NE(b, nullptr) << go->name();
    ASSERT_TRUE(go->activeInHierarchy()) << go->name() << " is not shown";
    b->Press();
    StepSeconds(0.4);
  }

  static int LoadedCount(const std::string& scene) {
    int n = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) n += engine::SceneManager::GetSceneAt(i).name() == scene;
    return n;
  }
};

}  // namespace datatest
