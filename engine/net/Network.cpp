/*
 * Keeps one process-wide reachability setting, which starts as local area network and returns to
 * it on a process reset.
 */
#include "engine/net/Network.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

NetworkReachability& Value() {
  static NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Initialised on the first access only, so the reset is registered once.
  static bool registered = [] {
    RegisterProcessReset([] { Value() = NetworkReachability::ReachableViaLocalAreaNetwork; });
    return true;
  }();
  (void)registered;
  return value;
}

}  // namespace

NetworkReachability Network::reachability() { return Value(); }
void Network::SetReachability(NetworkReachability value) { Value() = value; }

}  // namespace engine
