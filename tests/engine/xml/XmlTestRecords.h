// Records shaped like the content's item sets, used by the XML tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlRecord.h"

namespace xmltest {

enum class Kind { Rocket, Satellite, Station };

}  // namespace xmltest

ENGINE_XML_ENUM(xmltest::Kind, {xmltest::Kind::Rocket, "Rocket"}, {xmltest::Kind::Satellite, "Satellite"},
                {xmltest::Kind::Station, "Station"})

namespace xmltest {

// The common item: an id attribute and text elements.
struct Item {
  int id = 0;
  std::optional<std::string> Chinese;
  std::optional<std::string> English;
  std::string AssetName = "unset";  // a plain member: absent keeps this default
  static void DescribeXml(engine::XmlRecord<Item>& x) {
    x.Attribute("id", &Item::id)
        .Element("Chinese", &Item::Chinese)
        .Element("English", &Item::English)
        .Element("AssetName", &Item::AssetName);
  }
};

// A derived item: the base's fields first, then its own.
struct TrackedItem : Item {
  float Latitude = 0;
  double Weight = 0;
  Kind kind = Kind::Rocket;
  bool Visible = false;
  std::optional<int> Order;
  uint8_t Level = 0;
  engine::Vector3 Position;
  std::vector<std::string> Tags;
  static void DescribeXml(engine::XmlRecord<TrackedItem>& x) {
    x.Base<Item>()
        .Element("Latitude", &TrackedItem::Latitude)
        .Element("Weight", &TrackedItem::Weight)
        .Attribute("kind", &TrackedItem::kind)
        .Element("Visible", &TrackedItem::Visible)
        .Element("Order", &TrackedItem::Order)
        .Attribute("level", &TrackedItem::Level)
        .Element("Position", &TrackedItem::Position)
        .Array("Tags", "string", &TrackedItem::Tags);
  }
};

struct TestSet {
  std::optional<std::vector<TrackedItem>> Items;
  std::string Version;
  static void DescribeXml(engine::XmlRecord<TestSet>& x) {
    x.Root("TestSet").Array("Items", "Item", &TestSet::Items).Element("Version", &TestSet::Version);
  }
};

// A caption list: items repeated directly under the root; an item's text element shares the
// item's own name.
struct SubTitle {
  std::string ID;
  std::string SubTitleText;
  static void DescribeXml(engine::XmlRecord<SubTitle>& x) {
    x.Element("ID", &SubTitle::ID).Element("SubTitle", &SubTitle::SubTitleText);
  }
};
struct SubTitleList {
  std::vector<SubTitle> SubTitles;
  static void DescribeXml(engine::XmlRecord<SubTitleList>& x) {
    x.Root("SubTitles").List("SubTitle", &SubTitleList::SubTitles);
  }
};

// An element with an attribute and text content.
struct Label {
  std::string lang;
  std::string text;
  static void DescribeXml(engine::XmlRecord<Label>& x) { x.Attribute("lang", &Label::lang).Text(&Label::text); }
};
struct LabelSet {
  std::vector<Label> Labels;
  static void DescribeXml(engine::XmlRecord<LabelSet>& x) { x.Root("LabelSet").List("Label", &LabelSet::Labels); }
};

// A record that contains itself (for the nesting limit).
struct Node {
  std::vector<Node> Children;
  static void DescribeXml(engine::XmlRecord<Node>& x) { x.Root("Node").List("Node", &Node::Children); }
};

}  // namespace xmltest
