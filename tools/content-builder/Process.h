// Running the outside tools of the builder (espeak-ng, sox, ffmpeg) without a shell.
//
//   auto tool = FindOnPath("sox");                       // nullopt: not installed
//   RunResult r = Run(*tool, {"sox", "-R", in, out}, logFile);
//   if (!r.ok()) Fail(r.Describe());
//
// Arguments go to the program as a vector (posix_spawn), so a file name with blanks or quotes is
// never split or interpreted. Standard input is /dev/null; standard output and error go to a log
// file whose tail is kept for the error message.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace contentbuilder {

struct RunResult {
  bool started = false;    // false: the program could not be started (errorText says why)
  int exitStatus = -1;     // the exit status when it exited normally
  int signal = 0;          // the signal that ended it, if one did
  std::string errorText;   // why it did not start
  std::string outputTail;  // the last lines it wrote to standard output and error

  bool ok() const { return started && signal == 0 && exitStatus == 0; }
  // "exited with status 2", "was killed by signal 9", "could not start: ..."
  std::string Describe() const;
};

// The full path of an executable found on $PATH (a name with a "/" is taken as it is).
std::optional<std::string> FindOnPath(const std::string& name);

// Runs program (a path) with argv (argv[0] first); waits for it. Its standard output and error
// go to logFile (overwritten).
RunResult Run(const std::string& program, const std::vector<std::string>& argv, const std::string& logFile);

// The arguments as one line for messages: each quoted when it holds anything but plain characters.
std::string CommandLineText(const std::vector<std::string>& argv);

}  // namespace contentbuilder
