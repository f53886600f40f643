// engine::HostChannel: the string messages between the running system and the application that
// hosts it.
//
// The system was built to run inside a host mobile application. The host calls a method of a
// named scene object with one string ("SceneRoot", "loadScene", "Earth"), and the system answers
// with bare strings ("SCENE_LOADED"). This channel carries both directions, whatever stands in
// for the host: the C interface of the application library (app/Embedding.h), the `globe`
// executable's standard input and output (app/HostStdio.h), a script line, or a test.
//
// Incoming. Post() queues a message from any thread; it is delivered on the main loop at the
// frame's main-loop drain (engine/tasks/MainLoop.h), never concurrently with the frame. Deliver()
// delivers at once (main thread). Delivery finds the first active object of that name in the
// loaded scenes (GameObject::Find) and, among its components in order, the first whose type has
// registered a method of that name (engine/scene/TypeRegistry.h). It calls the method with the
// argument when the method takes one string, or without it when it takes none; a disabled
// component is called too, as the original platform's messages are. Everything else is
// refused and logged as a warning, and nothing is called: an object that is not there, a method no
// component registered (a method that is merely defined in C++ cannot be reached), a method whose
// parameter is not a string. A method that throws is logged as an exception. The scene side of
// delivery lives above this layer (engine/player/HostDelivery.cpp installs it with SetReceiver).
//
// Outgoing. Send() logs "host message: <text>" and raises messageSent with the bare text; the
// C interface and the standard-output writer subscribe to it. Main thread.
//
// The line form. ParseLine() reads one host message written as a line, the form of standard
// input and of the script's `host` command:
//   OBJECT METHOD [ARGUMENT]                 words separated by spaces; the argument is the
//                                            rest of the line after the method and the spaces
//                                            that follow it, taken as it is (spaces and all)
//   OBJECT<TAB>METHOD[<TAB>ARGUMENT]         when the line holds a tab, fields are separated
//                                            by single tabs and taken exactly, so names may hold
//                                            spaces and an argument may be empty or start with
//                                            a space; the argument may not hold a further tab
// A trailing carriage return is dropped. Without an argument the argument is "".
//
// Subscribers and queued messages are dropped by engine::ResetProcessState(); the receiver is
// wiring and stays.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace engine {

struct HostMessage {
  std::string object;
  std::string method;
  std::string argument;
  bool operator==(const HostMessage&) const = default;
};

// What became of a delivered message.
enum class HostDelivery {
  Delivered,       // the method was called (it may still have thrown: that is logged)
  UnknownObject,   // no active object of that name
  UnknownMethod,   // no component of the object registered a method of that name
  WrongParameter,  // the method takes a parameter that is not a string
  NoReceiver,      // nothing above the platform layer installed delivery
};

class HostChannel {
 public:
  // --- into the system ----------------------------------------------------------------------
  // Queues a message for delivery at the next main-loop drain. Safe from any thread.
  static void Post(HostMessage message);
  static void Post(std::string object, std::string method, std::string argument);
  // Delivers a message now (main thread). Refusals are logged; see the top of this file.
  static HostDelivery Deliver(const HostMessage& message);
  static HostDelivery Deliver(const std::string& object, const std::string& method, const std::string& argument);

  // Parses a host message line (form at the top of this file); a failure's text says what is
  // wrong ("expected an object and a method").
  static Result<HostMessage> ParseLine(std::string_view line);

  // --- out of the system --------------------------------------------------------------------
  // Logs the message and raises messageSent with it. Main thread.
  static void Send(const std::string& message);
  static Event<const std::string&> messageSent;

  // --- wiring -------------------------------------------------------------------------------
  // The function that finds the object and calls its method; installed once by the layer that
  // knows scenes. An empty function removes it (Deliver then answers NoReceiver, logged).
  using Receiver = std::function<HostDelivery(const HostMessage&)>;
  static void SetReceiver(Receiver receiver);
};

}  // namespace engine
