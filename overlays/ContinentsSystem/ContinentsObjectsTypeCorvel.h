// The regions of the continents overlay's globe: EnumOceanTypeCorvel numbers the seven continents
// and four oceans, and ContinentsObjectsTypeCorvel marks a region object of the globe model with
// its number. The region's colliders are children of that object, so the tap and the detector
// both look for the component on the parent of the collider they hit.
//
// HighlightTexturesOf gives the two highlight textures of a region (material 0 north, material 1
// south): the continents with land in a hemisphere show their own texture there, everything else
// (oceans, Antarctica, an object that is no region) is "gr_transparecy".
//
// Registered as "ContinentsObjectsTypeCorvel" with the field typeid (a number, or a name such as
// "pacificocean").
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

enum class EnumOceanTypeCorvel : int {
  defaultvalue = 0,
  asia = 1,
  europe = 2,
  northamerica = 3,
  southamerica = 4,
  africa = 5,
  oceania = 6,
  antarctica = 7,
  arcticocean = 8,
  indianocean = 9,
  pacificocean = 10,
  atlanticocean = 11,
};

class ContinentsObjectsTypeCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ContinentsObjectsTypeCorvel")
  static void Reflect(engine::TypeBuilder<ContinentsObjectsTypeCorvel>& t);

  // The region's number (scene field "typeid"; the name is a keyword in C++).
  EnumOceanTypeCorvel typeid_ = EnumOceanTypeCorvel::defaultvalue;
};

// The highlight textures of a region: north for material 0, south for material 1.
struct HighlightTextures {
  const char* north;
  const char* south;
};
HighlightTextures HighlightTexturesOf(EnumOceanTypeCorvel region);

// The transparent highlight texture.
inline constexpr const char* kTransparentHighlight = "gr_transparecy";

}  // namespace globe

ENGINE_ENUM_NAMES(globe::EnumOceanTypeCorvel,
                  {globe::EnumOceanTypeCorvel::defaultvalue, "defaultvalue"},
                  {globe::EnumOceanTypeCorvel::asia, "asia"},
                  {globe::EnumOceanTypeCorvel::europe, "europe"},
                  {globe::EnumOceanTypeCorvel::northamerica, "northamerica"},
                  {globe::EnumOceanTypeCorvel::southamerica, "southamerica"},
                  {globe::EnumOceanTypeCorvel::africa, "africa"},
                  {globe::EnumOceanTypeCorvel::oceania, "oceania"},
                  {globe::EnumOceanTypeCorvel::antarctica, "antarctica"},
                  {globe::EnumOceanTypeCorvel::arcticocean, "arcticocean"},
                  {globe::EnumOceanTypeCorvel::indianocean, "indianocean"},
                  {globe::EnumOceanTypeCorvel::pacificocean, "pacificocean"},
                  {globe::EnumOceanTypeCorvel::atlanticocean, "atlanticocean"})
