/*
 * Way-point buttons and tapped markers both look an item up by key in one shared map and raise a
 * shared open event. The canvas control answers it by turning the panel's renderers on, and the
 * panel by filling its texts and starting the narration; the close button raises a second event
 * that turns the renderers off. The map is filled by a coroutine started in the canvas control's
 * Awake, so a key pressed before that load ends finds no item. The ship runs apart from this: it
 * follows its parent's position each frame, while the travel methods swap the end markers after a
 * delay.
 */
#include "lessons/SailingExplore/SailingLesson.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "lessons/base/ContentKeys.h"

namespace globe::sailing {

namespace {
// Together with the owner's pointer a tag names one subscription, so OnDisable can take off
// exactly what OnEnable added. The canvas control and the panel both use kOpenTag on the same
// event and stay apart because their owners differ.
constexpr uintptr_t kOpenTag = 31;
constexpr uintptr_t kCloseTag = 32;
}  // namespace

// --- EventDelegation ----------------------------------------------------------------------------

std::map<std::string, ViaPointItem>& EventDelegation::pointItemDict() {
  // A function-local static is built at its first use, so the map and the two events below exist
  // for whichever component asks first.
  static std::map<std::string, ViaPointItem> dict;
  return dict;
}
engine::Event<ViaPointItem>& EventDelegation::openDetail() {
  static engine::Event<ViaPointItem> e;
  return e;
}
engine::Event<>& EventDelegation::closeDetail() {
  static engine::Event<> e;
  return e;
}
void EventDelegation::HandleOpenDetail(const ViaPointItem& item) { openDetail()(item); }
void EventDelegation::HandleCloseDetail() { closeDetail()(); }
void EventDelegation::OpenKey(const std::string& key) {
  auto& dict = pointItemDict();
  auto it = dict.find(key);
  // Handlers get a copy of the item, not a reference into the map, whose entries are destroyed
  // when a finished load replaces it.
  if (it != dict.end()) HandleOpenDetail(ViaPointItem(it->second));
}
// The statics outlive a scene, so a process reset has to empty them here: the items and the
// handlers of both events.
void EventDelegation::Reset() {
  pointItemDict().clear();
  openDetail().Clear();
  closeDetail().Clear();
}

void SetAlpha(engine::GameObject* object, bool on) {
  if (!object) return;
  // Only the renderers and the collider are switched. The object stays active, so the scripts of a
  // hidden object still get their updates, which PointControl needs to hide its marker again each
  // frame.
  for (engine::Renderer* r : object->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(on);
  if (auto* box = object->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(on);
}

// Two points that coincide give no direction. The zero result makes the callers' offsets vanish,
// so the object lands on its base point instead of getting a position from a division by almost
// nothing.
engine::Vector3 DirectionOrZero(const engine::Vector3& v) {
  return v.magnitude() > 0.00001f ? v.normalized() : engine::Vector3::zero();
}

// --- ItemBtnCanvas ------------------------------------------------------------------------------

void ItemBtnCanvas::Reflect(engine::TypeBuilder<ItemBtnCanvas>& t) { t.Field("rightTop", &ItemBtnCanvas::rightTop); }

void ItemBtnCanvas::Awake() {
  keys.clear();
  if (rightTop)
    for (engine::ui::Button* button : rightTop->GetComponentsInChildren<engine::ui::Button>(false)) {
      auto* image = button->GetComponent<engine::ui::Image>();
      engine::Sprite* sprite = image ? image->sprite() : nullptr;
      // A button without an image or sprite still adds a key, so the entries of keys stay in step
      // with the buttons.
      const std::string key = sprite ? sprite->name() : "";
      keys.push_back(key);
      // The listener keeps its own copy of the key, so a later change of the button's sprite does
      // not change the item it opens.
      BindClickListener(button, [key] { EventDelegation::OpenKey(key); });
    }
  BtnCanvas::Awake();  // the mode mask
}

// --- ItemCanvasControl --------------------------------------------------------------------------

void ItemCanvasControl::Awake() {
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<ViaPointsSetLumavo>(
      "SailingExploreConfig/", "ConfigViaPointsSet.xml", [](const std::optional<ViaPointsSetLumavo>& set) {
        // The new map is built aside and then replaces the old one whole. If no set arrives the
        // map ends up empty, with no items left from an earlier load. emplace keeps the first of
        // two items with the same AssetName and drops the later one.
        std::map<std::string, ViaPointItem> dict;
        if (set)
          for (const ViaPointItem& p : set->ViaPoints) dict.emplace(p.AssetName, p);
        EventDelegation::pointItemDict() = std::move(dict);
      }));
  CanvasControl::Awake();  // mainCanvas, the start alphas, the home button
}

// The handlers hold a bare this, so each one added here must be taken off in OnDisable under the
// same tag. The open handler ignores the item, because the panel reads it through its own
// subscription.
void ItemCanvasControl::OnEnable() {
  CanvasControl::OnEnable();
  EventDelegation::openDetail() +=
      engine::OwnedBy<ViaPointItem>(this, kOpenTag, [this](ViaPointItem) { SetAlpha(detailCanvas.get(), 1); });
  EventDelegation::closeDetail() += engine::OwnedBy<>(this, kCloseTag, [this] { SetAlpha(detailCanvas.get(), 0); });
}

void ItemCanvasControl::OnDisable() {
  CanvasControl::OnDisable();
  EventDelegation::openDetail() -= engine::HandlerKey{this, kOpenTag};
  EventDelegation::closeDetail() -= engine::HandlerKey{this, kCloseTag};
}

// --- DetailCanvas -------------------------------------------------------------------------------

void DetailCanvas::Reflect(engine::TypeBuilder<DetailCanvas>& t) {
  t.Field("closeBtn", &DetailCanvas::closeBtn)
      .Field("voiceBtn", &DetailCanvas::voiceBtn)
      .Field("eventText", &DetailCanvas::eventText)
      .Field("timeText", &DetailCanvas::timeText)
      .Field("placeText", &DetailCanvas::placeText)
      .Field("introText", &DetailCanvas::introText)
      .Method("HandlePlayAudio", &DetailCanvas::HandlePlayAudio);
}

void DetailCanvas::Awake() {
  if (closeBtn)
    closeBtn->onClick.AddListener([] {
      AudioManagerCorvel::StopAllClips();
      EventDelegation::HandleCloseDetail();
    });
  // The button may call this listener after the panel has gone, so it holds a Ref and tests it.
  // The close listener needs nothing of the panel and captures nothing.
  engine::Ref<DetailCanvas> self(this);
  if (voiceBtn)
    voiceBtn->onClick.AddListener([self] {
      AudioManagerCorvel::StopAllClips();
      if (self) self->HandlePlayAudio();
    });
}

void DetailCanvas::OnEnable() {
  EventDelegation::openDetail() +=
      engine::OwnedBy<ViaPointItem>(this, kOpenTag, [this](ViaPointItem item) { HandleOpenDetail(item); });
}

void DetailCanvas::OnDisable() { EventDelegation::openDetail() -= engine::HandlerKey{this, kOpenTag}; }

// The item is stored as a copy because the voice button narrates from it long after the event's
// argument has gone. Opening another item while one is shown replaces it, and HandlePlayAudio cuts
// the earlier narration.
void DetailCanvas::HandleOpenDetail(const ViaPointItem& item) {
  pointItem = item;
  if (eventText) eventText->SetText(item.Title);
  if (timeText) timeText->SetText(item.Time);
  if (placeText) placeText->SetText(item.Place);
  if (introText) introText->SetText(item.Describe);
  HandlePlayAudio();
}

// Clips are stopped before either early return, so a panel with no item or a refused name falls
// silent instead of going on with the previous narration. In a scene named "S" the voice name "a"
// asks for "a.ogg" in "SAudios/".
void DetailCanvas::HandlePlayAudio() {
  AudioManagerCorvel::StopAllClips();
  if (!pointItem) return;
  if (!IsSimpleName(pointItem->VoiceName)) {
    engine::Log::Warning("Way point '" + pointItem->AssetName + "': narration name '" + pointItem->VoiceName +
                         "' is not a simple name; nothing is played");
    return;
  }
  // This lesson's narration group is "<scene>Audios/", unlike the others' "Audio/".
  AudioManagerCorvel::PlayAudioClipInAssetBunle(engine::SceneManager::GetActiveScene().name() + "Audios/",
                                                pointItem->VoiceName + ".ogg");
}

// --- PointControl -------------------------------------------------------------------------------

void PointControl::Reflect(engine::TypeBuilder<PointControl>& t) {
  t.Field("assetName", &PointControl::assetName).Field("defaultHide", &PointControl::defaultHide).Field("rate", &PointControl::rate);
}

void PointControl::Awake() {
  UpdatePointPosition();
  if (assetName == defaultHide) SetAlpha(gameObject(), false);
}

void PointControl::Update() { UpdatePointRotation(); }

void PointControl::LateUpdate() {
  if (assetName == defaultHide) SetAlpha(gameObject(), false);
}

// The push starts from the marker's current position, so each further call would move it out by
// another rate. A marker 2 units from its parent goes to 2.001 at a rate of 0.001.
void PointControl::UpdatePointPosition() {
  engine::Transform* parent = transform()->parent();
  if (!parent) return;
  const engine::Vector3 m = transform()->position();
  transform()->SetPosition(m + DirectionOrZero(m - parent->position()) * rate);
}

void PointControl::UpdatePointRotation() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform* c = cam->transform();
  // The target lies along the camera's own forward direction, not at the camera, so markers stand
  // parallel to the view plane wherever they are on the screen.
  transform()->LookAt(transform()->position() + c->forward(), c->up());
}

void PointControl::OnPointerClick(engine::ui::PointerEventData&) { EventDelegation::OpenKey(assetName); }

// --- AnimationControl ---------------------------------------------------------------------------

void AnimationControl::Reflect(engine::TypeBuilder<AnimationControl>& t) {
  t.Field("pausedSeconds", &AnimationControl::pausedSeconds)
      .Field("speed", &AnimationControl::speed)
      .Field("earth", &AnimationControl::earth)
      .Field("ship", &AnimationControl::ship)
      .Field("travelStartPoint", &AnimationControl::travelStartPoint)
      .Field("travelEndPoint", &AnimationControl::travelEndPoint)
      .Field("rate", &AnimationControl::rate)
      .Method("FirstTravelAnimation", &AnimationControl::FirstTravelAnimation)
      .Method("LastTravelAnimation", &AnimationControl::LastTravelAnimation)
      .Method("PauseAnimation", &AnimationControl::PauseAnimation);
}

void AnimationControl::Awake() {
  animator = GetComponent<engine::Animator>();
  if (animator) animator->speed = speed;
}

void AnimationControl::Update() {
  // The ship goes first: it is the light's parent, and moving or turning it afterwards would carry
  // the light off the place set for it.
  UpdateShipPosition();
  UpdateSpotLightPosition();
}

void AnimationControl::LateUpdate() {
  // switchedOff_ is empty until the first travel event, so until then this leaves both end markers
  // alone.
  if (switchedOff_) SetAlpha(switchedOff_.get(), false);
}

void AnimationControl::SwitchTravelPoints(engine::GameObject* shown, engine::GameObject* hidden) {
  SetAlpha(shown, true);
  SetAlpha(hidden, false);
  // Only the marker hidden last is remembered, so the one now shown is no longer held off by
  // LateUpdate.
  switchedOff_ = hidden;
}

void AnimationControl::UpdateShipPosition() {
  if (!ship || !earth || !ship->transform()->parent()) return;
  // The offset starts from the parent's position, not the ship's own, so it does not add up frame
  // after frame. With a rate of 0.001 the ship lies 0.005 beyond its parent, on the line from the
  // globe's centre.
  const engine::Vector3 r = ship->transform()->parent()->position();
  const engine::Vector3 d = DirectionOrZero(r - earth->transform()->position());
  ship->transform()->SetPosition(r + d * (rate * 5));
  if (engine::Camera* cam = engine::Camera::main())
    ship->transform()->LookAt(ship->transform()->position() + cam->transform()->forward(), cam->transform()->up());
}

void AnimationControl::UpdateSpotLightPosition() {
  if (!ship || !earth || !ship->transform()->parent()) return;
  engine::Transform* light = ship->transform()->Find("Spot Light");
  if (!light) return;
  const engine::Vector3 e = earth->transform()->position();
  const engine::Vector3 r = ship->transform()->parent()->position();
  // With a rate of 0.001 the light lies 0.03 out from the route point, which is 0.025 beyond the
  // ship on the same line. The rotation below looks along e - r, back towards the centre.
  light->SetPosition(r + DirectionOrZero(r - e) * (rate * 30));
  light->SetRotation(engine::Quaternion::LookRotation(e - r));
}

std::string AnimationControl::ShipPosition() const {
  const engine::Vector3 p = ship ? ship->transform()->position() : engine::Vector3::zero();
  return engine::Format("({0:F2}, {1:F2}, {2:F2})", p.x, p.y, p.z);
}

void AnimationControl::FirstTravelAnimation() {
  engine::Ref<AnimationControl> self(this);
  StartCoroutine(PauseForHalfSeconds([self] {
    if (!self) return;
    self->SwitchTravelPoints(self->travelStartPoint.get(), self->travelEndPoint.get());
    engine::Log::Info("---------------------- FirstTravelAnimation: " + self->ShipPosition());
  }));
}

void AnimationControl::LastTravelAnimation() {
  engine::Ref<AnimationControl> self(this);
  StartCoroutine(PauseForHalfSeconds([self] {
    if (!self) return;
    self->SwitchTravelPoints(self->travelEndPoint.get(), self->travelStartPoint.get());
    engine::Log::Info("---------------------- LastTravelAnimation: " + self->ShipPosition());
  }));
}

void AnimationControl::PauseAnimation() {
  engine::Log::Info("---------------------- ship: " + ShipPosition());
  StartCoroutine(PauseForSeconds());
}

engine::Task AnimationControl::PauseForHalfSeconds(std::function<void()> continuation) {
  co_await engine::WaitForSeconds(pausedSeconds * 0.5f);
  if (continuation) continuation();
}

engine::Task AnimationControl::PauseForSeconds() {
  if (animator) animator->speed = 0;
  co_await engine::WaitForSeconds(pausedSeconds);
  // The speed field is read when the pause ends, so a value changed during the pause takes effect
  // here.
  if (animator) animator->speed = speed;
}

}  // namespace globe::sailing
