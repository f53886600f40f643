// Array utilities, paths, presence tests and transform extensions.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/ArrayUtilityCorvel.h"
#include "frame/common/PathManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "engine/ui/Text.h"

using namespace engine;
using globe::ArrayUtilityCorvel;
using globe::PathManagerCorvel;
using T = globe::TransformExtensionsFunctionCorvel;
using globe::UtilityCorvel;

namespace {

// Each test starts with a scene of its own, which the game objects it creates are placed in.
class UtilitiesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
};

TEST_F(UtilitiesTest, ArraySearches) {
  std::vector<int> empty;
  // The predicate accepts everything, so the null and the -1 come from the empty input and not
  // from a failed match.
  EXPECT_EQ(ArrayUtilityCorvel::FindItem(empty, [](int) { return true; }), nullptr);
  EXPECT_EQ(ArrayUtilityCorvel::IndexOf(empty, [](int) { return true; }), -1);
  std::vector<int> v{4, 7, 8, 7};
  // The first match wins: 7 at index 1 is returned although 8 also passes.
  EXPECT_EQ(*ArrayUtilityCorvel::FindItem(v, [](int x) { return x > 5; }), 7);
  EXPECT_EQ(ArrayUtilityCorvel::IndexOf(v, [](int x) { return x == 8; }), 2);
  EXPECT_EQ(ArrayUtilityCorvel::FindItems(v, [](int x) { return x == 7; }), (std::vector<int>{7, 7}));
  EXPECT_EQ(ArrayUtilityCorvel::Concat(std::vector<int>{1, 2}, std::vector<int>{3}), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ArrayUtilityCorvel::Contains(v, 8));
  auto greater = [](float a, float b) { return a > b; };
  // The result is an index, not a value. The comparison is strict, so the second 9 does not
  // displace the first and the answer is 1.
  EXPECT_EQ(ArrayUtilityCorvel::FindSize({3, 9, 9, 1}, greater), 1);
  EXPECT_EQ(ArrayUtilityCorvel::FindSize({5}, greater), 0);
  int sum = 0;
  // The sum is 4, then 11, which empties the vector. With the length read again the loop stops
  // there, while a length kept from the start would go on to read the removed 8.
  ArrayUtilityCorvel::Foreach<int>(&v, [&](int& x) {
    sum += x;
    if (sum > 10) v.clear();  // the length is read again after every call
  });
  EXPECT_EQ(sum, 11);
  // A null array is skipped without a call; one call would have set the sum to -1.
  ArrayUtilityCorvel::Foreach<int>(nullptr, [&](int&) { sum = -1; });
  EXPECT_EQ(sum, 11);
}

TEST_F(UtilitiesTest, PathsUnderTheDataFolder) {
  EXPECT_EQ(PathManagerCorvel::GetPersistentDataPath("models/earth.json"),
            dataDir() + "/models/earth.json");
  // An empty relative path gives the folder itself, with no slash at the end.
  EXPECT_EQ(PathManagerCorvel::GetPersistentDataPath(""), dataDir());
  std::string dir = dataDir() + "/a/b";
  EXPECT_FALSE(PathManagerCorvel::Exists(dir));
  // Neither a nor a/b is made by the test beforehand, so the missing parent has to be created as
  // well.
  EXPECT_TRUE(PathManagerCorvel::CreateDirectory(dir));
  EXPECT_TRUE(PathManagerCorvel::Exists(dir));
  std::filesystem::path file = dataDir() + "/plain-file";
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
  // A regular file stands where a folder is needed, and this failure comes back as false and not
  // as an exception.
  EXPECT_FALSE(PathManagerCorvel::CreateDirectory(file.string() + "/under-a-file"));
}

TEST_F(UtilitiesTest, PresenceTestsSeeDestroyedObjectsAsTheOriginalDid) {
  GameObject* go = GameObject::Create("x");
  // The reference is taken while the object is alive. After destruction the reference itself still
  // counts as present, so IsNull says false, and only IsNullObject notices that the object is
  // gone.
  Ref<GameObject> ref(go);
  Object::DestroyImmediate(go);
  EXPECT_TRUE(UtilityCorvel::IsNotNull(ref));
  EXPECT_FALSE(UtilityCorvel::IsNull(ref));
  EXPECT_TRUE(UtilityCorvel::IsNullObject(ref));
  UtilityCorvel::SetObjectActive(ref, false);  // nothing happens, nothing throws
  // Case and outer blanks are ignored, but a blank inside the text still makes a difference.
  EXPECT_TRUE(UtilityCorvel::TrimEquals("  Earth ", "EARTH"));
  EXPECT_FALSE(UtilityCorvel::TrimEquals("Earth", "Eart h"));
}

TEST_F(UtilitiesTest, TransformSettersKeepTheOtherValues) {
  Transform* t = GameObject::Create("t")->transform();
  T::SetLocalEuer(t, -10, 30, 5);
  T::SetLocalEuerY(t, 90);
  // Angles are read back in the range from 0 to 360, so the -10 set on x appears as 350. The x and
  // z values survive the change of y alone.
  Vector3 e = t->localEulerAngles();
  EXPECT_NEAR(e.x, 350, 1e-3);
  EXPECT_NEAR(e.y, 90, 1e-3);
  EXPECT_NEAR(e.z, 5, 1e-3);
  T::SetLocalPosition(t, 1, 2, 3);
  T::SetLocalY(t, 9);
  EXPECT_EQ(t->localPosition(), Vector3(1, 9, 3));
  // The scale is moved away from one first, so that the reset has something to undo.
  T::SetScale(t, 2);
  T::LocalReset(t);
  EXPECT_EQ(t->localScale(), Vector3::one());
  EXPECT_EQ(t->localPosition(), Vector3::zero());
}

TEST_F(UtilitiesTest, TextWithCharacterCodes) {
  auto* text = GameObject::Create("t")->AddComponent<engine::ui::Text>();
  text->SetText("keep");
  T::ChineseCharacterWithPinYin(text, "");
  EXPECT_EQ(text->text(), "keep");
  T::ChineseCharacterWithPinYin(text, "a0x0101b");  // no "#": set as it is
  EXPECT_EQ(text->text(), "a0x0101b");
  T::ChineseCharacterWithPinYin(text, "a#0x0101#b");
  EXPECT_EQ(text->text(), "a\u0101b");
  T::ChineseCharacterWithPinYin(text, "#0x9FD8#");  // only the utilities' form mends this code
  EXPECT_EQ(text->text(), "\u9FD8");
}

TEST_F(UtilitiesTest, ChildRemovalTakesEffectAtFrameEnd) {
  GameObject* p = GameObject::Create("p");
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n)->transform()->SetParent(p->transform());
  // Valid indices are 0 to 2, so 3 is just past the end. Like the unknown name after it, it is
  // ignored.
  T::RemoveSingleChild(p->transform(), 3);
  T::RemoveSingleChild(p->transform(), "nope");
  T::RemoveAllChild(p->transform());
  // Removed children stay attached until the frame ends, so code running in the same frame still
  // counts all three.
  EXPECT_EQ(p->transform()->childCount(), 3);
  StepFrames(1);
  EXPECT_EQ(p->transform()->childCount(), 0);
  EXPECT_EQ(T::ParentGameobject(p->transform()), nullptr);
}

}  // namespace
