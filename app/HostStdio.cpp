#include "app/HostStdio.h"

#include <errno.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/HostChannel.h"
#include "engine/tasks/MainLoop.h"

namespace app {

struct HostStdio::Shared {
  std::atomic<bool> ended{false};
  // What the reader has posted and the main loop not yet run: lines, and their bytes.
  std::atomic<size_t> queuedLines{0};
  std::atomic<size_t> queuedBytes{0};
  bool dropping = false;  // reader thread: inside a burst of dropped lines
  int outFd = -1;
  bool writeFailed = false;  // main thread
};

namespace {

engine::HandlerKey WriterKey(const void* owner) { return {owner, 0x57d0u}; }

void WriteAll(int fd, const std::string& text, bool& failed) {
  size_t done = 0;
  while (done < text.size() && !failed) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      engine::Log::Warning("host output closed: messages to the host are no longer written");
      return;
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

// Posts one line of input: a message, or a warning for a line that is not one. A host that writes
// faster than the frames take its lines must not fill the memory: past the queue's bound lines
// are dropped, with one warning for each burst of them.
void HostStdio::PostLine(const std::shared_ptr<Shared>& shared, const std::string& line, int number) {
  if (line.empty() || line == "\r" || line[0] == '#') return;
  if (shared->queuedLines.load() >= kMaxQueuedLines || shared->queuedBytes.load() + line.size() > kMaxQueuedBytes) {
    if (!shared->dropping) {
      shared->dropping = true;
      engine::MainLoop::Post([number] {
        engine::Log::Warning("host input line " + std::to_string(number) +
                             " and the lines after it dropped: the application is behind by " +
                             std::to_string(kMaxQueuedLines) + " lines or 16 MiB");
      });
    }
    return;
  }
  shared->dropping = false;
  shared->queuedLines += 1;
  shared->queuedBytes += line.size();
  auto done = [shared, size = line.size()] {
    shared->queuedLines -= 1;
    shared->queuedBytes -= size;
  };
  engine::Result<engine::HostMessage> message = engine::HostChannel::ParseLine(line);
  if (message) {
    // As HostChannel::Post does, through the main loop, which a process reset empties.
    engine::MainLoop::Post([done, m = std::move(*message)] {
      done();
      engine::HostChannel::Deliver(m);
    });
  } else {
    engine::MainLoop::Post([done, error = message.Error(), number] {
      done();
      engine::Log::Warning("host input line " + std::to_string(number) + " ignored: " + error);
    });
  }
}

namespace {

void PostTooLong(int number) {
  engine::MainLoop::Post([number] {
    engine::Log::Warning("host input line " + std::to_string(number) + " ignored: longer than 64 KiB");
  });
}

}  // namespace

HostStdio::HostStdio(int inFd, int outFd) : shared_(std::make_shared<Shared>()), inFd_(inFd) {
  shared_->outFd = outFd;
  std::signal(SIGPIPE, SIG_IGN);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) == 0) {
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
  }
  std::shared_ptr<Shared> shared = shared_;
  std::function<void(const std::string&)> write = [shared](const std::string& m) {
    if (shared->writeFailed) return;
    std::string line = m;
    for (char& c : line) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    line += '\n';
    WriteAll(shared->outFd, line, shared->writeFailed);
  };
  engine::HostChannel::messageSent += engine::Keyed(WriterKey(this), std::move(write));
  reader_ = std::thread([this] { ReadLoop(); });
}

HostStdio::~HostStdio() {
  engine::HostChannel::messageSent -= WriterKey(this);
  if (wakeWrite_ >= 0) {
    char byte = 1;
    ssize_t ignored = ::write(wakeWrite_, &byte, 1);
    (void)ignored;
  }
  if (reader_.joinable()) reader_.join();
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

bool HostStdio::inputEnded() const { return shared_->ended.load(); }

void HostStdio::WaitForEndOfInput() {
  if (reader_.joinable()) reader_.join();
}

void HostStdio::ReadLoop() {
  std::string line;
  bool discarding = false;  // inside a line that grew past the limit
  int number = 0;
  char buffer[4096];
  while (true) {
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    int ready = ::poll(fds, wakeRead_ >= 0 ? 2 : 1, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (wakeRead_ >= 0 && (fds[1].revents & POLLIN)) return;  // stopping: no end-of-input notice
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = ::read(inFd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      char c = buffer[i];
      if (c != '\n') {
        if (discarding) continue;
        if (line.size() >= kMaxLine) {
          discarding = true;
          line.clear();
          continue;
        }
        line += c;
        continue;
      }
      ++number;
      if (discarding) PostTooLong(number);
      else PostLine(shared_, line, number);
      discarding = false;
      line.clear();
    }
  }
  // A last line without its line feed still counts.
  if (discarding) PostTooLong(number + 1);
  else if (!line.empty()) PostLine(shared_, line, number + 1);
  // Posted after every line of the input, so it is seen once they have all been delivered.
  std::shared_ptr<Shared> shared = shared_;
  engine::MainLoop::Post([shared] { shared->ended = true; });
}

}  // namespace app
