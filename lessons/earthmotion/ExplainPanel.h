// The earth-motion lessons' topic panels (InnerEarthStuctureExpand, OuterEarthStuctureExpand,
// SunHeightChangeExpand): one panel per topic that its controller shows and hides; its "arrow"
// child slides it out of view and back, its "sound" child replays the topic's narration through
// the controller. A panel hidden while slid out starts sliding back, so it is in place when next
// shown. The family differs only in the direction of the slide (ExplainPanelRow).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace globe::earthmotion {

// What a panel asks of its module's controller.
class ExplainHost {
 public:
  virtual ~ExplainHost() = default;
  virtual void PlayClickClip() = 0;
  virtual void PlayExplainClip(int id) = 0;
};

struct ExplainPanelRow {
  bool alongX;     // the slide runs along local x (else y)
  float outSign;   // the slide out is outSign × relativeDis
};

class ExplainPanel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExplainPanel")
  static void Reflect(engine::TypeBuilder<ExplainPanel>& t);

  float relativeDis = 0;
  int audioId = 0;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ui::Button> arrow, sound;
  bool isExpand = false;

  void Show();
  void Hide();
  void OnClickArrow();
  void OnClickSound();

 protected:
  explicit ExplainPanel(const ExplainPanelRow& row) : row_(row) {}
  void Start() override;
  // The module's controller of the running scene, or null.
  virtual ExplainHost* Host() const = 0;

 private:
  void Slide(float by);
  const ExplainPanelRow& row_;
};

inline constexpr ExplainPanelRow kSlideDown{false, -1.0f};
inline constexpr ExplainPanelRow kSlideRight{true, 1.0f};

}  // namespace globe::earthmotion
