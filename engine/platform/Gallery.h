// engine::Gallery: the device's photo gallery, where the photo mode saves its pictures.
//
//   Gallery::SaveImage(jpegBytes, "Corvel AR地球仪", "Corvel_20240101120000.000.jpg",
//                      [](bool granted) { if (!granted) ShowError(); },
//                      [](const GallerySaveResult& r) { ShowDone(); });
//
// A phone asks the user for the gallery permission, then stores the picture in an album. Here
// the gallery is a folder, root()/ALBUM/NAME, and the user's answer is a setting (the
// --gallery-permission option):
//   Granted   the permission is given and the file is written (the default)
//   Refused   the permission is refused; nothing is written
//   Failing   the permission is given, but storing fails; nothing is written
// The root is <persistentDataPath>/Pictures unless set (--gallery).
//
// Answers. Neither callback runs inside SaveImage. onPermission(granted) runs exactly once, at the
// next main-loop drain (engine/tasks/MainLoop.h). When the permission was given, onSaved runs
// exactly once after it, at the drain after that, with the outcome; when it was refused, onSaved
// never runs. The bytes are stored as they are given (the caller encodes the JPEG).
//
// Names. The album and the file name are single folder and file names: not empty, at most 255
// bytes, no '/', '\\' or control characters (NUL included), not "." and no "..". Any other name
// is not written: the save ends with onSaved(success = false) and the reason, so no name can
// reach outside the root. A file of the same name in the album is replaced; the new file is
// written under a temporary name and renamed, so a failed save never leaves half a picture.
//
// Settings are reset by engine::ResetProcessState(). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class GalleryPermission { Granted, Refused, Failing };
// "granted", "refused", "failing"; nullopt for anything else.
std::optional<GalleryPermission> ParseGalleryPermission(std::string_view text);

struct GallerySaveResult {
  bool success = false;
  std::string path;   // the file written (empty on failure)
  std::string error;  // why nothing was written (empty on success)
};

class Gallery {
 public:
  // Asks for the permission, then stores bytes as root()/album/fileName (see the top of this file).
  static void SaveImage(std::span<const uint8_t> bytes, const std::string& album, const std::string& fileName,
                        std::function<void(bool granted)> onPermission,
                        std::function<void(const GallerySaveResult&)> onSaved);
  // Whether a name can be an album or file name.
  static bool IsValidName(std::string_view name);

  // The gallery's folder (<persistentDataPath>/Pictures by default). Empty restores the default.
  static std::string root();
  static void SetRoot(const std::string& path);
  // The user's answer to the permission request, as a setting (default Granted).
  static GalleryPermission permission();
  static void SetPermission(GalleryPermission permission);
};

}  // namespace engine
