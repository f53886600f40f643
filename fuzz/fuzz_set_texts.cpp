// The number texts inside the XML sets: the weather cities' coordinate texts and the quiz's
// answer positions, read on their own and from whole set documents.
#include <cstdint>
#include <string>

#include "frame/config/ExercisesCorvel.h"
#include "engine/xml/XmlSerializer.h"
#include "frame/config/WeatherCitySetsCorvel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  globe::InternationalItemCorvel city;
  city._LatLong = globe::ConfigText(text);
  (void)city.LatLongCorvel();
  (void)globe::ExerciseCorvel::ToVector2(globe::ConfigText(text));
  if (auto set = engine::XmlSerializer::Deserialize<globe::InternationalSetCorvel>(text); set && set->InternationalItems) {
    for (const auto& c : *set->InternationalItems) (void)c.LatLongCorvel();
  }
  if (auto set = engine::XmlSerializer::Deserialize<globe::ExercisesCorvel>(text); set && set->Items) {
    for (const auto& e : *set->Items)
      for (const auto* pos : {&e.APos, &e.BPos, &e.CPos, &e.DPos}) (void)globe::ExerciseCorvel::ToVector2(*pos);
  }
  return 0;
}
