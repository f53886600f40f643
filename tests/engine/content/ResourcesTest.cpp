// Built-in resources: typed load by path without extension, letter case, caching, folders.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Ref.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class ResourcesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first. Then the root is pointed at the fixture folder before a
    // test body runs, so the paths in the tests are relative to fixtures/res.
    EngineTest::SetUp();
    Resources::SetRoot(std::string(GLOBE_TEST_DIR) + "/fixtures/res");
  }
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionExactCaseFirst) {
  auto* t = Resources::Load<TextAsset>("Config/Greeting");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "hello");
  EXPECT_EQ(t->name(), "Greeting");
  // Compares pointers, not text: a second copy of the asset under the lower-case path would fail.
  EXPECT_EQ(Resources::Load<TextAsset>("config/greeting"), t) << "case-insensitive fallback, cached";
  EXPECT_EQ(Resources::Load<TextAsset>("Config/Bom")->text(), "<Root/>") << "byte-order mark dropped";
}

TEST_F(ResourcesTest, MissingOrUnsafePathsGiveNothing) {
  // "Config/../secret" would lead to a real file if it were resolved. The load of "secret" after
  // the loop shows that the file exists, so the null results come from the form of the path.
  for (const char* path : {"Config/Nope", "", "/Config/Greeting", "Config/../secret", "../res/secret", "Config\\Greeting"}) {
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
  }
  EXPECT_NE(Resources::Load<TextAsset>("secret"), nullptr);
}

TEST_F(ResourcesTest, DestroyedAssetIsLoadedAgain) {
  auto* t = Resources::Load<TextAsset>("Config/Greeting");
  Ref<TextAsset> ref(t);
  Object::DestroyImmediate(t);
  EXPECT_FALSE(ref);
  // The new pointer is not compared with t, since an allocator may hand out the same address
  // again.
  auto* again = Resources::Load<TextAsset>("Config/Greeting");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->text(), "hello");
}

TEST_F(ResourcesTest, LoadAllTakesAFolderInNameOrder) {
  auto all = Resources::LoadAll<TextAsset>("flags");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name(), "C");  // ordinal order: upper case first
  EXPECT_EQ(all[1]->name(), "a");
  EXPECT_EQ(all[2]->name(), "b");
}

TEST_F(ResourcesTest, AsyncLoadCompletesInALaterFrame) {
  auto req = Resources::LoadAsync<TextAsset>("Config/Greeting");
  // The request must still be open right after the call, and one frame is enough to finish it.
  EXPECT_FALSE(req->isDone());
  StepFrames(1);
  ASSERT_TRUE(req->isDone());
  ASSERT_NE(req->assetAs<TextAsset>(), nullptr);
  EXPECT_EQ(req->assetAs<TextAsset>()->text(), "hello");
}

}  // namespace
