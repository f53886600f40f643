// A content pack built in code for the content store tests, served from a directory or from a
// loopback HTTP server whose misbehaviour (truncated, corrupted, held-back bodies) a test sets
// per file.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/Sha256.h"
#include "tests/engine/net/NetTestSupport.h"

namespace storetest {

// One file of the pack. The address is its key in the catalogue, while file is the path it is
// stored and served under, relative to the pack's root.
struct PackFile {
  std::string address;
  std::string file;
  std::string bytes;
  std::string type;
  std::vector<std::string> dependencies;
};

class TestPack {
 public:
  TestPack& Add(const std::string& address, const std::string& file, const std::string& bytes,
                const std::string& type = "TextAsset", std::vector<std::string> deps = {}) {
    // Nothing rejects a repeated address: both entries stay in files, Get returns the first, and
    // the catalogue keeps the last.
    files.push_back({address, file, bytes, type, std::move(deps)});
    return *this;
  }
  TestPack& Label(const std::string& label, std::vector<std::string> addresses) {
    labels[label] = std::move(addresses);
    return *this;
  }
  // The reference points into files, so a later Add may invalidate it when the vector grows.
  const PackFile& Get(const std::string& address) const {
    for (auto& f : files)
      if (f.address == address) return f;
    throw std::runtime_error("no file " + address);
  }
  std::string CatalogueJson() const {
    nlohmann::json j;
    j["format"] = 1;
    j["version"] = version;
    j["assets"] = nlohmann::json::object();
    for (auto& f : files) {
      // Size and hash are taken from the intact bytes, so a body that PackServer cuts short or
      // corrupts no longer agrees with its catalogue entry.
      nlohmann::json e{{"file", f.file}, {"size", f.bytes.size()}, {"sha256", engine::Sha256::Hex(f.bytes)}, {"type", f.type}};
      if (!f.dependencies.empty()) e["dependencies"] = f.dependencies;
      j["assets"][f.address] = e;
    }
    j["labels"] = labels;
    return j.dump(2);
  }
  // Writes catalogue.json and the files below dir.
  void WriteTo(const std::string& dir) const {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    // Binary mode stops newline translation, which would change the length and hash on some
    // platforms. The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(dir + "/catalogue.json", std::ios::binary) << CatalogueJson();
    for (auto& f : files) {
      fs::path p = fs::path(dir) / f.file;
      // A file path may name subfolders, and opening an ofstream does not create them.
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << f.bytes;
    }
  }

  std::string version = "test-1";
  std::vector<PackFile> files;
  std::map<std::string, std::vector<std::string>> labels;
};

enum class Serve { Normal, Truncate, Corrupt, HoldBack, Missing };

// Serves a TestPack under /pack/ on a loopback server.
class PackServer {
 public:
  // The pack is held by reference and read by the handlers without a lock, so it must outlive the
  // server and stay unchanged while requests run.
  explicit PackServer(const TestPack& pack) : pack_(pack) {
    server.server().Get("/pack/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::string path = req.matches[1];
      {
        // The lock covers only the count. ModeOf takes the same non-recursive mutex further down,
        // so holding it for the whole handler would deadlock.
        std::lock_guard lock(m_);
        ++requests_[path];
      }
      if (path == "catalogue.json") {
        res.set_content(pack_.CatalogueJson(), "application/json");
        return;
      }
      const PackFile* f = nullptr;
      for (auto& pf : pack_.files)
        if (pf.file == path) f = &pf;
      // The mode is read once per request; a later SetMode affects only requests that arrive after
      // it.
      Serve how = ModeOf(path);
      if (!f || how == Serve::Missing) {
        res.status = 404;
        res.set_content("not here", "text/plain");
        return;
      }
      std::string bytes = f->bytes;
      // XOR with a non-zero value is sure to change the middle byte while the length stays right,
      // so a size check passes and only the hash shows the damage.
      if (how == Serve::Corrupt) bytes[bytes.size() / 2] ^= 0x5A;
      const size_t half = bytes.size() / 2;
      // The full length is announced even if less will be sent. The provider runs after this
      // handler has returned, hence the captured copy of bytes.
      res.set_content_provider(bytes.size(), "application/octet-stream",
                               [this, bytes, how, half](size_t offset, size_t, httplib::DataSink& sink) {
                                 // Truncate and HoldBack first send half: of 10 bytes, 5 go out at
                                 // offset 0, and the next call comes with offset 5 and reaches the
                                 // lines below.
                                 if (offset == 0 && how != Serve::Normal && how != Serve::Corrupt)
                                   return sink.write(bytes.data(), half);
                                 if (how == Serve::Truncate) return false;  // closes the connection mid-body
                                 if (how == Serve::HoldBack && !server.gate.Wait()) return false;
                                 return sink.write(bytes.data() + offset, bytes.size() - offset);
                               });
    });
  }
  void SetMode(const std::string& file, Serve how) {
    std::lock_guard lock(m_);
    modes_[file] = how;
  }
  std::string Base() const { return server.Url("/pack"); }
  // How often a path below /pack/ was asked for.
  int Requests(const std::string& file) {
    std::lock_guard lock(m_);
    // A path that was not asked for yields 0, because operator[] inserts a zero count.
    return requests_[file];
  }

 private:
  Serve ModeOf(const std::string& file) {
    std::lock_guard lock(m_);
    auto it = modes_.find(file);
    return it == modes_.end() ? Serve::Normal : it->second;
  }
  const TestPack& pack_;
  std::mutex m_;
  std::map<std::string, Serve> modes_;
  std::map<std::string, int> requests_;

 public:
  // Last, so it stops (and its handlers end) before the members they use go.
  nettest::LoopbackServer server;
};

}  // namespace storetest
