// Log lines as written: whole, and with control bytes escaped.
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/ProcessState.h"

namespace {

using engine::Log;
using engine::LogType;

TEST(LogTest, LinesAreWrittenWholeWithControlBytesEscaped) {
  engine::ResetProcessState();
  // The explicit length of 26 keeps the embedded NUL; without it the string would end after the a.
  // The newline and tab are expected back unescaped, unlike the other control bytes.
  const std::string text = std::string("host said \"a\0b\" \x1b[2J\rover\x7f", 26) + "\nnext line\tok";
  std::string heard;
  Log::messageReceived += [&](const std::string& m, const std::string&, LogType) { heard = m; };

  // Standard error, where a NUL once ended the line.
  char path[] = "/tmp/globe-log-test-XXXXXX";
  // mkstemp writes the chosen name over the Xs, so path has to be a writable array.
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  // Flushed before descriptor 2 is redirected, so earlier buffered output does not land in the
  // file.
  std::fflush(stderr);
  int saved = ::dup(2);
  ::dup2(fd, 2);
  Log::Warning(text, "ctx\x01");
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(fd);
  std::ifstream in(path, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  ::unlink(path);
  const std::string expected =
      "[Warning] host said \"a\\x00b\" \\x1b[2J\\x0dover\\x7f\nnext line\tok (ctx\\x01)\n";
  EXPECT_EQ(written.str(), expected);
  EXPECT_EQ(heard, text) << "the event sees the text as given";

  std::string sunk;
  // A sink receives the line without the trailing newline that standard error gets.
  Log::SetSink([&](LogType, const std::string& line) { sunk = line; });
  Log::Info(std::string("x\0y", 3));
  EXPECT_EQ(sunk, "[Log] x\\x00y");
  engine::ResetProcessState();
}

}  // namespace
