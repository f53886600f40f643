/*
 * Carries the earth's orbit position to the city cards and polar covers, and taps on the earth to
 * the card scroll. The orbit's OnProcess looks up the daylight hours and writes them into the
 * controller found through its static instance; the cards read them back from there on their own
 * updates. A tap goes from raycast to line index to ShowCard, which starts a scroll that the
 * controller's Update then finishes. One city index, 0 to 3, ties together the nations list, the
 * line renderers, the collider names and the schedule columns, so their orders must change
 * together.
 */
#include "lessons/earthmotion/DayNightDuration.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace globe::earthmotion {

// --- records and cards -------------------------------------------------------------------------

void DayNightDurationNationInfo::Reflect(engine::StructBuilder<DayNightDurationNationInfo>& s) {
  s.Field("id", &DayNightDurationNationInfo::id)
      .Field("name", &DayNightDurationNationInfo::name)
      .Field("nation", &DayNightDurationNationInfo::nation)
      .Field("location", &DayNightDurationNationInfo::location)
      .Field("dayTime", &DayNightDurationNationInfo::dayTime)
      .Field("nightTime", &DayNightDurationNationInfo::nightTime);
}

void DayNightDurationItem::Reflect(engine::TypeBuilder<DayNightDurationItem>& t) {
  t.Field("title", &DayNightDurationItem::title)
      .Field("subTitle", &DayNightDurationItem::subTitle)
      .Field("location", &DayNightDurationItem::location)
      .Field("dayTime", &DayNightDurationItem::dayTime)
      .Field("nightTime", &DayNightDurationItem::nightTime);
}

// Looks the city up anew on each call, so the pointer is meant for immediate use: it would dangle
// if the nations vector reallocated. Gives null once the controller is gone or when the index is
// outside the list.
const DayNightDurationNationInfo* DayNightDurationItem::info() const {
  DayNightDurationController* c = source_.get();
  if (!c || index_ < 0 || index_ >= static_cast<int>(c->nations.size())) return nullptr;
  return &c->nations[static_cast<size_t>(index_)];
}

// The names are written once here, while the hours are written again by Update. With an index
// outside the list the card keeps its old texts.
void DayNightDurationItem::SetInfo(DayNightDurationController* controller, int index) {
  source_ = engine::Ref<DayNightDurationController>(controller);
  index_ = index;
  const DayNightDurationNationInfo* i = info();
  if (!i) return;
  if (title) title->SetText(i->name);
  if (subTitle) subTitle->SetText(i->nation);
  if (location) location->SetText(i->location);
  ShowHours();
}

void DayNightDurationItem::ShowHours() {
  const DayNightDurationNationInfo* i = info();
  if (!i) return;
  if (dayTime) dayTime->SetText(engine::ToString(i->dayTime, "f1"));
  if (nightTime) nightTime->SetText(engine::ToString(i->nightTime, "f1"));
}

void DayNightDurationItem::Update() { ShowHours(); }

// --- the controller ----------------------------------------------------------------------------

engine::Ref<DayNightDurationController> DayNightDurationController::instance;

void DayNightDurationController::Reflect(engine::TypeBuilder<DayNightDurationController>& t) {
  t.Field("nations", &DayNightDurationController::nations)
      .Field("timeModule", &DayNightDurationController::timeModule)
      .Field("nationItem", &DayNightDurationController::nationItem)
      .Field("nationItemParent", &DayNightDurationController::nationItemParent)
      .Field("initItem", &DayNightDurationController::initItem)
      .Field("moermansike", &DayNightDurationController::moermansike)
      .Field("beijing", &DayNightDurationController::beijing)
      .Field("xinjiapo", &DayNightDurationController::xinjiapo)
      .Field("xini", &DayNightDurationController::xini)
      .Method("SetLineHightlight", &DayNightDurationController::SetLineHightlight);
}

void DayNightDurationController::Awake() { instance = engine::Ref<DayNightDurationController>(this); }

// The scroll view stays hidden until the first tap; ShowCard shows it and sets the flag.
void DayNightDurationController::OnInit() {
  isShowNationTime = false;
  if (timeModule) timeModule->gameObject()->SetActive(false);
}

// Night is derived, so the two always add up to 24: 14.9 hours of day give 9.1 of night. An id
// without a city is ignored, which lets the orbit write four values even to a shorter list.
void DayNightDurationController::SetTime(int id, float day) {
  if (id < 0 || id >= static_cast<int>(nations.size())) return;
  nations[static_cast<size_t>(id)].dayTime = day;
  nations[static_cast<size_t>(id)].nightTime = 24.0f - day;
}

// Darkens all four lines before lighting one, so no earlier choice has to be remembered.
void DayNightDurationController::SetLineHightlight(int id) {
  engine::Ref<engine::MeshRenderer>* lines[] = {&moermansike, &beijing, &xinjiapo, &xini};
  for (auto* line : lines)
    if (*line)
      if (engine::Material* m = (*line)->material()) m->SetFloat("_LightValue", 0.0f);
  if (id >= 0 && id < 4 && *lines[id])
    if (engine::Material* m = (*lines[id])->material()) m->SetFloat("_LightValue", 1.0f);
}

int DayNightDurationController::LineIndex(const std::string& name) {
  static const char* const kLines[] = {"moermansikexian", "beijingxian", "xinjiapoxian", "xinixian"};
  for (int i = 0; i < 4; ++i)
    if (name == kLines[i]) return i;
  return -1;
}

void DayNightDurationController::Update() {
  // The scroll step runs before the touch test, so a finger still held can start the next card in
  // the very frame in which a scroll ends.
  if (isStartScroll && timeModule) {
    // The normalized position is 1 at the top and 0 at the bottom, so subtracting the frame time
    // takes one second: a 0.02 s frame moves it from 1 to 0.98.
    const float position = timeModule->verticalNormalizedPosition() - engine::Time::deltaTime();
    timeModule->SetVerticalNormalizedPosition(position);
    if (position <= 0.0f) {
      isStartScroll = false;
      // With the old card destroyed, the new one is the only one left to show, so the view jumps
      // back to the top. nextItem then becomes currentItem, the one that the next scroll will
      // destroy.
      if (currentItem) engine::Object::Destroy(currentItem->gameObject());
      timeModule->SetVerticalNormalizedPosition(1.0f);
      currentItem = nextItem;
      nextItem = {};
    }
  }
  // Tests for exactly one finger but not for the start of a touch, so two fingers do nothing and a
  // resting one counts as a tap.
  if (engine::Input::touchCount() != 1 || isStartScroll) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector2 at = engine::Input::GetTouch(0).position;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay({at.x, at.y, 0}), hit)) return;
  const int index = LineIndex(hit.collider()->gameObject()->name());
  if (index < 0 || index >= static_cast<int>(nations.size())) return;
  ShowCard(index);
}

void DayNightDurationController::ShowCard(int index) {
  // The first tap has no earlier card to scroll away, so initItem is filled with the tapped city
  // too. A first tap on index 1 puts nations[1] on both cards and scrolls from one to the other.
  if (!isShowNationTime) {
    if (timeModule) timeModule->gameObject()->SetActive(true);
    currentItem = initItem;
    if (initItem) initItem->SetInfo(this, index);
    isShowNationTime = true;
  }
  if (nationItem && nationItemParent) {
    engine::GameObject* card = engine::Instantiate(nationItem.get(), nationItemParent.get());
    // Activated explicitly, so the template object can itself stay inactive in the scene.
    card->SetActive(true);
    nextItem = engine::Ref<DayNightDurationItem>(card->GetComponent<DayNightDurationItem>());
    if (nextItem) nextItem->SetInfo(this, index);
  }
  isStartScroll = true;
  SetLineHightlight(index);
}

// --- the orbit's schedule ----------------------------------------------------------------------

namespace {

// The rows of the table below join without gaps, each starting where the one before ends.
// DayLengths depends on this, as it compares the position with the upper bounds only.
struct ScheduleRange {
  float from, to;                       // the range of the path position
  std::array<std::array<float, 2>, 4> hours;  // per city: daylight at the range's start and end
};

// The cities' daylight over the year: Murmansk, Beijing, Singapore, Sydney.
constexpr ScheduleRange kSchedule[] = {
    {0.00f, 0.05f, {{{24, 24}, {15, 14.9f}, {12.2f, 12.2f}, {9.9f, 10}}}},
    {0.05f, 0.45f, {{{24, 0}, {14.9f, 9.5f}, {12.1f, 12.1f}, {10, 14.3f}}}},
    {0.45f, 0.50f, {{{0, 0}, {9.5f, 9.4f}, {12.1f, 12.1f}, {14.3f, 14.4f}}}},
    {0.50f, 0.55f, {{{0, 0}, {9.4f, 9.5f}, {12.1f, 12.1f}, {14.4f, 14.3f}}}},
    {0.55f, 0.95f, {{{0, 24}, {9.5f, 14.9f}, {12.1f, 12.1f}, {14.3f, 10}}}},
    {0.95f, 1.00f, {{{24, 24}, {14.9f, 15}, {12.2f, 12.2f}, {10, 9.9f}}}},
};

constexpr const char* kPolarDay = "极昼范围";
constexpr const char* kPolarNight = "极夜范围";

}  // namespace

void DayNightDurationEarthRevolution::Reflect(engine::TypeBuilder<DayNightDurationEarthRevolution>& t) {
  t.Field("upCover", &DayNightDurationEarthRevolution::upCover)
      .Field("downCover", &DayNightDurationEarthRevolution::downCover)
      .Field("upText", &DayNightDurationEarthRevolution::upText)
      .Field("downText", &DayNightDurationEarthRevolution::downText);
}

std::array<float, 4> DayNightDurationEarthRevolution::DayLengths(float p) {
  // The last row is the default, for p = 1 and above, where no row matches; the clamp on t then
  // holds its end values. A negative p takes the first row's start values in the same way.
  const ScheduleRange* range = &kSchedule[std::size(kSchedule) - 1];
  for (const ScheduleRange& r : kSchedule)
    if (p < r.to) {
      range = &r;
      break;
    }
  const float t = std::clamp((p - range->from) / (range->to - range->from), 0.0f, 1.0f);
  std::array<float, 4> out{};
  for (size_t i = 0; i < 4; ++i) out[i] = range->hours[i][0] + (range->hours[i][1] - range->hours[i][0]) * t;
  return out;
}

// A zigzag with two periods per orbit: 1 at p = 0, 0.5 at 0.125, 0 at 0.25, back to 1 at 0.5, and
// 0 again at 0.75.
float DayNightDurationEarthRevolution::CoverPercent(float p) {
  float v;
  if (p < 0.25f) v = 1.0f - 4.0f * p;
  else if (p < 0.5f) v = 4.0f * (p - 0.25f);
  else if (p < 0.75f) v = 1.0f - 4.0f * (p - 0.5f);
  else v = 4.0f * (p - 0.75f);
  return std::clamp(v, 0.0f, 1.0f);
}

// The labels swap at 0.25 and 0.75, the points where CoverPercent reaches 0, so the two methods
// must keep the same boundaries.
std::array<const char*, 2> DayNightDurationEarthRevolution::CoverLabels(float p) {
  const bool northernDay = p < 0.25f || p >= 0.75f;
  return northernDay ? std::array<const char*, 2>{kPolarDay, kPolarNight} : std::array<const char*, 2>{kPolarNight, kPolarDay};
}

void DayNightDurationEarthRevolution::OnProcess(float p) {
  // Without a controller only the hours are skipped; the covers and labels still follow the orbit.
  if (DayNightDurationController* c = DayNightDurationController::instance.get()) {
    const std::array<float, 4> hours = DayLengths(p);
    for (int i = 0; i < 4; ++i) c->SetTime(i, hours[static_cast<size_t>(i)]);
  }
  const float percent = CoverPercent(p);
  for (auto* cover : {&upCover, &downCover})
    if (*cover)
      if (engine::Material* m = (*cover)->material()) m->SetFloat("_Percent", percent);
  const auto labels = CoverLabels(p);
  if (upText) upText->SetText(labels[0]);
  if (downText) downText->SetText(labels[1]);
}

// --- the spin's city markers -------------------------------------------------------------------

void DayNightDurationEarthRotate::Reflect(engine::TypeBuilder<DayNightDurationEarthRotate>& t) {
  t.Field("moermansike", &DayNightDurationEarthRotate::moermansike)
      .Field("beijing", &DayNightDurationEarthRotate::beijing)
      .Field("xinjiapo", &DayNightDurationEarthRotate::xinjiapo)
      .Field("xini", &DayNightDurationEarthRotate::xini);
}

// Copies the camera's direction instead of aiming at its position, so the markers all stay
// parallel to the screen wherever they stand on the globe. It is done after the spin, which would
// otherwise turn markers carried by the earth away again.
void DayNightDurationEarthRotate::AfterSpin() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 forward = cam->transform()->forward();
  for (auto* marker : {&moermansike, &beijing, &xinjiapo, &xini})
    if (*marker) (*marker)->SetForward(forward);
}

}  // namespace globe::earthmotion
