// The engine layer's registration calls: one per library that has anything to register (types,
// resource loaders, script commands, process resets), made in layer order by RegisterEngine().
// See engine/scene/TypeRegistry.h for the scheme.
#pragma once

namespace engine {

// Registers every engine library below, in this order, then installs the frame systems
// (engine/player/FrameSystems.h). Once per process: later calls do nothing. The application's
// start-up and the test harness call it before anything else.
void RegisterEngine();

void RegisterPlatformLibrary();  // engine/platform: the host channel's reset
void RegisterSceneLibrary();     // engine/scene: Component, Behaviour, Transform, GameObject
void RegisterContentLibrary();   // engine/content: text, template and scene file loaders
void RegisterAnimLibrary();      // engine/anim: clips, animators, their loaders
void RegisterTweenLibrary();     // engine/tween: the path animation component
void RegisterGesturesLibrary();  // engine/gestures: the fingers' reset
void RegisterSplineLibrary();    // engine/spline: the spline path component
void RegisterAudioLibrary();     // engine/audio: clips, sources, the clip loaders
void RegisterVideoLibrary();     // engine/video: the clip loaders
void RegisterRenderLibrary();    // engine/render: cameras, lights, renderers, the asset loaders
void RegisterPhysicsLibrary();   // engine/physics: colliders, rigid bodies
void RegisterTextLibrary();      // engine/text: TextMesh
void RegisterUiLibrary();        // engine/ui: the UI components
namespace ar {
void RegisterArLibrary();        // engine/ar: the AR behaviours, the engine's reset
}
void RegisterPlayerLibrary();    // engine/player: host delivery, the script's screenshot and ar commands

}  // namespace engine
