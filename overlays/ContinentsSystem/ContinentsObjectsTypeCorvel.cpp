/*
 * Binds the region number to its scene field and turns a region into its pair of highlight texture
 * names, north first.
 */
#include "overlays/ContinentsSystem/ContinentsObjectsTypeCorvel.h"

#include "engine/scene/Codecs.h"

namespace globe {

void ContinentsObjectsTypeCorvel::Reflect(engine::TypeBuilder<ContinentsObjectsTypeCorvel>& t) {
  t.Field("typeid", &ContinentsObjectsTypeCorvel::typeid_);
}

HighlightTextures HighlightTexturesOf(EnumOceanTypeCorvel region) {
  switch (region) {
    case EnumOceanTypeCorvel::asia: return {"gr_yazhou_n", "gr_yazhou_s"};
    case EnumOceanTypeCorvel::europe: return {"gr_ouzhou_n", kTransparentHighlight};
    case EnumOceanTypeCorvel::northamerica: return {"gr_beimeizhou_n", kTransparentHighlight};
    case EnumOceanTypeCorvel::southamerica: return {"gr_nanmeizhou_n", "gr_nanmeizhou_s"};
    case EnumOceanTypeCorvel::africa: return {"gr_feizhou_n", "gr_feizhou_s"};
    case EnumOceanTypeCorvel::oceania: return {kTransparentHighlight, "gr_aozhou_s"};
    // Oceans, antarctica, defaultvalue and any number outside the enum end here, so a region from
    // scene data with a stray number still gets two valid names.
    default: return {kTransparentHighlight, kTransparentHighlight};
  }
}

}  // namespace globe
