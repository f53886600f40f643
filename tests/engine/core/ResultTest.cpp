/*
 * Pins down the three outcomes of a result: a plain value, a value with problems attached, and a
 * failure, the last also for void.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ResultTest, DiagnosticsListEveryProblemWithAFailuresOwnTextLast) {
  Result<int> clean = 4;
  EXPECT_TRUE(clean);
  EXPECT_EQ(*clean, 4);
  EXPECT_TRUE(clean.Diagnostics().empty());

  // A loader that carried on past bad parts: a value, and what was wrong on the way.
  Result<int> partial(7, {"a.scene: unknown field", "a.scene: bad value"});
  ASSERT_TRUE(partial);
  // Problems alone do not make a failure, so Error() stays empty.
  EXPECT_EQ(partial.Error(), "");
  EXPECT_EQ(partial.Diagnostics(), (Diagnostics{"a.scene: unknown field", "a.scene: bad value"}));

  Result<int> failed = Result<int>::Failure("b.scene: broken JSON", {"b.scene: earlier"});
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.ValueOr(-1), -1);
  EXPECT_EQ(failed.Error(), "b.scene: broken JSON");
  EXPECT_EQ(failed.Diagnostics(), (Diagnostics{"b.scene: earlier", "b.scene: broken JSON"}));

  Result<void> done;
  EXPECT_TRUE(done);
  Result<void> refused = Result<void>::Failure("cannot write 'x': No space left on device");
  EXPECT_FALSE(refused);
  // With nothing noted earlier the list holds just the error, so printing Diagnostics() alone
  // loses nothing.
  EXPECT_EQ(refused.Diagnostics(), (Diagnostics{refused.Error()}));
}

}  // namespace
}  // namespace engine
