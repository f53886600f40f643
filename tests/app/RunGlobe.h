// Pipes and runs of the built `globe` executable, for the tests of the application.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

// Starts a program with its standard streams on pipes, feeds it input and collects its output,
// error text and exit code. RunGlobe gives the child one end of each Pipe, closes its own copies
// of those ends, reads both outputs on threads while it writes the input, and reaps the child
// last. A Pipe end that is closed or was never opened is -1, so closing it again does nothing.
extern char** environ;

namespace globetest {

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    // Close-on-exec keeps these descriptors out of the started program, except for the copies dup2
    // makes, which lose the flag. A child that inherited the write end of its own input would
    // never see that input end.
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void CloseWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  void Write(const std::string& text) const {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(write, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Everything written so far (the write end must be closed, or nothing more may come).
  std::string ReadAvailable() const {
    ::fcntl(read, F_SETFL, O_NONBLOCK);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(read, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }
};

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the executable with the arguments, feeding `input` to its standard input; `env` entries
// ("NAME=VALUE") are added to (or replace) the test's environment.
inline Outcome RunGlobe(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                        const std::vector<std::string>& env = {}) {
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  std::vector<std::string> all = {exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> vars = env;
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    bool replaced = false;
    // The compared part includes the '=': HOME=/x replaces HOME=/y by its first five characters
    // but leaves HOMEPAGE=/z alone.
    for (const auto& v : env) replaced = replaced || var.compare(0, v.find('=') + 1, v, 0, v.find('=') + 1) == 0;
    if (!replaced) vars.push_back(var);
  }
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  Outcome o;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return o;
  in.CloseRead();
  // While the parent still held a write end, the reader threads would never reach end of file.
  out.CloseWrite();
  err.CloseWrite();
  auto drain = [](int fd, std::string& into) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<size_t>(n));
  };
  // Both readers start before the input is written, since a child blocked on a full output pipe
  // would stop taking input.
  std::thread outReader(drain, out.read, std::ref(o.out));
  std::thread errReader(drain, err.read, std::ref(o.err));
  in.Write(input);
  in.CloseWrite();
  outReader.join();
  errReader.join();
  int status = 0;
  waitpid(pid, &status, 0);
  // A run ended by signal 9 gives 137; -1 is left for one that could not be started.
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

}  // namespace globetest
