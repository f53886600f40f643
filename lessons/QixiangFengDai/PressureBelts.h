// The pressure-belt and wind-belt lesson: a diagram of 2-D sprites whose buttons open a sliding
// text panel with the entry's text and narration and show the entry's picture cards, while a
// timeline on the scene animates the diagram. Texts, clips, pictures and bindings are scene data;
// the way back to the catalogue is the scene's home button.
//
//   Btn2DSpriteBtn  a sprite with a collider; a press on it raises onClick unless a UI element lies
//                   under the pointer (or under the first touch's finger)
//   BtnsControlls   the entries (DetailContent: btn, title, text, audioClip, sprite, showObj), the
//                   panel that slides moveDistance down to close and back up to open over
//                   animationDuration seconds, its arrow (turned 180 degrees while closed) and the
//                   narration replay; one arrow slide at a time, but an entry always opens
//   QiyaYx          a picture card: its children "image", "title", "content" show the entry, "close"
//                   stops its narration and hides it, "audioBtn" replays it
//   QFActionAn      starts the diagram's timeline (the TimeUIControllerUtil on its object)
//
// Registered under these names. Main loop only.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/DetailContent.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"

namespace globe {

class Btn2DSpriteBtn : public engine::MonoBehaviour, public engine::IMouseHandler {
 public:
  engine::BoundEvent<> onClick;

  void OnMouseDown() override;
  // Whether a UI element lies under the mouse, or under the first touch when there are touches.
  static bool PointerOverUI();

  static void Reflect(engine::TypeBuilder<Btn2DSpriteBtn>& t);
};

class QiyaYx : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void SetData(const DetailContent& entry);

  static void Reflect(engine::TypeBuilder<QiyaYx>& t);
};

class BtnsControlls : public engine::MonoBehaviour {
 public:
  // --- scene data ---
  std::vector<DetailContent> btns;
  engine::Ref<engine::RectTransform> popupPanel;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::GameObject> audioBtn;
  engine::Ref<engine::RectTransform> Arrow;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> ClickAudio;
  float animationDuration = 0.5f;
  float moveDistance = 100.0f;
  bool isClosing = false;

  // --- run time ---
  engine::Ref<engine::AudioSource> click;
  float originalPanelY = 0.0f;
  bool isAn = false;

  void Start() override;
  void ClickFun(const DetailContent& entry);
  void Popup();
  void handleAn(bool close);

  static void Reflect(engine::TypeBuilder<BtnsControlls>& t);

 private:
  void PlayClick();
};

class QFActionAn : public engine::MonoBehaviour {
 public:
  engine::Ref<TimeUIControllerUtil> planeTimeC;

  void Start() override;

  static void Reflect(engine::TypeBuilder<QFActionAn>& t);
};

}  // namespace globe
