// Internal to engine/player: the wiring its registration call installs.
#pragma once

namespace engine::detail {

// Installs the scene side of the host channel (HostChannel::SetReceiver).
void RegisterHostDelivery();

}  // namespace engine::detail
