// The main of every test executable: the libraries are registered once, before any test, as the
// application's start-up registers them.
#include <gtest/gtest.h>

#include "engine/Registration.h"
#include "engine/testing/EngineTest.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngine();
  engine::testing::RegisterTestedLibraries();
  return RUN_ALL_TESTS();
}
