/*
 * Fills a panel from callbacks and item lists that its owner sets: start-up asks the tab provider
 * for entries, clones a tab for each and clicks the first, whose action can then generate the
 * rows. Clicks travel from an engine button through a listener to the tab's or row's own method,
 * which calls the stored callback. The callbacks are tested before use, so an unset one is
 * skipped.
 */
#include "overlays/base/ListPanelControlCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollRect.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilityCorvel.h"


namespace globe {

namespace {
// A placed template sits at its parent's origin, unscaled and unturned.
void PlaceUnder(engine::GameObject* instance, engine::Transform* parent) {
  // Passing false keeps the instance's local values rather than its world placement; the three
  // setters below then overwrite those values, so they have to follow the parenting.
  instance->transform()->SetParent(parent, false);
  instance->transform()->SetLocalScale(engine::Vector3::one());
  instance->transform()->SetLocalPosition(engine::Vector3::zero());
  instance->transform()->SetLocalRotation(engine::Quaternion::identity());
}
}  // namespace

// --- TagCorvel -------------------------------------------------------------------------------

void TagCorvel::Reflect(engine::TypeBuilder<TagCorvel>& t) {
  t.Field("isOn", &TagCorvel::isOn).Field("tabId", &TagCorvel::tabId).Field("offGo", &TagCorvel::offGo).Field(
      "onGo", &TagCorvel::onGo);
}

void TagCorvel::SetIsOn(bool on) {
  isOn = on;
  UpdateObjects();
}

void TagCorvel::UpdateObjects() {
  UtilityCorvel::SetObjectActive(offGo, !isOn);
  UtilityCorvel::SetObjectActive(onGo, isOn);
}

void TagCorvel::OnClick() {
  // The action runs before the tab turns on. A handler that calls SetIsOn(false) on every tab,
  // this one included, still ends with the clicked tab lit.
  if (OnTabClick) OnTabClick(tabId);
  SetIsOn(true);
}

void TagCorvel::Start() {
  // Brings offGo and onGo in line with isOn, which may have been loaded from the scene or set by
  // an earlier OnClick.
  UpdateObjects();
  if (auto* button = GetComponent<engine::ui::Button>()) {
    engine::Ref<TagCorvel> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

// --- ListItemCorvel --------------------------------------------------------------------------

void ListItemCorvel::Reflect(engine::TypeBuilder<ListItemCorvel>& t) {
  t.Field("icon", &ListItemCorvel::icon)
      .Field("label", &ListItemCorvel::label)
      .Field("dot", &ListItemCorvel::dot)
      .Field("clickButton", &ListItemCorvel::clickButton);
}

void ListItemCorvel::SetData(engine::Sprite* iconSprite, const std::string& labelText) {
  if (icon) {
    if (!iconSprite) {
      icon->gameObject()->SetActive(false);
      // Only x changes: a dot at (24, -6) goes to (0, -6). This happens only when the row has an
      // icon slot.
      if (dot) dot->SetAnchoredPosition(engine::Vector2(0, dot->anchoredPosition().y));
    } else {
      icon->gameObject()->SetActive(true);
      icon->SetOverrideSprite(iconSprite);
      // The native size is taken from the sprite shown, so the sprite must be set first.
      icon->SetNativeSize();
    }
  }
  if (label) label->SetText(labelText);
}

void ListItemCorvel::OnItemClick() {
  if (OnClick) OnClick();
}

void ListItemCorvel::Start() {
  if (!clickButton) return;
  engine::Ref<ListItemCorvel> self(this);
  // The listener goes through OnItemClick, which reads OnClick at the time of the click, so the
  // action may be assigned before or after this start.
  clickButton->onClick.AddListener([self] {
    if (self) self->OnItemClick();
  });
}

// --- ListPanelControlCorvel ------------------------------------------------------------------

void ListPanelControlCorvel::Reflect(engine::TypeBuilder<ListPanelControlCorvel>& t) {
  t.Field("TagsPanel", &ListPanelControlCorvel::TagsPanel)
      .Field("CloseBtn", &ListPanelControlCorvel::CloseBtn)
      .Field("ContentScrollView", &ListPanelControlCorvel::ContentScrollView)
      .Field("Title", &ListPanelControlCorvel::Title)
      .Field("NoTags", &ListPanelControlCorvel::NoTags)
      .Field("TagPrefab", &ListPanelControlCorvel::TagPrefab)
      .Field("ContentItemPrefab", &ListPanelControlCorvel::ContentItemPrefab);
}

void ListPanelControlCorvel::Start() {
  buttonControler = GetComponentInParent<ButtonControllerCorvel>(true);
  if (buttonControler) {
    engine::Ref<ListPanelControlCorvel> self(this);
    buttonControler->RegisterListenEvent(CloseBtn, [self](engine::GameObject* button) {
      if (self) self->OnCloseClick(button);
    });
  }
  if (NoTags && ContentScrollView) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(ContentScrollView->transform())) {
      // If the view's anchors stretch over its parent and its pivot is centred, these values leave
      // 80 units free on the left and right and 280 at the top, with the lower edge on the
      // parent's: the height shrinks by 280 and the centre drops by 140.
      rect->SetAnchoredPosition(engine::Vector2(0, -140));
      rect->SetSizeDelta(engine::Vector2(-160, -280));
    }
    return;
  }
  GenerateTabByProvider();
}

void ListPanelControlCorvel::OnEnable() {
  if (OnShow) OnShow();
}

void ListPanelControlCorvel::GenerateTabByProvider() {
  // Without a provider, prefab or tab row nothing is built and no first click happens, so the list
  // stays as it is.
  if (!TagsProvider || !TagPrefab || !TagsPanel) return;
  TagCorvel* first = nullptr;
  for (const TabItem& item : TagsProvider()) {
    engine::GameObject* tab = engine::Instantiate(TagPrefab.get());
    PlaceUnder(tab, TagsPanel->transform());
    auto* tag = tab->GetComponent<TagCorvel>();
    if (!tag) continue;
    tag->tabId = item.Key;
    for (auto* text : tab->GetComponentsInChildren<engine::ui::Text>(true)) text->SetText(item.Label);
    // Each tab gets its own copy of the function; assigning onTagClick after the tabs are built
    // does not reach them.
    tag->OnTabClick = onTagClick;
    if (!first) first = tag;
  }
  // Calls the method directly, so the first selection does not depend on the button listener that
  // the tab's own Start adds.
  if (first) first->OnClick();
}

// Null when the scroll view object, its ScrollRect or its content is missing; the callers then do
// nothing.
engine::Transform* ListPanelControlCorvel::ListContent() const {
  if (!ContentScrollView) return nullptr;
  auto* scroll = ContentScrollView->GetComponent<engine::ui::ScrollRect>();
  return scroll && scroll->content ? static_cast<engine::Transform*>(scroll->content.get()) : nullptr;
}

void ListPanelControlCorvel::SetTitle(const std::string& title) {
  if (Title) Title->SetText(title);
}

// Appends to the rows already present. To replace a list, call RemoveListContent first.
void ListPanelControlCorvel::GenerateListContent(const std::vector<ListContentItem>& items) {
  engine::Transform* content = ListContent();
  if (!content || !ContentItemPrefab) return;
  for (const ListContentItem& item : items) {
    engine::GameObject* row = engine::Instantiate(ContentItemPrefab.get());
    PlaceUnder(row, content);
    if (auto* listItem = row->GetComponent<ListItemCorvel>()) {
      listItem->SetData(item.Icon, item.Label);
      listItem->OnClick = item.OnClick;
    }
  }
}

void ListPanelControlCorvel::RemoveListContent() {
  if (engine::Transform* content = ListContent()) TransformExtensionsFunctionCorvel::RemoveAllChild(content);
}

void ListPanelControlCorvel::ScrollViewToTop() {
  if (!ContentScrollView) return;
  // In normalized coordinates y runs from 0 at the bottom to 1 at the top.
  if (auto* scroll = ContentScrollView->GetComponent<engine::ui::ScrollRect>())
    scroll->SetNormalizedPosition(engine::Vector2(0, 1));
}

void ListPanelControlCorvel::OnCloseClick(engine::GameObject*) {
  // The panel is deactivated first, so OnClose finds it hidden and may activate it again.
  gameObject()->SetActive(false);
  if (OnClose) OnClose();
}

}  // namespace globe
