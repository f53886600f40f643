/*
 * Loads nation records, pictures and sounds into lookup tables, and drives the map layers, the
 * information panel and the camera from toggles, buttons and fingers. A switched toggle passes its
 * object name to RightToggleEvent, which finds the layer by it and hands it to SetPanelValue,
 * where the same string finds the record and the picture. The record's VoiceName then picks the
 * clip that PlayerAudio plays when the panel opens. The classes meet through the static
 * getInstance, which the event handlers test for null. Records and clips may arrive after Start,
 * so the lookups accept a key that is not there yet.
 */
#include "lessons/ChineseNationalFeature/NationalFeature.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TextAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

namespace globe {

namespace {
constexpr const char* kWholeCountry = "quanguo";
constexpr const char* kClickKey = "clickAudio";
constexpr float kSlideSeconds = 0.5f;
constexpr float kPulseSeconds = 0.3f;
}  // namespace

// --- nation data and panel ------------------------------------------------------------------------

engine::Ref<NationalInfoManager> NationalInfoManager::getInstance;

void NationalInfoManager::NationItem::DescribeXml(engine::XmlRecord<NationItem>& x) {
  // The strings are the element names looked for in the document and have to match it to the
  // letter. Rank and number stay text and are shown unparsed.
  x.Element("AssetName", &NationItem::AssetName)
      .Element("NationName", &NationItem::NationName)
      .Element("NationDescribe", &NationItem::NationDescribe)
      .Element("NationPepoleRank", &NationItem::NationPepoleRank)
      .Element("NationPepoleNumber", &NationItem::NationPepoleNumber)
      .Element("VoiceName", &NationItem::VoiceName);
}
void NationalInfoManager::Items::DescribeXml(engine::XmlRecord<Items>& x) { x.List("NationItem", &Items::NationItemList); }
void NationalInfoManager::NationsSet::DescribeXml(engine::XmlRecord<NationsSet>& x) {
  x.Root("NationsSet").Element("Items", &NationsSet::items);
}

// The last instance to awake is the one the other classes reach; they read this static anew at
// each event instead of keeping a copy.
void NationalInfoManager::Awake() { getInstance = engine::Ref<NationalInfoManager>(this); }

void NationalInfoManager::Start() {
  engine::Ref<NationalInfoManager> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::TextAsset>(kDataAddress, [self](engine::TextAsset* asset) {
    if (self) self->SetData(asset->text());
  }));

  FileSprites();

  if (InfomationButton) {
    // The panel's parts are found from the button upwards: its parent carries the backdrop image
    // and its grandparent is the rectangle that slides. This must come before SetPanelPositionForm
    // below, since the folded position is computed from the heights of both rectangles.
    engine::Transform* button = InfomationButton->transform();
    buttonRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(button));
    if (engine::Transform* parent = button->parent()) {
      InfomationButtonBackGround = engine::Ref<engine::ui::Image>(parent->GetComponent<engine::ui::Image>());
      if (parent->parent()) InfoParent = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(parent->parent()));
    }
  }
  SetPanelPositionForm();

  if (InfomationButton)
    InfomationButton->onClick.AddListener([self] {
      if (self) self->SetPanelPositionTo();
    });
  if (CloseButton)
    CloseButton->onClick.AddListener([self] {
      if (!self) return;
      // The click plays through playerClick, whereas SetPanelPositionForm stops audioSource, so
      // closing ends the narration without cutting the click.
      self->PlayerClick();
      self->SetPanelPositionForm();
    });
  if (audioButton)
    audioButton->onClick.AddListener([self] {
      if (self) self->PlayerAudio();
    });
}

// Files by the third part alone: a_b_key and a_b_key_2 both land under key, and the later of two
// pictures with the same key replaces the earlier. Empty slots in the list are passed over.
void NationalInfoManager::FileSprites() {
  for (const engine::Ref<engine::Sprite>& sprite : NotionSprite) {
    if (!sprite) continue;
    const std::vector<std::string> parts = engine::Split(sprite->name(), U'_');
    if (parts.size() < 3) {
      // Such a picture names no nation; the others still file.
      engine::Log::Warning("NationalInfoManager: the picture '" + sprite->name() + "' names no nation (a_b_key)");
      continue;
    }
    NotionSpriteDic[parts[2]] = sprite;
  }
}

// Turns the document text into records, then asks for their sounds. infoDic receives copies; when
// two records share an AssetName the later one wins. A parse failure returns before infoDic is
// touched, and then no sound load is started, not even the click's.
void NationalInfoManager::SetData(const std::string& text) {
  try {
    nationSet_ = Util::ReadFromXML<NationsSet>(text);
  } catch (const std::exception& e) {
    // A broken document leaves the lesson without nation data rather than without a frame.
    engine::Log::Warning(std::string(kDataAddress) + ": " + e.what());
    nationSet_.reset();
    return;
  }
  if (!nationSet_ || !nationSet_->items) return;
  for (const NationItem& item : nationSet_->items->NationItemList) infoDic[item.AssetName] = item;
  LoadAsset(nationSet_->items->NationItemList);
}

void NationalInfoManager::LoadAsset(const std::vector<NationItem>& list) {
  engine::Ref<NationalInfoManager> self(this);
  // The outer lambda may capture by reference because it runs only inside this call; the inner one
  // outlives the call and therefore copies self and key.
  auto load = [&](const std::string& file, const std::string& key) {
    StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(std::string(kAudioGroup) + file, [self, key](engine::AudioClip* c) {
      if (self) self->SoundDic[key] = engine::Ref<engine::AudioClip>(c);
    }));
  };
  for (const NationItem& item : list)
    if (!item.VoiceName.empty()) load(item.VoiceName + ".ogg", item.VoiceName);
  load(std::string(kClickKey) + ".mp3", kClickKey);
}

// Follows a chain of lookups: the key finds the record and the picture, and the record's VoiceName
// finds the clip. The clip is merely put in soundPlayer here; PlayerAudio starts it. An unknown
// key returns before any label changes.
void NationalInfoManager::SetPanelValue(const std::string& notionName) {
  auto it = infoDic.find(notionName);
  if (it == infoDic.end()) return;
  const NationItem& item = it->second;
  if (RankCount) RankCount->SetText("No." + item.NationPepoleRank);
  if (PeopleCount) PeopleCount->SetText(item.NationPepoleNumber);
  if (InfoText) InfoText->SetText(item.NationDescribe);
  if (ButtonName) ButtonName->SetText(item.NationName + "简介");
  if (auto sprite = NotionSpriteDic.find(notionName); sprite != NotionSpriteDic.end() && NotionImage)
    NotionImage->SetSprite(sprite->second.get());
  if (auto clip = SoundDic.find(item.VoiceName); clip != SoundDic.end() && clip->second) soundPlayer = clip->second;
}

void NationalInfoManager::PlayerClick() {
  if (!playerClick) return;
  playerClick->Stop();
  if (auto clip = SoundDic.find(kClickKey); clip != SoundDic.end() && clip->second) playerClick->SetClip(clip->second.get());
  playerClick->Play();
}

void NationalInfoManager::PlayerAudio() {
  if (!soundPlayer || !audioSource) return;
  audioSource->Stop();
  audioSource->SetClip(soundPlayer.get());
  audioSource->Play();
}

// Gives an offset from the open position (0, 0): down by the panel's height, less the button's
// height cut by 13. A button 60 high and a panel 400 high give y = 60 - 13 - 400 = -353. A missing
// rectangle counts as height 0.
engine::Vector2 NationalInfoManager::FoldedPosition() const {
  const float hb = buttonRectTransform ? buttonRectTransform->rect().height : 0;
  const float hp = InfoParent ? InfoParent->rect().height : 0;
  return {0, hb - 13 - hp};
}

void NationalInfoManager::Slide(engine::Vector2 to) {
  // Finishing the running slide first keeps two tweens from driving the same anchored position
  // when the panel is opened and closed in quick succession.
  if (tween) tween.Complete();
  if (InfoParent) tween = engine::DOAnchorPos(InfoParent.get(), to, kSlideSeconds).SetEase(engine::Ease::OutQuint);
}

void NationalInfoManager::SetPanelPositionForm() {
  Slide(FoldedPosition());
  // Alpha 0 hides the backdrop but leaves its object active; switching the object off would take
  // away the button too, which is its child.
  if (InfomationButtonBackGround) InfomationButtonBackGround->SetColor(engine::Color(0, 0, 0, 0));
  if (audioSource) audioSource->Stop();
}

void NationalInfoManager::SetPanelPositionTo() {
  Slide({0, 0});
  if (InfomationButtonBackGround) InfomationButtonBackGround->SetColor(engine::Color(0, 0, 0, 0.9f));
  PlayerClick();
  PlayerAudio();
}

void NationalInfoManager::Reflect(engine::TypeBuilder<NationalInfoManager>& t) {
  t.Field("InfomationButton", &NationalInfoManager::InfomationButton)
      .Field("CloseButton", &NationalInfoManager::CloseButton)
      .Field("RankCount", &NationalInfoManager::RankCount)
      .Field("PeopleCount", &NationalInfoManager::PeopleCount)
      .Field("InfoText", &NationalInfoManager::InfoText)
      .Field("audioButton", &NationalInfoManager::audioButton)
      .Field("ButtonName", &NationalInfoManager::ButtonName)
      .Field("NotionImage", &NationalInfoManager::NotionImage)
      .Field("NotionSprite", &NationalInfoManager::NotionSprite)
      .Field("audioSource", &NationalInfoManager::audioSource)
      .Field("playerClick", &NationalInfoManager::playerClick)
      .Method("SetPanelPositionTo", &NationalInfoManager::SetPanelPositionTo)
      .Method("SetPanelPositionForm", &NationalInfoManager::SetPanelPositionForm)
      .Method("PlayerClick", &NationalInfoManager::PlayerClick)
      .Method("PlayerAudio", &NationalInfoManager::PlayerAudio);
}

// --- map layers, markers, toggles, legend ---------------------------------------------------------

engine::Mesh* NationalEventManager::DiamondToCircle() {
  // Vertex 0 is the centre and rim point k sits at index k + 1, 10 degrees after its neighbour.
  // For k = 0 the triangle is 0, 1, 2; for k = 35 the last index wraps to 1 and closes the disc
  // with 0, 36, 1. Without the wrap it would ask for vertex 37, which does not exist.
  std::vector<engine::Vector3> vertices{engine::Vector3(0, 0, 0)};
  std::vector<int> triangles;
  constexpr float kPi = 3.14159265358979f;
  for (int k = 0; k < kSegments; ++k) {
    const float a = static_cast<float>(k) * 2 * kPi / kSegments;
    vertices.emplace_back(kRadius * std::cos(a), kRadius * std::sin(a), 0);
    triangles.insert(triangles.end(), {0, k + 1, k + 1 == kSegments ? 1 : k + 2});
  }
  engine::Mesh* mesh = engine::Mesh::Create("Circle");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

engine::GameObject* NationalEventManager::Layer(const std::string& name) const {
  auto it = MapPointDic.find(name);
  return it == MapPointDic.end() ? nullptr : it->second.get();
}

namespace {
engine::Transform* Markers(engine::GameObject* layer) { return layer ? layer->transform()->Find("model") : nullptr; }
}  // namespace

// Fills MapPointDic before the toggles are wired, because switching a toggle leads to
// RightToggleEvent, which looks its layer up there.
void NationalEventManager::Start() {
  CircleMesh = engine::Ref<engine::Mesh>(DiamondToCircle());
  if (mapPanel)
    for (int i = 0; i < mapPanel->childCount(); ++i) {
      engine::Transform* child = mapPanel->GetChild(i);
      if (child->gameObject()->name() == "baseMap") continue;
      if (engine::Transform* model = child->Find("model"))
        for (int m = 0; m < model->childCount(); ++m) {
          engine::GameObject* marker = model->GetChild(m)->gameObject();
          auto* filter = marker->GetComponent<engine::MeshFilter>();
          if (!filter) filter = marker->AddComponent<engine::MeshFilter>();
          filter->SetSharedMesh(CircleMesh.get());
          auto* renderer = marker->GetComponent<engine::MeshRenderer>();
          if (!renderer) renderer = marker->AddComponent<engine::MeshRenderer>();
          renderer->SetSharedMaterial(pointMaterial.get());
          TransformExtensionsFunctionCorvel::SetScale(marker->transform(), 0);
        }
      MapPointDic[child->gameObject()->name()] = engine::Ref<engine::GameObject>(child->gameObject());
    }

  engine::Ref<NationalEventManager> self(this);
  if (rightPanel)
    for (int i = 0; i < rightPanel->childCount(); ++i) {
      engine::Transform* child = rightPanel->GetChild(i);
      auto* toggle = child->GetComponent<engine::ui::Toggle>();
      if (!toggle) continue;
      engine::Ref<engine::RectTransform> rect(dynamic_cast<engine::RectTransform*>(child));
      const std::string name = child->gameObject()->name();
      toggle->onValueChanged.AddListener([self, rect, name](bool on) {
        if (self) self->RightToggleEvent(rect.get(), name, on);
      });
      // Comes after AddListener so that a change made here already reaches RightToggleEvent.
      if (name == kWholeCountry) toggle->SetIsOn(true);
    }

  // Sets up the whole-country view directly as well, so it does not depend on the toggle above
  // reporting a change.
  if (NationInfoTransform) NationInfoTransform->gameObject()->SetActive(false);
  if (engine::GameObject* country = Layer(kWholeCountry)) country->SetActive(true);
  if (legendButton) {
    TransformExtensionsFunctionCorvel::SetScale(legendButton->transform(), 0.5f);
    engine::Ref<engine::Transform> legend(legendButton->transform());
    legendButton->onClick.AddListener([legend] {
      if (NationalInfoManager* info = NationalInfoManager::getInstance.get()) info->PlayerClick();
      if (legend) engine::DOScale(legend.get(), 1.0f, kPulseSeconds);
    });
  }
}

void NationalEventManager::Update() {
  if (!legendButton) return;
  if (!engine::Input::GetMouseButtonDown(0) && engine::Input::touchCount() == 0) return;
  if (engine::ui::EventSystem* es = engine::ui::EventSystem::current(); es && es->IsPointerOverGameObject()) {
    engine::ui::PointerEventData data(es);
    data.position = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                    : engine::Vector2(engine::Input::mousePosition());
    std::vector<engine::ui::RaycastResult> hits;
    es->RaycastAll(data, hits);
    // The whole hit list is searched, not just the front hit, so a child drawn over the button
    // does not hide it.
    for (const engine::ui::RaycastResult& hit : hits)
      if (hit.gameObject.get() == legendButton->gameObject()) return;
  }
  engine::DOScale(legendButton->transform(), 0.5f, kPulseSeconds);
}

void NationalEventManager::RightToggleEvent(engine::RectTransform* btnTransform, const std::string& name, bool isOn) {
  engine::GameObject* layer = Layer(name);
  // The buttons share rightButtonTween, so the tween finished here may belong to another button;
  // completing it leaves that one at full size instead of stuck part-way.
  if (rightButtonTween && rightButtonTween.IsActive()) rightButtonTween.Complete();
  if (btnTransform) TransformExtensionsFunctionCorvel::SetScale(btnTransform, 1);
  NationalInfoManager* info = NationalInfoManager::getInstance.get();
  if (isOn) {
    if (layer) layer->SetActive(true);
    NotionAnimationTo(layer);
    if (info) {
      info->SetPanelValue(name);
      info->PlayerClick();
    }
    if (btnTransform) {
      TransformExtensionsFunctionCorvel::SetScale(btnTransform, 0.5f);
      rightButtonTween = engine::DOScale(btnTransform, 1.0f, kPulseSeconds);
    }
  } else {
    if (layer) layer->SetActive(false);
    NotionAnimationForm(layer);
  }
  // From here on isOn plays no part, so the last event decides what is visible: when one toggle
  // goes off and another on, the one going on has to report last.
  const bool country = name == kWholeCountry;
  if (NationInfoTransform) NationInfoTransform->gameObject()->SetActive(!country);
  if (legendButton) {
    legendButton->gameObject()->SetActive(country);
    if (country) TransformExtensionsFunctionCorvel::SetScale(legendButton->transform(), 0.5f);
  }
}

void NationalEventManager::NotionAnimationTo(engine::GameObject* layer) {
  // Tweens of an earlier selection may still be waiting or running. Finishing and dropping them
  // keeps two tweens from scaling the same marker.
  for (engine::Tween& t : AnimationTweens)
    if (t.IsActive()) t.Complete();
  AnimationTweens.clear();
  engine::Transform* model = Markers(layer);
  if (!model) return;
  for (int i = 0; i < model->childCount(); ++i) {
    engine::Transform* marker = model->GetChild(i);
    // Needed although Start and NotionAnimationForm also set 0, because completing an earlier
    // tween above may have brought this marker to full size.
    TransformExtensionsFunctionCorvel::SetScale(marker, 0);
    // Each marker waits its own random time and then grows for half a second: with a delay of 0.3
    // it is done after 0.8 seconds, with 2.0 after 2.5.
    AnimationTweens.push_back(engine::DOScale(marker, 1.0f, 0.5f).SetDelay(engine::Random::Range(0.3f, 2.0f)));
  }
}

void NationalEventManager::NotionAnimationForm(engine::GameObject* layer) {
  if (engine::Transform* model = Markers(layer))
    for (int i = 0; i < model->childCount(); ++i) TransformExtensionsFunctionCorvel::SetScale(model->GetChild(i), 0);
}

void NationalEventManager::Reflect(engine::TypeBuilder<NationalEventManager>& t) {
  t.Field("pointMaterial", &NationalEventManager::pointMaterial)
      .Field("rightPanel", &NationalEventManager::rightPanel)
      .Field("mapPanel", &NationalEventManager::mapPanel)
      .Field("legendButton", &NationalEventManager::legendButton)
      .Field("NationInfoTransform", &NationalEventManager::NationInfoTransform);
}

// --- camera and exit ------------------------------------------------------------------------------

namespace {
constexpr uintptr_t kFingerDown = 1, kFingerUp = 2, kGesture = 3;
}

void NationalController::Start() {
  using Fingers = const std::vector<engine::GestureFinger>&;
  // The handlers capture this unguarded, so their removal in OnDestroy, under the same keys, is
  // what keeps the gesture events from calling a destroyed controller.
  engine::Gestures::OnFingerDown() += engine::OwnedBy<const engine::GestureFinger&>(
      this, kFingerDown, [this](const engine::GestureFinger& f) { Gesture_OnFingerDown(f); });
  engine::Gestures::OnFingerUp() += engine::OwnedBy<const engine::GestureFinger&>(
      this, kFingerUp, [this](const engine::GestureFinger& f) { Gesture_OnFingerUp(f); });
  engine::Gestures::OnGesture() += engine::OwnedBy<Fingers>(this, kGesture, [this](Fingers f) { Gesture_OnGesture(f); });
  if (!CloseBtn) return;
  CloseBtnRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(CloseBtn->transform()));
  engine::Ref<engine::RectTransform> rect = CloseBtnRectTransform;
  // The catalogue is loaded from OnComplete, once the 0.3 second pulse is over; loading straight
  // away would leave no time for it.
  CloseBtn->onClick.AddListener([rect] {
    if (NationalInfoManager* info = NationalInfoManager::getInstance.get()) info->PlayerClick();
    if (!rect) return;
    TransformExtensionsFunctionCorvel::SetScale(rect.get(), 0.5f);
    engine::DOScale(rect.get(), 1.0f, kPulseSeconds).OnComplete([] {
      engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER);
    });
  });
}

void NationalController::OnDestroy() {
  engine::Gestures::OnFingerDown() -= engine::HandlerKey{this, kFingerDown};
  engine::Gestures::OnFingerUp() -= engine::HandlerKey{this, kFingerUp};
  engine::Gestures::OnGesture() -= engine::HandlerKey{this, kGesture};
}

// Decides by the front hit alone: an object lying over the map blocks panning unless its name is
// one of those allowed. The match is by name, so any object called like a record's AssetName
// counts as map, not just the layer itself. Until the records are loaded, nation names do not
// match. Without an event system or a hit the answer is true.
bool NationalController::IsPointerOverIgnoredUI(engine::Vector2 position) const {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es) return true;
  engine::ui::PointerEventData data(es);
  data.position = position;
  std::vector<engine::ui::RaycastResult> hits;
  es->RaycastAll(data, hits);
  if (hits.empty() || !hits.front().gameObject) return true;
  const std::string& name = hits.front().gameObject->name();
  if (name == "baseMap" || name == kWholeCountry || name == "outline") return true;
  const NationalInfoManager* info = NationalInfoManager::getInstance.get();
  return info && info->infoDic.count(name) > 0;
}

void NationalController::Gesture_OnFingerDown(const engine::GestureFinger& finger) {
  // Judged once, when the finger lands; a drag that begins on the map goes on panning even if it
  // later passes over a button.
  canMove_ = IsPointerOverIgnoredUI(finger.screenPosition);
}

// Lifting any finger ends panning, even when another one stays down; the next finger to land
// decides anew.
void NationalController::Gesture_OnFingerUp(const engine::GestureFinger&) { canMove_ = false; }

void NationalController::Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Zoom does not depend on canMove_. With the default range, a size of 5 and a ratio of 1.5 give
  // 7.5, which is held at 6.5.
  const float size = camera->orthographicSize() * engine::Gestures::GetPinchRatio(fingers);
  camera->SetOrthographicSize(std::clamp(size, minSize, maxSize));
  if (!canMove_) return;
  const engine::Vector2 delta = engine::Gestures::GetScreenDelta(fingers);
  engine::Transform* t = camera->transform();
  engine::Vector3 p = t->position();
  // Subtracting moves the camera against the finger, so the map follows it. With the defaults a
  // drag of 100 to the right takes x from 0 to -1, and from -5.5 to -6 rather than -6.5.
  p.x = std::clamp(p.x - delta.x * moveFactor, minX, maxX);
  p.y = std::clamp(p.y - delta.y * moveFactor, minY, maxY);
  t->SetPosition(p);
}

void NationalController::Reflect(engine::TypeBuilder<NationalController>& t) {
  // std::clamp needs each minimum to be no greater than its maximum, so values set under these
  // names must keep that order.
  t.Field("maxSize", &NationalController::maxSize)
      .Field("minSize", &NationalController::minSize)
      .Field("moveFactor", &NationalController::moveFactor)
      .Field("maxX", &NationalController::maxX)
      .Field("minX", &NationalController::minX)
      .Field("maxY", &NationalController::maxY)
      .Field("minY", &NationalController::minY)
      .Field("CloseBtn", &NationalController::CloseBtn);
}

}  // namespace globe
