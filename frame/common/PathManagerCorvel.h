// Paths under the application's data folder and under the folder shipped with the application.
#pragma once

#include <string>

namespace globe {

class PathManagerCorvel {
 public:
  // True when the folder exists afterwards (made with its parents, or already there); any
  // failure gives false and raises nothing.
  static bool CreateDirectory(const std::string& path);
  static bool Exists(const std::string& path);
  static std::string GetStreamingAssets();
  static std::string GetStreamingAssets(const std::string& relative);
  static std::string GetPersistentDataPath();
  static std::string GetPersistentDataPath(const std::string& relative);

 private:
  static std::string combinePath(const std::string& base, const std::string& relative);
};

}  // namespace globe
