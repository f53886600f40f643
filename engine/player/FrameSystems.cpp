#include "engine/player/FrameSystems.h"

#include "engine/anim/detail/Registration.h"
#include "engine/ar/AR.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/gestures/Gestures.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WebCamTexture.h"
#include "engine/render/gl/Graphics.h"
#include "engine/scene/Frame.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {
namespace {

struct FrameSystemRow {
  FramePhase phase;
  const char* name;
  int order;
  void (*run)();
};

// clang-format off
constexpr FrameSystemRow kFrameSystems[] = {
  // Input phase, right after time advances.
  {FramePhase::Input,     "gl.events",              -100, gl::Graphics::FrameEvents},      // window events into Input
  {FramePhase::Input,     "audio.mixer",               0, AudioMixer::RunFrame},          // mix and advance the sources
  {FramePhase::Input,     "input.sample",              0, Input::Sample},                 // touches, mouse, keys, sensors
  {FramePhase::Input,     "gestures.update",           5, Gestures::Update},              // fingers and their events
  {FramePhase::Input,     "physics.mouse-messages",    0, ui::PhysicsRaycaster::SendMouseMessages},
  {FramePhase::Input,     "ui.event-system",           0, ui::detail::EventSystemPass},   // layout, then pointer events
  {FramePhase::Input,     "ar.tracking",              50, ar::AREngine::RunTrackingPass}, // the simulated tracker
  // Each FixedUpdate step, after the FixedUpdate hooks.
  {FramePhase::Fixed,     "physics.simulate",          0, [] {
                                                            if (Physics::autoSimulation()) Physics::Simulate(Time::fixedDeltaTime());
                                                          }},
  // After Update and the tasks resumed after it.
  {FramePhase::Animation, "tween.update",              0, Tweening::UpdateAll},
  {FramePhase::Animation, "anim.animators",           10, anim_detail::StepAnimators},  // after the tweens
  {FramePhase::Animation, "render.particles",          0, ParticleSystem::AdvanceAll},
  {FramePhase::Animation, "render.webcams",            0, WebCamTexture::AdvanceAll},    // camera pictures' frames
  {FramePhase::Animation, "ui.cross-fades",            0, ui::Graphic::UpdateCrossFades},
  // After LateUpdate, before the OnGUI hooks.
  {FramePhase::Render,    "ui.gui",                    0, GUI::BeginFrame},               // the immediate-mode GUI's frame
  {FramePhase::Render,    "ui.layout",                 0, ui::detail::LayoutPass},        // layout, willRenderCanvases
  {FramePhase::Render,    "gl.render",               100, gl::Graphics::FrameRender},      // cameras and canvases
  // After the end-of-frame tasks, before deferred destroys.
  {FramePhase::PostFrame, "gl.present",              100, gl::Graphics::FramePresent},     // GUI, screenshots, the window
};
// clang-format on

}  // namespace

void InstallFrameSystems() {
  for (const FrameSystemRow& row : kFrameSystems) Frame::AddSystem(row.phase, row.name, row.run, row.order);
}

}  // namespace engine
