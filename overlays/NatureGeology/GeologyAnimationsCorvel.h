// The nature-geology overlay's small animations:
//   ButtonsEffectCorvel       the feature-button column's selection: the chosen button slides out
//                             and grows over 0.3 s, the previous one slides back and shrinks;
//                             the second button starts selected. Clicks during an effect, or on the
//                             selected button, play none. The view change itself is the buttons'
//                             own handlers' work.
//   CoruscateAnimationCorvel  a blink of the alpha of renderers' materials ("_Color" by default,
//                             "_ColorScale" as a float property, "ui" the canvas renderer's
//                             alpha): m_LoopCount half-cycles of m_RangeTime back and forth, so 7
//                             ends fully visible; a second Play restarts the kept sequence.
//   DiXinAnimationCorvel      the earth-structure sequence, built and played the first time the
//                             model "dihe" becomes active: the cut-away part slides off (z -3,
//                             then y -15, 2 s each) and hides, then four layer markers blink in
//                             with their labels (8 s in all); ProcAnimation waits for its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"

namespace globe {

class ButtonsEffectCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ButtonsEffectCorvel")
  static void Reflect(engine::TypeBuilder<ButtonsEffectCorvel>& t);

  std::vector<engine::Ref<engine::ui::Button>> Buttons;
  engine::Ref<engine::ui::Button> LastSelectedButton;
  bool isButtonEffectPlay = false;
  engine::Vector2 largeScaleEffect{1.2f, 1.2f};
  engine::Vector2 defaultScaleEffect{1, 1};
  engine::Vector2 largePosEffect{-40, 0};
  engine::Vector2 defaultPosEffect{0, 0};
  engine::AnimationCurve curve;

  void Start() override;
  void buttonsClick(engine::ui::Button* btn);
  // Names the feature of a button; nothing more happens here.
  void switchFeature(const std::string& name);
};

class CoruscateAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CoruscateAnimationCorvel")
  static void Reflect(engine::TypeBuilder<CoruscateAnimationCorvel>& t);
  using Action = std::function<void()>;

  std::vector<engine::Ref<engine::Renderer>> m_Renderers;
  engine::Ref<engine::CanvasRenderer> ui_render;
  bool m_IsAuToStart = false;
  int m_LoopCount = 7;
  float m_RangeTime = 0.141f;
  float m_StartAlpha = 0;
  float m_EndAlpha = 1;
  std::string m_Property = "_Color";
  engine::Sequence m_Sequence;
  Action m_CompleteAction;

  void Awake() override;
  void Start() override;

  void Play(Action complete);
  void Stop();
  void SetStartAlpha();
  void SetEndAlpha();

 private:
  engine::Sequence CreateSequence();
  void SetAlpha(float alpha);
};

class DiXinAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DiXinAnimationCorvel")
  static void Reflect(engine::TypeBuilder<DiXinAnimationCorvel>& t);

  engine::Ref<engine::Transform> m_FenDiQiu;
  std::vector<engine::Ref<engine::SpriteRenderer>> m_Images;
  std::vector<engine::Ref<engine::Transform>> m_PointTexts;
  float m_WaiteTime = 0.1f;
  engine::Sequence m_Sequence;

  void Awake() override;
  // Waits for the sequence to end (it does not start it again).
  engine::Task ProcAnimation();
  void Show();
  void Hide();
};

}  // namespace globe
