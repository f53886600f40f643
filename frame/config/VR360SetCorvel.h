// A panorama module's set of panoramas: the module's name + "Data/", then "ConfigVR360Set.xml".
#pragma once

#include "frame/config/ConfigRecord.h"

namespace globe {

struct VR360ItemCorvel {
  ConfigText Id;             // key of the panorama's skybox material and narration
  ConfigText CommentCorvel;  // description shown on the comment board
  ConfigText Name;           // display name

  static void DescribeXml(engine::XmlRecord<VR360ItemCorvel>& x) {
    x.Element("Id", &VR360ItemCorvel::Id)
        .Element("CommentCorvel", &VR360ItemCorvel::CommentCorvel)
        .Element("Name", &VR360ItemCorvel::Name);
  }
};

GLOBE_CONFIG_SET(VR360SetCorvel, VR360ItemCorvel, Items, "VR360SetCorvel", "VR360Items", "VR360ItemCorvel");

}  // namespace globe
