/*
 * Drives the countries overlay from loading its data to opening and closing one country. Awake
 * starts the loads of the globe and the three sets, and each callback stores its part when it
 * arrives, so the other methods check for a set before they use it. A flag card or list row goes
 * through OpenThroughHandler to the touch handler's UIShow, which sets currentTargetName and comes
 * back into showFlagByName. That call shows the detail panels and adds one to hideCount, and
 * CloseCountry undoes both. Open and close must stay paired, or the globe stays hidden or appears
 * too early.
 */
#include "overlays/State/NewStateCtrlCorvel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "frame/common/AnimationUtilityCorvel.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/State/StateTouchHandlerCorvel.h"

namespace globe {

namespace {

// The continent buttons with their continent values.
struct ContinentButton {
  // The name under which the button's listener is registered, so it must match the button exactly.
  const char* name;
  // The same number is compared with IsStateLocationType in GetDataByType and, less one, indexes
  // the highlight images in ShowTabBg. A change here has to be made in both places.
  int continent;
};
constexpr ContinentButton kContinentButtons[] = {{"Button_YZ", 1}, {"Button_OZ", 3}, {"Button_FZ", 2},
                                                 {"Button_BMZ", 5}, {"Button_NMZ", 4}, {"Button_DYZ", 6}};

// The card's press animation: down to 0.75 of its scale and back in 0.3 s. It runs on the card's
// own button, so it ends with the card.
engine::Task PressCard(engine::Transform* card, std::shared_ptr<bool> running, std::function<void()> done) {
  // The scale is read once and both halves are computed from it, so the second half ends with k =
  // 1 exactly on the starting scale. z is left as it was.
  const engine::Vector3 start = card->localScale();
  auto scale = [card, start](float from, float to, float f) {
    const float k = from + (to - from) * f;
    card->SetLocalScale({start.x * k, start.y * k, start.z});
  };
  co_await AnimationUtilityCorvel::AnimateCuteInterpolator(
      0.3f, engine::AnimationCurve(), [scale](float f) { scale(1.0f, 0.5f, f); },
      [scale](float f) { scale(0.5f, 1.0f, f); }, nullptr);
  *running = false;
  // The running flag is already false here, so the card takes presses again by the time done opens
  // the country.
  if (done) done();
}

}  // namespace

// The strings are the keys of the scene data, so a renamed member must keep its old string.
// Members left out here, such as earthObj, ItemMap and the three sets, are filled at run time.
void NewStateCtrlCorvel::Reflect(engine::TypeBuilder<NewStateCtrlCorvel>& t) {
  t.Field("FlagCard", &NewStateCtrlCorvel::FlagCard)
      .Field("FlagScrollList", &NewStateCtrlCorvel::FlagScrollList)
      .Field("Button_YZ_Bg", &NewStateCtrlCorvel::Button_YZ_Bg)
      .Field("Button_OZ_Bg", &NewStateCtrlCorvel::Button_OZ_Bg)
      .Field("Button_FZ_Bg", &NewStateCtrlCorvel::Button_FZ_Bg)
      .Field("Button_BMZ_Bg", &NewStateCtrlCorvel::Button_BMZ_Bg)
      .Field("Button_NMZ_Bg", &NewStateCtrlCorvel::Button_NMZ_Bg)
      .Field("Button_DYZ_Bg", &NewStateCtrlCorvel::Button_DYZ_Bg)
      .Field("TabShow", &NewStateCtrlCorvel::TabShow)
      .Field("TabShow_ChengShi", &NewStateCtrlCorvel::TabShow_ChengShi)
      .Field("TabShow_GaiKuang", &NewStateCtrlCorvel::TabShow_GaiKuang)
      .Field("BottomTabControl", &NewStateCtrlCorvel::BottomTabControl)
      .Field("m_BottomBtns", &NewStateCtrlCorvel::m_BottomBtns)
      .Field("stateInfo", &NewStateCtrlCorvel::stateInfo)
      .Field("cityInfoCtrl", &NewStateCtrlCorvel::cityInfoCtrl);
}

// Sole writer of hideCount after construction, so count and globe cannot drift apart. With the
// list panel open the count is 1, and a country opened from it makes 2; closing the panel gives 1
// and the globe stays hidden until CloseCountry gives 0. A surplus close is clamped: 0 - 1 becomes
// 0, so the next open still hides the globe.
void NewStateCtrlCorvel::SetHideEarthCount(int value) {
  hideCount = std::max(0, value);
  UtilityCorvel::SetObjectActive(earthObj, hideCount == 0);
}

void NewStateCtrlCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = "State";
  // The callbacks below can run after this controller is destroyed, so they hold a Ref and test it
  // rather than capture this.
  engine::Ref<NewStateCtrlCorvel> self(this);
  if (listPanel) {
    listPanel->SetTitle("世界国家");
    listPanel->NoTags = false;
    listPanel->TagsProvider = &NewStateCtrlCorvel::OBORTagsProvider;
    listPanel->onTagClick = [self](const std::string& key) {
      if (self) self->OnOBORTagsClick(key);
    };
    // OnClose takes back exactly the one that OnShow adds. Both go through SetHideEarthCount so
    // that a country shown at the same time keeps its own share of the count.
    listPanel->OnClose = [self] {
      if (self) self->SetHideEarthCount(self->hideCount - 1);
    };
    listPanel->OnShow = [self] {
      if (self) self->SetHideEarthCount(self->hideCount + 1);
    };
  }
  // The three sets load at once and are stored as each arrives.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<CountrySetCorvel>(
      "StateData/", "ConfigCountrySet.xml", [self](const std::optional<CountrySetCorvel>& set) {
        // An empty result leaves countrySet unset. ItemMap then stays empty, the flag lists show
        // no cards, and showFlagByName returns false for each name.
        if (!self || !set) return;
        self->countrySet = set;
        // ItemMap is built from the stored set, so the assignment has to come first.
        self->LoadAllItemMap();
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<CitySetCorvel>(
      "StateData/", "ConfigCitySet.xml", [self](const std::optional<CitySetCorvel>& set) {
        if (self && set) self->citySet = set;
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<StateGaiKuangSetCorvel>(
      "StateData/", "ConfigStateGaiKuangSet.xml", [self](const std::optional<StateGaiKuangSetCorvel>& set) {
        if (self && set) self->GaiKuangSet = set;
      }));
  HandOverGlobe("StateModels/", [self](engine::GameObject* earth) {
    if (!self) return;
    self->earthObj = earth;
    // A count changed before the globe arrived applies now.
    self->SetHideEarthCount(self->hideCount);
  });
}

// Finds the objects that are not scene fields and puts the overlay into its closed state: bar
// visible, close button and detail panels hidden. CloseCountry restores this same state, so an
// object added to one list belongs in the other too.
void NewStateCtrlCorvel::Init() {
  ListPanelBaseCtrlCorvel::Init();
  stateTouchHandler = engine::FindObjectOfType<StateTouchHandlerCorvel>();
  // Gives null for a missing child, so a scene without "Bar" or "UIClose" does not stop the
  // start-up.
  auto child = [&](const char* path) -> engine::GameObject* {
    engine::Transform* t = transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  };
  uIBar = child("Bar");
  uIClose = child("UIClose");
  RegisterEvents();
  UtilityCorvel::SetObjectActive(uIBar, true);
  for (auto* go : {uIClose.get(), TabShow.get(), TabShow_GaiKuang.get(), TabShow_ChengShi.get(), BottomTabControl.get(),
                   m_BottomBtns.get()})
    UtilityCorvel::SetObjectActive(go, false);
}

void NewStateCtrlCorvel::onTrackableState(bool state) { UtilityCorvel::SetObjectActive(listButton, state); }

// Connects the buttons by name through the ButtonControllerCorvel on this same object. Without
// that component nothing is connected, not even the way back, and the two tab panels are not
// initialised.
void NewStateCtrlCorvel::RegisterEvents() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  engine::Ref<NewStateCtrlCorvel> self(this);
  registry->RegisterListenEvent("UIClose", [self](engine::GameObject* button) {
    if (self) self->CloseCountry(button);
  });
  registry->RegisterListenEvent("GetBack", [](engine::GameObject*) {
    AudioManagerCorvel::StopAllClips();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  });
  for (const ContinentButton& b : kContinentButtons) {
    // Copied into a local so that each listener captures its own number by value.
    const int continent = b.continent;
    registry->RegisterListenEvent(
        b.name,
        [self, continent](engine::GameObject*) {
          if (self) self->ContinentClick(continent);
        },
        true);
  }
  if (TabShow) {
    if (auto* text = TabShow->GetComponent<StateTabShowOneCorvel>()) text->Init(registry);
  }
  if (BottomTabControl) {
    if (auto* bar = BottomTabControl->GetComponent<BottomTabCtrlCorvel>()) bar->Init(registry);
  }
}

std::vector<ListPanelControlCorvel::TabItem> NewStateCtrlCorvel::OBORTagsProvider() {
  std::vector<ListPanelControlCorvel::TabItem> tabs;
  // The text serves as both label and key. OnOBORTagsClick looks for the key inside a country's
  // Location, so these strings must be spelled as in the country data.
  for (const char* name : {"亚洲", "欧洲", "非洲", "北美洲", "南美洲", "大洋洲"}) tabs.push_back({name, name});
  return tabs;
}

// Fills the list panel with the countries of one tab. The rows are built only when the flag prefab
// has loaded; if it does not load, they appear without icons.
void NewStateCtrlCorvel::OnOBORTagsClick(const std::string& key) {
  if (!listPanel) return;
  if (listPanel->TagsPanel) {
    for (TagCorvel* tag : listPanel->TagsPanel->GetComponentsInChildren<TagCorvel>(true)) tag->SetIsOn(false);
  }
  engine::Ref<NewStateCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      "CorvelCommonPrefabs/", "AllFlag.prefab", [self, key](engine::Prefab* allFlag) {
        if (!self || !self->listPanel) return;
        // Cleared in the callback and not at the click, so two quick clicks cannot mix their rows:
        // the load that finishes last replaces the whole list.
        self->listPanel->RemoveListContent();
        if (!self->countrySet || !self->countrySet->Countries) return;
        // The flag sprites are read from a copy under an inactive holder, which runs no hooks.
        engine::GameObject* holder = engine::GameObject::Create("AllFlag");
        holder->SetActive(false);
        engine::GameObject* flags = allFlag ? engine::Instantiate(allFlag, holder->transform()) : nullptr;
        std::vector<ListPanelControlCorvel::ListContentItem> rows;
        for (const CountryModeItemCorvel& country : *self->countrySet->Countries) {
          // A substring test, so a Location that names two continents is listed under both tabs,
          // and a country with an empty Location under none.
          if (TextOf(country.Location).find(key) == std::string::npos) continue;
          const std::string asset = TextOf(country.AssetName);
          engine::Sprite* icon = nullptr;
          // The children of the flag prefab are looked up by asset name with its original case,
          // unlike the keys of ItemMap.
          if (engine::Transform* flag = flags ? flags->transform()->Find(asset) : nullptr) {
            if (auto* image = flag->gameObject()->GetComponent<engine::ui::Image>()) icon = image->sprite();
          }
          // The row captures only the asset name. The handler is looked up when the row is
          // pressed, so the row does not depend on this controller's lifetime.
          rows.push_back({icon, TextOf(country.Chinese), [asset] { OpenThroughHandler(asset); }});
        }
        self->listPanel->GenerateListContent(rows);
        engine::Object::Destroy(holder);
        self->listPanel->ScrollViewToTop();
      }));
}

// Goes through the handler instead of calling showFlagByName directly, because the handler sets
// currentTargetName and keeps the showView guard that stops a second country from opening, and
// being counted, on top of the first. Without the camera or its handler the press does nothing.
void NewStateCtrlCorvel::OpenThroughHandler(const std::string& assetName) {
  engine::GameObject* camera = engine::GameObject::Find("FollowerCamera");
  if (auto* handler = camera ? camera->GetComponent<StateTouchHandlerCorvel>() : nullptr) handler->UIShow(assetName);
}

void NewStateCtrlCorvel::ContinentClick(int continent) {
  AudioManagerCorvel::StopAllClips();
  ShowTabBg(continent);
  loadFlagByType(continent);
}

void NewStateCtrlCorvel::ShowTabBg(int continent) {
  // Ordered by continent number, not by the order of the button table: continent 3 takes
  // images[2], which is Button_OZ_Bg.
  engine::ui::Image* images[] = {Button_YZ_Bg.get(),  Button_FZ_Bg.get(),  Button_OZ_Bg.get(),
                                 Button_NMZ_Bg.get(), Button_BMZ_Bg.get(), Button_DYZ_Bg.get()};
  for (auto* image : images) SetImageActive(image, false);
  // A number outside 1 to 6 leaves all six highlights off instead of reading past the array.
  if (continent >= 1 && continent <= 6) SetImageActive(images[continent - 1], true);
}

void NewStateCtrlCorvel::SetImageActive(engine::ui::Image* image, bool active) {
  if (image) image->gameObject()->SetActive(active);
}

std::vector<CountryModeItemCorvel> NewStateCtrlCorvel::GetDataByType(const std::vector<CountryModeItemCorvel>& items,
                                                                      int continent) {
  std::vector<CountryModeItemCorvel> out;
  for (const CountryModeItemCorvel& item : items) {
    if (static_cast<int>(item.IsStateLocationType()) == continent) out.push_back(item);
  }
  return out;
}

void NewStateCtrlCorvel::loadFlagByType(int continent) {
  // Cards still loading for an earlier press see a newer generation and are dropped.
  const int generation = ++flagLoadGeneration;
  // The old cards go before the checks below, so a press made before the countries arrive leaves
  // an empty list.
  if (FlagScrollList) TransformExtensionsFunctionCorvel::RemoveAllChild(FlagScrollList.get());
  if (!countrySet || !countrySet->Countries || !FlagScrollList) return;
  auto* grid = FlagScrollList->gameObject()->GetComponent<engine::ui::GridLayoutGroup>();
  flagListSize = FlagScrollList->sizeDelta();
  // Starts at the top padding minus the screen height, and AddFlagCard adds one cell and one
  // spacing per card. With padding 20, height 1080, cell 200 and spacing 10, it starts at -1060
  // and stands at -10 after five cards.
  flagListSize.y = static_cast<float>((grid ? grid->padding.top : 0) - engine::Screen::height());
  FlagScrollList->SetSizeDelta(flagListSize);
  engine::Ref<NewStateCtrlCorvel> self(this);
  for (const CountryModeItemCorvel& country : GetDataByType(*countrySet->Countries, continent)) {
    // The loads run side by side, so cards are added in the order their sprites arrive, which need
    // not be the order of the data.
    StartCoroutine(ResourceLoaderCorvel::LoadFromResourcesAsync<engine::Sprite>(
        "flag/" + TextOf(country.AssetName), [self, generation, country](engine::Sprite* sprite) {
          // The country is captured by value because the filtered vector is gone once the loop
          // ends.
          if (self && generation == self->flagLoadGeneration) self->AddFlagCard(country, sprite);
        }));
  }
}

// Builds one card from the template and lengthens the list by it. A card whose "Image" or "Text"
// child is missing is still added, just without that part.
void NewStateCtrlCorvel::AddFlagCard(const CountryModeItemCorvel& country, engine::Sprite* sprite) {
  if (!FlagCard || !FlagScrollList) return;
  const std::string asset = TextOf(country.AssetName);
  engine::GameObject* card = engine::Instantiate(FlagCard.get());
  card->SetName(asset);
  card->SetActive(true);
  // The card template's button has no visual transition (scene data): the press animation is its feedback.
  auto* button = card->GetComponent<engine::ui::Button>();
  if (engine::Transform* image = card->transform()->Find("Image")) {
    if (auto* img = image->gameObject()->GetComponent<engine::ui::Image>()) img->SetSprite(sprite);
  }
  card->transform()->SetParent(FlagScrollList.get(), false);
  if (engine::Transform* text = card->transform()->Find("Text")) {
    if (auto* label = text->gameObject()->GetComponent<engine::ui::Text>()) label->SetText(TextOf(country.Chinese));
  }
  if (auto* grid = FlagScrollList->gameObject()->GetComponent<engine::ui::GridLayoutGroup>())
    flagListSize.y += grid->cellSize.y + grid->spacing.y;
  FlagScrollList->SetSizeDelta(flagListSize);
  // Checked after the size update, so a card without a button still takes its place in the list.
  if (!button) return;
  auto running = std::make_shared<bool>(false);
  button->onClick.AddListener([button, running, asset] {
    // Ignores taps while the animation runs. PressCard takes the current scale as its starting
    // scale, so a second run begun halfway would leave the card shrunken for good.
    if (*running) return;
    *running = true;
    button->StartCoroutine(PressCard(button->transform(), running, [asset] { OpenThroughHandler(asset); }));
  });
}

void NewStateCtrlCorvel::LoadAllItemMap() {
  if (!countrySet || !countrySet->Countries) return;
  // emplace keeps the first entry, so of two asset names that differ only in case the earlier
  // country wins.
  for (const CountryModeItemCorvel& country : *countrySet->Countries)
    ItemMap.emplace(engine::ToLowerInvariant(TextOf(country.AssetName)), country);
}

// The name is looked up before anything is changed, so a false result leaves panels, audio and
// hide counter untouched and the touch handler does not mark a view as shown. currentTargetName
// must already hold the same country, because ShowBottomTabType reads that and not the argument.
bool NewStateCtrlCorvel::showFlagByName(const std::string& rawName) {
  const std::string name = engine::ToLowerInvariant(rawName);
  auto found = ItemMap.find(name);
  if (found == ItemMap.end()) {
    engine::Log::Error("key \"" + name + "\" was not found in ItemMap !!");
    return false;
  }
  // The panels get this copy. The pointer passed to SetData is valid only until this function
  // returns.
  const CountryModeItemCorvel item = found->second;
  UtilityCorvel::SetObjectActive(uIBar, false);
  for (auto* go : {uIClose.get(), TabShow.get(), BottomTabControl.get(), m_BottomBtns.get()})
    UtilityCorvel::SetObjectActive(go, true);
  UtilityCorvel::SetObjectActive(TabShow_GaiKuang, false);
  UtilityCorvel::SetObjectActive(TabShow_ChengShi, false);
  SetHideEarthCount(hideCount + 1);
  if (TabShow) {
    if (auto* text = TabShow->GetComponent<StateTabShowOneCorvel>()) text->SetData(&item);
  }
  if (BottomTabControl) {
    if (auto* bar = BottomTabControl->GetComponent<BottomTabCtrlCorvel>()) bar->InitBottomTab(ShowBottomTabType(), item);
  }
  // The overview facts may not have arrived yet; the panel then gets a null pointer.
  if (stateInfo) stateInfo->SetData(item, GaiKuangSet ? &*GaiKuangSet : nullptr);
  if (cityInfoCtrl) cityInfoCtrl->InitScrollViewList(GetCityDataByAssetName(InitCitySetData(), name));
  if (item.IsShowCountry()) {
    AudioManagerCorvel::StopAllClips();
    // The second clip is started from the first one's callback so that the two names do not sound
    // together.
    BottomTabCtrlCorvel::PlayCountryCn(name, [name] { BottomTabCtrlCorvel::PlayCountryEn(name, nullptr); });
  }
  return true;
}

// An unknown name falls back to BGC. IsShowCountry is tested before the two names below, so it
// takes precedence over them.
BottomTabType NewStateCtrlCorvel::ShowBottomTabType() const {
  auto found = ItemMap.find(currentTargetName);
  if (found == ItemMap.end()) return BottomTabType::BGC;
  if (found->second.IsShowCountry()) return BottomTabType::BGJCFM;
  const std::string& chinese = TextOf(found->second.Chinese);
  return chinese == "玻利维亚" || chinese == "瑙鲁" ? BottomTabType::BG : BottomTabType::BGC;
}

// Turns the ten numbered column pairs of each record into one list of names. Before the city set
// arrives the result is empty.
std::vector<CityData> NewStateCtrlCorvel::InitCitySetData() const {
  std::vector<CityData> list;
  if (!citySet || !citySet->Citys) return list;
  for (const CityItemCorvel& c : *citySet->Citys) {
    CityData d{TextOf(c.AssetName), TextOf(c.CountryCName), TextOf(c.CountryJName), TextOf(c.CapitalChineseName),
               TextOf(c.CapitalJapaneseName), std::vector<CityName>{}};
    const ConfigText* cn[] = {&c.CityC1, &c.CityC2, &c.CityC3, &c.CityC4, &c.CityC5,
                              &c.CityC6, &c.CityC7, &c.CityC8, &c.CityC9, &c.CityC10};
    const ConfigText* jn[] = {&c.CityJ1, &c.CityJ2, &c.CityJ3, &c.CityJ4, &c.CityJ5,
                              &c.CityJ6, &c.CityJ7, &c.CityJ8, &c.CityJ9, &c.CityJ10};
    for (int k = 0; k < 10; ++k) {
      // The C text decides: a slot without it is skipped along with its J text. With slots 1 and 3
      // filled the list has two entries, and C3 is still paired with J3.
      if (!TextOf(*cn[k]).empty()) d.CityNameList->push_back({TextOf(*cn[k]), TextOf(*jn[k])});
    }
    list.push_back(std::move(d));
  }
  return list;
}

CityData NewStateCtrlCorvel::GetCityDataByAssetName(const std::vector<CityData>& list, const std::string& assetName) {
  // Searched from the back, so among records with the same asset name the last one wins. Case is
  // ignored because showFlagByName passes a lower-case name while the records keep their own
  // spelling. Without a match the caller gets a default CityData.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (engine::EqualsOrdinalIgnoreCase(it->AssetName, assetName)) return *it;
  }
  return CityData{};
}

void NewStateCtrlCorvel::CloseCountry(engine::GameObject*) {
  engine::SceneManager::UnloadUnusedAssets();
  // Clears showView in the handler; until then it refuses further picks and opens.
  if (stateTouchHandler) stateTouchHandler->HideTarget(nullptr);
  UtilityCorvel::SetObjectActive(uIBar, true);
  for (auto* go : {uIClose.get(), TabShow.get(), TabShow_GaiKuang.get(), TabShow_ChengShi.get(), BottomTabControl.get(),
                   m_BottomBtns.get()})
    UtilityCorvel::SetObjectActive(go, false);
  SetHideEarthCount(hideCount - 1);
  AudioManagerCorvel::StopAllClips();
}

}  // namespace globe
