/*
 * Keeps a typed key-value store in memory and mirrors it to a tab-separated text file. Getters and
 * setters go through Store(), which reads the file on first use and again when the data folder
 * changes. Setters and deletions alter the map and pass to Commit, which serializes the whole map
 * and swaps it in for the old file. The dirty flag links memory and disk: it stays set after a
 * failed write, so a later change or Save() tries again.
 */
#include "engine/platform/PlayerPrefs.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.txt";
constexpr const char* kHeader = "globe-prefs\t1\n";

// Index order matches the type words below.
using Value = std::variant<std::string, int, float>;
// Indexed by Value::index() when writing and compared by position when reading, so reordering
// either list alone would change the meaning of stored entries.
constexpr const char* kTypeWords[] = {"string", "int", "float"};

struct PrefsState {
  bool loaded = false;
  std::string folder;  // the data folder the store was read from
  std::map<std::string, Value> values;
  bool dirty = false;  // memory holds changes the file does not
  // One-shot: Write clears it when it fires, and Load leaves it as it is.
  bool failNextBeforeRename = false;
};

PrefsState& State() {
  static PrefsState state;
  // The static initializer registers the reset once. The reset assigns a fresh state to the same
  // object, so loaded becomes false and the next Store() reads the file again.
  static bool registered = [] {
    RegisterProcessReset([] { State() = PrefsState{}; });
    return true;
  }();
  (void)registered;
  return state;
}

// --- format -------------------------------------------------------------------------------

void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// Reverses AppendEscaped. A backslash at the end or before an unlisted character gives nullopt,
// which Parse reports as a malformed key or value.
std::optional<std::string> Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') { out += c; continue; }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// Writes the header, then one line per entry: type word, key, value. An int 5 under "volume"
// becomes int, tab, volume, tab, 5, newline. Escaping keeps raw tabs and newlines out of keys and
// strings, so Parse can split on them. Map order makes equal stores give equal text.
std::string Serialize(const std::map<std::string, Value>& values) {
  std::string out = kHeader;
  for (const auto& [key, value] : values) {
    out += kTypeWords[value.index()];
    out += '\t';
    AppendEscaped(out, key);
    out += '\t';
    if (auto* s = std::get_if<std::string>(&value)) {
      AppendEscaped(out, *s);
    } else {
      char buf[64];
      auto r = std::holds_alternative<int>(value) ? std::to_chars(buf, buf + sizeof buf, std::get<int>(value))
                                                 : std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
      out.append(buf, r.ptr);
    }
    out += '\n';
  }
  return out;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T v{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed: "12x" stops at the x and is refused, as are empty text and
  // numbers out of range.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// Parses the whole file; on failure `error` says where and why.
bool Parse(std::string_view text, std::map<std::string, Value>& values, std::string& error) {
  std::string_view header = kHeader;
  if (text.substr(0, header.size()) != header) {
    error = "it does not start with the store's header";
    return false;
  }
  size_t pos = header.size();
  int lineNo = 1;
  while (pos < text.size()) {
    ++lineNo;
    size_t end = text.find('\n', pos);
    // Serialize ends every line with a newline, so a last line without one means the file was
    // truncated.
    if (end == std::string_view::npos) {
      error = "line " + std::to_string(lineNo) + " is cut short";
      return false;
    }
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t tab1 = line.find('\t');
    // With no first tab, tab2 becomes npos as well, so the single test below covers too few fields
    // and the second find covers too many.
    size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
      error = "line " + std::to_string(lineNo) + " does not have three fields";
      return false;
    }
    std::string_view type = line.substr(0, tab1);
    auto key = Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
    std::string_view raw = line.substr(tab2 + 1);
    std::optional<Value> value;
    if (type == kTypeWords[0]) {
      if (auto s = Unescape(raw)) value.emplace(std::in_place_index<0>, std::move(*s));
    } else if (type == kTypeWords[1]) {
      if (auto i = ParseNumber<int>(raw)) value.emplace(std::in_place_index<1>, *i);
    } else if (type == kTypeWords[2]) {
      if (auto f = ParseNumber<float>(raw)) value.emplace(std::in_place_index<2>, *f);
    } else {
      error = "line " + std::to_string(lineNo) + " has an unknown type";
      return false;
    }
    if (!key || !value) {
      error = "line " + std::to_string(lineNo) + " has a malformed key or value";
      return false;
    }
    // A repeated key keeps its last value. Entries land here before later lines are checked, so
    // after a failure the map may be partly filled.
    values[std::move(*key)] = std::move(*value);
  }
  return true;
}

// --- file ---------------------------------------------------------------------------------

// The first free name of "prefs.txt.corrupt", "prefs.txt.corrupt.1", ...: every damaged file
// is kept, a second one never replaces the first.
std::string AsideName(const std::string& path) {
  std::string aside = path + ".corrupt";
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) aside = path + ".corrupt." + std::to_string(n);
  return aside;
}

void Load(PrefsState& s, const std::string& folder) {
  s.folder = folder;
  // Set before reading, so a missing or damaged file also counts as loaded and is not tried again
  // on each access.
  s.loaded = true;
  s.values.clear();
  s.dirty = false;
  std::string path = (fs::path(folder) / kFileName).string();
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  Result<std::string> text = ReadFile(path);
  std::string why;
  if (!text) {
    why = text.Error();
  } else if (Parse(*text, s.values, why)) {
    return;
  }
  // Drops the entries Parse stored before it met the bad line.
  s.values.clear();
  std::string aside = AsideName(path);
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("preferences file " + path + " is damaged (" + why + ") and could not be kept aside: " +
               ec.message() + "; starting with no preferences");
  } else {
    Log::Error("preferences file " + path + " is damaged (" + why + "); kept as " + aside +
               ", starting with no preferences");
  }
}

// The store of the current data folder, read if it is not in memory yet.
PrefsState& Store() {
  auto& s = State();
  std::string folder = Application::persistentDataPath();
  if (!s.loaded || s.folder != folder) Load(s, folder);
  return s;
}

// Replaces the file with the whole store (engine/platform/Files.h: temporary file, flush, rename).
bool Write(PrefsState& s) {
  std::string path = (fs::path(s.folder) / kFileName).string();
  Result<StagedFile> staged = StagedFile::Write(path, Serialize(s.values), 0600);
  if (!staged) {
    Log::Error("preferences not saved: " + staged.Error() + "; the previous file is unchanged");
    return false;
  }
  if (s.failNextBeforeRename) {
    s.failNextBeforeRename = false;
    Log::Error("preferences not saved: interrupted before replacing " + path + " (test hook)");
    return false;
  }
  if (Result<void> done = staged->Commit(); !done) {
    Log::Error("preferences not saved: " + done.Error() + "; the previous file is unchanged");
    return false;
  }
  // Reached only after the commit succeeded; each earlier return leaves dirty set, so the data is
  // still known to be unsaved.
  s.dirty = false;
  return true;
}

// Applies a change in memory; writes the store when anything is unsaved.
void Commit(PrefsState& s, bool changed) {
  if (changed) s.dirty = true;
  // Tests dirty rather than changed: if SetInt("a", 1) failed to save, the same call again changes
  // nothing in memory but still retries the write.
  if (s.dirty) Write(s);
}

bool SameValue(const Value& a, const Value& b) {
  // Int 1 and float 1 count as different, and equal indexes make the std::get on b valid.
  if (a.index() != b.index()) return false;
  // Bitwise for floats: NaN equals itself, -0 differs from 0, as the file would.
  if (auto* fa = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// A key holds one value of one type, so setting an int over a string replaces both. Setting an
// identical value skips the write unless earlier changes are unsaved.
void Set(const std::string& key, Value value) {
  auto& s = Store();
  auto it = s.values.find(key);
  bool changed = it == s.values.end() || !SameValue(it->second, value);
  if (changed) s.values[key] = std::move(value);
  Commit(s, changed);
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
  auto& s = Store();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  // No conversion between types: GetInt on a key stored as float returns the default, although
  // HasKey says true.
  const T* v = std::get_if<T>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Set(key, Value(std::in_place_index<0>, value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, Value(std::in_place_index<1>, value)); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, Value(std::in_place_index<2>, value)); }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  auto& s = Store();
  Commit(s, s.values.erase(key) != 0);
}

void PlayerPrefs::DeleteAll() {
  auto& s = Store();
  bool changed = !s.values.empty();
  s.values.clear();
  Commit(s, changed);
}

// True when nothing is unsaved or the write succeeds. Setters return nothing, so this is how a
// caller learns whether the changes reached the file.
bool PlayerPrefs::Save() {
  auto& s = Store();
  return !s.dirty || Write(s);
}

std::string PlayerPrefs::filePath() { return (fs::path(Application::persistentDataPath()) / kFileName).string(); }

// Takes effect at the next write that gets as far as a staged file; a Save() with nothing unsaved
// leaves it armed.
void PlayerPrefs::FailNextSaveBeforeRenameForTests() { State().failNextBeforeRename = true; }

}  // namespace engine
