/*
 * Saves pictures into an album folder and plays the phone's permission dialog from a setting.
 * SaveImage copies its input into a shared Request and queues a first step, which answers
 * onPermission and, unless refused, queues a second step that runs Store and answers onSaved. The
 * root and the permission live in one State, which a process reset replaces with a fresh one.
 */
#include "engine/platform/Gallery.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/tasks/MainLoop.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
  std::string root;  // empty: the default below the data folder
  GalleryPermission permission = GalleryPermission::Granted;
};

State& S() {
  static State s;
  static bool registered = [] {
    // The reset assigns a whole new State, so a field added there returns to its initializer
    // without further code. Registration happens once, on the first call of S().
    RegisterProcessReset([] { S() = State{}; });
    return true;
  }();
  (void)registered;
  return s;
}

// Owns copies of everything, because the caller's span and strings may be gone when the queued
// steps run.
struct Request {
  std::vector<uint8_t> bytes;
  std::string album;
  std::string fileName;
  std::function<void(bool)> onPermission;
  std::function<void(const GallerySaveResult&)> onSaved;
};

// An empty callback is skipped. A std::exception from a callback is logged here, so after a
// throwing onPermission the save still goes on.
template <typename F, typename... A>
void Answer(const F& fn, const A&... args) {
  if (!fn) return;
  try {
    fn(args...);
  } catch (const std::exception& e) {
    Log::Exception(e, "gallery");
  }
}

// Names are checked before the failing setting, so a bad name is reported as such even under
// Failing.
GallerySaveResult Store(const Request& r, bool failing) {
  GallerySaveResult result;
  // Iterates over pointers so that the message can tell by address which of the two names was bad.
  for (const std::string* name : {&r.album, &r.fileName}) {
    if (!Gallery::IsValidName(*name)) {
      result.error = "'" + *name + "' is not a valid " + (name == &r.album ? "album" : "file") + " name";
      return result;
    }
  }
  if (failing) {
    result.error = "the gallery could not store the image";
    return result;
  }
  fs::path folder = fs::path(Gallery::root()) / r.album;
  fs::path target = folder / r.fileName;
  std::error_code ec;
  // A folder that already exists is no error here, so repeated saves into one album pass.
  fs::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot create " + folder.string() + ": " + ec.message();
    return result;
  }
  Result<void> written = WriteFileAtomically(
      target.string(), std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
  if (!written) {
    result.error = "cannot write " + target.string();
    return result;
  }
  result.success = true;
  result.path = target.string();
  return result;
}

}  // namespace

std::optional<GalleryPermission> ParseGalleryPermission(std::string_view text) {
  if (text == "granted") return GalleryPermission::Granted;
  if (text == "refused") return GalleryPermission::Refused;
  if (text == "failing") return GalleryPermission::Failing;
  return std::nullopt;
}

bool Gallery::IsValidName(std::string_view name) {
  // The search for ".." also refuses names like "a..b", while a single leading dot, as in ".x",
  // passes.
  if (name.empty() || name.size() > 255 || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative and would count as
    // below 0x20; the cast lets such names through.
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

void Gallery::SaveImage(std::span<const uint8_t> bytes, const std::string& album, const std::string& fileName,
                        std::function<void(bool granted)> onPermission,
                        std::function<void(const GallerySaveResult&)> onSaved) {
  S();  // registers the reset before anything is queued
  auto request = std::make_shared<Request>(
      Request{{bytes.begin(), bytes.end()}, album, fileName, std::move(onPermission), std::move(onSaved)});
  MainLoop::Post([request] {
    // The dialog answers with the setting as it stands when it closes.
    GalleryPermission permission = S().permission;
    bool granted = permission != GalleryPermission::Refused;
    if (!granted) Log::Warning("gallery permission refused: " + request->fileName + " not saved");
    Answer(request->onPermission, granted);
    if (!granted) return;
    // Taken from the value read above, so a SetPermission call inside onPermission does not change
    // this save. The root, in contrast, is read when Store runs.
    bool failing = permission == GalleryPermission::Failing;
    MainLoop::Post([request, failing] {
      GallerySaveResult result = Store(*request, failing);
      if (result.success) Log::Info("gallery: saved " + result.path);
      else Log::Warning("gallery: " + request->fileName + " not saved: " + result.error);
      Answer(request->onSaved, result);
    });
  });
}

std::string Gallery::root() {
  const State& s = S();
  if (!s.root.empty()) return s.root;
  return (fs::path(Application::persistentDataPath()) / "Pictures").string();
}

void Gallery::SetRoot(const std::string& path) {
  // Made absolute at once, so a later change of the working directory does not move the gallery.
  S().root = path.empty() ? std::string() : fs::absolute(path).string();
}

GalleryPermission Gallery::permission() { return S().permission; }
void Gallery::SetPermission(GalleryPermission permission) { S().permission = permission; }

}  // namespace engine
