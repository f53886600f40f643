/*
 * Shows a live camera picture on this object's raw image and keeps its size and orientation in
 * step with the device. Start runs Init, which creates the one WebCamTexture that the later calls
 * reuse and ends with FixFittingScreen, since that reads the texture and the front-camera flag.
 * Toggle changes the device on that same texture, so the raw image needs no new one. Toggle, Play,
 * Stop and OnDestroy test the texture first and do nothing before Init has made it.
 */
#include "ar/photo/ARWebCamBGCorvel.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace globe {

namespace {
constexpr int kRequestedWidth = 1920;
constexpr int kRequestedHeight = 1080;
constexpr int kRequestedFPS = 30;
constexpr float kWideRatio = 1.7777777778f;
}  // namespace

void ARWebCamBGCorvel::Reflect(engine::TypeBuilder<ARWebCamBGCorvel>& t) {
  t.Field("usingFrontCamera", &ARWebCamBGCorvel::usingFrontCamera);
}

void ARWebCamBGCorvel::Start() { Init(); }

engine::Vector2 ARWebCamBGCorvel::FittedSize(int screenWidth, int screenHeight) {
  // The size covers the screen and overflows on the other axis: a 1080 x 1920 portrait screen
  // gives 3413 x 1920. At 16:9 itself both formulas agree. The multiplication comes before the
  // integer division, as 9 / 16 alone would be 0.
  if (static_cast<float>(screenWidth) / static_cast<float>(screenHeight) > kWideRatio)
    return engine::Vector2(static_cast<float>(screenWidth), static_cast<float>(screenWidth * 9 / 16));
  return engine::Vector2(static_cast<float>(screenHeight * 16 / 9), static_cast<float>(screenHeight));
}

void ARWebCamBGCorvel::Init() {
  const auto& devices = engine::WebCamTexture::devices();
  // The first device, when there is one; without any the texture stays black.
  webCamTexture = engine::WebCamTexture::Create(devices.empty() ? std::string() : devices.front().name,
                                                kRequestedWidth, kRequestedHeight, kRequestedFPS);
  // Must be set before FixFittingScreen below, which derives the x mirroring from it.
  usingFrontCamera = !devices.empty() && devices.front().isFrontFacing;
  webCamTexture->Play();
  if (auto* image = GetComponent<engine::ui::RawImage>()) image->SetTexture(webCamTexture.get());
  // Only a RectTransform has a size delta; under another transform the picture keeps its size.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetSizeDelta(FittedSize(engine::Screen::width(), engine::Screen::height()));
  FixFittingScreen();
}

void ARWebCamBGCorvel::FixFittingScreen() {
  engine::WebCamTexture* cam = webCamTexture.get();
  const bool mirrored = cam && cam->videoVerticallyMirrored();
  const int angle = cam ? cam->videoRotationAngle() : 0;
  // Without a texture this leaves the plain scale and no turn. A front camera with angle 90 and an
  // unmirrored picture gives scale (-1, 1, 1) and a z angle of -90.
  transform()->SetLocalScale(engine::Vector3(usingFrontCamera ? -1.0f : 1.0f, mirrored ? -1.0f : 1.0f, 1.0f));
  transform()->SetLocalEulerAngles(engine::Vector3(0, 0, static_cast<float>(-angle)));
}

void ARWebCamBGCorvel::Toggle() {
  const auto& devices = engine::WebCamTexture::devices();
  // Index 1 is read below, so two devices are the minimum.
  if (devices.size() < 2 || !webCamTexture) return;
  webCamTexture->Stop();
  const engine::WebCamDevice& next = devices[usingFrontCamera ? 0 : 1];
  webCamTexture->SetDeviceName(next.name);
  // The flag picks the index, but its new value comes from the device actually opened, so the
  // mirroring follows that device.
  usingFrontCamera = next.isFrontFacing;
  webCamTexture->Play();
  FixFittingScreen();
}

void ARWebCamBGCorvel::Play() {
  if (!webCamTexture) return;
  // With a second device the mode reopens on device 0; a lone front camera simply plays again.
  if (usingFrontCamera && engine::WebCamTexture::devices().size() >= 2) {
    // Toggle starts the texture itself, hence the return without a second Play.
    Toggle();
    return;
  }
  webCamTexture->Play();
}

void ARWebCamBGCorvel::Stop() {
  if (webCamTexture) webCamTexture->Stop();
}

void ARWebCamBGCorvel::OnDestroy() {
  if (webCamTexture) engine::Object::Destroy(webCamTexture.get());
}

}  // namespace globe
