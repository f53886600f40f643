// The knowledge-mask lesson: knowledge buttons that repaint the globe's knowledge area with the
// chosen item's two hemisphere textures, canvas groups shown by one raised state flag, and the
// detail panel. Once for every knowledge-mask module, each a row of KnowledgeRow.h (its frame
// columns in lessons/arframe/ArFrameRow.h).
//
// A lesson scene places the lesson skeleton and adds "<Module>.ARControl" (the frame's),
// "<Module>.KnowledgeBtnCanvas" (rightTop: the group whose descendant buttons are the knowledge buttons,
// each with a "<Module>.KnowledgeMeta" and a child "Select_Image"; centerBottom: the group whose
// first descendant button is the detail button), "<Module>.MaskCanvasControl" on the canvas, one
// "<Module>.CanvasGroupMask" beside each masked canvas group and one "<Module>.DetailCanvas".
//
// The road of a visit:
//   created    the knowledge list loads (configGroup + "data.xml", keyed by Code); every button
//              is bound; the mode mask loads; the masks on active objects are collected and
//              judged with INIT; the globe loads (the frame)
//   3-D mode   AR_LOST, then the first knowledge button is chosen; the hub to lost mode
//   a choice   selection marks; WITH_DETAIL_BTN when its code is listed, else WITHOUT_DETAIL_BTN;
//              the painter loads the code's earthN.png and earthS.png onto materials 0 and 1 of
//              the knowledge area (listed or not)
//   detail     after the click sound: DETAIL_DISPLAY and the panel filled, its narration played;
//              a code not listed opens nothing
//   found      the first button is chosen when none has been; otherwise nothing changes
//   list read  a choice already made (the first one, usually, made before the list loaded) gets
//              its flag and panels again when its code is listed; before any choice, nothing
// A group is shown exactly when its flag set shares a bit with the raised flag.
//
// The panel modes (KnowledgeRow::detail) change the choice:
//   IntroductionPanel  a press clicks and, once the click has sounded, chooses; the choice raises
//                      16 or 8 and hands the item (or none, for an unlisted code) to the
//                      introduction panel (KnowledgePanels.h), which narrates and unfolds
//   TwoLevelPanels     set up on the first frame (the start judges INIT then); a listed choice
//                      raises its button's own flag set (nothing for an unlisted one), both
//                      panels get the item (or none), and the scene's first animator plays the
//                      state named by the code; 3-D mode chooses the first button and raises its
//                      set whether listed or not, without AR_LOST
//
// Content keys taken from the list are checked: a narration name (the item's ID) that is not a
// simple name, or a picture address (DetailImage, TuLiImage) that is not simple names joined by
// '/', is refused with one warning and loads nothing. The painter applies a texture only
// while its selection is the latest one, so a slow load of an earlier choice never overwrites a
// later one. Main loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/xml/XmlRecord.h"
#include "lessons/arframe/ArFrame.h"
#include "lessons/base/ContentKeys.h"
#include "lessons/base/HemispherePainter.h"
#include "lessons/base/KnowledgeList.h"
#include "lessons/knowledge/KnowledgeRow.h"

namespace engine {
class MeshRenderer;
}

namespace globe::knowledge {

// One item of a knowledge list (the fields these lessons read).
struct Knowledge {
  std::string ID, Code, Title, Introduce, DetailImage, TuLiImage;
  static void DescribeXml(engine::XmlRecord<Knowledge>& x) {
    x.Element("ID", &Knowledge::ID)
        .Element("Code", &Knowledge::Code)
        .Element("Title", &Knowledge::Title)
        .Element("Introduce", &Knowledge::Introduce)
        .Element("DetailImage", &Knowledge::DetailImage)
        .Element("TuLiImage", &Knowledge::TuLiImage);
  }
};

using globe::IsContentKey;
using globe::IsSimpleName;

// The module's process-wide events.
struct KnowledgeEvents {
  engine::Event<int> displayUI;
  engine::Event<Knowledge, engine::Ref<engine::Sprite>> openDetail;
  // The panel modes' choice: the listed item, or none for an unlisted code.
  engine::Event<std::optional<Knowledge>> openKnowledge;
};
KnowledgeEvents& EventsOf(const KnowledgeRow& row);
void ResetEvents();

// The scene's audio group: the active scene's name + "Audio/".
std::string AudioGroup();

class CanvasGroupMask : public engine::MonoBehaviour {
 public:
  int uiStateMask = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Awake() override;
  // Shown exactly when mask shares a flag with uiStateMask; nothing without a canvas group.
  void Judge(int mask);

  static void Reflect(engine::TypeBuilder<CanvasGroupMask>& t);
};

class KnowledgeMeta : public engine::MonoBehaviour {
 public:
  std::string detailCode;
  engine::Ref<engine::Sprite> detailSprite;
  int uiStateMask = 0;

  static void Reflect(engine::TypeBuilder<KnowledgeMeta>& t);
};

class KnowledgeBtnCanvas : public arframe::BtnCanvas {
 public:
  virtual const KnowledgeRow& KRow() const = 0;

  engine::Ref<engine::CanvasGroup> rightTop;
  engine::Ref<engine::CanvasGroup> centerBottom;
  engine::Ref<KnowledgeMeta> knowledgeMeta;
  KnowledgeList<Knowledge> list{&Knowledge::Code};

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void LoadData();
  void RegisterEventListener();
  void RegisterTrackFoundHandler();
  void HandlePlainAR();
  void ShowEventBtnCanvas();
  void ShowTrackFoundUI(const std::string& name);
  void HandleKnowledgeClick(engine::ui::Button* button);
  void HandleDetailClick();
  // The list has loaded: a choice made before it gets its item now.
  void HandleListReady();

  // The knowledge buttons under rightTop in hierarchy order.
  std::vector<engine::ui::Button*> KnowledgeButtons() const;
  // The knowledge area's renderer under the hub's model content, or null.
  engine::MeshRenderer* KnowledgeArea() const;
  // TwoLevelPanels: the scene's first animator plays the state named code, from its start.
  static void PlayCodeState(const std::string& code);
  const HemispherePainter& painter() const { return painter_; }

  static void Reflect(engine::TypeBuilder<KnowledgeBtnCanvas>& t);

 private:
  // The choice's list-dependent part: the raised flag and the panels' item (null: not listed).
  void ShowChoice(const Knowledge* item);

  HemispherePainter painter_;
  engine::Ref<LumavoModelTrackableHandler> foundHub_;
};

class MaskCanvasControl : public arframe::CanvasControl {
 public:
  virtual const KnowledgeRow& KRow() const = 0;

  std::vector<engine::Ref<CanvasGroupMask>> canvasGroupMasks;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void JudgeCanvasGroupMask(int mask);

 private:
  // Collects the masks on active objects, judges them with INIT, registers the home button.
  void CollectAndJudge();
};

class DetailCanvas : public engine::MonoBehaviour {
 public:
  virtual const KnowledgeRow& KRow() const = 0;

  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> introText;
  bool hasKnowledge = false;
  Knowledge knowledge;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandleOpenDetail(const Knowledge& item, engine::Sprite* sprite);
  void HandlePlayAudio();

  static void Reflect(engine::TypeBuilder<DetailCanvas>& t);
};

// Plays the scene's click sound; done (when given) after it has played.
void PlayClickAudio(std::function<void()> done = {});
// Stops every clip and plays item's narration (ID + ".ogg"); a name that is not simple is refused.
void PlayNarration(const Knowledge& item);
// Loads the sprite at a list's picture address and hands it to done; an address that is not a
// content key is refused with one warning (done is not called).
void LoadListSprite(engine::MonoBehaviour* owner, const Knowledge& item, const char* field, const std::string& address,
                    std::function<void(engine::Sprite*)> done);

// A module's classes: the family with the module's rows.
template <const KnowledgeRow& K>
class CanvasGroupMaskOf : public CanvasGroupMask {};
template <const KnowledgeRow& K>
class KnowledgeMetaOf : public KnowledgeMeta {};
template <const arframe::ArFrameRow& A, const KnowledgeRow& K>
class KnowledgeBtnCanvasOf : public KnowledgeBtnCanvas {
 public:
  const arframe::ArFrameRow& Row() const override { return A; }
  const KnowledgeRow& KRow() const override { return K; }
};
template <const arframe::ArFrameRow& A, const KnowledgeRow& K>
class MaskCanvasControlOf : public MaskCanvasControl {
 public:
  const arframe::ArFrameRow& Row() const override { return A; }
  const KnowledgeRow& KRow() const override { return K; }
};
template <const KnowledgeRow& K>
class DetailCanvasOf : public DetailCanvas {
 public:
  const KnowledgeRow& KRow() const override { return K; }
};

}  // namespace globe::knowledge
