// TimeUIControllerUtil: the timeline player of the lesson boards.
//
// A timeline is a list of entries (TimeObject) authored in the scene data. Each entry drives one
// property of one scene object over time (DoType: fill, alpha, active flag, position, scale,
// texture offset, line alpha, a shader value, or an orbit about a target) with a start delay that
// applies in the first cycle only, a hold after each cycle, a curve, a speed, loop counts and
// nested sub-entries that step right after their parent in the same frame.
//
//   timeline->Init();          // once, in the owner's start-up, while the entries hold their
//                              // initial values: derives each kind from its id, saves the values
//   timeline->ReStart();       // restore every saved value and play at the authored speed
//   timeline->Play(10000);     // restore, then jump every entry to its end (force-end mode)
//   timeline->ResetAll();      // stop and restore
//
// Timing. Each frame, while isPlaying, an entry's clock `updateTime` grows by the frame time; its
// curve time is (updateTime - delay) * speed * global_SpeedScale, the delay being `deltaTime` in
// the first cycle and 0 later. A cycle ends once curve time - waittingTime exceeds 1. In
// force-end mode (a speed scale of 100 or more) every entry follows the 0-to-1 ramp `tempAC`
// instead of its curve and runs one cycle; its start delay is not scaled. Types 6, 8, 9 and 14
// (texture scrolls and orbits) move every frame regardless of the curve and are not restarted at
// a cycle end.
//
// Ids. A top-level entry's id follows the editor's naming, "<object name>_<total> : <DoType>_<n>",
// where <total> is (waittingTime + deltaTime + 1 / speed) times the loop count (when above 1) with
// one decimal, printed by engine::ToString(float, "F1") with the original runtime's rounding.
// CheckAndModify cuts those parts away and parses the rest as a DoType name (any letter case; the
// runtime's enum parser also takes numbers and comma-separated names); an entry without an object
// has no name part to cut. Sub-entries keep their authored doType. An id that names no kind
// leaves the lesson: the lesson catalogue "StudentDownloadManager" is loaded with the plain loader
// (single mode, in the next frame, at most once per CheckAndModify).
//
// Saved values live in backUpDataDic under (object, id); entries on the same object with the same
// id share one (the later save wins). Restores write them back; an entry without one (type None,
// an unknown number, a restore before Init, a missing object or component) is skipped. Entries
// whose object is missing, or lacks the component their type drives, are skipped when stepping.
// When the component is destroyed every entry is restored, so shared materials are left as saved.
//
// Registered as "TimeUIControllerUtil"; callable by name: Init, CheckAndModify, Play(float),
// ReStart, Pause, ResetPause, ResetAll. Main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class TimeUIControllerUtil : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TimeUIControllerUtil")

  // What an entry drives. Authored timelines store the numbers, so they bind; RotateAroundUI is
  // declared after RotateAround yet has the value 14.
  enum class DoType {
    None = -1,
    SpriteFilled_Image = 0,
    Alpha_Image = 1,
    Alpha_Text = 2,
    Actice = 3,
    Move = 4,
    UIMove = 5,
    LineRenderer_offSet = 6,
    Scale = 7,
    Material_offset = 8,
    RotateAround = 9,
    RotateAroundUI = 14,
    LineRenderer_aplha = 10,
    custom_shader_offset = 11,
    custom_shader_alpha = 12,
    custom_shader_active = 13,
  };

  // One timeline entry, authored in the scene data (every field can be set there).
  struct TimeObject {
    TimeObject();

    std::string id;                       // a new GUID text unless authored
    bool isActive = true;                 // an inactive entry is skipped with its sub-entries
    engine::Ref<engine::GameObject> go;   // the driven object
    float updateTime = 0;                 // seconds since the entry (re)started
    float speed = 1;
    float deltaTime = 0;                  // start delay, first cycle only
    float waittingTime = 0;               // hold after each cycle, in curve-time units
    float endTime = 0;                    // updateTime when the last cycle ended
    engine::AnimationCurve ac;            // the cycle's curve
    float updateAcTime = 0;               // current curve time
    bool isloop = false;
    int loopTime = -1;                    // cycles of a looping entry; below 1: endless
    int updateLoopTime = 0;               // cycles completed
    DoType doType = DoType::None;
    engine::Ref<engine::GameObject> targetGameObjectPos;  // move target, or orbit centre
    engine::Vector3 targetPos;            // end position of the move types
    float radius = 0;                     // orbit radius
    engine::Vector3 targetScale;
    engine::Vector2 targetAplha{0, 1};    // start (x) and end (y) of the alpha and shader values
    engine::Vector3 sourcePos;            // local position when saved
    engine::Vector3 sourceAnchorPos;      // anchored position (3 components) when saved
    engine::Vector3 sourceScale;          // local scale when saved
    engine::Vector3 sourceEular;          // local Euler angles when saved (kept, never used)
    bool isTweenSet = false;              // not used by the player
    float updateAngle = 0;                // accumulated orbit angle, degrees
    bool isFirstLoop = true;              // the start delay still applies
    bool isEnd = false;
    std::vector<TimeObject> childTimeObjects;

    // Clears the run state (clocks, counts, first-cycle and end marks); writes nothing back.
    void Reset();

    static void Reflect(engine::StructBuilder<TimeObject>& s);
  };

  // One saved initial value.
  class IBackUpData {
   public:
    virtual ~IBackUpData() = default;
    virtual DoType GetDoType() const = 0;
    virtual const std::function<void()>& GetResetAction() const = 0;
    // Writes the saved value back (nothing once its object is gone).
    virtual void Reset() = 0;
  };

  // The one implementation: go is what is written back to (an object or a component), value the
  // saved value; the restoring action is built at construction from the restore table. Only the
  // timeline makes them (the constructor is defined with it).
  template <typename T, typename T1>
  class backUpData final : public IBackUpData {
   public:
    backUpData(T* target, DoType type, T1 saved);
    DoType GetDoType() const override { return doType; }
    const std::function<void()>& GetResetAction() const override { return resetAction; }
    void Reset() override { ResetState(); }

    engine::Ref<T> go;
    DoType doType = DoType::None;
    std::function<void()> resetAction;
    T1 value;

   private:
    void ResetState() {
      if (resetAction) resetAction();
    }
  };

  // Key of a saved value: the entry's object (by identity) and its id.
  struct BackUpKey {
    engine::Ref<engine::GameObject> go;
    std::string id;
    bool operator<(const BackUpKey& o) const {
      if (go.anchor_id() != o.go.anchor_id()) return go.anchor_id() < o.go.anchor_id();
      return id < o.id;
    }
  };

  // --- fields (declaration order) ---
  bool isPlaying = true;
  bool isReset = false;        // editor test switch; not read at run time
  bool isInitOver = false;
  bool isForceEnd = false;
  float global_SpeedScale = 1;
  float backUpSpeedScale = 1;
  std::vector<TimeObject> timeObjects;
  std::map<BackUpKey, std::unique_ptr<IBackUpData>> backUpDataDic;
  engine::AnimationCurve tempAC;

  // --- operations ---
  // CheckAndModify, then SaveState(timeObjects). Once, before the first play.
  void Init();
  // Sets each top-level entry's doType from its id.
  void CheckAndModify();
  // Saves the initial values of the entries and of their sub-entries; sets isInitOver.
  void SaveState(std::vector<TimeObject>& list);
  // -1 stands for backUpSpeedScale; force-end at 100 or more; restores every entry and plays.
  void Play(float speedscale);
  // Play(-1).
  void ReStart();
  // Both only clear isPlaying: nothing is restored, the clocks stay.
  void Pause();
  void ResetPause();
  // Clears isPlaying, then restores every entry.
  void ResetAll();
  // Restarts one entry: clears its run state and writes its saved value back.
  void ResetAppoint(TimeObject& to);

  // The id-to-type rule of CheckAndModify for one entry on an object named objectName (null:
  // no object); false when the remainder names no kind.
  static bool TypeFromId(const TimeObject& entry, const std::string* objectName, DoType& out);
  // The runtime's enum parsing of a remainder (names in any case, numbers, comma lists).
  static bool ParseDoType(const std::string& text, DoType& out);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<TimeUIControllerUtil>& t);

 private:
  void ResetState(std::vector<TimeObject>& list);
  void WriteBack(TimeObject& entry);
  bool RunTimeObject(TimeObject& entry);
  void Apply(TimeObject& entry, float v, float c);
  void SaveOne(TimeObject& entry);
  template <typename T, typename T1>
  void Store(TimeObject& entry, T* target, T1 value);
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::TimeUIControllerUtil::DoType, {globe::TimeUIControllerUtil::DoType::None, "None"},
                  {globe::TimeUIControllerUtil::DoType::SpriteFilled_Image, "SpriteFilled_Image"},
                  {globe::TimeUIControllerUtil::DoType::Alpha_Image, "Alpha_Image"},
                  {globe::TimeUIControllerUtil::DoType::Alpha_Text, "Alpha_Text"},
                  {globe::TimeUIControllerUtil::DoType::Actice, "Actice"},
                  {globe::TimeUIControllerUtil::DoType::Move, "Move"},
                  {globe::TimeUIControllerUtil::DoType::UIMove, "UIMove"},
                  {globe::TimeUIControllerUtil::DoType::LineRenderer_offSet, "LineRenderer_offSet"},
                  {globe::TimeUIControllerUtil::DoType::Scale, "Scale"},
                  {globe::TimeUIControllerUtil::DoType::Material_offset, "Material_offset"},
                  {globe::TimeUIControllerUtil::DoType::RotateAround, "RotateAround"},
                  {globe::TimeUIControllerUtil::DoType::RotateAroundUI, "RotateAroundUI"},
                  {globe::TimeUIControllerUtil::DoType::LineRenderer_aplha, "LineRenderer_aplha"},
                  {globe::TimeUIControllerUtil::DoType::custom_shader_offset, "custom_shader_offset"},
                  {globe::TimeUIControllerUtil::DoType::custom_shader_alpha, "custom_shader_alpha"},
                  {globe::TimeUIControllerUtil::DoType::custom_shader_active, "custom_shader_active"})
