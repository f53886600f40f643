// The terrain judging lesson (scene "JudgeTheTerrain"): five 3-D terrain items on a ring, one in
// front; a carousel of three UI images shows the front item's picture.
//
//   KnowledgeBox    the ring (its items are its descendants) and the carousel. The left button
//                   (ShowPre) turns the ring to the next item in hierarchy order, the right one
//                   (ShowNext) to the previous: index ± 1 round the ring, the ring to world Euler
//                   (0, −72 × index, 0) in 0.55 s the shortest way, and the pictures cross-fade in
//                   from that side; when the transition ends the old item goes to the back and the
//                   new one to the front. An accepted press locks both buttons for 0.55 s (real
//                   time); a press while locked is ignored. A ring without items ignores its buttons.
//   Knowledge       one item (its first child the model): in front its label shows, its highlight
//                   blinks five times in 1.5 s and a vertical drag tilts the model about the world X
//                   axis while the tilt stays in [180, 270] degrees (a step that would leave that
//                   range is dropped whole); at the back the label hides and faces the way the
//                   camera looks, the blink rewinds and the model turns back to tilt 270.
//   ButtonOperation binds the two turn buttons to the scene's KnowledgeBox.
//   CanvasControl   the home button "TopBg/BtnHome" under mainCanvas, through the button registry
//                   (lessons/knowledge/CanvasControl.h), registered when it starts.
//   FixTextStyle    (global name) gives the 3-D label on its object an outline.
//
// Registered as "JudgeTheTerrain.<Class>" and "FixTextStyle". Main loop only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lessons/knowledge/CanvasControl.h"

namespace globe::judgetheterrain {

class Knowledge : public engine::MonoBehaviour {
 public:
  static constexpr float kBackTilt = 270;
  static constexpr float kMinTilt = 180;
  static constexpr float kTurnSeconds = 0.55f;

  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Transform> textTrans;
  engine::Ref<engine::MeshRenderer> hightLightRender;
  float rotationSpeed = 100;
  bool isHide = false;
  engine::Ref<Knowledge> preKnowledge;
  engine::Ref<Knowledge> nextKnowledge;

  engine::Sprite* preSprite() const { return preKnowledge ? preKnowledge->sprite.get() : nullptr; }
  engine::Sprite* nextSprite() const { return nextKnowledge ? nextKnowledge->sprite.get() : nullptr; }
  float tilt() const { return currentXRotation; }
  engine::Transform* modelTransform() const { return model.get(); }
  const engine::Sequence& blink() const { return sequence; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Sends the item to the back (true) or brings it to the front (false).
  void PlayAnim(bool hide);
  // One step of the drag at pointer height currentY.
  void HandleRotation(float currentY);
  static float WrapAngle(float angle);

  static void Reflect(engine::TypeBuilder<Knowledge>& t);

 private:
  float lastTouchY = 0;
  float currentXRotation = 0;
  engine::Sequence sequence;
  engine::Vector3 currotation;
  engine::Ref<engine::Transform> model;
};

class KnowledgeBox : public engine::MonoBehaviour {
 public:
  static constexpr float kStep = 72;
  static constexpr float kBig = 512, kSmall = 100;

  engine::Ref<engine::ui::Image> center, left, right;

  int currentIndex() const { return index; }
  int count() const { return total; }
  bool accepting() const { return timeout; }
  const std::vector<engine::Ref<Knowledge>>& items() const { return knows; }

  void Start() override;
  void ShowPre();
  void ShowNext();
  // The ring's angle about world Y for an item index.
  static float RingAngle(int index) { return -kStep * static_cast<float>(index); }

  static void Reflect(engine::TypeBuilder<KnowledgeBox>& t);

 private:
  engine::Task StartRing();
  void HandlePre();
  void HandleNext();
  void SetSprite(Knowledge* know);
  void PreAnim(Knowledge* know);
  void NextAnim(Knowledge* know);
  // Brings know in from one side: `out` carries the picture of `leaving` (the item that was in
  // front) from the middle out to its rest at outRest while center brings know's picture in from
  // inStart.
  void CrossFade(Knowledge* know, engine::ui::Image* out, engine::Vector2 outRest, engine::Vector2 inStart,
                 Knowledge* leaving);
  engine::Task HandleThrottle();
  void Turn();

  std::vector<engine::Ref<Knowledge>> knows;
  int index = 0;
  int total = 0;
  float throttleSeconds = 0.55f;
  bool timeout = true;
};

class ButtonOperation : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Button> rightButton, leftButton;
  void Start() override;
  static void BindClickListener(engine::ui::Button* button, std::function<void()> action);
  static void Reflect(engine::TypeBuilder<ButtonOperation>& t);
};

// The knowledge-panel lesson canvas with this lesson's row; it registers its home button when it
// starts rather than when it is created.
class CanvasControl final : public knowledgepanel::CanvasControl {
 public:
  CanvasControl();
  void Awake() override {}
  void Start() override { knowledgepanel::CanvasControl::Awake(); }
  static void Reflect(engine::TypeBuilder<CanvasControl>& t);
};

}  // namespace globe::judgetheterrain

namespace globe {

class FixTextStyle : public engine::MonoBehaviour {
 public:
  engine::Color outlineColor = engine::Color::black();
  float outlineWidth = 0.1f;
  void Start() override;
  static void Reflect(engine::TypeBuilder<FixTextStyle>& t);
};

}  // namespace globe
