/*
 * Moves an item set between memory and an XML file. Saving logs a failure and returns false, while
 * loading logs nothing here and hands the caller a failed result with its message.
 */
#include "frame/config/ItemSetCorvel.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/xml/XmlSerializer.h"

namespace globe {

bool ItemSetCorvel::Save(const std::string& path) const {
  if (!engine::WriteFileAtomically(path, engine::XmlSerializer::Serialize(*this))) {
    engine::Log::Error("Could not write the item set to " + path);
    return false;
  }
  return true;
}

engine::Result<ItemSetCorvel> ItemSetCorvel::Load(const std::string& path) {
  std::error_code ec;
  // With an error code this overload does not throw on a file system error; it returns false, so
  // such a path is reported as not found too.
  if (!std::filesystem::exists(path, ec)) return engine::Result<ItemSetCorvel>::Failure("Could not find file '" + path + "'.");
  engine::Result<std::string> text = engine::ReadFile(path);
  if (!text) return engine::Result<ItemSetCorvel>::Failure("Could not read file '" + path + "'.");
  return LoadFromText(*text);
}

engine::Result<ItemSetCorvel> ItemSetCorvel::LoadFromText(std::string_view text) {
  return engine::XmlSerializer::Deserialize<ItemSetCorvel>(text);
}

}  // namespace globe
