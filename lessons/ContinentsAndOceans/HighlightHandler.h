// The continents and oceans lesson's HighlightHandler: whichever continent or ocean lies on the
// line from the AR camera to the globe's centre is painted on the globe's highlight layer.
//
// When created it finds the hub of "ObjectTarget" and waits for its LoadCompleted: the highlight
// layer becomes the mesh renderer "Earth002/EarthArea" of the hub's model content, its materials
// are taken, and a HighLightControl (the lesson kit's sight-line relay) joins the handler's own
// object with the layer as its target. While enabled it listens to the relay: every report of an
// id other than the last one (an id outside the table too) becomes the last id, and an id of the
// table loads its pair of textures ("ContinentsAndOceansModel/" + name + ".png", north on material
// 0, south on material 1). Repeated reports of one id load nothing. The textures of the latest id
// win, whatever order the loads end in (HemispherePainter); a texture that fails to load leaves its
// half as it was. Registered as "ContinentsAndOceans.HighlightHandler". Main loop only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/lessonkit/HighLightControl.h"
#include "lessons/base/HemispherePainter.h"

namespace globe {
class LumavoModelTrackableHandler;
}

namespace globe::continentsandoceans {

// An area's textures: the names (without ".png") for the northern and southern materials.
struct AreaTextures {
  std::string_view typeId;
  std::string_view north;
  std::string_view south;
};

inline constexpr AreaTextures kAreas[] = {
    {"Asia", "YaZhou_n", "YaZhou_s"},
    {"Africa", "FeiZhou_n", "FeiZhou_s"},
    {"Europe", "ouZhou_n", "gr_transparecy"},
    {"NorthAmerica", "BeiMei_n", "gr_transparecy"},
    {"SouthAmerica", "NanMei_n", "NanMei_s"},
    {"Oceania", "gr_transparecy", "AoZhou_s"},
    {"Antarctica", "gr_transparecy", "NanJiZhou_s"},
    {"PacificOcean", "TaiPingYang_n", "TaiPingYang_s"},
    {"AtlanticOcean", "DaXiYang_n", "DaXiYang_s"},
    {"IndianOcean", "YinDuYang_n", "YinDuYang_s"},
    {"ArcticOcean", "BeiBingYang_n", "gr_transparecy"},
};

// The row of an id (exact, case-sensitive), or null.
const AreaTextures* AreaOf(std::string_view typeId);

class HighlightHandler : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::MeshRenderer> highlightMesh;
  std::vector<engine::Ref<engine::Material>> materials;
  std::string modelname = "ContinentsAndOceansModel/";
  engine::Ref<HighLightControl> highLightControl;
  std::optional<std::string> preTypeId;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void HandleHighlight(const std::string& typeId);
  void SetTexture(const std::string& nname, const std::string& sname);
  const HemispherePainter& painter() const { return painter_; }

  static void Reflect(engine::TypeBuilder<HighlightHandler>& t);

 private:
  void OnModelArrived();

  HemispherePainter painter_;
  engine::Ref<LumavoModelTrackableHandler> hub_;
};

}  // namespace globe::continentsandoceans
