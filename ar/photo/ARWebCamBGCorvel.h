// ARWebCamBGCorvel: the photo mode's full-screen camera picture, on a RawImage of its interface.
//
//   start     opens the first camera device, asking for 1920 x 1080 at 30 frames a second,
//             starts it and shows it on the raw image; the element becomes 16:9, as wide as the
//             screen when the screen is wider than 16:9 (2400 x 1080 -> 2400 x 1350), else as
//             tall (1920 x 1200 -> 2133 x 1200), then FixFittingScreen
//   FixFittingScreen   mirrored across x for the front camera, across y when the picture arrives
//             upside down, turned by minus the picture's rotation angle about the screen axis
//   Toggle    with two devices or more: from the back camera to device 1, from the front camera to
//             device 0, and plays it
//   Play      before start nothing; on the front camera Toggle (the mode reopens on device 0),
//             unless it is the only device; otherwise plays
//   Stop      stops the picture
// Without any camera device the picture is a black 16 x 16 texture: start warns once and the
// photo mode works over a blank background.
//
// Registered as "ARWebCamBGCorvel". Main loop only.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/WebCamTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ARWebCamBGCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARWebCamBGCorvel")
  static void Reflect(engine::TypeBuilder<ARWebCamBGCorvel>& t);

  // --- fields (declaration order) ---
  engine::Ref<engine::WebCamTexture> webCamTexture;
  bool usingFrontCamera = false;

  void Init();
  void Play();
  void Stop();
  void Toggle();
  void FixFittingScreen();

  // The picture's size for a screen: 16:9, filling the screen's width or its height (truncated).
  static engine::Vector2 FittedSize(int screenWidth, int screenHeight);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace globe
