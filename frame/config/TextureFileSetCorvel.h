// The ocean currents' traced waypoints, one file per map texture: the built-in resource
// "XML/{0}/{1}_All" with both placeholders the texture's name.
//
// A texture's entry holds its currents (cusSets); a current holds one or two runs of waypoints in
// pixel units (fstVecs, and secVecs when the current has a second run).
#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "frame/config/ConfigRecord.h"

namespace globe {

// One waypoint in pixel units and the colour of the traced pixel.
struct CustomVectorCorvel {
  float x = 0;
  float y = 0;
  engine::Color pixelColor;  // elements r, g, b, a

  // The straight distance between (a.x, a.y) and (b.x, b.y).
  static float Distance(const CustomVectorCorvel& a, const CustomVectorCorvel& b);

  static void DescribeXml(engine::XmlRecord<CustomVectorCorvel>& x) {
    x.Element("x", &CustomVectorCorvel::x)
        .Element("y", &CustomVectorCorvel::y)
        .Element("pixelColor", &CustomVectorCorvel::pixelColor);
  }
};

// One current: its first run of waypoints and, when it has one, its second.
struct CustomSetCorvel {
  std::optional<std::vector<CustomVectorCorvel>> fstVecs;
  std::optional<std::vector<CustomVectorCorvel>> secVecs;

  static void DescribeXml(engine::XmlRecord<CustomSetCorvel>& x) {
    x.Array("fstVecs", "CustomVectorCorvel", &CustomSetCorvel::fstVecs)
        .Array("secVecs", "CustomVectorCorvel", &CustomSetCorvel::secVecs);
  }
};

struct TextureFileDataCorvel {
  ConfigText textureName;
  int Count = 0;
  std::optional<std::vector<CustomSetCorvel>> cusSets;

  static void DescribeXml(engine::XmlRecord<TextureFileDataCorvel>& x) {
    x.Element("textureName", &TextureFileDataCorvel::textureName)
        .Element("Count", &TextureFileDataCorvel::Count)
        .Array("cusSets", "CustomSetCorvel", &TextureFileDataCorvel::cusSets);
  }
};

struct TextureFileSetCorvel {
  std::optional<std::vector<TextureFileDataCorvel>> data;

  // The first entry whose trimmed textureName equals the trimmed texName (case counts); null when
  // none does.
  const TextureFileDataCorvel* GetFileDataByName(std::string_view texName) const;

  static void DescribeXml(engine::XmlRecord<TextureFileSetCorvel>& x) {
    x.Root("TextureFileSetCorvel").Array("data", "TextureFileDataCorvel", &TextureFileSetCorvel::data);
  }
};

}  // namespace globe
