// Knowledge lists: any bytes must give a bound table or an error text, never a crash or a hang.
#include <string>

#include "engine/xml/XmlSerializer.h"
#include "lessons/base/KnowledgeList.h"

namespace {
struct Knowledge {
  std::string ID, Code, Title, Animation, Introduce, DetailImage, TuLiImage;
  static void DescribeXml(engine::XmlRecord<Knowledge>& x) {
    x.Element("ID", &Knowledge::ID)
        .Element("Code", &Knowledge::Code)
        .Element("Title", &Knowledge::Title)
        .Element("Animation", &Knowledge::Animation)
        .Element("Introduce", &Knowledge::Introduce)
        .Element("DetailImage", &Knowledge::DetailImage)
        .Element("TuLiImage", &Knowledge::TuLiImage);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs on every input before the parse, so logging is already off when a malformed list is read
  // or bound.
  engine::Log::SetEnabled(false);
  auto set = engine::XmlSerializer::Deserialize<globe::KnowledgeSetLumavo<Knowledge>>(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!set) return 0;
  // Two tables over the same entries but with different key fields, so a document may repeat or
  // omit Code while its ID values stay distinct, and the reverse. Both are bound from the one set,
  // which outlives their use here.
  globe::KnowledgeList<Knowledge> byCode{&Knowledge::Code}, byId{&Knowledge::ID};
  byCode.Bind(*set, "fuzz");
  byId.Bind(*set, "fuzz");
  (void)byCode.Find("");
  return 0;
}
