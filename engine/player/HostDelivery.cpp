// The scene side of the host channel: finds the addressed object and calls its registered method.
//
// The host channel (engine/platform/HostChannel.h) sits below the scene layer, so the lookup is
// installed from here, by the player library's registration call. The
// rules are the channel's (see its header): the first active object of the name, the first of its
// components in order whose type registered the method, one string parameter or none.
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/platform/HostChannel.h"
#include "engine/player/detail/Registration.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

HostDelivery DeliverToScene(const HostMessage& m) {
  const std::string target = m.object + "." + m.method;
  GameObject* go = GameObject::Find(m.object);
  if (!go) {
    Log::Warning("host message to " + target + " ignored: no active object '" + m.object + "'");
    return HostDelivery::UnknownObject;
  }
  for (Component* c : go->components()) {
    const TypeInfo* type = TypeRegistry::Of(*c);
    const MethodInfo* method = type ? type->FindMethod(m.method) : nullptr;
    if (!method) continue;
    if (method->arg != MethodArg::Kind::String && method->arg != MethodArg::Kind::None) {
      Log::Warning("host message to " + target + " ignored: " + type->name + "." + m.method + " takes one " +
                       MethodArgKindName(method->arg) + " parameter, not a string",
                   m.object);
      return HostDelivery::WrongParameter;
    }
    Guard([&] { return type->name + "." + m.method; }, m.object, [&] {
      method->call(*c, method->arg == MethodArg::Kind::String ? MethodArg::String(m.argument) : MethodArg::None());
    });
    return HostDelivery::Delivered;
  }
  Log::Warning("host message to " + target + " ignored: no component of '" + m.object +
                   "' has a callable method '" + m.method + "'",
               m.object);
  return HostDelivery::UnknownMethod;
}

}  // namespace

void detail::RegisterHostDelivery() {
  HostChannel::SetReceiver(DeliverToScene);
}

}  // namespace engine
