// The Chinese national features lesson (scene "ChineseNationalFeature"): an orthographic camera over
// a map of China with a whole-country layer ("quanguo") and one layer per nation, each carrying
// disc markers; a toggle list selects the country or a nation, an information panel slides up and
// down with the nation's rank, population, text, picture and narration, a legend grows and shrinks,
// fingers pan and zoom the map and the close button returns to the lesson catalogue.
//
// One key names a nation everywhere: its record's AssetName, its toggle under rightPanel, its layer
// under mapPanel and the third "_"-separated part of its picture's name.
//
//   NationalInfoManager   loads "chinesenationalfeature_config/ConfigNationsSet.xml" (root NationsSet,
//                         Items, repeated NationItem), files the records by AssetName and starts the
//                         narration loads ("chinesenationalfeature_audios/<VoiceName>.ogg") and the
//                         click ("clickAudio.mp3"); fills the panel for a key; opens (with click and
//                         narration) and folds the panel, each completing the other's running slide.
//                         A file that does not parse leaves no record and logs one warning; a picture
//                         whose name has fewer than three parts is left out with a warning.
//   NationalEventManager  gives the markers their shared disc mesh and material, binds the toggles
//                         (a selection pops the layer's markers in after random delays and fills the
//                         panel; the country hides the information block and shows the legend small),
//                         shrinks the legend on any press that is not on it.
//   NationalController    pinch zooms the orthographic size in [minSize, maxSize]; a drag that began
//                         on the map (or on nothing of the UI) pans x and y in [min, max]; the close
//                         button clicks, pulses and loads "StudentDownloadManager".
//
// Registered under these names. Main loop only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/xml/XmlRecord.h"

namespace globe {

class NationalInfoManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* kDataAddress = "chinesenationalfeature_config/ConfigNationsSet.xml";
  static constexpr const char* kAudioGroup = "chinesenationalfeature_audios/";

  struct NationItem {
    std::string AssetName, NationName, NationDescribe, NationPepoleRank, NationPepoleNumber, VoiceName;
    static void DescribeXml(engine::XmlRecord<NationItem>& x);
  };
  struct Items {
    std::vector<NationItem> NationItemList;
    static void DescribeXml(engine::XmlRecord<Items>& x);
  };
  struct NationsSet {
    std::optional<Items> items;
    static void DescribeXml(engine::XmlRecord<NationsSet>& x);
  };

  static engine::Ref<NationalInfoManager> getInstance;
  std::map<std::string, NationItem> infoDic;
  engine::Ref<engine::ui::Button> InfomationButton, CloseButton;
  engine::Ref<engine::ui::Text> RankCount, PeopleCount, InfoText;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Text> ButtonName;
  engine::Ref<engine::ui::Image> NotionImage;
  std::vector<engine::Ref<engine::Sprite>> NotionSprite;
  engine::Ref<engine::AudioSource> audioSource, playerClick;
  engine::Ref<engine::AudioClip> soundPlayer;

  const std::optional<NationsSet>& nationSet() const { return nationSet_; }
  engine::RectTransform* infoParent() const { return InfoParent.get(); }
  engine::ui::Image* backdrop() const { return InfomationButtonBackGround.get(); }
  const std::map<std::string, engine::Ref<engine::Sprite>>& sprites() const { return NotionSpriteDic; }
  const std::map<std::string, engine::Ref<engine::AudioClip>>& sounds() const { return SoundDic; }
  // The panel's folded position: (0, hb − 13 − hp).
  engine::Vector2 FoldedPosition() const;

  void Awake() override;
  void Start() override;
  // Parses a loaded data file and starts the clip loads (a broken one: no record, one warning).
  void SetData(const std::string& text);
  // Files the pictures of NotionSprite under their names' third "_"-separated part.
  void FileSprites();
  void SetPanelValue(const std::string& notionName);
  void PlayerClick();
  void PlayerAudio();
  void SetPanelPositionTo();
  void SetPanelPositionForm();
  void LoadAsset(const std::vector<NationItem>& list);

  static void Reflect(engine::TypeBuilder<NationalInfoManager>& t);

 private:
  void Slide(engine::Vector2 to);

  std::optional<NationsSet> nationSet_;
  engine::Ref<engine::RectTransform> buttonRectTransform, InfoParent;
  engine::Ref<engine::ui::Image> InfomationButtonBackGround;
  engine::Tween tween;
  std::map<std::string, engine::Ref<engine::Sprite>> NotionSpriteDic;
  std::map<std::string, engine::Ref<engine::AudioClip>> SoundDic;
};

class NationalEventManager : public engine::MonoBehaviour {
 public:
  static constexpr int kSegments = 36;
  static constexpr float kRadius = 0.0025f;

  engine::Ref<engine::Material> pointMaterial;
  engine::Ref<engine::Transform> rightPanel;
  engine::Ref<engine::Transform> mapPanel;
  engine::Ref<engine::ui::Button> legendButton;
  engine::Ref<engine::RectTransform> NationInfoTransform;

  engine::Mesh* circleMesh() const { return CircleMesh.get(); }
  engine::GameObject* Layer(const std::string& name) const;

  void Start() override;
  void Update() override;
  void RightToggleEvent(engine::RectTransform* btnTransform, const std::string& name, bool isOn);
  void NotionAnimationTo(engine::GameObject* layer);
  void NotionAnimationForm(engine::GameObject* layer);
  // The marker disc: 36 triangles fanned round the origin in the XY plane.
  static engine::Mesh* DiamondToCircle();

  static void Reflect(engine::TypeBuilder<NationalEventManager>& t);

 private:
  engine::Ref<engine::Mesh> CircleMesh;
  std::map<std::string, engine::Ref<engine::GameObject>> MapPointDic;
  std::vector<engine::Tween> AnimationTweens;
  engine::Tween rightButtonTween;
};

class NationalController : public engine::MonoBehaviour {
 public:
  float maxSize = 6.5f, minSize = 2.5f, moveFactor = 0.01f;
  float maxX = 6, minX = -6, maxY = 6, minY = -6;
  engine::Ref<engine::ui::Button> CloseBtn;

  bool canMove() const { return canMove_; }

  void Start() override;
  void OnDestroy() override;
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);
  // Whether a drag starting at this screen point may pan the map.
  bool IsPointerOverIgnoredUI(engine::Vector2 position) const;

  static void Reflect(engine::TypeBuilder<NationalController>& t);

 private:
  bool canMove_ = false;
  engine::Ref<engine::RectTransform> CloseBtnRectTransform;
};

}  // namespace globe
