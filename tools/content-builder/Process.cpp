/*
 * Finds outside programs and runs them, each run blocking until its child ends. Run points the
 * child's output at a log file, turns the wait status into a RunResult and reads the log's tail
 * back once the child is gone; Describe puts that result into words. FindOnPath supplies the path
 * Run needs, since Run does no search of its own. CommandLineText only formats arguments for
 * people and plays no part in starting a program.
 */
#include "tools/content-builder/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/platform/Files.h"

extern char** environ;

namespace contentbuilder {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // Directories can pass the access check too, hence the test for a regular file. stat follows
  // links, so a link to a program counts.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The last few lines of a log, enough to show why a tool failed.
std::string Tail(const std::string& file, size_t maxLines = 12) {
  std::istringstream in(engine::ReadFile(file).ValueOr(""));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    lines.push_back(line);
    // Blank lines were skipped above, so they don't use up the limit.
    if (lines.size() > maxLines) lines.erase(lines.begin());
  }
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

std::string RunResult::Describe() const {
  if (!started) return "could not start: " + errorText;
  if (signal != 0) return "was killed by signal " + std::to_string(signal);
  return "exited with status " + std::to_string(exitStatus);
}

std::optional<std::string> FindOnPath(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  // The <= lets a closing colon count: "/bin:" has size 5, start becomes 5 after the colon, and
  // one more turn handles the empty entry.
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (dir.empty()) dir = ".";  // an empty entry is the current directory, as in the shell
    std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

RunResult Run(const std::string& program, const std::vector<std::string>& argv, const std::string& logFile) {
  RunResult r;
  std::vector<char*> args;
  // These pointers borrow from argv, which has to stay unchanged until the spawn is done.
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the open of 1, so both streams share one file offset and don't overwrite each
  // other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno isn't consulted here.
  if (rc != 0) {
    r.errorText = std::strerror(rc);
    return r;
  }
  r.started = true;
  int status = 0;
  // A signal handled by this process can interrupt the wait; the child is still running then, so
  // wait again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      r.started = false;
      r.errorText = std::string("waitpid: ") + std::strerror(errno);
      return r;
    }
  }
  if (WIFEXITED(status)) {
    r.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
  }
  r.outputTail = Tail(logFile);
  return r;
}

std::string CommandLineText(const std::vector<std::string>& argv) {
  std::string out;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i) out += ' ';
    const std::string& a = argv[i];
    bool plain = !a.empty();
    for (unsigned char c : a)
      if (!(std::isalnum(c) || std::strchr("-_./=:+,@%^", c))) plain = false;
    if (plain) {
      out += a;
    } else {
      out += '\'';
      // A quote can't stand inside single quotes, so it closes, adds an escaped quote and reopens:
      // it's becomes 'it'\''s'.
      for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
      out += '\'';
    }
  }
  return out;
}

}  // namespace contentbuilder
