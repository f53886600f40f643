// SceneManage: the scene component the host talks to.
//
// The host addresses the scene object that carries it by the object's name (scene data:
// "SceneRoot" in the built-in scenes) and calls one of the methods below with one string, through
// the engine's host channel (engine/platform/HostChannel.h): the C interface of the application
// library or the executable's standard input, delivered on the main loop.
//
//   SceneRoot loadScene SolarSystem        load a scene of the build, single mode, no fade
//   SceneRoot unloadScene SolarSystem      start unloading a loaded scene
//   SceneRoot getIntegral 1200             the user's points, as text
//   SceneRoot getMuteStatus on|off         mute the sound or not
//   SceneRoot getVRState on|off            whether the AR scan mode may be offered
//
// "on" and "off" are compared exactly, letter case included; any other text changes nothing.
// loadScene loads only a scene the build knows (engine::SceneManager::HasScene); any other name is
// refused with a warning, and a scene already loaded is only logged. These five are the only
// methods the host can reach: they are registered as callable with one string parameter, and the
// host channel calls nothing else.
//
// Registered as "SceneManage". Main thread.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class SceneManage : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SceneManage")

  // Logs the name and whether it is loaded; loads it at once in single mode unless it is.
  void loadScene(std::string message);
  // Logs the name and starts unloading that scene (the engine logs one that is not loaded).
  void unloadScene(std::string message);
  // The app-wide coins text becomes the message.
  void getIntegral(std::string message);
  // "on" sets the app-wide mute, "off" clears it.
  void getMuteStatus(std::string message);
  // "on" allows the AR scan mode, "off" forbids it.
  void getVRState(std::string message);

  static void Reflect(engine::TypeBuilder<SceneManage>& t);
};

}  // namespace globe
