// The gallery and the camera permission: answers exactly once, on the main loop, and nothing
// written that should not be.
#include "engine/platform/Gallery.h"

#include <filesystem>

#include "PlatformFixture.h"
#include "engine/platform/CameraPermission.h"
#include "engine/tasks/MainLoop.h"

namespace engine {
namespace {
using testing_platform::PlatformFixture;
namespace fs = std::filesystem;

// The zero bytes matter: a save that treated the picture as C text would stop after the first four
// bytes.
const std::vector<uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0xFF, 0xD9};
const std::string kAlbum = "Corvel AR地球仪";

// Every answer the gallery gave, and in which main-loop drain.
struct Answers {
  std::vector<std::pair<int, bool>> permission;
  std::vector<std::pair<int, GallerySaveResult>> saved;
  // The number of the drain in progress, stamped on each answer by the callbacks. Zero means that
  // no drain has started.
  int drain = 0;
};

class GalleryTest : public PlatformFixture {
 protected:
  // Both callbacks capture the fixture, so a save has to be drained before the test ends.
  void Save(const std::string& album, const std::string& name) {
    Gallery::SaveImage(kJpeg, album, name, [this](bool granted) { answers.permission.push_back({answers.drain, granted}); },
                       [this](const GallerySaveResult& r) { answers.saved.push_back({answers.drain, r}); });
  }
  // A save needs two drains, one for the permission and one for the result. The two extra ones
  // give a repeated answer the chance to show.
  void DrainAll() {
    for (int i = 1; i <= 4; ++i) {
      answers.drain = i;
      MainLoop::Drain();
    }
  }
  // The error code turns a missing folder into an end iterator, so a gallery that was never
  // created counts as holding no files.
  std::vector<fs::path> FilesBelow(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_regular_file()) out.push_back(it->path());
    }
    return out;
  }
  Answers answers;
};

TEST_F(GalleryTest, ASaveAsksThenWritesTheBytesUnderAlbumAndName) {
  Save(kAlbum, "Corvel_20240102030405.678.jpg");
  EXPECT_TRUE(answers.permission.empty());  // never inside the call
  DrainAll();
  ASSERT_EQ(answers.permission.size(), 1u);
  EXPECT_EQ(answers.permission[0], std::make_pair(1, true));
  ASSERT_EQ(answers.saved.size(), 1u);
  EXPECT_EQ(answers.saved[0].first, 2);  // the save ends after the permission answer
  const GallerySaveResult& r = answers.saved[0].second;
  EXPECT_TRUE(r.success) << r.error;
  fs::path expected = fs::path(DataFolder()) / "Pictures" / kAlbum / "Corvel_20240102030405.678.jpg";
  EXPECT_EQ(r.path, expected.string());
  EXPECT_EQ(ReadBytes(expected), std::string(kJpeg.begin(), kJpeg.end()));
  EXPECT_EQ(FilesBelow(Root()).size(), 1u);  // no temporary left behind

  // Another root, and a second save of the same name replaces the picture.
  Gallery::SetRoot((Root() / "gallery").string());
  Save("Album", "p.jpg");
  Save("Album", "p.jpg");
  // Nothing has answered yet, since answers come only from a drain. This clears the results of the
  // first save, so the count of two belongs to the two saves above.
  answers = {};
  DrainAll();
  EXPECT_EQ(answers.saved.size(), 2u);
  EXPECT_TRUE(fs::exists(Root() / "gallery" / "Album" / "p.jpg"));
}

TEST_F(GalleryTest, ARefusedOrFailingGalleryAnswersOnceAndWritesNothing) {
  Gallery::SetPermission(GalleryPermission::Refused);
  Save(kAlbum, "a.jpg");
  DrainAll();
  EXPECT_EQ(answers.permission, (std::vector<std::pair<int, bool>>{{1, false}}));
  EXPECT_TRUE(answers.saved.empty());  // refused: no completion follows
  EXPECT_FALSE(fs::exists(Gallery::root()));

  answers = {};
  // Unlike Refused, this setting grants the permission and lets the save itself fail, so the
  // completion does arrive, with an error text.
  Gallery::SetPermission(GalleryPermission::Failing);
  Save(kAlbum, "a.jpg");
  DrainAll();
  EXPECT_EQ(answers.permission, (std::vector<std::pair<int, bool>>{{1, true}}));
  ASSERT_EQ(answers.saved.size(), 1u);
  EXPECT_FALSE(answers.saved[0].second.success);
  EXPECT_FALSE(answers.saved[0].second.error.empty());
  EXPECT_TRUE(FilesBelow(Root()).empty());
}

TEST_F(GalleryTest, NamesThatCouldLeaveTheGalleryAreRefusedWithAFailure) {
  // The root lies two levels down so that even the album "../.." would resolve to Root() itself. A
  // file that left the gallery that way would still be found by the search of Root() at the end.
  Gallery::SetRoot((Root() / "a" / "gallery").string());
  struct Case {
    std::string album;
    std::string name;
  };
  // The explicit length of 6 keeps the zero byte in the name, which would otherwise be just "p".
  // The last name has 256 bytes, one more than the 255 that common Linux file systems allow.
  const Case cases[] = {
      {kAlbum, "../escape.jpg"}, {kAlbum, ".."},           {kAlbum, "."},          {kAlbum, ""},
      {kAlbum, "sub/p.jpg"},     {kAlbum, "/tmp/p.jpg"},   {kAlbum, "p\\q.jpg"},   {kAlbum, std::string("p\0.jpg", 6)},
      {kAlbum, "p\n.jpg"},       {"..", "p.jpg"},          {"../..", "p.jpg"},     {"", "p.jpg"},
      {"a/b", "p.jpg"},          {kAlbum, std::string(256, 'x')},
  };
  for (const auto& c : cases) {
    answers = {};
    Save(c.album, c.name);
    DrainAll();
    EXPECT_EQ(answers.permission.size(), 1u);
    ASSERT_EQ(answers.saved.size(), 1u) << c.album << " / " << c.name;
    EXPECT_FALSE(answers.saved[0].second.success) << c.album << " / " << c.name;
    // The wording separates a refused name from a write that was tried and failed.
    EXPECT_NE(answers.saved[0].second.error.find("not a valid"), std::string::npos) << answers.saved[0].second.error;
  }
  EXPECT_TRUE(FilesBelow(Root()).empty());
  for (const char* good : {"Corvel_20240102030405.678.jpg", "Corvel AR地球仪", ".hidden", "x"}) {
    EXPECT_TRUE(Gallery::IsValidName(good)) << good;
  }
}

TEST_F(GalleryTest, TheCameraPermissionAnswersOnceOnTheMainLoop) {
  struct Case {
    PermissionSetting setting;
    bool before;
    bool answer;
    bool after;
  };
  const Case cases[] = {
      {PermissionSetting::Granted, true, true, true},
      {PermissionSetting::Refused, false, false, false},
      {PermissionSetting::GrantedOnRequest, false, true, true},
  };
  // GrantedOnRequest is the one setting where asking changes the state: authorization is false
  // before the request and true after the answer.
  for (const auto& c : cases) {
    CameraPermission::SetSetting(c.setting);
    EXPECT_EQ(CameraPermission::HasUserAuthorization(), c.before);
    std::vector<bool> heard;
    CameraPermission::RequestUserPermission([&](bool granted) { heard.push_back(granted); });
    EXPECT_TRUE(heard.empty());
    MainLoop::Drain();
    // The second drain would deliver a repeated answer, which would make the list longer than one
    // entry.
    MainLoop::Drain();
    EXPECT_EQ(heard, std::vector<bool>{c.answer});
    EXPECT_EQ(CameraPermission::HasUserAuthorization(), c.after);
  }
  ResetApp();
  EXPECT_EQ(CameraPermission::setting(), PermissionSetting::Granted);
  EXPECT_EQ(ParsePermissionSetting("on-request"), PermissionSetting::GrantedOnRequest);
  // The setting names are matched by exact case, so "Granted" is not accepted.
  EXPECT_FALSE(ParsePermissionSetting("Granted").has_value());
  EXPECT_EQ(ParseGalleryPermission("failing"), GalleryPermission::Failing);
  EXPECT_FALSE(ParseGalleryPermission("yes").has_value());
}

}  // namespace
}  // namespace engine
