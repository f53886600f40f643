// The guided step scenes' data and step machinery: steps advancing when each narration ends (also
// muted), a step without a clip advancing at once, skip, re-entry at step 0, the earth-home topic
// switch and inner back with the events they send, and the detail holder's diagnostics.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/host/CommonSceneUtil.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/StepControls.h"
#include "stepscenes/StepSceneData.h"

using namespace engine;
namespace fs = std::filesystem;
namespace SS = globe::SolarSystem;
namespace EH = globe::EarthHome;

namespace {

// A silent 16-bit mono WAV of the given length.
void WriteWav(const fs::path& path, double seconds) {
  const uint32_t rate = 8000, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  out << std::string(bytes, '\0');
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class StepScenesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    root = fs::path(dataDir()) / "resources";
    fs::create_directories(root / "Clips");
    WriteWav(root / "Clips/one.wav", 1.0);
    WriteWav(root / "Clips/half.wav", 0.5);
    WriteText(root / "Data/SolarSystem/SceneState.json",
              R"({"state": {"index": 0, "stepItems": [
                   {"name": "Step1", "question": "What is the sun?", "audio": "Clips/one"},
                   {"name": "Step2", "question": "No clip here", "audio": "Clips/none"},
                   {"name": "Step3", "question": "Last one", "audio": "Clips/half"}]}})");
    WriteText(root / "Data/SolarSystem/PlanetState.json",
              R"({"state": {"activeCode": "State1", "planet": "", "planetItems": [
                   {"code": "Mars", "name": "火星", "desc": "red", "icon": "", "audio": "Clips/half"}]}})");
    auto topic = [](const std::string& name, const std::vector<std::string>& steps) {
      std::string items;
      for (const std::string& s : steps) items += std::string(items.empty() ? "" : ",") + R"({"name": ")" + s + R"(", "question": "", "audio": "Clips/half"})";
      return R"({"state": {"index": 0, "name": ")" + name + R"(", "detailName": ")" + name + R"(Detail", "stepItems": [)" + items + "]}}";
    };
    WriteText(root / "Data/EarthHome/Entrance.json", topic("Entrance", {"Welcome", "Choose"}));
    WriteText(root / "Data/EarthHome/Season.json", topic("Season", {"SeasonIntro", "SeasonMore"}));
    WriteText(root / "Data/EarthHome/Lonely.json", topic("Lonely", {"OnlyStep"}));
    WriteText(root / "Data/EarthHome/Misnamed.json", topic("Other", {"A", "B"}));
    WriteText(root / "Data/EarthHome/SeasonDetail.json",
              R"({"state": {"activeCode": "", "name": "SeasonDetail", "items": [{"code": "Spring", "name": "春"}]}})");
    Resources::SetRoot(root.string());
    SceneManager::CreateScene("Steps");
    globe::ObjectEventDispatcher::dispatcher().addEventListener(
        globe::EventTypeName::SWITCH_TOPIC, {HandlerKey{this, 1}, [this](globe::UEvent& e) {
          const auto* topic = e.paramsAs<EH::TopicEnum>();
          topics.push_back(topic ? static_cast<int>(*topic) : -1);
        }});
  }

  // The step root "UI" with one node per name, each with a source and the scene's narrator.
  template <typename Switcher, typename Narrator>
  GameObject* StepRoot(const std::vector<std::string>& nodes) {
    GameObject* ui = GameObject::Create("UI");
    for (const std::string& name : nodes) {
      GameObject* node = GameObject::Create(name);
      node->transform()->SetParent(ui->transform());
      node->AddComponent<AudioSource>()->SetPlayOnAwake(false);
      node->AddComponent<Narrator>();
    }
    ui->AddComponent<Switcher>();
    return ui;
  }
  static std::vector<std::string> Active(GameObject* ui) {
    std::vector<std::string> out;
    for (Transform* c : ui->transform()->children())
      if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name());
    return out;
  }

  fs::path root;
  std::vector<int> topics;
};

TEST_F(StepScenesTest, StepsAdvanceWhenEachNarrationEndsAtTheSamePaceMutedOrNot) {
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "sound on");
    globe::CommonSceneUtil::Instance().mute = muted;
    GameObject* ui = StepRoot<SS::UIStepControl, SS::StepControl>({"Step1", "Step2", "Step3"});
    StepFrames(1);
    SS::SceneStateItem* steps = SS::SceneStateUtil::Instance();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->index, 0);
    EXPECT_EQ(Active(ui), std::vector<std::string>{"Step1"});
    auto* source = GameObject::Find("UI/Step1")->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->mute(), muted);
    // One second of narration after the 0.2 s delay; then the clipless step passes at once.
    StepSeconds(1.1);
    EXPECT_EQ(steps->index, 0);
    StepSeconds(0.2);
    EXPECT_EQ(steps->index, 2);
    StepFrames(1);
    EXPECT_EQ(Active(ui), std::vector<std::string>{"Step3"});
    // The last step stays after its narration.
    StepSeconds(1.5);
    EXPECT_EQ(steps->index, 2);
    EXPECT_EQ(Active(ui), std::vector<std::string>{"Step3"});
    Object::DestroyImmediate(ui);
  }
}

TEST_F(StepScenesTest, SkipStopsTheNarrationAndReEntryStartsAgainWithTheSameCopy) {
  GameObject* ui = StepRoot<SS::UIStepControl, SS::StepControl>({"Step1", "Step2", "Step3"});
  GameObject* skipGo = GameObject::Create("Skip");
  skipGo->AddComponent<RectTransform>();
  auto* skip = skipGo->AddComponent<SS::SkipStepControl>();
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(skipGo->transform());
  auto* question = label->AddComponent<ui::Text>();
  StepFrames(1);
  SS::SceneStateItem* steps = SS::SceneStateUtil::Instance();
  EXPECT_EQ(question->text(), "What is the sun?");
  skip->SkipStep();
  StepFrames(3);
  EXPECT_EQ(steps->index, 2);  // skipped the first, the clipless second passed at once
  StepFrames(1);               // the control shows it on its next pass
  EXPECT_EQ(question->text(), "Last one");
  StepFrames(2);
  skip->SkipStep();  // on the last step: the narration stops, nothing else changes
  StepFrames(2);
  EXPECT_FALSE(GameObject::Find("UI/Step3")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(steps->index, 2);
  EXPECT_EQ(question->text(), "Last one");

  // Leaving and entering again: step 0 of the same copy; the planet list is not read again.
  SS::PlanetStateItem* planets = SS::PlanetUtil::Instance();
  ASSERT_NE(planets, nullptr);
  planets->ShowPlanet("Mars");
  ui->SetActive(false);
  ui->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(SS::SceneStateUtil::Instance(), steps);
  EXPECT_EQ(steps->index, 0);
  EXPECT_EQ(Active(ui), std::vector<std::string>{"Step1"});
  EXPECT_EQ(SS::PlanetUtil::Instance()->planet, "Mars");
  EXPECT_EQ(SS::PlanetUtil::Instance()->activeCode, "State2");
  planets->Back2SolarSystem();
  EXPECT_EQ(planets->activeCode, "State1");
  EXPECT_EQ(planets->planet, "");
  // The copy shares nothing with the asset.
  SS::PlanetStateItem clone = planets->Clone();
  clone.planetItems[0].name = "changed";
  EXPECT_EQ(planets->planetItems[0].name, "火星");
}

TEST_F(StepScenesTest, SwitchTopicAndInnerBackMoveBetweenTopicsAndAnnounceThem) {
  GameObject* ui = StepRoot<EH::UIStepControl, EH::StepControl>({"Welcome", "Choose", "SeasonIntro", "SeasonMore", "OnlyStep"});
  StepFrames(1);
  EXPECT_EQ(EH::SceneStateUtil::TopicName, "Entrance");
  EXPECT_EQ(Active(ui), (std::vector<std::string>{"Welcome", "SeasonIntro", "SeasonMore", "OnlyStep"}));  // others untouched

  ui->GetComponent<EH::UIStepControl>()->SwitchTopic("Season");
  StepFrames(1);
  EXPECT_EQ(topics, std::vector<int>{2});
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance()->name, "Season");
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance()->index, 0);
  EXPECT_EQ(Active(ui), (std::vector<std::string>{"SeasonIntro", "OnlyStep"}));

  // The inner back returns to the entrance's second step.
  GameObject* back = GameObject::Create("Back");
  auto* handler = back->AddComponent<EH::PressInnerBackHandler>();
  handler->topicName2Back = "Entrance";
  handler->Handle();
  EXPECT_FALSE(GameObject::Find("UI/SeasonIntro") != nullptr);  // the season step shown is hidden
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance()->name, "Entrance");
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance()->index, 1);
  EXPECT_EQ(topics, (std::vector<int>{2, 3}));
  EXPECT_TRUE(LogContains("-------------------- InnerBack Pressed: 1 Entrance"));

  // A topic outside the table is loaded at step 0 and announced to nobody; back onto a topic of
  // one step shows that step, never past its list.
  ui->GetComponent<EH::UIStepControl>()->SwitchTopic("Season");
  handler->topicName2Back = "Lonely";
  handler->Handle();
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance()->index, 0);
  StepFrames(1);
  EXPECT_TRUE(GameObject::Find("UI/OnlyStep") != nullptr);
  topics.clear();
  ui->GetComponent<EH::UIStepControl>()->SwitchTopic("Lonely");
  EXPECT_TRUE(topics.empty());
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance()->index, 0);
}

TEST_F(StepScenesTest, ATopicHeldIsKeptByItsOwnNameAndOneMisnamedIsLoadedAfreshEachTime) {
  EH::SceneStateItem* season = EH::SceneStateUtil::getInstance("Season");
  ASSERT_NE(season, nullptr);
  season->index = 1;
  EXPECT_EQ(EH::SceneStateUtil::getInstance("Season")->index, 1);  // the same copy, its progress kept
  EH::SceneStateItem* misnamed = EH::SceneStateUtil::getInstance("Misnamed");
  ASSERT_NE(misnamed, nullptr);
  EXPECT_EQ(EH::SceneStateUtil::TopicName, "Misnamed");
  misnamed->index = 1;
  EXPECT_EQ(EH::SceneStateUtil::getInstance("Misnamed")->index, 0);  // its name is "Other": loaded again
  EXPECT_EQ(EH::SceneStateUtil::getInstance("Missing"), nullptr);
  EXPECT_EQ(EH::SceneStateUtil::CurrentInstance(), nullptr);  // the previous topic was dropped
}

TEST_F(StepScenesTest, TheDetailHolderReportsWhatItLoaded) {
  const EH::SceneDetailStateItem* details = EH::SceneDetailStateUtil::Instance("SeasonDetail");
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(details->items);
  EXPECT_EQ(details->items->front().code, "Spring");
  EXPECT_TRUE(LogContains("--------------- SceneDetailStateUtil :data SeasonDetail False"));
  EXPECT_TRUE(LogContains("--------------- SceneDetailStateUtil :data.state.items False"));
  EXPECT_EQ(EH::SceneDetailStateUtil::Instance("SeasonDetail"), details);  // held: not loaded again
  EXPECT_EQ(CountLog("SceneDetailStateUtil :data "), 1);
  EXPECT_EQ(EH::SceneDetailStateUtil::Instance("Missing"), nullptr);
  EXPECT_TRUE(LogContains("--------------- SceneDetailStateUtil :data Missing True"));
  EXPECT_EQ(EH::SceneDetailStateUtil::TopicName(), "SeaLandDetail");
  EH::SceneDetailStateUtil::SetTopicName("X");
  EXPECT_TRUE(LogContains("--------------- SceneDetailStateUtil set: SeaLandDetail"));
}

}  // namespace
