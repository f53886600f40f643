// The built-in country set "ConfigCountrySet" and its flags, as the build makes them into
// resources/ from content/builtin/manifest.json: every record has a distinct lower-case asset
// name, a Chinese and an English name, and a flag sprite "flag/" + its asset name.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/content/Resources.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/config/CountrySetCorvel.h"

namespace {

class BuiltinCountriesTest : public engine::testing::EngineTest {};

TEST_F(BuiltinCountriesTest, EveryCountryHasItsNamesAndAFlagSprite) {
  engine::SceneManager::CreateScene("Test");
  engine::Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
  auto set = globe::UtilitiesCorvel::InitXmlConfig<globe::CountrySetCorvel>("ConfigCountrySet");
  ASSERT_TRUE(set && set->Countries);
  EXPECT_GE(set->Countries->size(), 10u);
  std::set<std::string> names;
  for (const auto& country : *set->Countries) {
    const std::string name = country.AssetName.value_or("");
    ASSERT_FALSE(name.empty()) << "record " << country.id;
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    for (char c : name) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << name;
    EXPECT_FALSE(country.Chinese.value_or("").empty()) << name;
    EXPECT_FALSE(country.English.value_or("").empty()) << name;
    engine::Sprite* flag = engine::Resources::Load<engine::Sprite>("flag/" + name);
    ASSERT_NE(flag, nullptr) << "no flag for " << name;
    EXPECT_EQ(flag->rect().width, 64.0f) << name;
    EXPECT_EQ(flag->rect().height, 44.0f) << name;
  }
}

}  // namespace
