/*
 * Checks that the preference store keeps its values, and their types, in prefs.txt inside the data
 * folder. Cases change values through the static interface, then call ResetApp, which forgets what
 * is in memory but keeps the folder, so the next read has to come from the file. Others write the
 * file's bytes directly to see how damage is handled, or make a save fail halfway. The fixture
 * captures the log, and several cases count its error lines; ResetApp clears them too, so a count
 * covers only what happened since the last reset.
 */
#include "engine/platform/PlayerPrefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "PlatformFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing_platform::PlatformFixture;

class PlayerPrefsTest : public PlatformFixture {
 protected:
  fs::path File() const { return fs::path(DataFolder()) / "prefs.txt"; }
};

// Text that a naive line or field format would break on.
const std::pair<std::string, std::string> kAwkwardStrings[] = {
    {"plain", "value"},
    {"empty", ""},
    {"", "the empty key"},
    {"tab\tin key", "tab\tin value"},
    {"newline\nkey", "line one\nline two\n"},
    {"cr", "a\r\nb\r"},
    {"backslash", "C:\\path\\to\\n"},
    {"escape-lookalike", "\\t is not a tab, \\\\ is two"},
    {"trailing-backslash", "ends with \\"},
    {"城市", "北京市 — Zürich ✓ 🌍"},
    {"header-lookalike", "globe-prefs\t1"},
    {"spaces", "  leading and trailing  "},
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartWithoutAnExplicitSave) {
  for (auto& [key, value] : kAwkwardStrings) PlayerPrefs::SetString(key, value);
  // The two limits catch a reader or writer that goes through a narrower type or loses the sign.
  const int ints[] = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int i : ints) PlayerPrefs::SetInt("int " + std::to_string(i), i);
  // The last literal is 2 to the power 24 plus 1, which a float can't hold; the array already
  // contains 16777216, and that is what must come back.
  const float floats[] = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), 16777217.0f};
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("float " + std::to_string(i), floats[i]);

  ResetApp();  // the process "restarts": nothing in memory, the same data folder

  for (auto& [key, value] : kAwkwardStrings) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    // The fallback differs from every stored text, so a lost key can't pass for an empty value.
    EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), value) << key;
  }
  for (int i : ints) EXPECT_EQ(PlayerPrefs::GetInt("int " + std::to_string(i), 7), i);
  for (size_t i = 0; i < std::size(floats); ++i) {
    float got = PlayerPrefs::GetFloat("float " + std::to_string(i), 7.0f);
    // Bits are compared because == would fail for NaN, which is unequal to itself, and would
    // accept 0.0 in place of -0.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i]))
        << "float " << i << ": " << floats[i] << " read back as " << got;
  }
  EXPECT_TRUE(Lines(LogType::Error).empty());
}

TEST_F(PlayerPrefsTest, AbsentIsDistinctFromEmpty) {
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_EQ(PlayerPrefs::GetString("name", "default"), "default");

  // An empty string is a stored value: HasKey turns true and the default is no longer used, also
  // after the file has been read back.
  PlayerPrefs::SetString("name", "");
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  EXPECT_EQ(PlayerPrefs::GetString("name", "default"), "");
  ResetApp();
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  EXPECT_EQ(PlayerPrefs::GetString("name", "default"), "");

  PlayerPrefs::DeleteKey("name");
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  // Without this restart, the case would only show that the key left memory; the deletion has to
  // be in the file too.
  ResetApp();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_EQ(PlayerPrefs::GetString("name", "default"), "default");
}

TEST_F(PlayerPrefsTest, DeleteAllIsWrittenThrough) {
  PlayerPrefs::SetString("a", "1");
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteAll();
  ResetApp();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("n", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "5");
  // The first pass reads what memory holds. The reset at the end of the body makes the second pass
  // read the file, so the types have to survive there as well.
  for (bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after restart" : "in memory");
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), 5);
    // No conversion takes place, not even from int to float: the stored 5 gives the default -1.
    // Likewise, the string "5" below is not parsed as a number.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "5");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    ResetApp();
  }
  // Setting another type replaces the value and its type.
  PlayerPrefs::SetString("n", "five");
  EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("n"), "five");
}

TEST_F(PlayerPrefsTest, InterruptedSaveKeepsTheOldFileAndTheNewValueInMemory) {
  PlayerPrefs::SetString("level", "1");
  // Setting a value has already written the file, so this holds the good version with level 1.
  const std::string before = ReadBytes(File());

  // Arms one failure, which hits the save triggered by the next line. It strikes before the
  // rename, the step that would have replaced the old file.
  PlayerPrefs::FailNextSaveBeforeRenameForTests();
  PlayerPrefs::SetString("level", "2");
  // The setter itself doesn't report the failed save; the single error line does.
  EXPECT_EQ(Lines(LogType::Error).size(), 1u);
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_EQ(PlayerPrefs::GetString("level"), "2");

  // The process dies here: a restart finds the old value, not the half-done save.
  ResetApp();
  EXPECT_EQ(PlayerPrefs::GetString("level"), "1");

  // Surviving the failure instead, the next save writes what memory holds.
  PlayerPrefs::FailNextSaveBeforeRenameForTests();
  PlayerPrefs::SetString("level", "3");
  EXPECT_EQ(ReadBytes(File()), before);
  // The armed failure was used up by the setter above, so this save goes through and writes the 3
  // that was only in memory.
  EXPECT_TRUE(PlayerPrefs::Save());
  ResetApp();
  EXPECT_EQ(PlayerPrefs::GetString("level"), "3");
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // A single bad line makes the whole file count as damaged, and nothing from it is kept. "cut
  // short" lacks only the final newline, yet it is refused, since "val" could be the start of a
  // longer value. In "int too large", 99999999999 exceeds the int maximum of 2147483647.
  const std::pair<const char*, std::string> damaged[] = {
      {"not ours", "{\"level\": 1}\n"},
      {"empty file", ""},
      {"unknown version", "globe-prefs\t2\nstring\tk\tv\n"},
      {"cut short", "globe-prefs\t1\nstring\tk\tval"},
      {"unknown type", "globe-prefs\t1\nbool\tk\ttrue\n"},
      {"two fields", "globe-prefs\t1\nstring\tk\n"},
      {"four fields", "globe-prefs\t1\nstring\tk\tv\textra\n"},
      {"bad escape", "globe-prefs\t1\nstring\tk\ta\\qb\n"},
      {"lone backslash", "globe-prefs\t1\nstring\tk\tab\\\n"},
      {"int too large", "globe-prefs\t1\nint\tk\t99999999999\n"},
      {"int with junk", "globe-prefs\t1\nint\tk\t12abc\n"},
      {"float not a number", "globe-prefs\t1\nfloat\tk\tabc\n"},
  };
  for (auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    // Frees the plain .corrupt name. With the previous row's file still there, this one would be
    // kept under a numbered name and the comparison below would read old bytes.
    fs::remove(fs::path(DataFolder()) / "prefs.txt.corrupt");
    WriteBytes(File(), bytes);
    ResetApp();

    // This first access loads the file, after ResetApp has installed the log capture; that is why
    // the error is counted only after it.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(Lines(LogType::Error).size(), 1u);
    EXPECT_EQ(ReadBytes(fs::path(DataFolder()) / "prefs.txt.corrupt"), bytes);

    // The next change starts a good file; the damaged one stays aside.
    PlayerPrefs::SetString("fresh", "yes");
    ResetApp();
    EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
    EXPECT_EQ(ReadBytes(fs::path(DataFolder()) / "prefs.txt.corrupt"), bytes);
    EXPECT_TRUE(Lines(LogType::Error).empty());
  }
}

TEST_F(PlayerPrefsTest, EveryDamagedFileIsKeptUnderItsOwnNumber) {
  const fs::path folder = DataFolder();
  const std::string damaged[] = {"first damage", "second damage", "third damage"};
  for (const std::string& bytes : damaged) {
    WriteBytes(File(), bytes);
    ResetApp();
    // The access matters as much as its result: it makes the store read the damaged file and move
    // it aside before the next round writes over it.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  }
  EXPECT_EQ(ReadBytes(folder / "prefs.txt.corrupt"), damaged[0]);
  EXPECT_EQ(ReadBytes(folder / "prefs.txt.corrupt.1"), damaged[1]);
  EXPECT_EQ(ReadBytes(folder / "prefs.txt.corrupt.2"), damaged[2]);
  // One line and not three, because each ResetApp cleared the log; what remains is about the third
  // file, kept with the suffix .2.
  ASSERT_EQ(Lines(LogType::Error).size(), 1u);
  EXPECT_NE(Lines(LogType::Error)[0].find("kept as " + (folder / "prefs.txt.corrupt.2").string()), std::string::npos)
      << Lines(LogType::Error)[0];
}

TEST_F(PlayerPrefsTest, ChangingTheDataFolderReloadsTheStore) {
  const std::string first = (Root() / "first").string();
  const std::string second = (Root() / "second").string();
  Application::SetPersistentDataPath(first);
  PlayerPrefs::SetString("who", "first");

  Application::SetPersistentDataPath(second);
  // Values loaded from the first folder must not show through after the switch, nor be written
  // into the second folder.
  EXPECT_FALSE(PlayerPrefs::HasKey("who"));
  PlayerPrefs::SetString("who", "second");
  EXPECT_TRUE(fs::exists(fs::path(second) / "prefs.txt"));

  Application::SetPersistentDataPath(first);
  // The second folder's value was set last, so reading "first" proves a reload from disk.
  EXPECT_EQ(PlayerPrefs::GetString("who"), "first");
  EXPECT_EQ(PlayerPrefs::filePath(), (fs::path(first) / "prefs.txt").string());
}

}  // namespace
}  // namespace engine
