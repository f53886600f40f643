/*
 * Derives a scale factor and a reference pixel density from the screen size, the DPI or fixed
 * fields, and writes both into the Canvas on the same object. Handle does the work and runs from
 * OnEnable and every Update, so edited fields and a resized screen are picked up by polling,
 * without setters.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("physicalUnit", &CanvasScaler::physicalUnit)
      .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
      .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
      .Field("dynamicPixelsPerUnit", &CanvasScaler::dynamicPixelsPerUnit);
}

float CanvasScaler::ScaleForScreen(Vector2 screen) const {
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // For a 1600x600 screen against 800x600 the logs are 1 and 0, so match 0 gives 2, match 1
      // gives 1 and match 0.5 gives 2^0.5, about 1.41, where a linear blend would give 1.5. Both
      // ratios must be positive for the logs to be finite.
      float logWidth = Mathf::Log(screen.x / referenceResolution.x, 2.0f);
      float logHeight = Mathf::Log(screen.y / referenceResolution.y, 2.0f);
      return Mathf::Pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    }
    case ScreenMatchMode::Expand:
      // 1600x900 against 800x600 has ratios 2 and 1.5: Expand takes 1.5, Shrink takes 2.
      return Mathf::Min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    case ScreenMatchMode::Shrink:
      return Mathf::Max(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  return 1.0f;
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  // Decided before uiScaleMode is looked at, so that mode has no effect on a world-space canvas.
  if (canvas->renderMode() == RenderMode::WorldSpace) {
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
    canvas->SetScaleFactor(dynamicPixelsPerUnit);
    return;
  }
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
      canvas->SetScaleFactor(scaleFactor);
      break;
    case ScaleMode::ScaleWithScreenSize:
      canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
      canvas->SetScaleFactor(ScaleForScreen(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))));
      break;
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::dpi() == 0.0f ? fallbackScreenDPI : Screen::dpi();
      float target = 1.0f;
      switch (physicalUnit) {
        case Unit::Centimeters: target = 2.54f; break;
        case Unit::Millimeters: target = 25.4f; break;
        case Unit::Inches: target = 1.0f; break;
        case Unit::Points: target = 72.0f; break;
        case Unit::Picas: target = 6.0f; break;
      }
      // The density is rescaled along with the factor because a canvas unit is now a physical
      // unit. With Points, 144 DPI and the defaults, the factor is 144 / 72 = 2 and the density
      // 100 * 72 / 96 = 75.
      canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit * target / defaultSpriteDPI);
      canvas->SetScaleFactor(dpi / target);
      break;
    }
  }
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable() {
  // There is no root test here, unlike in Handle, so a nested canvas is reset too. The values
  // written are fixed defaults, not what the canvas held before the scaler was enabled.
  if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->SetReferencePixelsPerUnit(100.0f);
    canvas->SetScaleFactor(1.0f);
  }
}

void CanvasScaler::Update() { Handle(); }

}  // namespace engine::ui
