#include "frame/common/PathManagerCorvel.h"

#include <filesystem>

#include "engine/platform/Application.h"

namespace globe {

namespace fs = std::filesystem;

bool PathManagerCorvel::CreateDirectory(const std::string& path) {
  try {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
  } catch (...) {
    return false;
  }
}

bool PathManagerCorvel::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string PathManagerCorvel::GetStreamingAssets() { return engine::Application::streamingAssetsPath(); }

std::string PathManagerCorvel::GetStreamingAssets(const std::string& relative) {
  return relative.empty() ? GetStreamingAssets() : combinePath(GetStreamingAssets(), relative);
}

std::string PathManagerCorvel::GetPersistentDataPath() { return engine::Application::persistentDataPath(); }

std::string PathManagerCorvel::GetPersistentDataPath(const std::string& relative) {
  return relative.empty() ? GetPersistentDataPath() : combinePath(GetPersistentDataPath(), relative);
}

std::string PathManagerCorvel::combinePath(const std::string& base, const std::string& relative) {
  // Split at every "/" keeping empty parts, then join with the platform's separator ("/" here).
  std::string joined = base + "/" + relative;
  std::string out;
  size_t start = 0;
  bool first = true;
  while (true) {
    size_t slash = joined.find('/', start);
    std::string part = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!first) out += static_cast<char>(fs::path::preferred_separator);
    out += part;
    first = false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

}  // namespace globe
