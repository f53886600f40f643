/*
 * Shows one terrain type's group of board elements at a time and fits overlay elements to the
 * map's current size. Awake hides the groups and requests the click sound, whose arrival binds the
 * buttons; Start does the fitting. A press runs through BtnEvent, which derives a key from the
 * pressed object's name, to ShowAppointUI, which compares that key with the group names. The
 * object names in the scene and the names in rectTransformDatas therefore have to agree.
 */
#include "lessons/OverviewAndMainTypesOfTerrainInChina/OverviewAndMainTypesOfTerrainInChinaUIManager.h"

#include "engine/core/Color.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"
#include "lessons/board/BoardKit.h"

using namespace engine;

namespace globe {

namespace {
const Color kPressed(1, 1, 1, 1);
const Color kOther(0.5f, 0.5f, 0.5f, 1);

// Removes every occurrence, not just a leading one: "Img_Img_A" gives "A", and a name without the
// prefix comes back unchanged. The search resumes at the place of the last removal.
std::string WithoutImgPrefix(std::string name) {
  static const std::string kPrefix = "Img_";
  for (size_t at = name.find(kPrefix); at != std::string::npos; at = name.find(kPrefix, at)) name.erase(at, kPrefix.size());
  return name;
}
}  // namespace

using M = OverviewAndMainTypesOfTerrainInChinaUIManager;

void M::HoleData::Reflect(StructBuilder<HoleData>& s) {
  s.Field("offset", &HoleData::offset)
      .Field("size", &HoleData::size)
      .Field("isCircular", &HoleData::isCircular)
      .Field("adaptiveType", &HoleData::adaptiveType);
}

void M::RectTransformData::Reflect(StructBuilder<RectTransformData>& s) {
  s.Field("name", &RectTransformData::name).Field("worldRectTransforms", &RectTransformData::worldRectTransforms);
}

// adaptiveScale is registered as scene data, but AdaptiveUI overwrites it whenever a map is set.
void M::Reflect(TypeBuilder<M>& t) {
  t.Field("autoAdaptiveHeight", &M::autoAdaptiveHeight)
      .Field("adaptiveScale", &M::adaptiveScale)
      .Field("alignRectTransform", &M::alignRectTransform)
      .Field("isNotTerrainInChina", &M::isNotTerrainInChina)
      .Field("holes", &M::holes)
      .Field("holeUIElements", &M::holeUIElements)
      .Field("typeElements", &M::typeElements)
      .Field("rectTransformDatas", &M::rectTransformDatas)
      .Field("img_btns_mountain", &M::img_btns_mountain)
      .Field("img_btns_plateau", &M::img_btns_plateau)
      .Field("img_btns_basin", &M::img_btns_basin)
      .Field("img_btns_plain", &M::img_btns_plain)
      .Field("img_btns_hills", &M::img_btns_hills)
      .Field("img_home", &M::img_home)
      .Method("AdaptiveUI", &M::AdaptiveUI)
      .Method("ShowAppointUI", &M::ShowAppointUI);
}

void M::Awake() { Init(); }

// Runs for borrowed layouts too, since isNotTerrainInChina is tested only in Init.
void M::Start() { AdaptiveUI(); }

// An unset button stays in the list as null, so the loops that tint test each entry.
std::vector<RectTransform*> M::TerrainButtons() const {
  return {img_btns_mountain.get(), img_btns_plateau.get(), img_btns_basin.get(), img_btns_plain.get(), img_btns_hills.get()};
}

void M::Init() {
  // Hidden by scale and not by deactivation, so ShowAppointUI can grow the elements from 0. This
  // comes before the isNotTerrainInChina test and so applies to every scene.
  for (const RectTransformData& group : rectTransformDatas)
    for (const Ref<RectTransform>& rect : group.worldRectTransforms)
      if (rect) rect->SetLocalScale(Vector3::zero());
  if (isNotTerrainInChina) return;
  for (RectTransform* button : TerrainButtons())
    if (button) board::TintFirstImage(button->gameObject(), kPressed);
  // The manager may be gone by the time the load ends, so the callback holds a Ref and tests it.
  Ref<M> self(this);
  StartCoroutine(board::LoadClickThen(kClickAddress, [self](AudioClip* click) {
    if (self) self->BindButtons(click);
  }));
}

void M::BindButtons(AudioClip* click) {
  for (RectTransform* button : TerrainButtons())
    board::BindPress(this, button, [this](GameObject* pressed) { BtnEvent(pressed); }, click);
  board::BindPress(this, img_home.get(), [this](GameObject* pressed) { OnHome(pressed); }, click);
}

void M::AdaptiveUI() {
  RectTransform* map = alignRectTransform.get();
  if (!map) return;
  // The fitter sizes the map in the layout pass; make sure it has run before reading the width.
  Canvas::ForceUpdateCanvases();
  map->EnsurePlaced();
  const auto* fitter = map->GetComponent<ui::AspectRatioFitter>();
  // Worked example: a map 1436 wide with aspect ratio 2 has height 718, and with
  // autoAdaptiveHeight 1436 s becomes 0.5. The test for a positive ratio avoids a division by
  // zero.
  const float height = fitter && fitter->aspectRatio > 0 ? map->rect().width / fitter->aspectRatio : map->rect().height;
  // An authored height of 0 or less means no scaling.
  const float s = autoAdaptiveHeight > 0 ? height / autoAdaptiveHeight : 1.0f;
  adaptiveScale = s;
  // Stays 0 when the map has no canvas above it, and a Width hole then gets width 0.
  float rootWidth = 0;
  if (auto* canvas = map->GetComponentInParent<Canvas>(true))
    if (auto* root = RectTransform::From(canvas->rootCanvas()->transform())) rootWidth = root->rect().width;
  // The lists are paired by index and the shorter one sets the limit: five holes with three
  // elements place three.
  const size_t n = std::min(holes.size(), holeUIElements.size());
  for (size_t i = 0; i < n; ++i) {
    RectTransform* e = holeUIElements[i].get();
    if (!e) continue;
    const HoleData& hole = holes[i];
    // Goes through world space, so an element need not be a child of the map. With s = 0.5 an
    // offset of (100, -40) lands at the map's local point (50, -20).
    e->SetPosition(map->TransformPoint(Vector3(hole.offset.x * s, hole.offset.y * s, 0)));
    Vector2 size = hole.size * s;
    // Only x is replaced; the height keeps its scaled value. A 200 × 100 hole at s = 0.5 under a
    // root canvas 1920 wide becomes 1920 × 50.
    if (hole.adaptiveType == AdaptiveType::Width) size.x = rootWidth;
    e->SetSizeDelta(size);
  }
}

void M::BtnEvent(GameObject* pressed) {
  Util::GlobalUIClickAnimation(board::RectOf(pressed), nullptr);
  const std::string key = WithoutImgPrefix(pressed->name());
  // Compares full object names, prefix included, so buttons that share a name would light up
  // together.
  for (RectTransform* button : TerrainButtons())
    if (button) board::TintFirstImage(button->gameObject(), button->gameObject()->name() == pressed->name() ? kPressed : kOther);
  ShowAppointUI(key);
}

// A key that matches no group shrinks all of them. When the choice changes from A to B, A is gone
// after half a second while B is still growing.
void M::ShowAppointUI(const std::string& key) {
  // Earlier presses' tweens stop where they are and the new ones start from there.
  Tweening::KillAll(false);
  for (const RectTransformData& group : rectTransformDatas) {
    const bool shown = group.name == key;
    for (const Ref<RectTransform>& rect : group.worldRectTransforms)
      if (rect) DOScale(rect.get(), shown ? 1.0f : 0.0f, shown ? 1.0f : 0.5f);
  }
}

void M::OnHome(GameObject* pressed) {
  // The scene load sits in the animation's callback so that the pulse comes first. The callback
  // captures nothing and so does not depend on this manager still existing.
  Util::GlobalUIClickAnimation(board::RectOf(pressed), [] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
}

}  // namespace globe
