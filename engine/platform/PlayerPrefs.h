// engine::PlayerPrefs: the preference store, small typed values kept across runs.
//
//   PlayerPrefs::SetString("lastScene", "Earth");
//   std::string scene = PlayerPrefs::GetString("lastScene");        // "" when never set
//   if (!PlayerPrefs::HasKey("volume")) PlayerPrefs::SetFloat("volume", 0.8f);
//
// Values are typed: a key holds a string, an int or a float, whichever was set last, and reading
// it as another type answers the default, as the original platform does. A key set to "" exists
// (HasKey is true); absent and empty are different answers. Keys and values are any UTF-8 text,
// tabs, line breaks and all.
//
// Storage. The store is the file "prefs.txt" in Application::persistentDataPath(). It is read on
// first use, and read again whenever the data folder has changed since (tests give every case a
// fresh folder). Every change is written through at once, so nothing is lost if the process dies
// later; Save() writes anything an earlier failed write left unsaved. A write never damages the
// file: the whole store is written with engine::StagedFile (engine/platform/Files.h) to a
// temporary file in the same folder, flushed to the disk, and then renamed over the old file. If
// anything fails before the rename the old file is untouched, an error is logged, and the values
// stay in memory to be written by the next successful save. A file that cannot be read is
// logged, kept aside as "prefs.txt.corrupt" (never silently overwritten: a later damaged file
// becomes "prefs.txt.corrupt.1", then ".2", ...), and the store starts empty.
//
// File format, one record a line, fields separated by a tab:
//   globe-prefs<TAB>1                    first line: the format and its version
//   string<TAB>key<TAB>value             a value; the type is string, int or float
// Inside key and value a backslash, tab, line feed and carriage return are written \\ \t \n \r.
// Floats are written in the shortest form that reads back to the same float. The file ends with
// a line feed; a file cut short is thereby recognised as damaged.
//
// Main thread only. engine::ResetProcessState() drops the in-memory store (the file stays).
#pragma once

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  // The string under key, or defaultValue when the key is absent or holds another type.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Stores a string under key (replacing a value of any type) and writes the store.
  static void SetString(const std::string& key, const std::string& value);
  // The int under key, or defaultValue when absent or of another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  // The float under key, or defaultValue when absent or of another type.
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  // Whether key holds a value of any type.
  static bool HasKey(const std::string& key);
  // Removes key (nothing when absent) and writes the store.
  static void DeleteKey(const std::string& key);
  // Removes every key and writes the store.
  static void DeleteAll();
  // Writes what is not yet on disk; true when the file now holds the store.
  static bool Save();

  // The store's file in the current data folder.
  static std::string filePath();
  // Makes the next write stop after the new file is complete but before it replaces the old
  // one, as if the process died there.
  static void FailNextSaveBeforeRenameForTests();
};

}  // namespace engine
