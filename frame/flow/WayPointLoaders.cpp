/*
 * Turns traced pixel runs into path objects. A map configuration's InitArrows gets the file set
 * and, for the 3D map, the corner the points are measured from; LoadDataFromFile then has
 * MakePaths check the entry and copy the path template once per run. The loader on each copy
 * converts pixels to waypoints, stores them on the TweenPath and only then derives the run time,
 * because the length is measured from those waypoints. The 3D loaders finish by handing points,
 * time and arrow count to the path controller.
 */
#include "frame/flow/WayPointLoaders.h"

#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/flow/FlowArrows.h"

namespace globe {

using engine::GameObject;
using engine::Result;
using engine::Vector3;

namespace {
// 1000 units across a 2048-pixel map.
constexpr float kMapUnitsPerPixel = 0.48828125f;

std::string TextureName(const engine::Ref<engine::Texture>& tex) { return tex ? tex->name() : std::string(); }

// The path objects of a map: for each of the entry's first Count currents a copy of the template
// under parent for its first run and, when it has one, another for its second, both named the
// texture's name and the current's index, at local scale 5; load(copy, run) fills each.
template <typename Load>
Result<void> MakePaths(const std::optional<TextureFileSetCorvel>& set, const std::string& texName,
                       const std::string& templateName, engine::Transform* parent, Load load) {
  // The entry and the template are both checked before the first Instantiate, so a failure leaves
  // no half-made paths under parent.
  auto checked = CheckedFileData(set, texName);
  if (!checked) return Result<void>::Failure(checked.Error());
  const TextureFileDataCorvel& data = **checked;
  auto* prefab = ResourceLoaderCorvel::LoadFromResources<engine::Prefab>(templateName);
  if (!prefab) return Result<void>::Failure("no path template \"" + templateName + "\" among the resources");
  const std::string name = data.textureName ? engine::Trim(*data.textureName) : texName;
  for (int index = 0; index < data.Count; ++index) {
    // The index stays in range because CheckedFileData has compared Count with the size of
    // cusSets; an absent cusSets passes only with Count 0, and then this loop never runs.
    const CustomSetCorvel& c = (*data.cusSets)[static_cast<size_t>(index)];
    for (const auto* run : {&c.fstVecs, &c.secVecs}) {
      // Comparing addresses tells which of the two runs is at hand. Only an absent second run is
      // skipped; an absent first one still gets its copy, on which the loader does nothing.
      if (run == &c.secVecs && !c.secVecs) continue;
      GameObject* copy = engine::Instantiate(prefab, parent);
      copy->SetName(name + std::to_string(index));
      copy->transform()->SetLocalScale(Vector3(5, 5, 5));
      load(copy, *run);
    }
  }
  return {};
}
}  // namespace

std::string TextureFileSetPath(const std::string& texName) {
  return engine::Format("XML/{0}/{1}_All", texName, texName);
}

// The success value is the pointer that the set's lookup returned, not a copy of the entry, so use
// it while the set is alive and unchanged.
Result<const TextureFileDataCorvel*> CheckedFileData(const std::optional<TextureFileSetCorvel>& set,
                                                      const std::string& texName) {
  const std::string file = TextureFileSetPath(texName);
  if (!set) return Result<const TextureFileDataCorvel*>::Failure(file + ": no texture file set could be read");
  const TextureFileDataCorvel* data = set->GetFileDataByName(texName);
  if (!data) return Result<const TextureFileDataCorvel*>::Failure(file + ": no entry for the texture \"" + texName + "\"");
  const size_t held = data->cusSets ? data->cusSets->size() : 0;
  // Count may be smaller than the list: 2 with 3 currents held passes and the third is not read,
  // while 3 with 2 held fails.
  if (data->Count < 0 || static_cast<size_t>(data->Count) > held)
    return Result<const TextureFileDataCorvel*>::Failure(
        file + ": Count is " + std::to_string(data->Count) + " but the entry holds " + std::to_string(held) + " currents");
  return data;
}

// --- BaseLoadWayPointsCorvel ---------------------------------------------------------------------

void BaseLoadWayPointsCorvel::Reflect(engine::TypeBuilder<BaseLoadWayPointsCorvel>& t) {
  t.Field("timeDurationForShort", &BaseLoadWayPointsCorvel::timeDurationForShort)
      .Field("lengthGap", &BaseLoadWayPointsCorvel::lengthGap);
}

engine::TweenPath* BaseLoadWayPointsCorvel::Path() const { return GetComponent<engine::TweenPath>(); }

// Lays the upright corner axisP down flat: its z becomes the height and its y the start of the z
// axis. With axisP (-500, 500, 0), pixel (0, 0) lands at (-500, 0, -500) and pixel (1024, 1024) at
// (0, 0, 0), since 1024 pixels are 500 units.
std::vector<Vector3> BaseLoadWayPointsCorvel::GetPoints(const std::vector<CustomVectorCorvel>& cusVecs, Vector3 axisP) {
  std::vector<Vector3> out;
  out.reserve(cusVecs.size());
  for (const auto& v : cusVecs)
    out.emplace_back(axisP.x + kMapUnitsPerPixel * v.x, axisP.z, axisP.y + kMapUnitsPerPixel * v.y - 1000.0f);
  return out;
}

// Needs the waypoints already on the path. With lengthGap 53, a length of 530 gives 20 seconds, m
// = ceil(13.33) = 14 and 7 arrows, so launches come about 3 seconds apart.
void BaseLoadWayPointsCorvel::GetTimeAndNum(float& duration, int& arrownum) {
  engine::TweenPath* path = Path();
  const float length = PathExtensionsCorvel::PathLength(path);
  duration = 2.0f * length / lengthGap;
  if (path) path->duration = duration;
  const int m = static_cast<int>(std::ceil(duration / 1.5f));
  arrownum = m / 2;
  // Up to 4.5 seconds counts as short: one arrow, with twice timeDurationForShort handed back. An
  // empty path, with length 0, ends here too, so the caller gets neither zero arrows nor a zero
  // time.
  if (m <= 3) {
    arrownum = 1;
    duration = 2.0f * timeDurationForShort;
  }
}

void BaseLoadWayPointsCorvel::Load(const std::optional<std::vector<CustomVectorCorvel>>& cusVecs, Vector3 axisP,
                                   float trailTime, engine::Color arrowColor, engine::Material* trailMat,
                                   const std::string& templateName) {
  if (!cusVecs) return;
  std::vector<Vector3> points = GetPoints(*cusVecs, axisP);
  // Must come before GetTimeAndNum, which reads the path and not this local list.
  if (engine::TweenPath* path = Path()) path->waypoints = points;
  float duration = 0;
  int k = 0;
  GetTimeAndNum(duration, k);
  if (!points.empty()) transform()->SetPosition(points.front());
  // Removed at once, before the controller sets up its arrows as children of this object.
  if (transform()->childCount() > 0) engine::Object::DestroyImmediate(transform()->GetChild(0)->gameObject());
  if (auto* ctrl = GetComponent<BasePathControllerCorvel>()) {
    // Filled by position, so the order has to follow the fields of ArrowSetCorvel.
    ArrowSetCorvel arrows{points, trailTime, duration, arrowColor, engine::Ref<engine::Material>(trailMat)};
    ctrl->EditorConfiguration(arrows, k, templateName);
  }
  if (auto* own = GetComponent<BaseArrowCorvel>()) engine::Object::DestroyImmediate(own);
  engine::Object::DestroyImmediate(this);  // last: nothing of this loader is used after it
}

// --- LoadSpriteRenderWayPointsCorvel -------------------------------------------------------------

std::vector<Vector3> LoadSpriteRenderWayPointsCorvel::GetPoints(const std::vector<CustomVectorCorvel>& cusVecs,
                                                                Vector3 axisP) {
  std::vector<Vector3> out;
  out.reserve(cusVecs.size());
  // Here v.x counts down the map and v.y across it. From the corner (-5, 5, 0), the pair (200,
  // 300) gives (-2, 3, 0).
  for (const auto& v : cusVecs) out.emplace_back(axisP.x + v.y / 100.0f, axisP.y - v.x / 100.0f, axisP.z);
  return out;
}

// One run covers lengthGap units per second, and every two waypoints give one arrow: 9 points make
// 4. There is no short case here, so a single point gives 0 arrows.
void LoadSpriteRenderWayPointsCorvel::GetTimeAndNum(float& duration, int& arrownum) {
  engine::TweenPath* path = Path();
  duration = PathExtensionsCorvel::PathLength(path) / lengthGap;
  arrownum = path ? static_cast<int>(path->waypoints.size()) / 2 : 0;
  if (path) path->duration = duration;
}

// --- Load2DWayPointsCorvel -----------------------------------------------------------------------

void Load2DWayPointsCorvel::Load(const std::optional<std::vector<CustomVectorCorvel>>& cusVecs,
                                 engine::RectTransform* parent, Vector3 addposition) {
  if (!cusVecs) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  std::vector<Vector3> points;
  points.reserve(cusVecs->size());
  // Flips v.x, which counts down from the top, into a height above the bottom edge.
  for (const auto& v : *cusVecs) points.push_back(Vector3(v.y, h - v.x, 0) + addposition);
  if (!points.empty()) {
    // The points count from the lower left corner, the anchored position from the middle of the
    // screen. At 1920 by 1080 with nothing added, the pair (100, 300) becomes the point (300, 980)
    // and the position (-660, 440).
    const engine::Vector2 at(points.front().x - w / 2, points.front().y - h / 2);
    if (parent) parent->SetAnchoredPosition(at);
    if (auto* own = GetComponent<engine::RectTransform>()) own->SetAnchoredPosition(at);
  }
  if (auto* path = GetComponent<engine::TweenPath>()) {
    path->waypoints = points;
    const float length = engine::TweenPath::Length(points);
    // 53 units per second, so 530 units take 10 seconds; an empty or one-point path gets 1 second
    // instead of 0.
    path->duration = length > 0 ? length / 53.0f : 1.0f;
  }
}

void Load2DWayPointsCorvel::Load(const std::optional<std::vector<CustomVectorCorvel>>& cusVecs,
                                 engine::RectTransform* parent, float, engine::Color, engine::Material*) {
  Load(cusVecs, parent, Vector3::zero());
}

// --- ThreeDMapConfiguration ----------------------------------------------------------------------

void ThreeDMapConfiguration::Reflect(engine::TypeBuilder<ThreeDMapConfiguration>& t) {
  // set and startP are not registered, because InitArrows fills them.
  t.Field("tex", &ThreeDMapConfiguration::tex)
      .Field("m_trailTime", &ThreeDMapConfiguration::m_trailTime)
      .Field("northPlane", &ThreeDMapConfiguration::northPlane)
      .Field("m_TemplateName", &ThreeDMapConfiguration::m_TemplateName)
      .Field("trailMat", &ThreeDMapConfiguration::trailMat)
      .Field("arrowColor", &ThreeDMapConfiguration::arrowColor);
}

Result<void> ThreeDMapConfiguration::InitArrows() {
  set = UtilitiesCorvel::GetTextureFileSet(TextureName(tex));
  // Without a plane, or with one that has neither mesh nor sprite, startP keeps the value it had.
  if (GameObject* plane = northPlane.get()) {
    engine::Transform* t = plane->transform();
    const Vector3 p = t->position();
    auto* filter = plane->GetComponent<engine::MeshFilter>();
    if (filter && filter->sharedMesh()) {
      // A square map: the x extent serves both directions.
      const float half = filter->sharedMesh()->bounds().extents.x * t->localScale().x;
      // The upper left corner of the plane seen upright, as GetPoints expects it. Mesh extents of
      // 5 at scale 100 give half = 500, so a plane at the origin yields (-500, 500, 0).
      startP = Vector3(p.x - half, p.y + half, p.z);
    } else if (auto* sprite = plane->GetComponent<engine::SpriteRenderer>()) {
      // Sprite bounds are used without the scale, and each direction has its own extent, so the
      // sprite need not be square.
      const Vector3 e = sprite->bounds().extents;
      startP = Vector3(p.x - e.x, p.y + e.y, p.z);
    }
  }
  return LoadDataFromFile();
}

Result<void> ThreeDMapConfiguration::LoadDataFromFile() {
  return MakePaths(set, TextureName(tex), m_TemplateName, transform(),
                   [this](GameObject* copy, const std::optional<std::vector<CustomVectorCorvel>>& run) {
                     // The copy's trail is the template for its arrows' trails, so it is set
                     // before the loader configures them.
                     if (auto* trail = copy->GetComponent<engine::TrailRenderer>()) {
                       trail->SetTime(m_trailTime);
                       trail->SetSharedMaterial(trailMat.get());
                     }
                     // The loader destroys itself inside Load, so nothing may use this pointer
                     // afterwards.
                     if (auto* loader = copy->GetComponent<BaseLoadWayPointsCorvel>())
                       loader->Load(run, startP, m_trailTime, arrowColor, trailMat.get(), m_TemplateName);
                   });
}

// --- TwoDMapConfigurationCorvel ------------------------------------------------------------------

void TwoDMapConfigurationCorvel::Reflect(engine::TypeBuilder<TwoDMapConfigurationCorvel>& t) {
  t.Field("tex", &TwoDMapConfigurationCorvel::tex).Field("addposition", &TwoDMapConfigurationCorvel::addposition);
}

Result<void> TwoDMapConfigurationCorvel::InitArrows() {
  // A set that is already there is kept, whereas the 3D configuration fetches it again on each
  // call. If the fetch gives nothing, CheckedFileData reports it.
  if (!set) set = UtilitiesCorvel::GetTextureFileSet(TextureName(tex));
  return LoadDataFromFile();
}

Result<void> TwoDMapConfigurationCorvel::LoadDataFromFile() {
  return MakePaths(set, TextureName(tex), "Prefabs/OceanCurrent", transform(),
                   [this](GameObject* copy, const std::optional<std::vector<CustomVectorCorvel>>& run) {
                     // The copy's own RectTransform is passed as parent, so both position calls in
                     // Load move the same object.
                     if (auto* loader = copy->GetComponent<Load2DWayPointsCorvel>())
                       loader->Load(run, copy->GetComponent<engine::RectTransform>(), addposition);
                   });
}

}  // namespace globe
