/*
 * Loads a model's JSON record from disk and searches its items in file order. FromFile runs a
 * chain of checks (regular file, size, read, parse), and the first that fails ends it with an
 * empty result.
 */
#include "ar/data/ARModuleDataCorvel.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/JsonUtility.h"
#include "engine/platform/Files.h"

namespace globe {

std::optional<ARModuleDataCorvel> ARModuleDataCorvel::FromFile(const std::string& path) {
  std::error_code ec;
  // A missing file returns without a warning; the later failures are logged.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  // The size is checked before the read, so an oversized file is turned away without loading it. A
  // file of exactly kMaxFileBytes passes.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > static_cast<uintmax_t>(kMaxFileBytes)) {
    engine::Log::Warning("AR module data '" + path + "' is too large or unreadable");
    return std::nullopt;
  }
  engine::Result<std::string> text = engine::ReadFile(path, static_cast<size_t>(kMaxFileBytes));
  if (!text) {
    engine::Log::Warning("AR module data '" + path + "' cannot be opened");
    return std::nullopt;
  }
  engine::Result<ARModuleDataCorvel> record = engine::JsonUtility::FromJson<ARModuleDataCorvel>(*text);
  if (!record) {
    engine::Log::Warning("AR module data '" + path + "': " + record.Error());
    return std::nullopt;
  }
  return std::move(*record);
}

// The pointer refers into items, so it is valid only while this record lives and items is not
// changed.
const ARModuleDataItem* ARModuleDataCorvel::GetItem(const std::string& module, const std::string& trackerName) const {
  for (const ARModuleDataItem& item : items)
    if (item.trackerName == trackerName && item.module == module) return &item;
  return nullptr;
}

bool ARModuleDataCorvel::HasTracker(const std::string& trackerName) const {
  for (const ARModuleDataItem& item : items)
    if (item.trackerName == trackerName) return true;
  return false;
}

}  // namespace globe
