// globe-content-builder: builds the sample content pack (ContentBuilder.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/content-builder/ContentBuilder.h"

namespace {

// Turns the command line into BuildOptions and hands them to contentbuilder::Build, whose return
// value becomes the exit status. Options are read from left to right, so a repeated one overwrites
// the earlier value. Bad usage ends with status 2 before Build is called, and --help ends the run
// as soon as it is reached.
const char* kUsage =
    "usage: globe-content-builder --source DIR --out DIR [--force] [--quiet]\n"
    "       globe-content-builder --source DIR --check\n"
    "\n"
    "Builds the content pack described by DIR/manifest.json into the output folder: every\n"
    "label's files and catalogue.json. Files whose recipe and inputs are unchanged are kept.\n"
    "\n"
    "  --source DIR   the pack's sources (default: content)\n"
    "  --out DIR      the pack folder to write\n"
    "  --force        make every file again\n"
    "  --check        check the manifest and its sources only; run no tool\n"
    "  --quiet        no progress lines\n";

}  // namespace

int main(int argc, char** argv) {
  contentbuilder::BuildOptions options;
  options.source = "content";
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Captures i by reference: taking the value also moves the loop past it, so in "--out pack
    // --force" the next turn reads "--force", not "pack". On a missing value it returns false and
    // the caller exits.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        std::cerr << "globe-content-builder: " << a << " needs a value\n" << kUsage;
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--source") {
      if (!value(options.source)) return 2;
    } else if (a == "--out") {
      if (!value(options.out)) return 2;
    } else if (a == "--force") {
      options.force = true;
    } else if (a == "--check") {
      options.checkOnly = true;
    } else if (a == "--quiet") {
      options.quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "globe-content-builder: unknown option " << a << "\n" << kUsage;
      return 2;
    }
  }
  // A check writes no pack, so only a real build needs --out; source already has its default.
  if (!options.checkOnly && options.out.empty()) {
    std::cerr << "globe-content-builder: --out is required\n" << kUsage;
    return 2;
  }
  return contentbuilder::Build(options, std::cout, std::cerr);
}
