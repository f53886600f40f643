// The host channel over standard input and output: how a script, a test or a host process talks
// to the `globe` executable (--host-stdio).
//
//   printf 'SceneRoot loadScene Earth\n' | globe --host-stdio
//
// In: every line of standard input is one host message, in the line form of
// engine/platform/HostChannel.h:
//   OBJECT METHOD [ARGUMENT]            the argument is the rest of the line, spaces and all
//   OBJECT<TAB>METHOD[<TAB>ARGUMENT]    with a tab, the fields are split at tabs (names with
//                                       spaces, empty arguments)
// Blank lines and lines starting with '#' are skipped; a line that is not a message, or that is
// longer than 64 KiB, is logged as a warning and skipped. A reader thread reads the lines and posts
// them to the main loop, so each is delivered at a frame's main-loop drain, in the order read.
// At most kMaxQueuedLines lines (and kMaxQueuedBytes of them) wait for delivery: lines read past
// that are dropped, with one warning for each burst of dropped lines.
// The end of standard input is noticed on the main loop after the last line has been delivered
// (inputEnded()); it does not stop the application by itself (see app/Startup.h).
//
// Out: every message the application sends to the host is written to standard output as one
// line holding the bare message text (a line break inside a message is written as a space).
// Nothing else is ever written to standard output: everything logged goes to standard error.
// If the other end has gone away, writing stops with one warning (SIGPIPE is ignored from the
// first HostStdio on, so that a vanished host cannot kill the process).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace app {

class HostStdio {
 public:
  // Starts reading inFd and subscribes the writer to outFd (descriptors stay open afterwards).
  HostStdio(int inFd, int outFd);
  // Stops the reader thread (without waiting for input) and the writer.
  ~HostStdio();
  HostStdio(const HostStdio&) = delete;
  HostStdio& operator=(const HostStdio&) = delete;

  // The input has ended and every line read before the end has been delivered. Main thread.
  bool inputEnded() const;
  // Blocks until the reader has met the end of the input and posted everything it read (tests
  // and hosts that close the input first). Main thread.
  void WaitForEndOfInput();

  // The longest line accepted, in bytes.
  static constexpr size_t kMaxLine = 64 * 1024;
  // The most lines, and bytes of them, read and not yet delivered.
  static constexpr size_t kMaxQueuedLines = 10000;
  static constexpr size_t kMaxQueuedBytes = 16 << 20;

 private:
  struct Shared;
  void ReadLoop();
  static void PostLine(const std::shared_ptr<Shared>& shared, const std::string& line, int number);

  std::shared_ptr<Shared> shared_;
  int inFd_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread reader_;
};

}  // namespace app
