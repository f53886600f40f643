// The embedding interface (see Embedding.h): a thin C layer over app::Session and the host
// channel. No exception crosses it: a failure inside is logged and answered with -1.
#include "app/Embedding.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/HostChannel.h"
#include "engine/player/Player.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

namespace {

struct Embedded {
  std::unique_ptr<app::Session> session;
  globe_message_callback callback = nullptr;
  void* user = nullptr;
};

Embedded& E() {
  static Embedded e;
  return e;
}

void Subscribe() {
  const engine::HandlerKey key{&E(), 1};
  std::function<void(const std::string&)> forward = [](const std::string& m) {
    if (E().callback) E().callback(m.c_str(), E().user);
  };
  engine::HostChannel::messageSent -= key;
  engine::HostChannel::messageSent += engine::Keyed(key, std::move(forward));
}

}  // namespace

extern "C" {

int globe_start(int argc, const char* const* argv) {
  try {
    if (E().session) return -1;
    // The host's thread that starts the application is its main thread from now on.
    engine::ClaimMainThread();
    std::vector<std::string> args;
    for (int i = 1; argv && i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    app::CommandLine cl = app::ParseCommandLine(args);
    if (cl.help) cl.error = "--help is not available to an embedding host";
    if (!cl.error.empty()) {
      engine::Log::Error("globe_start: " + cl.error);
      return 2;
    }
    app::RegisterLibraries();
    // Before the first scene starts: it may already send its first message.
    Subscribe();
    int code = 0;
    E().session = app::Session::Start(cl, true, code);
    if (!E().session) engine::ResetProcessState();
    return code;
  } catch (...) {  // nothing may cross the C interface
    engine::LogBoundaryFault("globe_start", "");
    E().session.reset();
    return -1;
  }
}

int globe_step(void) {
  try {
    if (!E().session) return -1;
    if (E().session->Finished()) return 0;
    E().session->Step();
    return E().session->Finished() ? 0 : 1;
  } catch (...) {  // nothing may cross the C interface
    engine::LogBoundaryFault("globe_step", "");
    return -1;
  }
}

int globe_send_message(const char* object, const char* method, const char* argument) {
  if (!object || !method || !*object || !*method) return -1;
  try {
    app::RegisterLibraries();
    engine::HostChannel::Post(object, method, argument ? argument : "");
    return 0;
  } catch (...) {
    return -1;
  }
}

void globe_set_message_callback(globe_message_callback callback, void* user) {
  E().callback = callback;
  E().user = user;
}

int globe_stop(void) {
  try {
    if (!E().session) return -1;
    int code = E().session->exitCode();
    E().session.reset();
    engine::Tasks::StopAll();
    engine::ObjectRegistry::DestroyAll();
    engine::ResetProcessState();
    return code;
  } catch (...) {  // nothing may cross the C interface
    engine::LogBoundaryFault("globe_stop", "");
    E().session.reset();
    return -1;
  }
}

}  // extern "C"
