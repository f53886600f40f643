// The weather service client against a loopback weather service: the request addresses and
// header, the real-time limit, every failure with its panel and log line, and the Celsius texts;
// the marker tap gate (taps on markers before the camera) and the city list's continent tabs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "overlays/Weather/CityWeatherData.h"
#include "overlays/Weather/LatLongCorvel.h"
#include "overlays/Weather/WeatherDetailPanleCorvel.h"
#include "overlays/Weather/WeatherManagerCorvel.h"
#include "overlays/base/ListPanelControlCorvel.h"
#include "overlays/base/OverlayLayersCorvel.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

constexpr const char* kForecast =
    "<CityWeatherData><error></error><currentCity>Tokyo</currentCity><temperature>300.9</temperature><Days>"
    "<CityWeatherCorvel><date>12-29</date><week>周二</week><weatherId>100</weatherId><weatherText>晴</weatherText>"
    "<wind>北风</wind><humidity>40%</humidity><temp_min>263.15</temp_min><temp_max>275.15</temp_max></CityWeatherCorvel>"
    "</Days></CityWeatherData>";

class WeatherClientTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Frames spin while the network thread works; at the usual 1/60 s each they would count a
    // slow loopback connect as seconds of real time. The time-out case moves the clock itself.
    frameTime = 1e-6;
    SceneManager::CreateScene("Weather");
    server_.server().Get("/Services/Weather/weather.php", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(m_);
        targets_.push_back(req.target);
        contentTypes_.push_back(req.get_header_value("Content-Type"));
      }
      if (hold_) server_.gate.Wait();
      if (status_ != 200) res.status = status_;
      res.set_content(reply_, "text/xml");
    });
    server_.server().Get("/Services/Weather/weather.global.php", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(m_);
        targets_.push_back(req.target);
      }
      res.set_content("Tokyo:100;", "text/plain");
    });
    WeatherManagerCorvel::WeatherServiceBaseUrl = server_.Url("/");
    manager_ = MakeManager();
  }
  void TearDown() override {
    server_.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  WeatherManagerCorvel* MakeManager() {
    auto panel = [](const char* name) {
      GameObject* go = GameObject::Create(name);
      go->SetActive(false);
      return go;
    };
    loading_ = panel("LoadingPanel");
    errorPanel_ = panel("ErrorNetworkPanel");
    earth_ = GameObject::Create("Earth");
    GameObject* detail = panel("WeatherDetail");
    detailPanel_ = detail->AddComponent<WeatherDetailPanleCorvel>();
    GameObject* place = GameObject::Create("Place");
    place->transform()->SetParent(detail->transform());
    detailPanel_->textPlace = place->AddComponent<ui::Text>();
    GameObject* temp = GameObject::Create("Temp");
    temp->transform()->SetParent(detail->transform());
    detailPanel_->currentTemp = temp->AddComponent<ui::Text>();
    GameObject* host = GameObject::Create("WeatherManager");
    host->SetActive(false);
    auto* m = host->AddComponent<WeatherManagerCorvel>();
    m->LoadingPanel = loading_;
    m->ErrorNetworkPanel = errorPanel_;
    m->earthObj = earth_;
    m->weather = detailPanel_;
    host->SetActive(true);
    StepFrames(1);  // its first frame: Init
    return m;
  }
  std::vector<std::string> Targets() {
    std::lock_guard lock(m_);
    return targets_;
  }
  // Asks for a forecast and steps until its outcome has been shown.
  void Forecast(const std::string& location, bool iscurrent = false) {
    LatLongCorvel::isCanHitPOI = false;  // as a marker tap leaves it
    manager_->getWeatherInfo(location, iscurrent, "Tokyo", "东京");
    ASSERT_TRUE(loading_->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return !loading_->activeSelf(); }));
    ASSERT_TRUE(StepUntilIdle());
  }

  nettest::LoopbackServer server_;
  std::mutex m_;
  std::vector<std::string> targets_;
  std::vector<std::string> contentTypes_;
  std::string reply_ = kForecast;
  int status_ = 200;
  bool hold_ = false;
  WeatherManagerCorvel* manager_ = nullptr;
  WeatherDetailPanleCorvel* detailPanel_ = nullptr;
  GameObject* loading_ = nullptr;
  GameObject* errorPanel_ = nullptr;
  GameObject* earth_ = nullptr;
};

TEST_F(WeatherClientTest, RequestsCarryTheEscapedPlaceAndTheOneHeader) {
  Forecast("39.9,116.4");
  Forecast("39.9,116.4", true);
  Forecast("New York");
  Forecast("a&iscurrent=0#x");
  std::string status;
  manager_->getGlobalWeatherStatus([&](std::string r) { status = r; });
  ASSERT_TRUE(StepUntil([&] { return !status.empty(); }));
  EXPECT_EQ(status, "Tokyo:100;");
  const std::vector<std::string> expected = {
      "/Services/Weather/weather.php?location=39.9%2C116.4",
      "/Services/Weather/weather.php?location=39.9%2C116.4&iscurrent=1",
      "/Services/Weather/weather.php?location=New+York",
      "/Services/Weather/weather.php?location=a%26iscurrent%3D0%23x",
      "/Services/Weather/weather.global.php",
  };
  EXPECT_EQ(Targets(), expected) << LogText();
  std::lock_guard lock(m_);
  for (const auto& c : contentTypes_) EXPECT_EQ(c, "application/x-www-form-urlencoded");
  // The place never reaches the log, not even with the log switch on.
  EXPECT_EQ(WeatherManagerCorvel::LoggedUrl("https://h/Services/Weather/weather.php?location=39.9%2C116.4&iscurrent=1"),
            "https://h/Services/Weather/weather.php?location=(not logged)&iscurrent=1");
}

TEST_F(WeatherClientTest, AGoodReplyFillsThePanelInPlaceOfTheGlobe) {
  Forecast("Tokyo");
  EXPECT_TRUE(detailPanel_->gameObject()->activeSelf());
  EXPECT_FALSE(earth_->activeSelf());
  EXPECT_FALSE(errorPanel_->activeSelf());
  EXPECT_EQ(detailPanel_->textPlace->text(), "东京");
  EXPECT_EQ(detailPanel_->currentTemp->text(), "27°");
  EXPECT_FALSE(LogContains("getWeater")) << LogText();
}

// Each failure hides the loading panel, shows the error panel, writes its line and reopens the
// marker tap gate.
TEST_F(WeatherClientTest, EveryFailureShowsTheErrorPanelAndReopensTheTapGate) {
  struct Case {
    const char* name;
    int status;
    std::string reply;
    const char* log;  // nullptr: no error line
  };
  const std::vector<Case> cases = {
      {"service error", 200, "<CityWeatherData><error>invalid key</error></CityWeatherData>", "getWeaterinfo error:invalid key"},
      {"error body", 200, "error", nullptr},
      {"bad XML", 200, "<CityWeatherData><temperature>warm</temperature></CityWeatherData>", nullptr},
      {"not XML", 200, "<html>oops", nullptr},
      {"empty", 200, "", nullptr},
      {"HTTP error", 500, "down", "getWeaterInfo error:"},
      {"oversized", 200, std::string(WeatherManagerCorvel::kMaxReplyBytes + 1, 'x'), "getWeaterInfo error:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    errorPanel_->SetActive(false);
    status_ = c.status;
    reply_ = c.reply;
    Forecast("Tokyo");
    EXPECT_TRUE(errorPanel_->activeSelf());
    EXPECT_FALSE(detailPanel_->gameObject()->activeSelf());
    EXPECT_TRUE(LatLongCorvel::isCanHitPOI);
    if (c.log) {
      EXPECT_TRUE(LogContains(c.log)) << LogText();
    } else {
      EXPECT_FALSE(LogContains("getWeater")) << LogText();
    }
  }
}

TEST_F(WeatherClientTest, TransportFailureIsLoggedWithItsText) {
  WeatherManagerCorvel::WeatherServiceBaseUrl = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort());
  manager_ = MakeManager();
  Forecast("Tokyo");
  EXPECT_TRUE(errorPanel_->activeSelf());
  EXPECT_TRUE(LogContains("getWeaterInfo error:Cannot connect to destination host")) << LogText();
}

TEST_F(WeatherClientTest, NoReplyWithinFifteenRealSecondsIsAnErrorAndTheLateReplyIsDropped) {
  hold_ = true;
  std::vector<std::string> results;
  const double start = Time::realtimeSinceStartupAsDouble();
  manager_->StartCoroutine(manager_->WeatherInfo(manager_->ForecastUrl("Tokyo", false),
                                                 [&](std::string r) { results.push_back(r); }));
  ASSERT_TRUE(StepUntil([this] { return Targets().size() == 1; }));
  // Frames count real time too: go to just before the limit.
  AdvanceRealClock(WeatherManagerCorvel::kTimeoutSeconds - (Time::realtimeSinceStartupAsDouble() - start) - 0.1);
  StepFrames(1);
  EXPECT_TRUE(results.empty());
  AdvanceRealClock(0.2);
  StepFrames(1);
  ASSERT_EQ(results, std::vector<std::string>{"error"});
  server_.gate.Open();
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(3);
  EXPECT_EQ(results, std::vector<std::string>{"error"});
  EXPECT_FALSE(LogContains("getWeater")) << LogText();
}

TEST_F(WeatherClientTest, OnlyTheLatestForecastFillsThePanel) {
  reply_ = kForecast;
  manager_->getWeatherInfo("Tokyo", false, "Tokyo", "东京");
  manager_->getWeatherInfo("Paris", false, "Paris", "巴黎");
  ASSERT_TRUE(StepUntil([this] { return !loading_->activeSelf(); }));
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(2);
  EXPECT_EQ(detailPanel_->textPlace->text(), "巴黎");
}

// Two city markers before the camera on a marker sphere that asks the loopback service, as the
// weather scene holds them: the marker component on the root, the collider a tap hits on its
// child "POI" (layer "POI").
class WeatherTapGateTest : public WeatherClientTest {
 protected:
  void SetUp() override {
    WeatherClientTest::SetUp();
    NameOverlayLayers();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* sphere = GameObject::Create("LatLong");
    sphere->SetActive(false);
    latLong_ = sphere->AddComponent<LatLongCorvel>();
    latLong_->weatherManager = manager_;
    detailPanel_->earthObj = earth_;
    tokyo_ = Marker("Tokyo", 35.68f, 139.69f, {-1, 0, 5});
    cairo_ = Marker("Cairo", 30.04f, 31.24f, {1, 0, 5});
    sphere->SetActive(true);
    StepFrames(1);  // its first frame opens the gate and asks for the status list
    ASSERT_TRUE(StepUntil([this] { return Targets().size() == 1 && !loading_->activeSelf(); }));
  }
  GameObject* Marker(const char* city, float lat, float lon, Vector3 at) {
    GameObject* root = GameObject::Create(city);
    root->transform()->SetParent(latLong_->transform());
    root->transform()->SetPosition(at);
    auto* marker = root->AddComponent<MarkerCorvel>();
    marker->cityEn = city;
    marker->latitude = lat;
    marker->longitude = lon;
    GameObject* poi = GameObject::Create("POI");
    poi->transform()->SetParent(root->transform(), false);
    poi->SetLayer(LayerMask::NameToLayer("POI"));
    poi->AddComponent<BoxCollider>();
    return root;
  }
  Vector2 ScreenOf(GameObject* marker) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(marker->transform()->position());
    return {p.x, p.y};
  }
  // The forecast requests sent so far (the status list's is the first request).
  size_t Forecasts() { return Targets().size() - 1; }
  void Tap(GameObject* marker) {
    InputInjector::Tap(ScreenOf(marker));
    StepFrames(3);
  }
  // Steps until the requests have come back and their outcome is shown.
  void Settle() {
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(StepUntil([this] { return !loading_->activeSelf(); }));
    StepFrames(2);
  }

  LatLongCorvel* latLong_ = nullptr;
  GameObject* tokyo_ = nullptr;
  GameObject* cairo_ = nullptr;
};

TEST_F(WeatherTapGateTest, AShortTapAsksOnceAndTheGateHoldsOtherMarkersUntilThePanelCloses) {
  EXPECT_TRUE(LatLongCorvel::isCanHitPOI);
  Tap(tokyo_);
  EXPECT_FALSE(LatLongCorvel::isCanHitPOI);
  Settle();
  ASSERT_EQ(Forecasts(), 1u);
  EXPECT_EQ(Targets().back(), "/Services/Weather/weather.php?location=35.68%2C139.69");
  EXPECT_TRUE(detailPanel_->gameObject()->activeSelf());
  // The panel is open: another marker asks nothing, and the gate stays closed.
  Tap(cairo_);
  Settle();
  EXPECT_EQ(Forecasts(), 1u);
  EXPECT_FALSE(LatLongCorvel::isCanHitPOI);
  detailPanel_->Close();
  EXPECT_TRUE(LatLongCorvel::isCanHitPOI);
  EXPECT_TRUE(earth_->activeSelf());
  Tap(cairo_);
  Settle();
  ASSERT_EQ(Forecasts(), 2u);
  EXPECT_EQ(Targets().back(), "/Services/Weather/weather.php?location=30.04%2C31.24");
}

// What is not a tap asks nothing: a press held past 0.33 s, a second finger, a point beside
// every marker, and a collider of the layer whose parent is no marker.
TEST_F(WeatherTapGateTest, PressesSecondFingersAndMissesAskNothingAndLeaveTheGateOpen) {
  const Vector2 tokyo = ScreenOf(tokyo_);
  frameTime = 0.05;
  InputInjector::Press(tokyo);
  StepFrames(10);
  InputInjector::Release();
  StepFrames(2);
  frameTime = 1e-6;
  InputInjector::Press(tokyo, 0);
  InputInjector::Press({tokyo.x + 40, tokyo.y}, 1);
  StepFrames(1);
  InputInjector::Release(0);
  InputInjector::Release(1);
  StepFrames(2);
  InputInjector::Tap({tokyo.x, tokyo.y + 200});
  StepFrames(3);
  GameObject* stray = GameObject::Create("Stray");
  stray->transform()->SetPosition({0, -1.5f, 5});
  GameObject* poi = GameObject::Create("POI");
  poi->transform()->SetParent(stray->transform(), false);
  poi->SetLayer(LayerMask::NameToLayer("POI"));
  poi->AddComponent<BoxCollider>();
  Tap(stray);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Forecasts(), 0u);
  EXPECT_TRUE(LatLongCorvel::isCanHitPOI);
  EXPECT_FALSE(loading_->activeSelf());
}

// A second marker is refused while the first one's request runs; the first failing reopens the
// gate, so the second then asks.
TEST_F(WeatherTapGateTest, ASecondMarkerWaitsForTheFirstAnswerAndAFailureLetsItThrough) {
  hold_ = true;
  status_ = 500;
  Tap(tokyo_);
  ASSERT_TRUE(StepUntil([this] { return Forecasts() == 1; }));
  Tap(cairo_);
  EXPECT_EQ(Forecasts(), 1u);
  server_.gate.Open();
  Settle();
  EXPECT_TRUE(errorPanel_->activeSelf());
  EXPECT_TRUE(LatLongCorvel::isCanHitPOI);
  Tap(cairo_);
  ASSERT_TRUE(StepUntil([this] { return Forecasts() == 2; }));
  Settle();
  EXPECT_EQ(Targets().back(), "/Services/Weather/weather.php?location=30.04%2C31.24");
}

// The city list as the weather scene holds it: a tab row and a scroll view whose rows come from
// a row template.
class WeatherTabsTest : public WeatherClientTest {
 protected:
  void SetUp() override {
    WeatherClientTest::SetUp();
    auto child = [](GameObject* parent, const std::string& name) {
      GameObject* go = GameObject::Create(name);
      go->AddComponent<RectTransform>();
      if (parent) go->transform()->SetParent(parent->transform(), false);
      return go;
    };
    GameObject* root = child(nullptr, "ListPanel");
    panel_ = root->AddComponent<ListPanelControlCorvel>();
    tags_ = child(root, "Tags");
    for (const char* key : {"Asia", "America"}) {
      GameObject* tab = child(tags_, key);
      tab->AddComponent<TagCorvel>()->SetIsOn(true);
    }
    GameObject* view = child(root, "Scroll View");
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    content_ = child(view, "Content");
    scroll->content = static_cast<RectTransform*>(content_->transform());
    GameObject* row = child(nullptr, "Row");
    row->SetActive(false);
    auto* item = row->AddComponent<ListItemCorvel>();
    item->label = child(row, "Label")->AddComponent<ui::Text>();
    item->icon = child(row, "Icon")->AddComponent<ui::Image>();
    panel_->TagsPanel = tags_;
    panel_->ContentScrollView = view;
    panel_->ContentItemPrefab = row;
    manager_->listPanel = panel_;
    InternationalSetCorvel set;
    set.InternationalItems.emplace();
    for (auto [cn, en, zone] : {std::tuple{"东京", "Tokyo", "Asia"}, {"纽约", "New York", "NorthAmerica"},
                                {"里约热内卢", "Rio de Janeiro", "SouthAmerica"}, {"开罗", "Cairo", "Africa"},
                                {"利马", "Lima", "southamerica"}, {"墨西哥城", "Mexico City", "America"}}) {
      InternationalItemCorvel city;
      city.CityCn = std::string(cn);
      city.CityEn = std::string(en);
      city.Zone = std::string(zone);
      set.InternationalItems->push_back(city);
    }
    manager_->internationalSet = set;
  }
  std::vector<std::string> RowLabels() {
    std::vector<std::string> labels;
    for (int i = 0; i < content_->transform()->childCount(); ++i) {
      auto* row = content_->transform()->GetChild(i)->gameObject()->GetComponent<ListItemCorvel>();
      labels.push_back(row->label->text());
    }
    return labels;
  }
  ListItemCorvel* Row(int i) { return content_->transform()->GetChild(i)->gameObject()->GetComponent<ListItemCorvel>(); }

  ListPanelControlCorvel* panel_ = nullptr;
  GameObject* tags_ = nullptr;
  GameObject* content_ = nullptr;
};

TEST_F(WeatherTabsTest, FiveContinentTabsListTheCitiesWhoseZoneHoldsTheKeyAndARowAsksForItsCity) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Asia", "亚洲"}, {"Europe", "欧洲"}, {"America", "美洲"}, {"Africa", "非洲"}, {"Oceania", "大洋洲"}};
  std::vector<std::pair<std::string, std::string>> tabs;
  for (const auto& tab : manager_->OBORTagsProvider()) tabs.emplace_back(tab.Key, tab.Label);
  EXPECT_EQ(tabs, expected);

  // "America" is found in every zone that contains it, in file order, with the case it has.
  manager_->OnOBORTagsClick("America");
  StepFrames(1);
  EXPECT_EQ(RowLabels(), (std::vector<std::string>{"纽约", "里约热内卢", "墨西哥城"}));
  for (int i = 0; i < tags_->transform()->childCount(); ++i)
    EXPECT_FALSE(tags_->transform()->GetChild(i)->gameObject()->GetComponent<TagCorvel>()->IsOn());
  // A row asks by the city's English name; it leaves the marker gate as it was.
  LatLongCorvel::isCanHitPOI = true;
  Row(0)->OnItemClick();
  ASSERT_TRUE(StepUntil([this] { return Targets().size() == 1; }));
  ASSERT_TRUE(StepUntil([this] { return !loading_->activeSelf(); }));
  EXPECT_EQ(Targets().back(), "/Services/Weather/weather.php?location=New+York");
  EXPECT_TRUE(LatLongCorvel::isCanHitPOI);
  EXPECT_EQ(detailPanel_->textPlace->text(), "纽约");

  // Another tab replaces the rows; a key no zone holds leaves the list empty.
  manager_->OnOBORTagsClick("Africa");
  StepFrames(2);
  EXPECT_EQ(RowLabels(), std::vector<std::string>{"开罗"});
  manager_->OnOBORTagsClick("Oceania");
  StepFrames(2);
  EXPECT_TRUE(RowLabels().empty());
}

TEST(CityWeatherDataTest, CelsiusIsTruncatedTowardZeroAndOddValuesShowThePlaceholder) {
  const std::vector<std::pair<float, std::string>> table = {
      {272.5f, "0"},   {300.9f, "27"},  {250.0f, "-23"}, {293.15f, "19"}, {272.65f, "0"},
      {263.15f, "-10"}, {275.15f, "1"}, {273.15f, "0"},  {0.0f, "-273"},
      {std::numeric_limits<float>::quiet_NaN(), "--"}, {std::numeric_limits<float>::infinity(), "--"},
      {3e38f, "--"},   {-3e38f, "--"},
  };
  for (const auto& [k, text] : table) EXPECT_EQ(CityWeatherData::TemperatureText(k), text) << k;
  CityWeatherCorvel day;
  day.date = "12-29";
  day.week = "周二";
  day.weatherId = "100";
  day.weatherText = "晴";
  day.wind = "北风";
  day.humidity = "40%";
  day.temp_min_InK = 263.15f;
  day.temp_max_InK = 275.15f;
  EXPECT_EQ(day.TemperatureRangeInC(), "-10°~1°");
  EXPECT_EQ(day.ToString(), "12-29-周二-100-晴-北风-40%--10°~1°");
}

}  // namespace
