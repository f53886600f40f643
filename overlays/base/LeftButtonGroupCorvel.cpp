/*
 * Builds two parallel lists from the group's children, one of highlights and one of button
 * objects, so that one index stands for one member. Awake publishes the instance and calls Build,
 * which hooks the buttons and makes the starting choice; later clicks and the select methods
 * rewrite the highlights from those lists.
 */
#include "overlays/base/LeftButtonGroupCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/Button.h"
#include "frame/common/UtilityCorvel.h"


namespace globe {

void ButtonGroupCorvel::Build(int defaultIndex) {
  engine::GameObject* chosen = nullptr;
  engine::Transform* group = transform();
  for (int i = 0; i < group->childCount(); ++i) {
    engine::Transform* child = group->GetChild(i);
    engine::Transform* select = child->Find("select");
    auto* button = child->GetComponentInChildren<engine::ui::Button>(true);
    engine::GameObject* buttonObject = button ? button->gameObject() : nullptr;
    if (button) {
      engine::Ref<ButtonGroupCorvel> self(this);
      engine::Ref<engine::GameObject> clicked(buttonObject);
      button->onClick.AddListener([self, clicked] {
        if (self) self->ButtonClick(clicked.get());
      });
    }
    // Both lists grow by one per child, with a null entry where the highlight or button is
    // missing, so position i stays the child index that SelectByIndex takes.
    m_SelectObjs.emplace_back(select ? select->gameObject() : nullptr);
    m_ButtonImages.emplace_back(buttonObject);
    if (i == defaultIndex) chosen = buttonObject;
  }
  if (chosen) ButtonClick(chosen);
  else SelectNull();
}

void ButtonGroupCorvel::ButtonClick(engine::GameObject* clickobj) {
  // The null test keeps a member without a button unlit even when clickobj is null.
  for (size_t i = 0; i < m_SelectObjs.size(); ++i)
    UtilityCorvel::SetObjectActive(m_SelectObjs[i], m_ButtonImages[i] && m_ButtonImages[i].get() == clickobj);
}

void ButtonGroupCorvel::SelectNull() {
  for (auto& highlight : m_SelectObjs) UtilityCorvel::SetObjectActive(highlight, false);
}

void ButtonGroupCorvel::SelectByIndex(int index) {
  // An index outside the list, such as -1, matches no member and turns the highlights off.
  for (size_t i = 0; i < m_SelectObjs.size(); ++i)
    UtilityCorvel::SetObjectActive(m_SelectObjs[i], static_cast<int>(i) == index);
}

void LeftButtonGroupCorvel::Reflect(engine::TypeBuilder<LeftButtonGroupCorvel>& t) {
  t.Field("m_DefaultSelectIndex", &LeftButtonGroupCorvel::m_DefaultSelectIndex);
}
void LeftButtonGroupCorvel::Awake() {
  ins = this;
  Build(m_DefaultSelectIndex);
}
void LeftButtonGroupCorvel::OnDestroy() {
  // A group that awoke later may hold ins by now; the test leaves that one in place.
  if (ins == this) ins = nullptr;
}

void LeftButtonGroup1Corvel::Reflect(engine::TypeBuilder<LeftButtonGroup1Corvel>& t) {
  t.Field("m_DefaultSelectIndex", &LeftButtonGroup1Corvel::m_DefaultSelectIndex);
}
void LeftButtonGroup1Corvel::Awake() {
  ins = this;
  Build(m_DefaultSelectIndex);
}
void LeftButtonGroup1Corvel::OnDestroy() {
  if (ins == this) ins = nullptr;
}

}  // namespace globe
