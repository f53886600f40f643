// Network reachability: how the device is connected, as the platform reports it.
//
// There is no radio to ask on this machine, so reachability is a setting: it defaults to
// ReachableViaLocalAreaNetwork, the command line or a test sets it. It only informs; requests are
// never refused because of it (the original platform's reachability does not block requests
// either). Reset to the default by engine::ResetProcessState(). Main thread only.
#pragma once

namespace engine {

// The integer values are the ones the system's code stores and compares (0, 1, 2).
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Network {
 public:
  // The current reachability.
  static NetworkReachability reachability();
  // Sets what reachability() answers.
  static void SetReachability(NetworkReachability value);
};

}  // namespace engine
