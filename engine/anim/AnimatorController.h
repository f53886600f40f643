// AnimatorController: the state machines an Animator runs, read from a controller file.
//
// Controller files (".controller", JSON written by people; loaded by Resources and the content
// store as "AnimatorController"):
//   {
//     "parameters": [{"name": "Show", "type": "Trigger"},          // Float, Int, Bool, Trigger
//                    {"name": "Speed", "type": "Float", "default": 1}],
//     "layers": [{
//       "name": "Base Layer",
//       "defaultState": "Idle",                                    // default: the first state
//       "states": [{
//         "name": "Idle",
//         "clip": {"asset": "Animations/Idle"},                    // or {"address": ...}; none: 1 s, no pose
//         "speed": 1, "tag": "varnosk",
//         "behaviours": [{"type": "AlphaBehaviour", "fields": {"period": 2}}],
//         "transitions": [{"to": "Show", "conditions": [{"parameter": "Show", "mode": "If"}],
//                          "hasExitTime": false, "exitTime": 1, "duration": 0.25, "offset": 0}]
//       }],
//       "anyStateTransitions": [ ...transitions as above... ]
//     }]
//   }
// Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and ints; "threshold"),
// Equals, NotEqual (ints). A transition is taken when all its conditions hold and, with
// hasExitTime, once the state's normalised time reaches exitTime (below 1: at every pass over
// that fraction of a loop). "duration" is the blend in seconds; "offset" the destination's
// starting normalised time. Triggers a taken transition names are consumed. Behaviours are
// registered StateMachineBehaviour types; their "fields" are read as in a scene file.
// A file with an error loads nothing: one error line names the file, the layer, the state and
// the fault.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Result.h"
#include "engine/scene/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  int destination = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds
  float offset = 0.0f;    // normalised
};

struct StateBehaviourSpec {
  std::string type;
  std::shared_ptr<const Json> fields;  // a JSON object; never null
};

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> motion;
  float speed = 1.0f;
  std::string tag;
  int nameHash = 0, fullPathHash = 0, tagHash = 0;
  std::vector<AnimatorStateTransition> transitions;
  std::vector<StateBehaviourSpec> behaviours;
};

struct AnimatorControllerLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController final : public Object {
 public:
  ENGINE_TYPE_NAME("AnimatorController")
  std::string TypeName() const override { return "AnimatorController"; }

  // Reads a controller file's text; one error naming the file on failure. Clip references load
  // through ctx (its loadAsset and resolveAddress).
  static Result<std::unique_ptr<AnimatorController>> FromText(const std::string& text, const std::string& name,
                                                              SerialContext& ctx);

  const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  // Every clip its states play.
  std::vector<AnimationClip*> animationClips() const;
  // For controllers made in code (tests, tools).
  std::vector<AnimatorControllerLayer>& mutableLayers() { return layers_; }
  std::vector<AnimatorControllerParameter>& mutableParameters() { return parameters_; }
  // Fills in the hashes of every state from their names (after building in code).
  void ComputeHashes();

 private:
  std::vector<AnimatorControllerLayer> layers_;
  std::vector<AnimatorControllerParameter> parameters_;
};

}  // namespace engine
