// ListPanelControlCorvel: a panel with a row of tabs and a scrolling list of rows, opened by the
// list button of the list-panel controllers; TagCorvel is one tab, ListItemCorvel one row.
//
//   panel->NoTags = false;
//   panel->TagsProvider = [] { return std::vector<ListPanelControlCorvel::TabItem>{{"asia", "亚洲"}}; };
//   panel->onTagClick = [panel](const std::string& key) { panel->RemoveListContent(); ... };
//   // (set before the panel first starts; its start builds the tabs and clicks the first)
//   panel->GenerateListContent({{nullptr, "北京", [] { ... }}});
//
// Its start finds the button registry among its parents and registers the close button (which
// deactivates the panel and calls OnClose); with NoTags the scroll view takes the room of the tab
// row and no tab is built. OnShow runs each time the panel is enabled. Clicking a tab calls its
// click action with its key and turns it on; it turns no other tab off.
//
// Registered as "ListPanelControlCorvel" (TagsPanel, CloseBtn, ContentScrollView, Title, NoTags,
// TagPrefab, ContentItemPrefab), "TagCorvel" (isOn, tabId, offGo, onGo) and "ListItemCorvel"
// (icon, label, dot, clickButton).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}

namespace globe {

class ButtonControllerCorvel;

class TagCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TagCorvel")
  static void Reflect(engine::TypeBuilder<TagCorvel>& t);

  bool isOn = false;
  std::string tabId;
  std::function<void(const std::string&)> OnTabClick;
  engine::Ref<engine::GameObject> offGo;
  engine::Ref<engine::GameObject> onGo;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on);
  void OnClick();
  void Start() override;

 private:
  void UpdateObjects();
};

class ListItemCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ListItemCorvel")
  static void Reflect(engine::TypeBuilder<ListItemCorvel>& t);

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::RectTransform> dot;
  engine::Ref<engine::ui::Button> clickButton;
  std::function<void()> OnClick;

  // No icon: the icon hides and the dot moves to x 0; else the icon shows it at native size.
  void SetData(engine::Sprite* iconSprite, const std::string& labelText);
  void OnItemClick();
  void Start() override;
};

class ListPanelControlCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ListPanelControlCorvel")
  static void Reflect(engine::TypeBuilder<ListPanelControlCorvel>& t);

  struct TabItem {
    std::string Key;    // the id passed to onTagClick
    std::string Label;  // the shown text
  };
  struct ListContentItem {
    engine::Sprite* Icon = nullptr;
    std::string Label;
    std::function<void()> OnClick;
  };

  engine::Ref<engine::GameObject> TagsPanel;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::GameObject> ContentScrollView;
  engine::Ref<engine::ui::Text> Title;
  bool NoTags = false;
  engine::Ref<engine::GameObject> TagPrefab;
  engine::Ref<engine::GameObject> ContentItemPrefab;
  std::function<std::vector<TabItem>()> TagsProvider;
  std::function<void(const std::string&)> onTagClick;
  std::function<void()> OnClose;
  std::function<void()> OnShow;

  void SetTitle(const std::string& title);
  void GenerateListContent(const std::vector<ListContentItem>& items);
  void RemoveListContent();
  void ScrollViewToTop();
  void OnCloseClick(engine::GameObject* button);

  void Start() override;
  void OnEnable() override;

 private:
  void GenerateTabByProvider();
  engine::Transform* ListContent() const;

  engine::Ref<ButtonControllerCorvel> buttonControler;
};

}  // namespace globe
