#include "engine/platform/HostChannel.h"

#include <mutex>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/detail/Registration.h"
#include "engine/tasks/MainLoop.h"

namespace engine {

Event<const std::string&> HostChannel::messageSent;

namespace {

struct Wiring {
  std::mutex mutex;  // the receiver is installed at registration, read on the main loop
  HostChannel::Receiver receiver;
};

Wiring& W() {
  static Wiring w;
  return w;
}

}  // namespace

// Registered with the library, before any run: a subscriber may be added before anything is
// sent, and must not outlive the test or run that added it.
void detail::RegisterHostChannelReset() {
  RegisterProcessReset([] { HostChannel::messageSent.Clear(); });
  // The main-loop queue sets itself up on first use, registering its reset; that must not
  // happen on a host's thread while the main thread registers others.
  MainLoop::Pending();
}

void HostChannel::Post(HostMessage message) {
  // MainLoop's queue is dropped by a process reset, so a message posted before one never lands
  // in the next test or run.
  MainLoop::Post([m = std::move(message)] { Deliver(m); });
}

void HostChannel::Post(std::string object, std::string method, std::string argument) {
  Post(HostMessage{std::move(object), std::move(method), std::move(argument)});
}

HostDelivery HostChannel::Deliver(const HostMessage& message) {
  Receiver receiver;
  {
    std::lock_guard lock(W().mutex);
    receiver = W().receiver;
  }
  if (!receiver) {
    Log::Warning("host message to " + message.object + "." + message.method + " dropped: no scene receives host messages");
    return HostDelivery::NoReceiver;
  }
  return receiver(message);
}

HostDelivery HostChannel::Deliver(const std::string& object, const std::string& method, const std::string& argument) {
  return Deliver(HostMessage{object, method, argument});
}

Result<HostMessage> HostChannel::ParseLine(std::string_view line) {
  auto fail = [](const char* why) { return Result<HostMessage>::Failure(why); };
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  HostMessage m;
  if (line.find('\t') != std::string_view::npos) {
    size_t t1 = line.find('\t');
    size_t t2 = line.find('\t', t1 + 1);
    m.object = std::string(line.substr(0, t1));
    if (t2 == std::string_view::npos) {
      m.method = std::string(line.substr(t1 + 1));
    } else {
      m.method = std::string(line.substr(t1 + 1, t2 - t1 - 1));
      m.argument = std::string(line.substr(t2 + 1));
      if (m.argument.find('\t') != std::string::npos) return fail("more than three tab-separated fields");
    }
    if (m.object.empty() || m.method.empty()) return fail("expected an object and a method");
  } else {
    auto isSpace = [](char c) { return c == ' '; };
    size_t i = 0;
    auto word = [&]() {
      while (i < line.size() && isSpace(line[i])) ++i;
      size_t start = i;
      while (i < line.size() && !isSpace(line[i])) ++i;
      return std::string(line.substr(start, i - start));
    };
    m.object = word();
    m.method = word();
    if (m.object.empty() || m.method.empty()) return fail("expected an object and a method");
    while (i < line.size() && isSpace(line[i])) ++i;
    m.argument = std::string(line.substr(i));
  }
  for (char c : m.object + m.method) {
    if (static_cast<unsigned char>(c) < 0x20) return fail("control character in the object or method name");
  }
  return m;
}

void HostChannel::Send(const std::string& message) {
  Log::Info("host message: " + message);
  // A failing listener is the host side's fault; the system's code that sent goes on.
  Guard("HostChannel.messageSent", "host channel", [&] { messageSent(message); });
}

void HostChannel::SetReceiver(Receiver receiver) {
  std::lock_guard lock(W().mutex);
  W().receiver = std::move(receiver);
}

}  // namespace engine
