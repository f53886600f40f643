/*
 * Turns a press on the board into what the map, the text panel and the narration show, with the
 * pressed object's name as the common key. Start-up fills a table from button name to timeline
 * index, and a region press looks its name up there to recolour the buttons and pick the entries.
 * City presses take a separate path, a texture load whose callback fills the graph window. The two
 * paths meet in that window's active flag, which blocks region presses while it is set.
 */
#include "lessons/distributionandcharacteristicsofclimatetypesinchina/ClimateTypesBoard.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "frame/lessonkit/Util.h"

using namespace engine;

namespace globe::board {

using Manager = DistributionAndCharacteristicsOfClimateTypesInChinaUIManager;

void Manager::Reflect(TypeBuilder<Manager>& t) {
  t.Field("btn_all", &Manager::btn_all)
      .Field("btn_tropical", &Manager::btn_tropical)
      .Field("btn_subtropical", &Manager::btn_subtropical)
      .Field("btn_temperate_zone", &Manager::btn_temperate_zone)
      .Field("btn_temperate_continental", &Manager::btn_temperate_continental)
      .Field("btn_plateau_mountainous", &Manager::btn_plateau_mountainous)
      .Field("areaGroup_tropical", &Manager::areaGroup_tropical)
      .Field("areaGroup_subtropical", &Manager::areaGroup_subtropical)
      .Field("areaGroup_temperate_zone", &Manager::areaGroup_temperate_zone)
      .Field("areaGroup_temperate_continental", &Manager::areaGroup_temperate_continental)
      .Field("areaGroup_plateau_mountainous", &Manager::areaGroup_plateau_mountainous)
      .Field("btn_city", &Manager::btn_city)
      .Field("imgCityRect", &Manager::imgCityRect)
      .Field("btn_CityRectClose", &Manager::btn_CityRectClose);
}

namespace {
void Tint(RectTransform* rect, const Color& color) {
  if (!rect) return;
  if (auto* image = rect->gameObject()->GetComponent<ui::Image>()) image->SetColor(color);
}
bool Shown(const Ref<RectTransform>& rect) { return rect && rect->gameObject()->activeSelf(); }
}  // namespace

BoardDatas* Manager::AddDatas() { return gameObject()->AddComponent<BoardDatasOf<kDistributionAndCharacteristicsOfClimateTypesInChina>>(); }

// Fills the button table before starting the coroutine that leads to the bindings, because
// ClickEvent takes both the colours and the chosen index from it.
void Manager::OnDataLoaded() {
  Tint(btn_all.get(), selectedColor);
  btnAppointDataDic.clear();
  if (btn_all) btnAppointDataDic[btn_all->gameObject()->name()] = {-1, btn_all};
  // The order here is the timeline's entry order: btn_subtropical stands second, so it gets index
  // 1 and selects timeObjects[1]. A missing button is skipped without shifting the indexes after
  // it.
  const Ref<RectTransform>* regions[] = {&btn_tropical, &btn_subtropical, &btn_temperate_zone, &btn_temperate_continental,
                                         &btn_plateau_mountainous};
  for (int i = 0; i < 5; ++i) {
    const Ref<RectTransform>& button = *regions[i];
    if (!button) continue;
    Tint(button.get(), unSelectedColor);
    btnAppointDataDic[button->gameObject()->name()] = {i, button};
  }
  for (CanvasGroup* layer : {areaGroup_tropical.get(), areaGroup_subtropical.get(), areaGroup_temperate_zone.get(),
                             areaGroup_temperate_continental.get(), areaGroup_plateau_mountainous.get()})
    if (layer) layer->SetAlpha(1);
  PlaneInit();
  AdaptiveUI();
  if (planeTimeC) planeTimeC->Init();
  StartCoroutine(LoadClickThenBind());
  if (Mask) Mask->gameObject()->SetActive(false);
}

void Manager::BindButtons(AudioClip* click) {
  Bind(homeBtn.get(), [this](GameObject* p) { OnHome(p); }, click);
  Bind(audioBtn.get(), [this](GameObject* p) { OnReplay(p); }, click);
  Bind(toogleBtn.get(), [this](GameObject* p) { OnPanelToggle(p); }, click);
  for (RectTransform* region : {btn_all.get(), btn_tropical.get(), btn_subtropical.get(), btn_temperate_zone.get(),
                                btn_temperate_continental.get(), btn_plateau_mountainous.get()})
    Bind(region, [this](GameObject* p) { ClickEvent(p); }, click);
  Bind(btn_CityRectClose.get(), [this](GameObject* p) { OnCityClose(p); }, click);
  for (const Ref<RectTransform>& city : btn_city)
    Bind(city.get(),
         [this](GameObject* p) {
           Util::GlobalUIClickAnimation(RectTransform::From(p->transform()), nullptr);
           BtnCityEvent(p);
         },
         click);
}

void Manager::ClickEvent(GameObject* pressed) {
  // Returns before the click animation, so a blocked press changes neither colours, timeline, text
  // nor narration.
  if (Shown(imgCityRect)) return;
  Util::GlobalUIClickAnimation(RectTransform::From(pressed->transform()), nullptr);
  const std::string name = pressed->name();
  // -2 stands for a name that is not in the table. It leaves all the buttons in the unselected
  // colour, yet like -1 it is below 0 and so activates all entries further down.
  int chosen = -2;
  for (auto& [key, entry] : btnAppointDataDic) {
    if (key == name) {
      Tint(entry.second.get(), selectedColor);
      chosen = entry.first;
    } else {
      Tint(entry.second.get(), unSelectedColor);
    }
  }
  if (planeTimeC) {
    planeTimeC->ResetAll();
    for (size_t i = 0; i < planeTimeC->timeObjects.size(); ++i) {
      TimeUIControllerUtil::TimeObject& entry = planeTimeC->timeObjects[i];
      // With chosen = 1 only entry 1 stays active; an entry past the five regions is off for a
      // region press and on for btn_all.
      entry.isActive = chosen < 0 || static_cast<int>(i) == chosen;
      if (entry.go) entry.go->SetActive(entry.isActive);
    }
    planeTimeC->Play(-1);
  }
  if (InfoRectTransform) {
    const BoardDatas::SubTitle* entry = nullptr;
    if (datas)
      if (auto it = datas->infoDic.find(name); it != datas->infoDic.end()) entry = &it->second;
    if (entry) {
      if (textInfoContent) textInfoContent->SetText(entry->Content);
      StartCoroutine(UpdateTextRectSize());
    } else {
      // A tween still running on the panel could move it back, so it is ended before the position
      // is set. A panel 300 high goes to y = -300.
      DOKill(InfoRectTransform.get());
      Vector2 at = InfoRectTransform->anchoredPosition();
      at.y = -InfoRectTransform->rect().height;
      InfoRectTransform->SetAnchoredPosition(at);
    }
  }
  if (name == kSilentName)
    SilenceNarration();
  else
    RequestNarration(name);
}

void Manager::BtnCityEvent(GameObject* pressed) {
  const std::string address = std::string(Row().module) + "_UI/" + pressed->name() + ".png";
  // The load can finish after this call, so the callback holds a Ref and checks it. A null texture
  // leaves the window and its last graph as they were.
  Ref<Manager> self(this);
  StartCoroutine(Util::LoadFileFromAddress<Texture2D>(address, [self](Texture2D* texture) {
    if (!self || !self->imgCityRect || !texture) return;
    Transform* child = self->imgCityRect->Find("Img_curve");
    auto* graph = child ? child->gameObject()->GetComponent<ui::Image>() : nullptr;
    if (!graph) return;
    graph->SetSprite(Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                    Vector2(0, 1)));
    // Ends the fill of an earlier city press, which would otherwise write the same amount as the
    // new one. The amount drops to 0 before the window is shown, so the new curve is not seen
    // whole during the delay.
    DOKill(graph);
    graph->SetFillAmount(0);
    self->imgCityRect->gameObject()->SetActive(true);
    DOFillAmount(graph, 1, 1).SetDelay(0.5f);
  }));
}

void Manager::OnCityClose(GameObject* pressed) {
  Ref<RectTransform> window = imgCityRect;
  Util::GlobalUIClickAnimation(RectTransform::From(pressed->transform()), [window] {
    if (window) window->gameObject()->SetActive(!window->gameObject()->activeSelf());
  });
}

}  // namespace globe::board
