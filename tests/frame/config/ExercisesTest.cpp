// The quiz questions and their answer positions.
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "frame/config/ExercisesCorvel.h"

namespace globe {
namespace {

using globe::testing::ReadRecord;

// Reads the one sample question and turns answer position texts into vectors. The position fields
// keep their text as written, blanks included, and are parsed only when ToVector2 is called. Two
// numbers give a vector; the other texts tried here give the origin.
TEST(Exercises, QuestionReadsEveryField) {
  const auto set = ReadRecord<ExercisesCorvel>("ConfigExercisesSet.xml");
  ASSERT_TRUE(set.Items);
  ASSERT_EQ(set.Items->size(), 1u);
  const ExerciseCorvel& q = set.Items->front();
  EXPECT_EQ(q.Id, "q1");
  EXPECT_EQ(q.Mode, "2");
  EXPECT_EQ(q.CorrectAnswer, "B");
  EXPECT_EQ(q.TitleBG, "title_dinosaur");
  EXPECT_EQ(q.APos, "-300,120");
  EXPECT_EQ(q.BPos, " 300 , 120 ");
  EXPECT_EQ(q.CPos, "-300,-120.5");
  EXPECT_EQ(q.DPos, "300,-120.5,0");
  EXPECT_EQ(ExerciseCorvel::ToVector2(q.BPos), engine::Vector2(300, 120));
  // Three pieces are one too many, so the result is the origin although the first two are numbers.
  EXPECT_EQ(ExerciseCorvel::ToVector2(q.DPos), engine::Vector2(0, 0));
}

TEST(Exercises, PositionTextGivesItsTwoNumbersOrTheOrigin) {
  // Pieces are counted after the empty ones are dropped: "1.5,,2" leaves two and is read, "1,2,3"
  // leaves three and is not.
  const struct {
    ConfigText text;
    engine::Vector2 expected;
  } cases[] = {
      {" 1.5 , 2 ", {1.5f, 2}},
      {"-300,120", {-300, 120}},
      {"1.5,,2", {1.5f, 2}},    // empty pieces are dropped
      {",1.5,2,", {1.5f, 2}},
      {"1,2,3", {0, 0}},
      {"7", {0, 0}},
      {"", {0, 0}},
      {"   ", {0, 0}},
      {",", {0, 0}},
      {std::nullopt, {0, 0}},
      {"left,2", {0, 0}},        // not a number: the origin, never a failure
      {"1;2", {0, 0}},
  };
  for (const auto& c : cases) {
    const engine::Vector2 got = ExerciseCorvel::ToVector2(c.text);
    EXPECT_EQ(got.x, c.expected.x) << c.text.value_or("(absent)");
    EXPECT_EQ(got.y, c.expected.y) << c.text.value_or("(absent)");
  }
}

}  // namespace
}  // namespace globe
