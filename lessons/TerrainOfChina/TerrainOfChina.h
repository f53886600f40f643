// The terrain of China lesson: a relief map under an orthographic camera that the learner pinches
// and drags, and two sections (32 and 36 degrees north). Opening a section draws its labels,
// marker and line on the map, then lifts the matching relief-map pieces away and unfolds the
// section diagram; its button folds it back. Section 32 comes with the narration and an
// explanation background that folds away; the sound button replays the narration; back returns
// to the lesson catalogue. The narration "terrainofchina_audio/3-5-6.ogg" and the click
// "terrainofchina_audio/click.mp3" are loaded by address at start; until one arrives (or if it
// never does) its source plays nothing.
//
//   ModuleSelection  the controller: buttons, gestures (zoom clamped to [minSize, maxSize], drag
//                    only when it began off the interface, position clamped), canClick while a
//                    section animates
//   SectionCtrl      one section: ShowAnim (labels 0.3 s, line 0.8-1.0 s, pieces and the diagram's
//                    unfolding 2.0-2.3 s), HideAnim (fold 0.3 s, pieces back at once)
//   ReliefMapCtrl    the two pieces of each section's split of the map
//   BtnState         a section button's look: selected, normal, or half transparent
//   AutoScale        keeps a map marker's size on screen while the camera zooms
//
// Registered under these names. Main loop only.
#pragma once

#include <functional>

#include "engine/audio/Audio.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace globe {

enum class SectionType { Section32 = 0, Section36 = 1 };

class ReliefMapCtrl : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RectTransform> part1_32, part2_32, part1_36, part2_36;

  void Init();
  void Separate(SectionType type);
  void Combine(SectionType type);

  static void Reflect(engine::TypeBuilder<ReliefMapCtrl>& t);

 private:
  void ShowOnly(SectionType type);
};

class SectionCtrl : public engine::MonoBehaviour {
 public:
  SectionType type = SectionType::Section32;
  engine::Ref<engine::GameObject> section;
  engine::Ref<engine::ui::Image> lineImg;
  engine::Ref<engine::GameObject> txt1, txt2, point;
  engine::Ref<ReliefMapCtrl> reliefMapCtrl;

  void Init();
  void ShowAnim(std::function<void()> done);
  void HideAnim(std::function<void()> done);

  static void Reflect(engine::TypeBuilder<SectionCtrl>& t);
};

class BtnState : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Sprite> select, unselect;
  engine::Ref<engine::ui::Image> img;

  void Select();
  void UnselectNormal();
  void UnselectDisable();

  static void Reflect(engine::TypeBuilder<BtnState>& t);

 private:
  void Show(engine::Sprite* sprite, float alpha);
};

class AutoScale : public engine::MonoBehaviour {
 public:
  float factor = 1.0f;

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<AutoScale>& t);
};

class ModuleSelection : public engine::MonoBehaviour {
 public:
  // --- scene data ---
  engine::Ref<engine::ui::Button> back, btn_32, btn_36;
  engine::Ref<BtnState> state_32, state_36;
  engine::Ref<engine::ui::Button> sound, arrow;
  engine::Ref<engine::RectTransform> bg;
  engine::Ref<SectionCtrl> section32, section36;
  engine::Ref<engine::AudioSource> audioSource, clickSource;
  float maxSize = 6.5f, minSize = 2.5f;
  float moveFactor = 0.01f;
  float maxX = 6, minX = -6, maxY = 6, minY = -6;

  // --- run time ---
  bool is32 = false, is36 = false;
  bool isShowBg = true;
  bool canClick = true;
  bool canMove = false;

  void Start() override;
  void OnDestroy() override;
  void Init();
  void ResetClick() { canClick = true; }

  void OnClickBack();
  void OnClickSound();
  void OnClickArrow();
  void OnClickBtn32();
  void OnClickBtn36();

  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);
  // Whether a UI element lies under the pointer.
  static bool OverInterface();

  static void Reflect(engine::TypeBuilder<ModuleSelection>& t);

 private:
  void PlayClick();
  void PlayNarration();
  void FoldBg(bool fold);
  // One section button: open its section (switching from the other after 0.4 s) or close it.
  void Press(SectionType type);
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::SectionType, {globe::SectionType::Section32, "Section32"},
                  {globe::SectionType::Section36, "Section36"})
