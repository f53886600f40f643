// JSON records: the reply envelope with an object payload.
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/scene/Codecs.h"

namespace {
// One member of each kind the reader must handle inside a nested object: plain text and a list of
// integers.
struct Payload {
  std::string name;
  std::vector<int> values;
  static void DescribeJson(engine::JsonRecord<Payload>& j) { j.Field("name", &Payload::name).Field("values", &Payload::values); }
};
struct Envelope {
  int status = 0;
  Payload data;
  int64_t timestamp = 0;
  static void DescribeJson(engine::JsonRecord<Envelope>& j) {
    j.Field("status", &Envelope::status).Field("data", &Envelope::data).Field("timestamp", &Envelope::timestamp);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = engine::JsonUtility::FromJson<Envelope>(std::string_view(reinterpret_cast<const char*>(data), size));
  // Only a record that parsed is written out again, so the writer also meets values taken from the
  // input; the resulting text is discarded, not compared.
  if (r) (void)engine::JsonUtility::ToJson(*r);
  return 0;
}
