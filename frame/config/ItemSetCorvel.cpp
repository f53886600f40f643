#include "frame/config/ItemSetCorvel.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/xml/XmlSerializer.h"

namespace globe {

bool ItemSetCorvel::Save(const std::string& path) const {
  const std::string xml = engine::XmlSerializer::Serialize(*this);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
  if (out) out.close();
  if (!out) {
    engine::Log::Error("Could not write the item set to " + path);
    return false;
  }
  return true;
}

engine::Result<ItemSetCorvel> ItemSetCorvel::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return engine::Result<ItemSetCorvel>::Failure("Could not find file '" + path + "'.");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return engine::Result<ItemSetCorvel>::Failure("Could not read file '" + path + "'.");
  return LoadFromText(text);
}

engine::Result<ItemSetCorvel> ItemSetCorvel::LoadFromText(std::string_view text) {
  return engine::XmlSerializer::Deserialize<ItemSetCorvel>(text);
}

}  // namespace globe
