// LeftButtonGroupCorvel and LeftButtonGroup1Corvel: radio groups of buttons whose selected member
// shows a highlight. Each child of the group's object is a member: its child "select" is the
// highlight and the first button in its subtree the button. At creation the member at
// m_DefaultSelectIndex is selected (none when the index is beyond the children). The two classes
// behave the same; they keep their own last instance (Ins) for the overlays that reach them.
//
// Registered as "LeftButtonGroupCorvel" and "LeftButtonGroup1Corvel" (m_DefaultSelectIndex).
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

// The behaviour both groups share.
class ButtonGroupCorvel : public engine::MonoBehaviour {
 public:
  // Highlight i is on exactly when button i's object is clickobj.
  void ButtonClick(engine::GameObject* clickobj);
  void SelectNull();
  void SelectByIndex(int index);

 protected:
  // Collects the members and selects the one at defaultIndex.
  void Build(int defaultIndex);

  std::vector<engine::Ref<engine::GameObject>> m_SelectObjs;
  std::vector<engine::Ref<engine::GameObject>> m_ButtonImages;
};

class LeftButtonGroupCorvel : public ButtonGroupCorvel {
 public:
  ENGINE_TYPE_NAME("LeftButtonGroupCorvel")
  static void Reflect(engine::TypeBuilder<LeftButtonGroupCorvel>& t);
  static LeftButtonGroupCorvel* Ins() { return ins; }
  int m_DefaultSelectIndex = 0;
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline LeftButtonGroupCorvel* ins = nullptr;
};

class LeftButtonGroup1Corvel : public ButtonGroupCorvel {
 public:
  ENGINE_TYPE_NAME("LeftButtonGroup1Corvel")
  static void Reflect(engine::TypeBuilder<LeftButtonGroup1Corvel>& t);
  static LeftButtonGroup1Corvel* Ins() { return ins; }
  int m_DefaultSelectIndex = 0;
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline LeftButtonGroup1Corvel* ins = nullptr;
};

}  // namespace globe
