// globe: the AR globe companion application.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"

// Passes the arguments after the program name to the parser. Help is answered before a parse error
// is looked at, so it returns 0 even when both are set.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine cl = app::ParseCommandLine(args);
  if (cl.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (!cl.error.empty()) {
    std::fprintf(stderr, "globe: %s\n", cl.error.c_str());
    return 2;
  }
  return app::RunApplication(cl);
}
