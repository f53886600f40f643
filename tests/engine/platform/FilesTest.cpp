/*
 * Checks that files are replaced as a whole or not at all, and that reads return every byte or a
 * precise reason. Each test works in one fresh folder below Root() and compares both the bytes of
 * the target and the complete list of folder entries, so a leftover temporary file shows up even
 * when the target is right. Failures are forced with a file size limit, a folder in the target's
 * place and a missing parent. StagedFile is checked as the two-step form, where the new bytes wait
 * beside the target until Commit().
 */
#include "engine/platform/Files.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "PlatformFixture.h"
#include "engine/testing/FileSizeLimit.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing_platform::PlatformFixture;

class FilesTest : public PlatformFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because Folder() is built from Root().
    PlatformFixture::SetUp();
    fs::create_directories(Folder());
  }
  fs::path Folder() const { return Root() / "files"; }
  std::string File(const std::string& name) const { return (Folder() / name).string(); }
  // Every entry of the folder, hidden ones included.
  std::set<std::string> Entries() const {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(Folder())) out.insert(e.path().filename().string());
    return out;
  }
};

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesTheWholeFileAndLeavesNothingElse) {
  // The explicit length keeps the zero byte and what follows it; without it the string would end
  // after "a". The line ending and the 0xff byte must also pass through unconverted.
  const std::string binary("a\0b\r\n\xff", 6);
  ASSERT_TRUE(WriteFileAtomically(File("data.bin"), binary));
  EXPECT_EQ(ReadBytes(File("data.bin")), binary);

  // A shorter new version replaces the longer old one completely (no tail of the old bytes).
  ASSERT_TRUE(WriteFileAtomically(File("data.bin"), "xy"));
  EXPECT_EQ(ReadBytes(File("data.bin")), "xy");
  ASSERT_TRUE(WriteFileAtomically(File("data.bin"), ""));
  EXPECT_TRUE(fs::exists(File("data.bin")));
  EXPECT_EQ(ReadBytes(File("data.bin")), "");
  EXPECT_EQ(Entries(), (std::set<std::string>{"data.bin"}));

  // Private data stays private whatever the umask.
  ASSERT_TRUE(WriteFileAtomically(File("secret"), "s", 0600));
  struct stat st {};
  ASSERT_EQ(stat(File("secret").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds, leaving only the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(WriteFileAtomically(File("keep.txt"), "old"));
  {
    // The disk refuses the bytes half-way.
    engine::testing::ScopedFileSizeLimit limit(4);
    Result<void> r = WriteFileAtomically(File("keep.txt"), "new content, too long");
    ASSERT_FALSE(r);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The reason after the colon is left open.
    EXPECT_EQ(r.Error().rfind("cannot write '" + File("keep.txt") + "': ", 0), 0u) << r.Error();
  }
  EXPECT_EQ(ReadBytes(File("keep.txt")), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"keep.txt"}));

  // The rename fails: the target's place is taken by a folder that is not empty.
  fs::create_directories(Folder() / "taken" / "inside");
  EXPECT_FALSE(WriteFileAtomically(File("taken"), "bytes"));
  EXPECT_TRUE(fs::is_directory(File("taken")));
  EXPECT_EQ(Entries(), (std::set<std::string>{"keep.txt", "taken"}));

  // No folder to write in.
  EXPECT_FALSE(WriteFileAtomically(File("missing/file.txt"), "bytes"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"keep.txt", "taken"}));
}

TEST_F(FilesTest, AStagedFileReplacesItsTargetOnlyWhenCommitted) {
  ASSERT_TRUE(WriteFileAtomically(File("set.json"), "old"));
  {
    Result<StagedFile> staged = StagedFile::Write(File("set.json"), "new");
    ASSERT_TRUE(staged);
    EXPECT_EQ(ReadBytes(File("set.json")), "old");
    EXPECT_EQ(ReadBytes(staged->temporaryPath()), "new");
    // The temporary file has to share the target's folder, because a rename replaces a file in one
    // step only within a single file system.
    EXPECT_EQ(fs::path(staged->temporaryPath()).parent_path(), Folder());
  }  // dropped without Commit
  EXPECT_EQ(ReadBytes(File("set.json")), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"set.json"}));

  Result<StagedFile> staged = StagedFile::Write(File("set.json"), "new");
  ASSERT_TRUE(staged);
  ASSERT_TRUE(staged->Commit());
  EXPECT_EQ(ReadBytes(File("set.json")), "new");
  EXPECT_EQ(Entries(), (std::set<std::string>{"set.json"}));
}

TEST_F(FilesTest, ReadGivesEveryByteOrSaysWhyNot) {
  const std::string big(200000, 'z');  // more than one read's buffer
  WriteBytes(File("big"), big);
  Result<std::string> r = ReadFile(File("big"));
  ASSERT_TRUE(r) << r.Error();
  EXPECT_EQ(*r, big);
  // The limit is inclusive: 200000 bytes pass with a limit of 200000 and fail with 199999 in the
  // table below.
  EXPECT_TRUE(ReadFile(File("big"), big.size()));

  WriteBytes(File("empty"), "");
  ASSERT_TRUE(ReadFile(File("empty")));
  EXPECT_EQ(*ReadFile(File("empty")), "");

  const struct {
    const char* what;
    std::string path;
    size_t maxBytes;
    const char* why;
  } failures[] = {
      {"no such file", File("none"), SIZE_MAX, "No such file or directory"},
      {"a folder", Folder().string(), SIZE_MAX, "Is a directory"},
      {"too large", File("big"), big.size() - 1, "larger than 199999 bytes"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.what);
    Result<std::string> bad = ReadFile(f.path, f.maxBytes);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error(), "cannot read '" + f.path + "': " + f.why);
  }
}

}  // namespace
}  // namespace engine
