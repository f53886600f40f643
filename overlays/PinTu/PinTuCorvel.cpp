/*
 * Runs a map jigsaw: pieces are dragged from a scrolling list onto a map of China or of the world
 * and snap in near their place. Holding a list row makes it hand its image to the drag layer, a
 * singleton that moves the copy with the pointer and reports begin and end through callbacks. The
 * main controller picks the place by name, casts a ray at the drop point, and either snaps the
 * piece in or sends the copy back. Progress lives in the rows' emitted marks and in which part
 * renderers are enabled; switching maps clears both on the side being shown.
 */
#include "overlays/PinTu/PinTuCorvel.h"

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe {

namespace {
constexpr const char* kAudios = "PinTuAudios/";

// A sprite renderer's alpha, as a tween reads and writes it.
engine::Tweener FadeSprite(engine::SpriteRenderer* r, float alpha, float duration) {
  // The closures hold a Ref, not the raw pointer, so a renderer destroyed during the tween reads
  // as alpha 0 and is no longer written.
  engine::Ref<engine::SpriteRenderer> ref(r);
  return engine::Tweening::To([ref] { return ref ? ref->color().a : 0.0f; },
                              [ref](float a) {
                                if (!ref) return;
                                engine::Color c = ref->color();
                                c.a = a;
                                ref->SetColor(c);
                              },
                              alpha, duration)
      .SetTarget(r);
}

void SetAlpha(engine::ui::Graphic* g, float alpha) {
  engine::Color c = g->color();
  c.a = alpha;
  g->SetColor(c);
}
}  // namespace

// --- PTMapCorvel --------------------------------------------------------------------------------

void PTMapCorvel::Reflect(engine::TypeBuilder<PTMapCorvel>& t) {
  t.Field("fullmap", &PTMapCorvel::fullmap).Field("parts", &PTMapCorvel::parts);
}

// Back to an unsolved map: full map and parts all hidden. Running fades are killed first, since
// one left alive would keep lowering the alpha and disable its part on completion. DOKill finds
// them because FadeSprite sets the renderer as the tween's target. White brings back the full
// alpha that ShowFullMap faded away.
void PTMapCorvel::ResetState() {
  if (fullmap) fullmap->SetEnabled(false);
  for (auto& part : parts) {
    if (!part) continue;
    engine::DOKill(part.get());
    part->SetColor(engine::Color::white());
    part->SetEnabled(false);
  }
}

void PTMapCorvel::SetVisible(bool visible) { gameObject()->SetActive(visible); }

// Puts the full map on at once and fades the pieces out above it. Each part is disabled only when
// its own fade completes; its colour stays at alpha 0 until ResetState.
void PTMapCorvel::ShowFullMap() {
  if (fullmap) fullmap->SetEnabled(true);
  for (auto& part : parts) {
    if (!part) continue;
    engine::Ref<engine::SpriteRenderer> ref = part;
    FadeSprite(part.get(), 0, kRevealTime).OnComplete([ref] {
      if (ref) ref->SetEnabled(false);
    });
  }
}

// --- PTListItemCorvel ---------------------------------------------------------------------------

void PTListItemCorvel::Awake() {
  isEmitted = false;
  FindImage();
}

void PTListItemCorvel::FindImage() {
  if (engine::Transform* t = transform()->Find("ContentArea/Image"))
    image = engine::Ref<engine::ui::Image>(t->gameObject()->GetComponent<engine::ui::Image>());
}

// Starts the hold that turns a press into a drag. A placed row ignores the press, so a piece can't
// be taken twice. Stop comes first so that two presses never leave two timers running.
void PTListItemCorvel::OnPointerDown(engine::ui::PointerEventData&) {
  if (isEmitted) return;
  if (DragLayerCorvel* layer = DragLayerCorvel::Instance) layer->SetImageVisible(false);
  Stop();
  pickUp_ = StartCoroutine(PickUpAfterHold());
}

void PTListItemCorvel::OnPointerUp(engine::ui::PointerEventData&) { Stop(); }

// Cancels a hold still waiting. After the pick-up has happened the handle is already empty, so
// releasing the pointer then changes nothing here; the drag layer sees the release itself.
void PTListItemCorvel::Stop() {
  if (pickUp_) StopCoroutine(pickUp_);
  pickUp_ = {};
}

// Runs only if the pointer stays down for kHoldTime. SetImage fires onDragBegin before the copy
// becomes visible, so listeners run first. The row itself stays in the list and is only dimmed
// while its copy is dragged.
engine::Task PTListItemCorvel::PickUpAfterHold() {
  co_await engine::WaitForSeconds(kHoldTime);
  pickUp_ = {};
  DragLayerCorvel* layer = DragLayerCorvel::Instance;
  if (!image) FindImage();
  if (!layer || !image) co_return;
  layer->SetImage(this, image->rectTransform(), image->sprite());
  layer->SetImageVisible(true);
  SetImageToDragged(true);
}

void PTListItemCorvel::SetImageToDragged(bool dragged) {
  if (!image) FindImage();
  if (!image) return;
  image->SetColor(engine::Color(1, 1, 1, dragged ? kDraggedAlpha : 1.0f));
}

// --- DragLayerCorvel ----------------------------------------------------------------------------

DragLayerCorvel* DragLayerCorvel::Instance = nullptr;

// Instance is set here, not in Start, because PingTuUICorvel::Start reads it to attach its
// callbacks.
void DragLayerCorvel::Awake() {
  busy = false;
  Instance = this;
  if (engine::Transform* t = transform()->Find("Image"))
    image = engine::Ref<engine::ui::Image>(t->gameObject()->GetComponent<engine::ui::Image>());
  rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

void DragLayerCorvel::OnDestroy() {
  // A layer that has been replaced by a newer one must not clear the newer one's Instance.
  if (Instance == this) Instance = nullptr;
}

std::string DragLayerCorvel::ItemName() const { return listItem ? listItem->gameObject()->name() : std::string(); }

bool DragLayerCorvel::ImageVisible() const { return image && image->enabled(); }

// Makes the copy match the row's image in sprite, scale and place, and remembers both row and
// image for the way back. The row's name goes to onDragBegin and serves from there as the piece's
// identity.
void DragLayerCorvel::SetImage(PTListItemCorvel* item, engine::RectTransform* orignTarget, engine::Sprite* sprite) {
  if (!image || !orignTarget) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
  originTarget = engine::Ref<engine::RectTransform>(orignTarget);
  listItem = engine::Ref<PTListItemCorvel>(item);
  const engine::Vector2 at = GetAnchordPosition(orignTarget->position());
  image->rectTransform()->SetAnchoredPosition(at);
  image->rectTransform()->SetLocalScale(orignTarget->localScale());
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // Keeps the grabbed point under the pointer. With the image at (100, 50) and the pointer at
  // (110, 45) the offset is (-10, 5); a pointer later at (210, 145) puts the image at (200, 150)
  // instead of centring it on the pointer.
  offset = at - GetAnchordPosition(pointer);
  if (onDragBegin) onDragBegin(ItemName());
}

// Follows the pointer while the copy is visible and reports its release. Nothing happens while
// busy, so the return flight isn't disturbed by input.
void DragLayerCorvel::Update() {
  if (busy || !image) return;
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
  if (held && image->enabled()) {
    const engine::Vector3 pointer = engine::Input::touchCount() > 0
                                        ? engine::Vector3(engine::Input::GetTouch(0).position.x,
                                                          engine::Input::GetTouch(0).position.y, 0)
                                        : engine::Input::mousePosition();
    image->rectTransform()->SetAnchoredPosition(GetAnchordPosition(pointer) + offset);
    if (onDragging) onDragging(ItemName());
  }
  // A mouse-up and an ended touch may both signal one release. The controller's handler hides the
  // image or sets busy, so a second signal finds nothing to report.
  const bool released = engine::Input::GetMouseButtonUp(0) ||
                        (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended);
  if (released && image->enabled() && onDragEnd) onDragEnd(ItemName());
}

// Moves and fades the copy back to its row, with busy set until the fade completes. The row's
// position is read now, not at pick-up; if the row's image is gone, the copy fades where it is.
// Completion hides the copy, restores its alpha for the next drag and undims the row.
void DragLayerCorvel::FlyBackToOrigin() {
  if (busy || !image) return;
  busy = true;
  engine::Ref<DragLayerCorvel> self(this);
  const engine::Vector2 to = originTarget ? GetAnchordPosition(originTarget->position()) : image->rectTransform()->anchoredPosition();
  engine::DOAnchorPos(image->rectTransform(), to, kFlyBackTime);
  engine::DOFade(image.get(), 0, kFlyBackTime).OnComplete([self] {
    if (!self) return;
    self->busy = false;
    self->SetImageVisible(false);
    SetAlpha(self->image.get(), 1);
    if (self->listItem) self->listItem->SetImageToDragged(false);
  });
}

// Converts a screen point to the layer's local coordinates. The null camera means that canvas
// positions are taken as screen pixels, which is why UI positions and pointer positions can both
// be passed in.
engine::Vector2 DragLayerCorvel::GetAnchordPosition(engine::Vector3 worldPosition) const {
  engine::Vector2 local;
  if (rectTransform)
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rectTransform.get(), engine::Vector2(worldPosition.x, worldPosition.y), nullptr, local);
  return local;
}

engine::Vector2 DragLayerCorvel::GetImageScreenPosition() const {
  if (!image) return {};
  const engine::Vector3 p = image->rectTransform()->position();
  return {p.x, p.y};
}

float DragLayerCorvel::GetImageActualHeightInPixel() const {
  if (!image) return 0;
  return image->rectTransform()->localScale().y * image->rectTransform()->rect().height;
}

void DragLayerCorvel::SetOriginImageEmitted(bool emitted) {
  if (listItem) listItem->SetEmitted(emitted);
}

void DragLayerCorvel::SetImagePosition(engine::Vector2 position) {
  if (image) image->rectTransform()->SetAnchoredPosition(position);
}

void DragLayerCorvel::SetImageVisible(bool visible) {
  if (image) image->SetEnabled(visible);
}

// --- FreeCameraCorvel ---------------------------------------------------------------------------

void FreeCameraCorvel::Reflect(engine::TypeBuilder<FreeCameraCorvel>& t) {
  t.Field("enable", &FreeCameraCorvel::enable)
      .Field("zoomSpeed", &FreeCameraCorvel::zoomSpeed)
      .Field("sizeMin", &FreeCameraCorvel::sizeMin)
      .Field("sizeMax", &FreeCameraCorvel::sizeMax)
      .Field("xSpeed", &FreeCameraCorvel::xSpeed)
      .Field("ySpeed", &FreeCameraCorvel::ySpeed)
      .Field("XSpanLimitLeft", &FreeCameraCorvel::XSpanLimitLeft)
      .Field("XSpanLimitRight", &FreeCameraCorvel::XSpanLimitRight)
      .Field("YSpanLimitBottom", &FreeCameraCorvel::YSpanLimitBottom)
      .Field("YSpanLimitTop", &FreeCameraCorvel::YSpanLimitTop);
}

// Remembers the scene's placement as the default that ResetState returns to. The size falls back
// to 5 when no camera is on the object.
void FreeCameraCorvel::Awake() {
  isTouchingUI = false;
  targetCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  size = defaultSize = targetCamera ? targetCamera->orthographicSize() : 5.0f;
  defaultPosition = transform()->position();
  x = defaultPosition.x;
  y = defaultPosition.y;
  z = defaultPosition.z;
}

// x, y and size must go back together with the transform and camera, because Update writes from
// these fields and would otherwise jump to the old view on the next frame or drag.
void FreeCameraCorvel::ResetState() {
  transform()->SetPosition(defaultPosition);
  if (targetCamera) targetCamera->SetOrthographicSize(defaultSize);
  size = defaultSize;
  x = defaultPosition.x;
  y = defaultPosition.y;
}

// Marks a touch that began over UI, so that dragging a list doesn't also move the map. For touches
// the mark lasts until the first finger ends or none is left, even if the finger slides off the
// UI.
void FreeCameraCorvel::CheckTouchingUI() {
  const int touches = engine::Input::touchCount();
  const bool pressed = engine::Input::GetMouseButtonDown(0) ||
                       (touches > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  const bool released = engine::Input::GetMouseButtonUp(0) || touches == 0 ||
                        (touches > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended);
  if (pressed) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events) {
      const bool overUI = touches > 0 ? events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)
                                      : events->IsPointerOverGameObject();
      if (overUI) isTouchingUI = true;
    }
  } else if (released) {
    isTouchingUI = false;
  }
}

void FreeCameraCorvel::Update() {
  if (!enable) return;
  CheckTouchingUI();
  if (isTouchingUI) return;
  const int touches = engine::Input::touchCount();
  if (touches == 2) {
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    // Subtracting each finger's delta gives last frame's distance. Fingers moving apart make
    // before - now negative, so the size shrinks and the view zooms in.
    const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = engine::Vector2::Distance(a.position, b.position);
    const float target = engine::Mathf::Clamp(size + (before - now) * zoomSpeed * 0.05f, sizeMin, sizeMax);
    // Goes a quarter of the way to the target per frame. With size 5, zoomSpeed 1 and fingers
    // closing from 200 to 180, the target is 6 and the size becomes 5.25, limits permitting.
    size += (target - size) * 0.25f;
    fDistance = target;
  }
  if (targetCamera) targetCamera->SetOrthographicSize(size);
  // A second finger stops panning, so a pinch only zooms.
  if (engine::Input::GetMouseButton(0) && touches <= 1) {
    float ax = engine::Input::GetAxis("Mouse X"), ay = engine::Input::GetAxis("Mouse Y");
    if (touches == 1) {
      ax = engine::Input::GetTouch(0).deltaPosition.x * 0.005f;
      ay = engine::Input::GetTouch(0).deltaPosition.y * 0.005f;
    }
    const float dt = engine::Time::deltaTime();
    // The camera moves against the drag, so the map follows the finger. Multiplying by size makes
    // the same drag cover less ground when zoomed in. The limits are distances from the world
    // origin, not from the start position: a left limit of 3 stops x at -3.
    x = engine::Mathf::Clamp(x - ax * xSpeed * dt * size, -XSpanLimitLeft, XSpanLimitRight);
    y = engine::Mathf::Clamp(y - ay * ySpeed * dt * size, -YSpanLimitBottom, YSpanLimitTop);
    transform()->SetPosition(engine::Vector3(x, y, z));
  }
}

// --- Toggles ------------------------------------------------------------------------------------

void ClickCallbackToggleCorvel::OnPointerClick(engine::ui::PointerEventData& eventData) {
  if (!IsInteractable()) return;
  // The base class flips the toggle first; MapSwitcherCorvel::OnClick relies on reading the new
  // state.
  Toggle::OnPointerClick(eventData);
  if (onClick) onClick();
}

void MapSwitcherCorvel::Reflect(engine::TypeBuilder<MapSwitcherCorvel>& t) {
  t.Field("world", &MapSwitcherCorvel::world).Field("china", &MapSwitcherCorvel::china);
}

void MapSwitcherCorvel::Start() {
  engine::Ref<MapSwitcherCorvel> self(this);
  if (world) world->onClick = [self] { if (self) self->OnClick(self->world.get()); };
  if (china) china->onClick = [self] { if (self) self->OnClick(self->china.get()); };
}

// Keeps exactly one of the two toggles on. The one that is on becomes non-interactable, so it
// can't be clicked off. Clicking world while china is on turns world on, china off, locks world,
// frees china and calls OnSwitched(false).
void MapSwitcherCorvel::OnClick(ClickCallbackToggleCorvel* toggle) {
  if (!world || !china) return;
  if (toggle == china.get())
    world->SetIsOn(!china->isOn());
  else if (toggle == world.get())
    china->SetIsOn(!world->isOn());
  world->SetInteractable(!world->isOn());
  china->SetInteractable(!china->isOn());
  if (OnSwitched) OnSwitched(china->isOn());
}

// --- PingTuUICorvel -----------------------------------------------------------------------------

void PingTuUICorvel::Reflect(engine::TypeBuilder<PingTuUICorvel>& t) {
  t.Field("switcher", &PingTuUICorvel::switcher)
      .Field("chinaMap", &PingTuUICorvel::chinaMap)
      .Field("worldMap", &PingTuUICorvel::worldMap)
      .Field("chinaList", &PingTuUICorvel::chinaList)
      .Field("worldList", &PingTuUICorvel::worldList)
      .Field("freeCamera", &PingTuUICorvel::freeCamera)
      .Field("okButton", &PingTuUICorvel::okButton)
      .Field("backButton", &PingTuUICorvel::backButton)
      .Field("successPanel", &PingTuUICorvel::successPanel);
}

// The order matters: the tip must exist before OnMapSwitched sets its visibility, and the first
// switch puts the scene in China mode with both maps reset.
void PingTuUICorvel::Start() {
  LoadSMTip();
  bgmPlayer.emplace("PinTuAudios/BGM/", 4);
  bgmPlayer->SetVolumne(0.4f);
  bgmPlayer->RandomLoopPlay();
  if (engine::Transform* tip = transform()->Find("Tip")) tip->gameObject()->SetActive(false);
  if (switcher) {
    engine::Ref<PingTuUICorvel> self(this);
    switcher->OnSwitched = [self](bool isChina) { if (self) self->OnMapSwitched(isChina); };
  }
  OnMapSwitched(true);
  RegisterEvents();
}

void PingTuUICorvel::LoadSMTip() {
  auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/SMTip");
  if (!prefab) return;
  engine::GameObject* tip = engine::Instantiate(prefab, transform());
  smTip = engine::Ref<engine::GameObject>(tip);
  tip->transform()->SetLocalScale(engine::Vector3::one());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(tip->transform())) {
    rect->SetSizeDelta(engine::Vector2(-480, 60));
    rect->SetAnchoredPosition(engine::Vector2(-240, 0));
  }
}

// Shows one map with its list and hides the other, dropping the progress of both maps' parts. It
// also serves as the initial set-up.
void PingTuUICorvel::OnMapSwitched(bool isChina) {
  isChinaMode = isChina;
  struct Side {
    PTMapCorvel* map;
    engine::ui::ScrollRect* list;
    bool shown;
  };
  for (const Side& s : {Side{chinaMap.get(), chinaList.get(), isChina}, Side{worldMap.get(), worldList.get(), !isChina}}) {
    if (s.map) {
      s.map->SetVisible(s.shown);
      s.map->ResetState();
    }
    if (s.list) {
      // The list is activated before SetListNotEmitted, which does nothing on an inactive one. A
      // hidden list therefore keeps its marks until it is shown again.
      s.list->gameObject()->SetActive(s.shown);
      s.list->SetNormalizedPosition(engine::Vector2(0, 1));
      SetListNotEmitted(s.list);
    }
  }
  if (freeCamera) freeCamera->ResetState();
  if (smTip) smTip->SetActive(!isChina);
}

void PingTuUICorvel::RegisterEvents() {
  if (DragLayerCorvel* layer = DragLayerCorvel::Instance) {
    engine::Ref<PingTuUICorvel> self(this);
    layer->onDragBegin = [self](const std::string& t) { if (self) self->OnDragBegin(t); };
    layer->onDragEnd = [self](const std::string& t) { if (self) self->OnDragEnd(t); };
  }
  if (auto* buttons = GetComponent<ButtonControllerCorvel>()) {
    engine::Ref<PingTuUICorvel> self(this);
    if (okButton) buttons->RegisterListenEvent(okButton, [self](engine::GameObject* go) { if (self) self->OnOkButtonClick(go); });
    if (backButton)
      buttons->RegisterListenEvent(backButton, [self](engine::GameObject* go) { if (self) self->OnBackButtonClick(go); });
  }
}

// A disabled list can't scroll under a dragged piece. StopMovement ends any remaining glide, so
// the row stays where it was picked up.
void PingTuUICorvel::EnableLists(bool on) {
  for (engine::ui::ScrollRect* list : {chinaList.get(), worldList.get()}) {
    if (!list) continue;
    if (!on) list->StopMovement();
    list->SetEnabled(on);
  }
}

// One name ties a piece together: the list row, the map child it belongs to and its .ogg clip must
// all carry it.
void PingTuUICorvel::OnDragBegin(const std::string& target) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle(kAudios, target + ".ogg");
  currentTargetName = target;
  EnableLists(false);
}

// Looks only at direct children of the current map and returns the first with the dragged row's
// name. Null makes the drop fail and the piece fly back.
engine::Transform* PingTuUICorvel::GetTargetTransformInMap() const {
  PTMapCorvel* map = isChinaMode ? chinaMap.get() : worldMap.get();
  if (!map) return nullptr;
  engine::Transform* t = map->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name() == currentTargetName) return t->GetChild(i);
  return nullptr;
}

// Lists are enabled before anything can return early, so scrolling comes back however the drag
// ends. The piece is known from currentTargetName, not from the argument.
void PingTuUICorvel::OnDragEnd(const std::string&) {
  EnableLists(true);
  DragLayerCorvel* layer = DragLayerCorvel::Instance;
  if (!layer) return;
  engine::Transform* target = GetTargetTransformInMap();
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  const bool hitSomething =
      camera && engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(layer->GetImageScreenPosition().x,
                                                                                 layer->GetImageScreenPosition().y, 0)),
                                         hit, engine::Mathf::Infinity, engine::Physics::DefaultRaycastLayers);
  // The ray may hit any collider; what counts is that the hit point lies within kSnapDistance of
  // the named target, so a drop on a neighbour's collider can still succeed.
  if (target && hitSomething && engine::Vector3::Distance(hit.point, target->position()) <= kSnapDistance)
    Snap(target, hit.point);
  else
    layer->FlyBackToOrigin();
}

void PingTuUICorvel::Snap(engine::Transform* target, engine::Vector3 hitPoint) {
  DragLayerCorvel* layer = DragLayerCorvel::Instance;
  AudioManagerCorvel::PlayAudioClipInAssetBunle(kAudios, "hit.ogg");
  layer->SetOriginImageEmitted(true);
  auto* targetRenderer = target->gameObject()->GetComponent<engine::SpriteRenderer>();
  auto* temp = engine::GameObject::Create("PieceSnapping");
  temp->transform()->SetPosition(hitPoint);
  auto* r = temp->AddComponent<engine::SpriteRenderer>();
  if (targetRenderer) r->SetSprite(targetRenderer->sprite());
  r->SetSortingOrder(2);
  engine::Camera* camera = engine::Camera::main();
  const float h = layer->GetImageActualHeightInPixel();
  const float halfHeight = r->sprite() ? r->sprite()->bounds().extents.y : 0;
  if (camera && halfHeight > 0) {
    // Gives the sprite the on-screen height of the dragged copy, so the change from UI to world
    // doesn't show. If the copy's height spans 2 world units and the sprite is 4 units high at
    // scale 1 (half height 2), the scale is 2 / (2 * 2) = 0.5.
    const float worldHeight =
        std::fabs(camera->ScreenToWorldPoint(engine::Vector3(0, 0, 0)).y - camera->ScreenToWorldPoint(engine::Vector3(0, h, 0)).y);
    temp->transform()->SetLocalScale(engine::Vector3::one() * (worldHeight / (2 * halfHeight)));
  }
  layer->SetImageVisible(false);
  engine::Ref<engine::GameObject> tempRef(temp);
  engine::Ref<engine::Transform> targetRef(target);
  engine::Ref<PingTuUICorvel> self(this);
  engine::DOScale(temp->transform(), target->localScale(), kSnapTime);
  // Both tweens last kSnapTime; the follow-up hangs on the move alone. The captured Refs cover a
  // target, sprite or controller destroyed in the meantime.
  engine::DOMove(temp->transform(), target->position(), kSnapTime).OnComplete([tempRef, targetRef, self] {
    if (targetRef)
      if (auto* tr = targetRef->gameObject()->GetComponent<engine::SpriteRenderer>()) tr->SetEnabled(true);
    if (tempRef) engine::Object::Destroy(tempRef.get());
    if (self) self->CheckResults();
  });
}

// The puzzle is solved once no row of the current list is unemitted; one open row ends the check.
// The music stops here and starts again when the success panel is confirmed.
void PingTuUICorvel::CheckResults() {
  engine::ui::ScrollRect* list = isChinaMode ? chinaList.get() : worldList.get();
  if (!list) return;
  for (PTListItemCorvel* row : list->gameObject()->GetComponentsInChildren<PTListItemCorvel>())
    if (!row->IsEmitted()) return;
  AudioManagerCorvel::PlayAudioClipInAssetBunle(kAudios, "success.ogg");
  if (successPanel) successPanel->SetActive(true);
  if (bgmPlayer) bgmPlayer->Stop();
}

// Closes the success panel and reveals the full map. The rows keep their emitted marks, so the
// solved puzzle stays solved until the map is switched.
void PingTuUICorvel::OnOkButtonClick(engine::GameObject*) {
  if (successPanel) successPanel->SetActive(false);
  if (PTMapCorvel* map = isChinaMode ? chinaMap.get() : worldMap.get()) map->ShowFullMap();
  if (bgmPlayer) {
    bgmPlayer->Stop();
    bgmPlayer->RandomLoopPlay();
  }
}

void PingTuUICorvel::OnBackButtonClick(engine::GameObject*) { SceneListManagerCorvel::SceneTo("DownloadManager"); }

void PingTuUICorvel::SetListNotEmitted(engine::ui::ScrollRect* list) {
  if (!list->gameObject()->activeInHierarchy()) return;
  for (PTListItemCorvel* row : list->gameObject()->GetComponentsInChildren<PTListItemCorvel>()) {
    row->isEmitted = false;
    row->SetImageToDragged(false);
  }
}

}  // namespace globe
