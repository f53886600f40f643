/*
 * Plays a tree of timed entries, each able to change one property of an object along a curve. Init
 * works out the doType of the top entries from their ids and then saves the starting values. Play
 * puts those back and sets the speed, after which Update advances the entries through
 * RunTimeObject, which hands the curve value to Apply. Saved values sit in backUpDataDic under
 * object and id; resets, looping entries and OnDestroy restore from there. Init therefore has to
 * come before Play and before anything has moved.
 */
#include "frame/lessonkit/TimeUIControllerUtil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/anim/Gradient.h"
#include "engine/core/Log.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/StudentConstants.h"

namespace globe {

using engine::GameObject;
using engine::LineRenderer;
using engine::Material;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using DoType = TimeUIControllerUtil::DoType;

namespace {

// A fresh GUID in the runtime's "D" form (lower-case hex, version 4), the editor's default id.
std::string NewGuidText() {
  // Static, so it is seeded once and later ids continue the same sequence.
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t hi = gen(), lo = gen();
  // Puts 4 into the top digit of the third group, which then reads 4xxx. The next line forces the
  // top two bits of lo to 10, so the fourth group begins with 8, 9, a or b.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // 32 digits, 4 hyphens and the terminator.
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

// Does not clamp c itself; RunTimeObject does so before calling Apply, so a curve that overshoots
// 1 stops at b.
float LerpC(float a, float b, float c) { return a + c * (b - a); }
Vector3 LerpC(Vector3 a, Vector3 b, float c) { return {LerpC(a.x, b.x, c), LerpC(a.y, b.y, c), LerpC(a.z, b.z, c)}; }

// The renderer's shared material, or null.
Material* SharedMaterialOf(GameObject* go) {
  if (!go) return nullptr;
  auto* r = go->GetComponent<engine::Renderer>();
  return r ? r->sharedMaterial() : nullptr;
}

// The line renderer's first material (its own copy, made on first use), or null.
Material* FirstMaterialOf(LineRenderer* lr) { return lr ? lr->material() : nullptr; }

// Null also for an object with a plain Transform, so a UI entry on a non-UI object is skipped
// without an error.
RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

template <typename G>
void SetAlpha(G* graphic, float alpha) {
  // Starts from the current colour so that red, green and blue are kept.
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->SetColor(c);
}

// Types that move on their own every frame and are not restarted at a cycle end.
bool FreeRunning(DoType t, bool countRotateAroundUI) {
  switch (t) {
    case DoType::LineRenderer_offSet:
    case DoType::Material_offset:
    case DoType::RotateAround:
      return true;
    // RunTimeObject passes true for endless loops and false for counted ones: the entry circles on
    // without a break in the first case and goes back to its saved position between cycles in the
    // second.
    case DoType::RotateAroundUI:
      return countRotateAroundUI;
    default:
      return false;
  }
}

}  // namespace

// --- saved values ------------------------------------------------------------------------------

template <typename T, typename T1>
TimeUIControllerUtil::backUpData<T, T1>::backUpData(T* target, DoType type, T1 saved)
    : go(target), doType(type), value(std::move(saved)) {
  // The restore table: what each type writes back, read at restore time through the weak handle.
  resetAction = [this] {
    // The lambda captures this, so a record must stay at its address. Store holds it in a
    // unique_ptr, which keeps it in place when the map changes.
    T* t = go.get();
    if (!t) return;
    // The pair of target and value types picks the branch at compile time, then doType picks the
    // property. A new DoType needs a write-back here, in the branch matching the types SaveOne
    // passes to Store, as well as a case in Apply.
    if constexpr (std::is_same_v<T, engine::ui::Image> && std::is_same_v<T1, float>) {
      if (doType == DoType::SpriteFilled_Image) t->SetFillAmount(value);
      else if (doType == DoType::Alpha_Image) SetAlpha(t, value);
    } else if constexpr (std::is_same_v<T, engine::ui::Text> && std::is_same_v<T1, float>) {
      if (doType == DoType::Alpha_Text) SetAlpha(t, value);
    } else if constexpr (std::is_same_v<T, GameObject> && std::is_same_v<T1, bool>) {
      if (doType == DoType::Actice) t->SetActive(value);
    } else if constexpr (std::is_same_v<T, GameObject> && std::is_same_v<T1, Vector3>) {
      switch (doType) {
        case DoType::Move:
        case DoType::RotateAround:
          t->transform()->SetLocalPosition(value);
          break;
        case DoType::UIMove:
        case DoType::RotateAroundUI:
          if (RectTransform* rt = RectOf(t)) rt->SetAnchoredPosition3D(value);
          break;
        case DoType::Scale:
          t->transform()->SetLocalScale(value);
          break;
        default:
          break;
      }
    } else if constexpr (std::is_same_v<T, GameObject> && std::is_same_v<T1, Vector2>) {
      Material* m = SharedMaterialOf(t);
      if (!m) return;
      if (doType == DoType::Material_offset) m->SetMainTextureOffset(value);
      else if (doType == DoType::custom_shader_offset) m->SetVector("_Speed", Vector4(value.x, value.y, 0, 0));
    } else if constexpr (std::is_same_v<T, GameObject> && std::is_same_v<T1, float>) {
      if (Material* m = SharedMaterialOf(t); m && doType == DoType::custom_shader_alpha) m->SetFloat("_Alpha", value);
    } else if constexpr (std::is_same_v<T, GameObject> && std::is_same_v<T1, int>) {
      if (Material* m = SharedMaterialOf(t); m && doType == DoType::custom_shader_active) m->SetInt("_On", value);
    } else if constexpr (std::is_same_v<T, LineRenderer> && std::is_same_v<T1, Vector2>) {
      if (Material* m = FirstMaterialOf(t); m && doType == DoType::LineRenderer_offSet) m->SetMainTextureOffset(value);
    } else if constexpr (std::is_same_v<T, LineRenderer> && std::is_same_v<T1, engine::Gradient>) {
      if (doType == DoType::LineRenderer_aplha) t->SetColorGradient(value);
    }
  };
}

// Files the value under the entry's object and id. Saving again under the same pair replaces the
// older record, so entries that share an object need different ids. A null target saves nothing.
template <typename T, typename T1>
void TimeUIControllerUtil::Store(TimeObject& entry, T* target, T1 value) {
  if (!target) return;
  backUpDataDic[BackUpKey{entry.go, entry.id}] =
      std::make_unique<backUpData<T, T1>>(target, entry.doType, std::move(value));
}

// --- the entry record --------------------------------------------------------------------------

TimeUIControllerUtil::TimeObject::TimeObject() : id(NewGuidText()) {}

// Clears the run state only. Timings, the source values taken by SaveState and the child entries
// stay, so the next cycle starts from the same data.
void TimeUIControllerUtil::TimeObject::Reset() {
  updateAngle = 0;
  updateTime = 0;
  updateAcTime = 0;
  updateLoopTime = 0;
  endTime = 0;
  isFirstLoop = true;
  isEnd = false;
}

void TimeUIControllerUtil::TimeObject::Reflect(engine::StructBuilder<TimeObject>& s) {
  s.Field("id", &TimeObject::id)
      .Field("isActive", &TimeObject::isActive)
      .Field("go", &TimeObject::go)
      .Field("updateTime", &TimeObject::updateTime)
      .Field("speed", &TimeObject::speed)
      .Field("deltaTime", &TimeObject::deltaTime)
      .Field("waittingTime", &TimeObject::waittingTime)
      .Field("endTime", &TimeObject::endTime)
      .Field("ac", &TimeObject::ac)
      .Field("updateAcTime", &TimeObject::updateAcTime)
      .Field("isloop", &TimeObject::isloop)
      .Field("loopTime", &TimeObject::loopTime)
      .Field("updateLoopTime", &TimeObject::updateLoopTime)
      .Field("doType", &TimeObject::doType)
      .Field("targetGameObjectPos", &TimeObject::targetGameObjectPos)
      .Field("targetPos", &TimeObject::targetPos)
      .Field("radius", &TimeObject::radius)
      .Field("targetScale", &TimeObject::targetScale)
      .Field("targetAplha", &TimeObject::targetAplha)
      .Field("sourcePos", &TimeObject::sourcePos)
      .Field("sourceAnchorPos", &TimeObject::sourceAnchorPos)
      .Field("sourceScale", &TimeObject::sourceScale)
      .Field("sourceEular", &TimeObject::sourceEular)
      .Field("isTweenSet", &TimeObject::isTweenSet)
      .Field("updateAngle", &TimeObject::updateAngle)
      .Field("isFirstLoop", &TimeObject::isFirstLoop)
      .Field("isEnd", &TimeObject::isEnd)
      .Field("childTimeObjects", &TimeObject::childTimeObjects);
}

// --- reflection and lifecycle ------------------------------------------------------------------

void TimeUIControllerUtil::Reflect(engine::TypeBuilder<TimeUIControllerUtil>& t) {
  // Fields are stored and methods called under these strings, so they have to outlast a renaming
  // of the members.
  t.Field("isPlaying", &TimeUIControllerUtil::isPlaying)
      .Field("isReset", &TimeUIControllerUtil::isReset)
      .Field("isInitOver", &TimeUIControllerUtil::isInitOver)
      .Field("isForceEnd", &TimeUIControllerUtil::isForceEnd)
      .Field("global_SpeedScale", &TimeUIControllerUtil::global_SpeedScale)
      .Field("backUpSpeedScale", &TimeUIControllerUtil::backUpSpeedScale)
      .Field("timeObjects", &TimeUIControllerUtil::timeObjects)
      .Field("tempAC", &TimeUIControllerUtil::tempAC)
      .Method("Init", &TimeUIControllerUtil::Init)
      .Method("CheckAndModify", &TimeUIControllerUtil::CheckAndModify)
      .Method("Play", &TimeUIControllerUtil::Play)
      .Method("ReStart", &TimeUIControllerUtil::ReStart)
      .Method("Pause", &TimeUIControllerUtil::Pause)
      .Method("ResetPause", &TimeUIControllerUtil::ResetPause)
      .Method("ResetAll", &TimeUIControllerUtil::ResetAll);
}

void TimeUIControllerUtil::Awake() {
  // Kept because Play overwrites global_SpeedScale; Play(-1) comes back to this value.
  backUpSpeedScale = global_SpeedScale;
  // Replaces an entry's own curve while isForceEnd is set. It leads from 0 to 1, so a forced run
  // heads for the end value even if the entry's own curve returns to 0.
  tempAC = engine::AnimationCurve();
  tempAC.AddKey(0.0f, 0.0f);
  tempAC.AddKey(1.0f, 1.0f);
}

void TimeUIControllerUtil::Update() {
  if (!isPlaying) return;
  // By index: a hook run by an applied value may touch the list.
  for (size_t i = 0; i < timeObjects.size(); ++i) RunTimeObject(timeObjects[i]);
}

// Materials reached through sharedMaterial are not this component's own and would otherwise keep
// the last value Apply wrote.
void TimeUIControllerUtil::OnDestroy() { ResetState(timeObjects); }

// --- ids -----------------------------------------------------------------------------------------

bool TimeUIControllerUtil::ParseDoType(const std::string& text, DoType& out) {
  std::string s = engine::Trim(text);
  if (s.empty()) return false;
  // The runtime's enum parser reads a leading digit or sign as a number, any value included.
  if ((s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '+') {
    // A number is not compared with the named types. One that matches no case falls to default in
    // SaveOne and Apply and changes nothing.
    auto n = engine::TryParseInt(s);
    if (!n) return false;
    out = static_cast<DoType>(*n);
    return true;
  }
  // Names separated by commas are combined bit by bit, and a single unknown part fails the whole
  // text. out is written only on success.
  int value = 0;
  for (const std::string& raw : engine::Split(s, U',')) {
    std::string part = engine::Trim(raw);
    bool found = false;
    for (const auto& [v, name] : engine::EnumNames<DoType>::items) {
      if (engine::EqualsOrdinalIgnoreCase(part, name)) {
        value |= static_cast<int>(v);
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  out = static_cast<DoType>(value);
  return true;
}

// Strips an id down to its type name. Take an object Cube with the id "Cube_6.0 : Alpha_Image_2",
// waittingTime 1, deltaTime 0.5, speed 2 and loopTime 3: the total is (1 + (0.5 + 0.5)) * 3 = 6.0,
// so the prefixes go and Alpha_Image_2 is left, then Alpha_Image. If a timing is edited but the id
// is not, the old total stays in the text and parsing fails.
bool TimeUIControllerUtil::TypeFromId(const TimeObject& entry, const std::string* objectName, DoType& out) {
  std::string s = entry.id;
  if (objectName) s = engine::Replace(s, *objectName + "_", "");
  const float loops = entry.loopTime > 1 ? static_cast<float>(entry.loopTime) : 1.0f;
  const float total = (entry.waittingTime + (entry.deltaTime + 1.0f / entry.speed)) * loops;
  s = engine::Replace(s, engine::ToString(total, "F1") + " : ", "");
  const std::vector<std::string> parts = engine::Split(s, U'_');
  // Cuts at the last underscore, since names such as Alpha_Image contain one themselves.
  s = engine::Replace(s, "_" + parts.back(), "");
  return ParseDoType(s, out);
}

// Covers the top list only; child entries keep the doType they already have, and so does an entry
// whose id cannot be read. The leaving flag limits the log line and the scene load to the first
// broken entry.
void TimeUIControllerUtil::CheckAndModify() {
  bool leaving = false;
  for (size_t i = 0; i < timeObjects.size(); ++i) {
    TimeObject& entry = timeObjects[i];
    GameObject* go = entry.go.get();
    DoType type = DoType::None;
    if (TypeFromId(entry, go ? &go->name() : nullptr, type)) {
      entry.doType = type;
    } else if (!leaving) {
      // A broken timeline leaves the lesson. The load happens in a later frame, so the rest of
      // this pass still runs on live objects. The line says which entry, since the lesson just
      // vanishes otherwise.
      leaving = true;
      engine::Log::Error(engine::Format("Timeline entry \"{0}\" names no action for its timings; leaving the lesson",
                                        entry.id));
      engine::SceneManager::LoadSceneAsync(StudentConstants::STUDENT_DOWNLOAD_MANAGER, engine::LoadSceneMode::Single);
    }
  }
}

// --- saving and restoring ------------------------------------------------------------------------

void TimeUIControllerUtil::Init() {
  // Types have to be settled first, because SaveOne chooses the property to save by doType.
  CheckAndModify();
  SaveState(timeObjects);
}

void TimeUIControllerUtil::SaveOne(TimeObject& entry) {
  GameObject* go = entry.go.get();
  GameObject* target = entry.targetGameObjectPos.get();
  switch (entry.doType) {
    case DoType::SpriteFilled_Image:
      if (auto* img = go ? go->GetComponent<engine::ui::Image>() : nullptr) Store(entry, img, img->fillAmount());
      break;
    case DoType::Alpha_Image:
      if (auto* img = go ? go->GetComponent<engine::ui::Image>() : nullptr) Store(entry, img, img->color().a);
      break;
    case DoType::Alpha_Text:
      if (auto* txt = go ? go->GetComponent<engine::ui::Text>() : nullptr) Store(entry, txt, txt->color().a);
      break;
    case DoType::Actice:
      if (go) Store(entry, go, go->activeSelf());
      break;
    case DoType::Move:
      // The target's position is read once, here, so later movement of the target is not followed.
      // Without a target object the existing targetPos stands.
      if (target) entry.targetPos = target->transform()->localPosition();
      if (go) Store(entry, go, go->transform()->localPosition());
      break;
    case DoType::UIMove:
      if (RectTransform* trt = RectOf(target)) entry.targetPos = trt->anchoredPosition3D();
      if (RectTransform* rt = RectOf(go)) Store(entry, go, rt->anchoredPosition3D());
      break;
    case DoType::LineRenderer_offSet: {
      auto* lr = go ? go->GetComponent<LineRenderer>() : nullptr;
      if (Material* m = FirstMaterialOf(lr)) Store(entry, lr, m->mainTextureOffset());
      break;
    }
    case DoType::Scale:
      if (go) Store(entry, go, go->transform()->localScale());
      break;
    case DoType::Material_offset:
      // Unlike the line renderer's own copy above, this material is shared, so what Apply writes
      // shows on other renderers that use it too.
      if (Material* m = SharedMaterialOf(go)) Store(entry, go, m->mainTextureOffset());
      break;
    case DoType::RotateAround:
      if (go) Store(entry, go, go->transform()->localPosition());
      break;
    case DoType::LineRenderer_aplha:
      if (auto* lr = go ? go->GetComponent<LineRenderer>() : nullptr) Store(entry, lr, engine::Gradient(lr->colorGradient()));
      break;
    case DoType::custom_shader_offset:
      if (Material* m = SharedMaterialOf(go)) {
        Vector4 v = m->GetVector("_Speed");
        Store(entry, go, Vector2(v.x, v.y));
      }
      break;
    case DoType::custom_shader_alpha:
      if (Material* m = SharedMaterialOf(go)) Store(entry, go, m->GetFloat("_Alpha"));
      break;
    case DoType::custom_shader_active:
      if (Material* m = SharedMaterialOf(go)) Store(entry, go, m->GetInt("_On"));
      break;
    case DoType::RotateAroundUI:
      if (RectTransform* rt = RectOf(go)) Store(entry, go, rt->anchoredPosition3D());
      break;
    default:
      break;
  }
}

// Saves the whole tree, each parent before its children. Running it in the middle of playback
// would take the moved values as the new start, both for the blends in Apply and for later resets.
void TimeUIControllerUtil::SaveState(std::vector<TimeObject>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    TimeObject& entry = list[i];
    if (GameObject* go = entry.go.get()) {
      engine::Transform* tr = go->transform();
      // Taken whatever the doType. Apply blends from these rather than from the current transform,
      // so the steps do not build on each other.
      entry.sourcePos = tr->localPosition();
      entry.sourceScale = tr->localScale();
      entry.sourceEular = tr->localEulerAngles();
      if (RectTransform* rt = RectOf(go)) entry.sourceAnchorPos = rt->anchoredPosition3D();
    }
    SaveOne(entry);
    if (!entry.childTimeObjects.empty()) SaveState(entry.childTimeObjects);
  }
  isInitOver = true;
}

void TimeUIControllerUtil::WriteBack(TimeObject& entry) {
  // There is no record before Init, or when SaveOne did not find the needed object or component;
  // then nothing is written back.
  auto it = backUpDataDic.find(BackUpKey{entry.go, entry.id});
  if (it != backUpDataDic.end() && it->second) it->second->Reset();
}

// Leaves the children alone: a child that has ended stays ended while its looping parent starts
// again. ResetState is the one that goes through the tree.
void TimeUIControllerUtil::ResetAppoint(TimeObject& to) {
  to.Reset();
  WriteBack(to);
}

void TimeUIControllerUtil::ResetState(std::vector<TimeObject>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    TimeObject& entry = list[i];
    entry.Reset();
    WriteBack(entry);
    ResetState(entry.childTimeObjects);
  }
}

// --- playing -------------------------------------------------------------------------------------

void TimeUIControllerUtil::Play(float speedscale) {
  // Exactly -1 selects the scale kept by Awake; other values are used as given.
  const float value = speedscale == -1.0f ? backUpSpeedScale : speedscale;
  global_SpeedScale = value;
  // From 100 upwards the run is a jump to the end: entries use tempAC and stop after one cycle,
  // looping ones included. With speed 1 and scale 100, a frame 0.02 s past the delay gives t = 2,
  // which ends the cycle at once if waittingTime is below 1. The delay itself is not shortened.
  isForceEnd = value >= 100.0f;
  // Makes Play start over from the saved values, even after a Pause.
  ResetState(timeObjects);
  isPlaying = true;
}

void TimeUIControllerUtil::ReStart() { Play(-1.0f); }

// Counters and applied values stay as they are, so setting isPlaying again would go on from here,
// while Play would not.
void TimeUIControllerUtil::Pause() { isPlaying = false; }

void TimeUIControllerUtil::ResetPause() { isPlaying = false; }

void TimeUIControllerUtil::ResetAll() {
  // Speed scale and isForceEnd keep their last values; the next Play sets both.
  isPlaying = false;
  ResetState(timeObjects);
}

// v is the raw curve value and c the same value held between 0 and 1. Blends between two ends use
// c; fill amount, line alpha and the on/off types take v. With the object gone nothing is applied,
// yet the entry's clock in RunTimeObject still runs to its end.
void TimeUIControllerUtil::Apply(TimeObject& entry, float v, float c) {
  GameObject* go = entry.go.get();
  if (!go) return;
  const float step = entry.speed * global_SpeedScale;
  switch (entry.doType) {
    case DoType::SpriteFilled_Image:
      if (auto* img = go->GetComponent<engine::ui::Image>()) img->SetFillAmount(v);
      break;
    case DoType::Alpha_Image:
      // targetAplha holds both ends: (0.2, 1) with c = 0.5 gives an alpha of 0.6.
      if (auto* img = go->GetComponent<engine::ui::Image>()) SetAlpha(img, LerpC(entry.targetAplha.x, entry.targetAplha.y, c));
      break;
    case DoType::Alpha_Text:
      if (auto* txt = go->GetComponent<engine::ui::Text>()) SetAlpha(txt, LerpC(entry.targetAplha.x, entry.targetAplha.y, c));
      break;
    case DoType::Actice:
      go->SetActive(v > 0);
      break;
    case DoType::Move:
      go->transform()->SetLocalPosition(LerpC(entry.sourcePos, entry.targetPos, c));
      break;
    case DoType::UIMove:
      if (RectTransform* rt = RectOf(go)) rt->SetAnchoredPosition3D(LerpC(entry.sourceAnchorPos, entry.targetPos, c));
      break;
    case DoType::LineRenderer_offSet:
      if (Material* m = FirstMaterialOf(go->GetComponent<LineRenderer>())) {
        Vector2 o = m->mainTextureOffset();
        // Builds on the current offset instead of the curve. Going back to the saved offset at
        // each cycle end would show as a jump, which FreeRunning prevents for this type.
        m->SetMainTextureOffset(Vector2(o.x + step, o.y));
      }
      break;
    case DoType::Scale:
      go->transform()->SetLocalScale(LerpC(entry.sourceScale, entry.targetScale, c));
      break;
    case DoType::Material_offset:
      if (Material* m = SharedMaterialOf(go)) {
        Vector2 o = m->mainTextureOffset();
        m->SetMainTextureOffset(Vector2(o.x + step, o.y));
      }
      break;
    case DoType::RotateAround: {
      entry.updateAngle += step * engine::Time::deltaTime();
      if (GameObject* centre = entry.targetGameObjectPos.get()) {
        // Read on each frame, so a moving centre is followed. Both positions are local, so the two
        // objects need the same parent for the circle to lie around the centre.
        const Vector3 p = centre->transform()->localPosition();
        // Degrees to radians. With speed 90 and scale 1, one second gives 90 degrees; around a
        // centre at (5, 1) with radius 2 the object is then at (5, 3).
        const float a = entry.updateAngle * 0.017453292f;
        go->transform()->SetLocalPosition(
            Vector3(p.x + std::cos(a) * entry.radius, p.y + std::sin(a) * entry.radius, 0.0f));
      }
      break;
    }
    case DoType::LineRenderer_aplha:
      if (auto* lr = go->GetComponent<LineRenderer>()) {
        std::vector<engine::GradientAlphaKey> alphas = lr->colorGradient().alphaKeys();
        // The keys keep their times and the colour keys are passed on unchanged, so the line fades
        // as a whole.
        for (auto& k : alphas) k.alpha = v;
        engine::Gradient g;
        g.SetKeys(lr->colorGradient().colorKeys(), std::move(alphas));
        lr->SetColorGradient(std::move(g));
      }
      break;
    case DoType::custom_shader_offset:
      if (Material* m = SharedMaterialOf(go)) {
        Vector4 s = m->GetVector("_Speed");
        // Only x is blended; the other components are written back as read.
        s.x = LerpC(entry.targetAplha.x, entry.targetAplha.y, c);
        m->SetVector("_Speed", s);
      }
      break;
    case DoType::custom_shader_alpha:
      if (Material* m = SharedMaterialOf(go)) m->SetFloat("_Alpha", LerpC(entry.targetAplha.x, entry.targetAplha.y, c));
      break;
    case DoType::custom_shader_active:
      // The cast drops the fraction: 0.9 gives 0, so the curve has to reach 1 to switch the flag
      // on.
      if (Material* m = SharedMaterialOf(go)) m->SetInt("_On", static_cast<int>(v));
      break;
    case DoType::RotateAroundUI: {
      entry.updateAngle += step * engine::Time::deltaTime();
      RectTransform* rt = RectOf(go);
      RectTransform* centre = RectOf(entry.targetGameObjectPos.get());
      if (rt && centre) {
        const Vector2 p = centre->anchoredPosition();
        const float a = entry.updateAngle * 0.017453292f;
        rt->SetAnchoredPosition(Vector2(p.x + std::cos(a) * entry.radius, p.y + std::sin(a) * entry.radius));
      }
      break;
    }
    default:
      break;
  }
}

// Advances one entry by a frame and returns true when its cycle and those of its children are
// over. An inactive entry counts as done, and its children do not run. Children run alongside
// their parent, not after it. Update ignores the result, so isPlaying stays true once the last
// entry has ended.
bool TimeUIControllerUtil::RunTimeObject(TimeObject& entry) {
  if (!entry.isActive) return true;
  bool cycleOver = false;
  if (entry.isEnd) {
    cycleOver = true;
  } else {
    entry.updateTime += engine::Time::deltaTime();
    const float delay = entry.isFirstLoop ? entry.deltaTime : 0.0f;
    // The delay is in unscaled seconds and is taken off before the speed applies. With deltaTime
    // 1, speed 2 and scale 1, an updateTime of 1.75 gives t = 1.5.
    const float t = (entry.updateTime - delay) * entry.speed * global_SpeedScale;
    entry.updateAcTime = t;
    // Nothing is applied during the delay, so the object keeps its starting value until then.
    if (t >= 0) {
      const engine::AnimationCurve& curve = isForceEnd ? tempAC : entry.ac;
      const bool endsAfterCycle = isForceEnd || !entry.isloop;
      const float v = curve.Evaluate(t);
      Apply(entry, v, engine::Mathf::Clamp01(v));
      // waittingTime counts in units of t, not in seconds: with 0.5 the cycle ends once t passes
      // 1.5, and the value is still applied on each frame until then.
      if (t - entry.waittingTime > 1.0f) {
        entry.isFirstLoop = false;
        if (endsAfterCycle) {
          // An ended entry is no longer applied, so the object keeps its last value until a reset.
          entry.isEnd = true;
        } else if (entry.loopTime < 1) {
          if (!FreeRunning(entry.doType, true)) ResetAppoint(entry);
        } else {
          entry.updateLoopTime += 1;
          if (entry.updateLoopTime >= entry.loopTime) {
            entry.isEnd = true;
          } else if (!FreeRunning(entry.doType, false)) {
            // ResetAppoint also clears the loop count, which would then never reach loopTime. With
            // loopTime 3, the first two cycle ends reset the entry with counts 1 and 2, and the
            // third ends it.
            const int count = entry.updateLoopTime;
            ResetAppoint(entry);
            entry.updateLoopTime = count;
          }
        }
        // Needed again here because ResetAppoint sets the flag back to true; otherwise the delay
        // would be repeated in each loop.
        entry.isFirstLoop = false;
        entry.endTime = entry.updateTime;
        cycleOver = true;
      }
    }
  }
  // The loop does not stop at an unfinished child, since the children after it would then miss
  // their frame.
  bool childrenDone = true;
  for (size_t i = 0; i < entry.childTimeObjects.size(); ++i)
    if (!RunTimeObject(entry.childTimeObjects[i])) childrenDone = false;
  return cycleOver && childrenDone;
}

}  // namespace globe
