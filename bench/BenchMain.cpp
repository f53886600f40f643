// The benchmarks' main: every library is registered once, as the application's start-up does.
#include <benchmark/benchmark.h>

#include "app/Startup.h"

int main(int argc, char** argv) {
  app::RegisterLibraries();
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
