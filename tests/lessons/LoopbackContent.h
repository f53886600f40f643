// A content service on loopback for the lesson tests: assets by address, each served from a file
// of its own, with the order the files were asked for, how many were asked at once, and files
// held back until a test releases them (to make loads arrive in an order of its choosing).
//
//   LoopbackContent content;
//   content.Add("lesson_voice/a.ogg", Wav(1.0f), "AudioClip");
//   content.Hold("lesson_voice/a.ogg");
//   ASSERT_TRUE(content.Start(stepUntil));     // the store initialised on it
//   ...; content.Release("lesson_voice/a.ogg");
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentStore.h"
#include "engine/content/Sha256.h"
#include "tests/engine/net/NetTestSupport.h"

namespace lessontest {

// A mono 16-bit WAV of silence (the store decodes clips by their content, whatever the name).
// Clips of different lengths have different digests, so the store fetches each of them.
inline std::string Wav(float seconds, int rate = 8000) {
  const uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  std::string out;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  out += "RIFF";
  put(36 + samples * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(samples * 2, 4);
  out.append(samples * 2, '\0');
  return out;
}

class LoopbackContent {
 public:
  ~LoopbackContent() { ReleaseAll(); }

  void Add(const std::string& address, const std::string& bytes, const std::string& type) {
    const std::string file = "f" + std::to_string(files_.size());
    files_["/" + file] = bytes;
    names_["/" + file] = address;
    catalogue_["assets"][address] = {{"file", file}, {"size", bytes.size()}, {"sha256", engine::Sha256::Hex(bytes)}, {"type", type}};
  }
  // The file of address is not answered until Release.
  void Hold(const std::string& address) {
    std::lock_guard lock(m_);
    held_.insert(address);
  }
  void Release(const std::string& address) {
    std::lock_guard lock(m_);
    held_.erase(address);
    cv_.notify_all();
  }
  void ReleaseAll() {
    std::lock_guard lock(m_);
    held_.clear();
    cv_.notify_all();
  }

  // Serves the catalogue and initialises the store on it; stepUntil runs frames until its
  // predicate holds (false: it timed out).
  bool Start(const std::function<bool(const std::function<bool()>&)>& stepUntil) {
    catalogue_["format"] = 1;
    catalogue_["version"] = "test";
    catalogue_["labels"] = nlohmann::json::object();
    if (!catalogue_.contains("assets")) catalogue_["assets"] = nlohmann::json::object();
    files_["/catalogue.json"] = catalogue_.dump();
    server_.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string address = names_.count(req.path) ? names_.at(req.path) : "";
      {
        std::unique_lock lock(m_);
        if (!address.empty()) asked_.push_back(address);
        maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
        cv_.wait_for(lock, std::chrono::seconds(20), [&] { return !held_.count(address); });
      }
      auto it = files_.find(req.path);
      if (it == files_.end()) res.status = 404;
      else res.set_content(it->second, "application/octet-stream");
      std::lock_guard lock(m_);
      --inFlight_;
    });
    auto op = engine::ContentStore::Initialize(server_.Url("/"));
    return stepUntil([&] { return op->isDone(); }) && !op->failed();
  }

  std::vector<std::string> Asked() {
    std::lock_guard lock(m_);
    return asked_;
  }
  int MaxInFlight() {
    std::lock_guard lock(m_);
    return maxInFlight_;
  }

 private:
  nlohmann::json catalogue_ = nlohmann::json::object();
  std::map<std::string, std::string> files_;  // by path
  std::map<std::string, std::string> names_;  // path to address
  std::mutex m_;
  std::condition_variable cv_;
  std::set<std::string> held_;
  std::vector<std::string> asked_;
  int inFlight_ = 0;
  int maxInFlight_ = 0;
  nettest::LoopbackServer server_;  // last: it stops before the rest goes
};

}  // namespace lessontest
