// XML records: any bytes must give a record or an error text, never a crash or a hang.
#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlSerializer.h"

namespace {
struct Item {
  int id = 0;
  std::optional<std::string> Name;
  float Weight = 0;
  static void DescribeXml(engine::XmlRecord<Item>& x) {
    x.Attribute("id", &Item::id).Element("Name", &Item::Name).Element("Weight", &Item::Weight);
  }
};
struct Set {
  std::optional<std::vector<Item>> Items;
  std::vector<std::string> Tags;
  static void DescribeXml(engine::XmlRecord<Set>& x) {
    x.Root("Set").Array("Items", "Item", &Set::Items).List("Tag", &Set::Tags);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = engine::XmlSerializer::Deserialize<Set>(std::string_view(reinterpret_cast<const char*>(data), size));
  if (r) (void)engine::XmlSerializer::Serialize(*r);
  return 0;
}
