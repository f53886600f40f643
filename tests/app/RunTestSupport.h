// Shared pieces of the end-to-end tests that run the built `globe` executable: a content pack
// built by the content builder from a manifest and served by the loopback content service, and
// the screenshot check.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/tools/ToolTestSupport.h"

namespace runtest {

#ifdef GLOBE_SOURCE_DIR
// The sample content's label lists (content/manifest.json and every content/*/label.json), each
// entry's copy path made absolute.
inline std::vector<nlohmann::json> SampleLabels() {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(GLOBE_SOURCE_DIR) / "content";
  std::vector<fs::path> files{content / "manifest.json"};
  for (auto& dir : fs::directory_iterator(content))
    if (fs::is_regular_file(dir.path() / "label.json")) files.push_back(dir.path() / "label.json");
  std::vector<nlohmann::json> out;
  for (auto& file : files) {
    nlohmann::json j = nlohmann::json::parse(tooltest::ReadFile(file), nullptr, true, true);
    nlohmann::json labels = j.value("labels", nlohmann::json::object());
    for (auto& [name, label] : labels.items())
      for (auto& entry : label) {
        if (entry.is_object() && entry.contains("copy"))
          entry["copy"] = (content / entry["copy"].get<std::string>()).string();
        if (entry.is_object() && entry.contains("regions"))  // the region table is a source file too
          entry["regions"]["table"] = (content / entry["regions"]["table"].get<std::string>()).string();
      }
    out.push_back(labels);
  }
  return out;
}

// A label of the sample content, for a test's own manifest; null when no file gives it.
inline nlohmann::json SampleLabel(const std::string& name) {
  for (auto& labels : SampleLabels())
    if (labels.contains(name)) return labels[name];
  return nullptr;
}

// The entry that makes address in any label of the sample content; null when none makes it.
inline nlohmann::json SampleAsset(const std::string& address) {
  for (auto& labels : SampleLabels())
    for (auto& [name, label] : labels.items())
      for (auto& entry : label)
        if (entry.is_object() && entry.value("address", "") == address) return entry;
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

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER) && defined(GLOBE_SOURCE_DIR)
// Runs a walk-through of scripts/ (NAME-demo.script) through the executable on the served pack,
// as a new user would (a fresh data folder below the pack's temporary folder), with its
// screenshots written to that folder; extra options follow the others.
inline tooltest::Finished RunWalkThrough(const ServedPack& pack, const std::string& name,
                                         const std::vector<std::string>& extra = {}) {
  const std::filesystem::path temp = pack.temp().path();
  const std::string script = std::regex_replace(tooltest::ReadFile(GLOBE_SOURCE_DIR "/scripts/" + name + "-demo.script"),
                                                std::regex(R"(screenshot (\S+))"), "screenshot " + temp.string() + "/$1");
  tooltest::WriteFile(temp / (name + ".script"), script);
  std::vector<std::string> args = {GLOBE_EXECUTABLE, "--data", (temp / "data").string(), "--content", pack.url(),
                                   "--script", (temp / (name + ".script")).string(), "--device", "desktop"};
  args.insert(args.end(), extra.begin(), extra.end());
  return tooltest::RunProgram(args);
}

// One walk-through (scripts/LABEL-demo.script) against a pack of its sample label alone, built,
// served and run by the constructor.
class LabelWalk {
 public:
  explicit LabelWalk(const std::string& label)
      : pack_(nlohmann::json{{"format", 1}, {"version", label + "-run"}, {"labels", {{label, SampleLabel(label)}}}}.dump()) {
    if (pack_.error().empty()) run_ = RunWalkThrough(pack_, label);
  }
  // "" when the pack was served and the run ended with status 0 and nothing unexpected at error
  // level; otherwise what went wrong, with the log.
  std::string Failure() const;
  const std::string& log() const { return run_.err; }
  std::filesystem::path shot(const std::string& file) const { return pack_.temp().path() / file; }
  // "" when every one of these shots shows something; otherwise what is wrong with each.
  std::string Blank(const std::vector<std::string>& files) const;

 private:
  ServedPack pack_;
  tooltest::Finished run_;
};
#endif

// The lines of a run's log at error level, but for the overlay catalogue's size queries of the
// items whose labels a test's pack lacks.
inline std::string UnexpectedErrors(const std::string& log) {
  std::istringstream lines(log);
  std::string errors;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[Error]", 0) == 0 && line.rfind("[Error] Failed to get download size: ", 0) != 0) errors += line + "\n";
  return errors;
}

// "" when the texts occur in the log in this order; otherwise the first one missing.
inline std::string MissingInOrder(const std::string& log, const std::vector<std::string>& steps) {
  size_t at = 0;
  for (const std::string& step : steps) {
    const size_t found = log.find(step, at);
    if (found == std::string::npos) return step;
    at = found + step.size();
  }
  return {};
}

// The colour of a screenshot at a point given as scripts give it (pixels from the bottom-left
// corner); black when the file is not a picture.
inline engine::Color PixelAt(const std::filesystem::path& shot, int x, int y) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return {};
  return (*picture)->GetPixel(x, y);
}

// The sum of the channels' differences between two colours (alpha left out).
inline float ColourDifference(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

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

// Pixels that differ between two shots inside a box given as scripts give points (every second
// pixel each way); -1 when a shot is not a picture.
inline int ChangedPixels(const std::filesystem::path& a, const std::filesystem::path& b, int x0, int y0, int x1, int y1) {
  auto pa = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(a), a.filename().string());
  auto pb = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(b), b.filename().string());
  if (!pa || !pb) return -1;
  int changed = 0;
  for (int y = y0; y <= y1; y += 2)
    for (int x = x0; x <= x1; x += 2)
      if (ColourDifference((*pa)->GetPixel(x, y), (*pb)->GetPixel(x, y)) > 0.1f) ++changed;
  return changed;
}

// Of the points along a polyline given as scripts give points (four per segment), how many show a
// light colour: where a current line's pale trail lies over a dark sea. -1 when the shot is not a
// picture.
inline int LightPointsAlong(const std::filesystem::path& shot, const std::vector<std::pair<int, int>>& corners) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return -1;
  int light = 0;
  for (size_t i = 1; i < corners.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      const auto [x0, y0] = corners[i - 1];
      const auto [x1, y1] = corners[i];
      const engine::Color c = (*picture)->GetPixel(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                                                   static_cast<int>(std::lround(y0 + (y1 - y0) * t)));
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.65f) ++light;
    }
  return light;
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER) && defined(GLOBE_SOURCE_DIR)
inline std::string LabelWalk::Failure() const {
  if (!pack_.error().empty()) return pack_.error();
  if (run_.status != 0) return "the run ended with status " + std::to_string(run_.status) + ":\n" + run_.err;
  const std::string errors = UnexpectedErrors(run_.err);
  return errors.empty() ? std::string() : errors + "in:\n" + run_.err;
}

inline std::string LabelWalk::Blank(const std::vector<std::string>& files) const {
  std::string wrong;
  for (const std::string& file : files)
    if (std::string why = NotUniform(shot(file)); !why.empty()) wrong += why + "\n";
  return wrong;
}
#endif

}  // namespace runtest
