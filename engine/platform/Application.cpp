#include "engine/platform/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

extern char** environ;

namespace engine {
namespace fs = std::filesystem;

namespace {

struct AppState {
  std::string dataPath;       // set by SetPersistentDataPath; empty = default
  std::string streamingPath;  // set by SetStreamingAssetsPath; empty = default
  std::string defaultStreamingPath;  // computed once: the executable does not move
  std::string version;
  std::string identifier;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  int targetFrameRate = -1;
  bool quitRequested = false;
  int exitCode = 0;
  Application::UrlOpener opener;
  std::string reportedFolderFailure;  // the last folder whose creation failure was logged
};

AppState& State() {
  static AppState state;
  static bool registered = [] {
    RegisterProcessReset([] {
      State() = AppState{};
      Application::quitting.Clear();
    });
    return true;
  }();
  (void)registered;
  return state;
}

// Registers the reset at start-up as well, so a test that only subscribed to `quitting` is
// still cleaned up.
[[maybe_unused]] const bool kRegisteredAtStart = (State(), true);

// An environment variable's value when it names an absolute folder (relative values are to be
// ignored, as the XDG base-directory rules say).
std::string AbsoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return {};
  return v;
}

std::string HomeFolder() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// $<xdgVar>/globe, else $HOME/<homeRelative>/globe, else the system's temporary folder.
std::string XdgFolder(const char* xdgVar, const char* homeRelative) {
  std::string base = AbsoluteEnv(xdgVar);
  if (base.empty()) {
    std::string home = HomeFolder();
    if (!home.empty()) {
      base = (fs::path(home) / homeRelative).string();
    } else {
      std::error_code ec;
      base = fs::temp_directory_path(ec).string();
      if (base.empty()) base = "/tmp";
      Log::Warning(std::string("no home folder and no ") + xdgVar + "; using " + base);
    }
  }
  return (fs::path(base) / GLOBE_APP_NAME).string();
}

void EnsureFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!ec) return;
  auto& s = State();
  if (s.reportedFolderFailure == path) return;  // once per folder, not on every call
  s.reportedFolderFailure = path;
  Log::Error("cannot create folder " + path + ": " + ec.message());
}

std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}

// --- URL checks ---------------------------------------------------------------------------

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Decodes one UTF-8 sequence at s[i]; returns false on a malformed, overlong or surrogate one.
bool DecodeUtf8(const std::string& s, size_t& i, uint32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  size_t len;
  uint32_t min;
  if (b0 < 0x80) { cp = b0; ++i; return true; }
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  else return false;
  if (i + len > s.size()) return false;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += len;
  return true;
}

// Controls, white space and the invisible format characters that can make an address read as
// something it is not.
bool IsRefusedCodePoint(uint32_t cp) {
  if (cp <= 0x20 || cp == 0x7F) return true;
  if (cp >= 0x80 && cp <= 0xA0) return true;  // C1 controls, NEL, no-break space
  if (cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F)) return true;  // spaces, zero-width, marks
  if (cp >= 0x2028 && cp <= 0x202F) return true;  // line/paragraph separators, embeddings
  if (cp >= 0x205F && cp <= 0x206F) return true;  // math space, invisible operators, isolates
  return cp == 0x3000 || cp == 0xFEFF;
}

std::string Printable(const std::string& url) {
  std::string out;
  for (unsigned char c : url.substr(0, 200)) {
    if (c < 0x20 || c == 0x7F) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > 200) out += "...";
  return out;
}

// --- the default opener -------------------------------------------------------------------

// Children of the default opener still running. Leaked on purpose: a waiter thread may still
// touch it while the process exits.
struct OpenerChildren {
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
};

OpenerChildren& Children() {
  static auto* children = new OpenerChildren;
  return *children;
}

void SpawnXdgOpen(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // Our standard input and output carry the host bridge's lines: the child must not read the
  // one or write into the other.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // Whatever signals this thread blocks, the launcher starts with none blocked.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (rc == ENOENT) {
      Log::Warning("cannot open " + Printable(url) + ": xdg-open is not installed");
    } else {
      Log::Warning("cannot open " + Printable(url) + ": starting xdg-open failed: " +
                   std::generic_category().message(rc));
    }
    return;
  }

  // Reap the launcher so it does not linger as a zombie. No logging from this thread: the log
  // belongs to the main thread.
  auto& children = Children();
  {
    std::lock_guard lock(children.mutex);
    ++children.running;
  }
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      auto& c = Children();
      std::lock_guard lock(c.mutex);
      --c.running;
      c.done.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    std::lock_guard lock(children.mutex);
    --children.running;
    Log::Warning(std::string("xdg-open started, but its exit cannot be awaited: ") + e.what());
  }
}

}  // namespace

Event<> Application::quitting;

// --- folders ------------------------------------------------------------------------------

std::string Application::persistentDataPath() {
  auto& s = State();
  std::string path = s.dataPath.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : s.dataPath;
  EnsureFolder(path);
  return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
  State().dataPath = path.empty() ? std::string() : Absolute(path);
}

std::string Application::streamingAssetsPath() {
  auto& s = State();
  if (!s.streamingPath.empty()) return s.streamingPath;
  if (s.defaultStreamingPath.empty()) {
    fs::path installed = (fs::path(ExecutableFolder()) / ".." / "share" / GLOBE_APP_NAME).lexically_normal();
    std::error_code ec;
    s.defaultStreamingPath = fs::is_directory(installed, ec)
                                 ? installed.string()
                                 : (fs::path(GLOBE_SOURCE_DIR) / "resources").string();
  }
  return s.defaultStreamingPath;
}

void Application::SetStreamingAssetsPath(const std::string& path) {
  State().streamingPath = path.empty() ? std::string() : Absolute(path);
}

std::string Application::dataPath() { return ExecutableFolder(); }

std::string Application::temporaryCachePath() {
  auto& s = State();
  std::string path = s.dataPath.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache")
                                        : (fs::path(s.dataPath) / "cache").string();
  EnsureFolder(path);
  return path;
}

// --- identity -----------------------------------------------------------------------------

std::string Application::version() {
  auto& s = State();
  return s.version.empty() ? std::string(GLOBE_APP_VERSION) : s.version;
}

void Application::SetVersion(const std::string& version) { State().version = version; }

std::string Application::identifier() {
  auto& s = State();
  return s.identifier.empty() ? std::string(GLOBE_APP_IDENTIFIER) : s.identifier;
}

void Application::SetIdentifier(const std::string& identifier) { State().identifier = identifier; }

std::string Application::productName() { return GLOBE_APP_NAME; }

std::string Application::companyName() {
  std::string id = identifier();
  size_t first = id.find('.');
  if (first == std::string::npos) return {};
  size_t second = id.find('.', first + 1);
  return id.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// --- platform -----------------------------------------------------------------------------

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatformForTests(RuntimePlatform platform) { State().platform = platform; }

bool Application::isMobilePlatform() {
  auto p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() { return platform() == RuntimePlatform::LinuxEditor; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

// --- quitting -----------------------------------------------------------------------------

void Application::Quit(int exitCode) {
  auto& s = State();
  if (s.quitRequested) return;
  s.quitRequested = true;
  s.exitCode = exitCode;
  Guard("Application.quitting", "", [] { quitting(); });
}

bool Application::quitRequested() { return State().quitRequested; }
int Application::exitCode() { return State().exitCode; }

void Application::ClearQuitForTests() {
  auto& s = State();
  s.quitRequested = false;
  s.exitCode = 0;
}

// --- outside world ------------------------------------------------------------------------

bool Application::IsOpenableUrl(const std::string& url) {
  size_t schemeEnd;
  if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
  else if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
  else return false;  // also covers a leading '-' and leading white space
  if (schemeEnd >= url.size()) return false;
  char hostStart = url[schemeEnd];
  if (hostStart == '/' || hostStart == '?' || hostStart == '#') return false;
  for (size_t i = 0; i < url.size();) {
    uint32_t cp = 0;
    if (!DecodeUtf8(url, i, cp) || IsRefusedCodePoint(cp)) return false;
  }
  return true;
}

void Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL refused an address that is not a plain http(s) address: \"" +
                 Printable(url) + "\"");
    return;
  }
  // Copy: the opener may replace itself.
  UrlOpener opener = State().opener;
  Guard("Application.OpenURL", "", [&] {
    if (opener) opener(url);
    else SpawnXdgOpen(url);
  });
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

void Application::WaitForUrlOpenersForTests() {
  auto& c = Children();
  std::unique_lock lock(c.mutex);
  c.done.wait(lock, [&] { return c.running == 0; });
}

}  // namespace engine
