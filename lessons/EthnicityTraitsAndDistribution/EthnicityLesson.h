// The ethnicity traits and distribution lesson: group buttons that paint a group's distribution on
// the globe's area mesh, a detail button shown only for groups the list holds, and the detail
// panel with the group's title, text, picture and narration. The frame (ARControl, the mode mask,
// the home button, the plain-AR groups) is the AR lesson frame's row
// (lessons/arframe/ArFrameRow.h); this lesson adds:
//
//   ItemBtnCanvas        rightTop: the group buttons (each with an EthnicityButtonMeta and a child
//                        "Select_Image"), centerBottom: the detail button's group. A press clicks;
//                        once the click has sounded the button's group is selected; the detail
//                        button, once its click has sounded, opens the selected group's record.
//                        Entering 3-D mode selects the first group without a click.
//   ItemCanvasControl    the frame's CanvasControl that also loads the group list
//                        ("EthnicityTraitsAndDistributionConfig/" + "data.xml", root EthnicitySet)
//                        into a new map from Code to record, and shows and hides detailCanvas on
//                        the detail events.
//   EthnicityButtonMeta  selecting: the marks of its siblings off and its own on, the group's
//                        "earthN.png" and "earthS.png" ("EthnicityTraitsAndDistributionModel/
//                        RenZhong/<Code>/") on materials 0 and 1 of "Earth002/ethnicityArea", and
//                        the detail button's group shown exactly when the list holds the code.
//   DetailCanvas         the panel: close (click, then all clips stopped and the panel hidden),
//                        voice (click, then the narration again); a record's narration is its
//                        ID + ".ogg" in "<scene>Audio/".
//
// Two presses within one click's length: the click restarts and only the later press acts. The
// textures of the latest selection win, whatever order the loads end in; a narration name that is
// not a simple name is refused with one warning. Registered as
// "EthnicityTraitsAndDistribution.ItemBtnCanvas", ".ItemCanvasControl", ".EthnicityButtonMeta" and
// ".DetailCanvas". Main loop only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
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
#include "lessons/base/HemispherePainter.h"

namespace engine {
class MeshRenderer;
}

namespace globe::ethnicity {

struct Ethnicity {
  std::string ID, Code, Title, Introduce;
  static void DescribeXml(engine::XmlRecord<Ethnicity>& x) {
    x.Element("ID", &Ethnicity::ID)
        .Element("Code", &Ethnicity::Code)
        .Element("Title", &Ethnicity::Title)
        .Element("Introduce", &Ethnicity::Introduce);
  }
};

struct EthnicitySetLumavo {
  std::vector<Ethnicity> EthnicityItems;
  static void DescribeXml(engine::XmlRecord<EthnicitySetLumavo>& x) {
    x.Root("EthnicitySet").Array("EthnicityItems", "Ethnicity", &EthnicitySetLumavo::EthnicityItems);
  }
};

// The module's process-wide members.
struct EventDelegation {
  static std::map<std::string, Ethnicity>& pointItemDict();
  static engine::Event<Ethnicity, engine::Ref<engine::Sprite>>& openDetail();
  static engine::Event<>& closeDetail();
  static void HandleOpenDetail(const Ethnicity& record, engine::Sprite* sprite);
  static void HandleCloseDetail();
  static void Reset();
};

// Plays the scene's click, then (once it has sounded) done.
void PlayClickAudio(std::function<void()> done);

class EthnicityButtonMeta : public engine::MonoBehaviour {
 public:
  std::string detailCode;
  engine::Ref<engine::Sprite> detailSprite;

  void HandleClick();

  static void Reflect(engine::TypeBuilder<EthnicityButtonMeta>& t);
};

class ItemBtnCanvas : public arframe::BtnCanvas {
 public:
  engine::Ref<engine::CanvasGroup> rightTop;
  engine::Ref<engine::CanvasGroup> centerBottom;
  engine::Ref<EthnicityButtonMeta> ethnicityButtonMeta;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandlePlainAR();
  void ShowEventBtnCanvas();
  void HandleDetailClick();
  // The active group buttons under rightTop, in hierarchy order.
  std::vector<engine::ui::Button*> GroupButtons() const;
  // The area mesh under the hub's model content, or null.
  static engine::MeshRenderer* EthnicityArea();
  HemispherePainter& painter() { return painter_; }

  static void Reflect(engine::TypeBuilder<ItemBtnCanvas>& t);

 private:
  HemispherePainter painter_;
};

class ItemCanvasControl : public arframe::CanvasControl {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class DetailCanvas : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> introText;
  std::optional<Ethnicity> ethnicity;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandleOpenDetail(const Ethnicity& record, engine::Sprite* sprite);
  void HandlePlayAudio();

  static void Reflect(engine::TypeBuilder<DetailCanvas>& t);
};

template <const arframe::ArFrameRow& R>
class ItemBtnCanvasOf : public ItemBtnCanvas {
 public:
  const arframe::ArFrameRow& Row() const override { return R; }
};
template <const arframe::ArFrameRow& R>
class ItemCanvasControlOf : public ItemCanvasControl {
 public:
  const arframe::ArFrameRow& Row() const override { return R; }
};

}  // namespace globe::ethnicity
