// The knowledge-panel lessons' topic record, and what a list hands a chosen topic to.
//
// Every module reads the same file shape ("data.xml" of "<Module>Config/", read by the
// knowledge-list binder, lessons/base/KnowledgeList.h): one record per topic, keyed by ID. Only
// two modules' files carry Animation (the trigger set when the topic is chosen); in the others the
// element is absent and the field stays empty. Title is carried by the files and read by no module.
#pragma once

#include <string>

#include "engine/xml/XmlRecord.h"

namespace globe::knowledgepanel {

struct Knowledge {
  std::string ID;         // the topic's key; ID + ".ogg" names its narration, and in modules with an
                          // animator the state played for it
  std::string Title;
  std::string Animation;  // animator trigger (GlacialErosion, TheInfluenceOfOceanCurrentsOnNavigation)
  std::string Introduce;  // the text the panel shows
  static void DescribeXml(engine::XmlRecord<Knowledge>& x) {
    x.Element("ID", &Knowledge::ID)
        .Element("Title", &Knowledge::Title)
        .Element("Animation", &Knowledge::Animation)
        .Element("Introduce", &Knowledge::Introduce);
  }
};

// A panel a knowledge list shows its topics on: the introduction panel, and the earth-size
// lesson's summary panel once it exists.
class KnowledgeView {
 public:
  virtual ~KnowledgeView() = default;
  // Shows the record (null: no record).
  virtual void SetKnowledge(const Knowledge* record) = 0;
  // Gets out of the way of an item's own panel.
  virtual void HideForItemPanel() = 0;
};

}  // namespace globe::knowledgepanel
