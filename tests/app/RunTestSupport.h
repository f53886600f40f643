// Shared pieces of the end-to-end tests that run the built `globe` executable: a content pack
// built by the content builder from a manifest and served by the loopback content service, and
// the screenshot check.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/tools/ToolTestSupport.h"

namespace runtest {

#ifdef GLOBE_SOURCE_DIR
// A label of the sample content (content/manifest.json or a content/*/label.json) with its
// copies' paths made absolute, for a test's own manifest; null when no file gives it.
inline nlohmann::json SampleLabel(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(GLOBE_SOURCE_DIR) / "content";
  std::vector<fs::path> files{content / "manifest.json"};
  for (auto& dir : fs::directory_iterator(content))
    if (fs::is_regular_file(dir.path() / "label.json")) files.push_back(dir.path() / "label.json");
  for (auto& file : files) {
    nlohmann::json j = nlohmann::json::parse(tooltest::ReadFile(file), nullptr, true, true);
    if (!j.contains("labels") || !j["labels"].contains(name)) continue;
    nlohmann::json label = j["labels"][name];
    for (auto& entry : label)
      if (entry.is_object() && entry.contains("copy"))
        entry["copy"] = (content / entry["copy"].get<std::string>()).string();
    return label;
  }
  return nullptr;
}
#endif

#if defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)
// A pack built from a manifest into a temporary folder and served on loopback while it lives.
// error() says what went wrong ("" when the pack is served at url()).
class ServedPack {
 public:
  explicit ServedPack(const std::string& manifest) {
    tooltest::WriteFile(temp_ / "source/manifest.json", manifest);
    tooltest::Finished built = tooltest::RunProgram({GLOBE_CONTENT_BUILDER, "--source", (temp_ / "source").string(),
                                                     "--out", (temp_ / "pack").string(), "--quiet"});
    if (built.status != 0) {
      error_ = "the pack did not build: " + built.err;
      return;
    }
    service_ = std::make_unique<tooltest::RunningProgram>(
        std::vector<std::string>{GLOBE_CONTENT_SERVER, "--root", (temp_ / "pack").string(), "--quiet"});
    const std::string listening = service_->started() ? service_->ReadLine() : "";
    if (listening.rfind("listening on ", 0) == 0) url_ = listening.substr(13);
    else error_ = "the content service did not start: " + listening;
  }
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }
  // The folder for the runs' scripts, data folders and screenshots.
  const tooltest::TempDir& temp() const { return temp_; }

 private:
  tooltest::TempDir temp_;
  std::unique_ptr<tooltest::RunningProgram> service_;
  std::string url_, error_;
};
#endif

// "" when the PNG at path shows more than one colour; otherwise what is wrong with it. A blank
// or cleared-only frame is one colour; its file size says nothing about that.
inline std::string NotUniform(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path)) return path.string() + " was not written";
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(path), path.filename().string());
  if (!picture) return path.string() + " is not a picture: " + picture.Error();
  const auto pixels = (*picture)->GetPixels32();
  for (const auto& p : pixels)
    if (!(p == pixels.front())) return {};
  return path.string() + " is one colour: nothing was drawn";
}

}  // namespace runtest
