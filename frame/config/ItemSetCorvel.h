// A card item set (root "ItemSet") that can be written to a file and read back. No screen reads
// it at present.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "frame/config/ConfigRecord.h"

namespace globe {

struct ItemCorvel {
  int Id = 0;               // attribute "id"
  ConfigText Name;          // attribute "name"
  bool IsPlayed = false;    // attribute "isPlayed"
  ConfigText BundleName;
  ConfigText AssetName;
  ConfigText Chinese;
  ConfigText Japanese;
  float ViewHeight = 0;     // attribute "ViewHeight"
  float RotY = 0;           // attribute "rotY"
  int CardListOrder = 0;

  static void DescribeXml(engine::XmlRecord<ItemCorvel>& x) {
    using I = ItemCorvel;
    x.Attribute("id", &I::Id)
        .Attribute("name", &I::Name)
        .Attribute("isPlayed", &I::IsPlayed)
        .Element("BundleName", &I::BundleName)
        .Element("AssetName", &I::AssetName)
        .Element("Chinese", &I::Chinese)
        .Element("Japanese", &I::Japanese)
        .Attribute("ViewHeight", &I::ViewHeight)
        .Attribute("rotY", &I::RotY)
        .Element("CardListOrder", &I::CardListOrder);
  }
};

struct ItemSetCorvel {
  std::optional<std::vector<ItemCorvel>> Items;
  ConfigText Version;
  int LangSwitch = 0;
  ConfigText CardListBundleName;
  ConfigText SoundBundleName;
  ConfigText UUID;

  // Write the set to the file at path (created or replaced), as UTF-8 XML. False when the file
  // cannot be written; the reason is logged.
  bool Save(const std::string& path) const;
  bool SaveUTF8(const std::string& path) const { return Save(path); }
  // Read a set from the file at path, or from XML text.
  static engine::Result<ItemSetCorvel> Load(const std::string& path);
  static engine::Result<ItemSetCorvel> LoadFromText(std::string_view text);

  static void DescribeXml(engine::XmlRecord<ItemSetCorvel>& x) {
    using S = ItemSetCorvel;
    x.Root("ItemSet")
        .Array("Items", "Item", &S::Items)
        .Element("Version", &S::Version)
        .Element("LangSwitch", &S::LangSwitch)
        .Element("CardListBundleName", &S::CardListBundleName)
        .Element("SoundBundleName", &S::SoundBundleName)
        .Element("UUID", &S::UUID);
  }
};

}  // namespace globe
