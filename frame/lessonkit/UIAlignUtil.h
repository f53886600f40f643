// UIAlignUtil: the base of the screen-aligned 2-D lesson boards.
//
// A board is a background picture whose UI rectangle the canvas scales with the screen. Its
// holes (buttons, labels, markers, lines) were authored at fixed spots of the picture at an
// authored height of the rectangle they align to. AdaptiveUI re-places each hole for the current
// height: with s = current height / adaptiveHeight, the element moves to the align rectangle's
// local point offset * s and is sized size * s; a mesh on it is scaled by s; a line on it gets
// its widths times s and its texture scale divided by s, and its points become the world
// positions of the UI rectangles below it (its own excluded), in hierarchy order. A hole of type
// Width takes the root canvas's width.
//
//   class MyBoard : public globe::UIAlignUtil {
//     void Start() override { AdaptiveUI(); timeline->Init(); }   // once per board
//   };
//
// A zoomable board's touch handler calls RealUpdate(zoom) late in every frame with a finger
// down: the holes marked isUpdate are placed again, and their lines keep width and tiling in
// proportion to the zoom from the base values AdaptiveUI recorded for them. A mesh in such a hole
// is scaled once from the scale it had before AdaptiveUI, never multiplied again, so repeated
// calls cannot grow it.
//
// AdaptiveUI multiplies widths and texture scales: it must run exactly once per board. A hole
// whose element or align rectangle is missing is skipped; an adaptiveHeight of 0 or less counts
// as the current height (scale 1). A line without recorded base values is left alone by
// RealUpdate.
//
// Registered as "UIAlignUtil"; callable by name: AdaptiveUI, RealUpdate(float), UpdateData.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace globe {

class UIAlignUtil : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("UIAlignUtil")

  enum class AdaptiveType { None = 0, Width = 1, Height = 2 };

  // One aligned element (element i of holeUIElements belongs to hole i).
  struct HoleData {
    engine::Ref<engine::RectTransform> alignRectTransform;  // what the hole is placed relative to
    engine::Vector2 offset;          // position in the align rectangle's local space, authored size
    engine::Vector2 size;            // size at the authored size
    AdaptiveType adaptiveType = AdaptiveType::None;
    float adaptiveHeight = 0;        // the align rectangle's height when authored
    float adaptiveScale = 0;         // computed: current height / adaptiveHeight
    bool isUpdate = false;           // placed again by RealUpdate

    static void Reflect(engine::StructBuilder<HoleData>& s);
  };

  // Base values of a line in an isUpdate hole; only mat_tiles.x and the widths are read back.
  struct BaseData {
    engine::Vector3 pos;         // anchored position of the hole (3 components)
    engine::Vector3 scale;       // its local scale
    engine::Vector3 mat_offset;  // the line material's main texture offset (x, y)
    engine::Vector3 mat_tiles;   // its main texture scale (x, y)
    engine::Vector3 otherV3_0;   // start and end width after the start-up scaling
    engine::Vector3 otherV3_1;   // zero, not read
  };

  // --- fields (declaration order) ---
  std::vector<HoleData> holes;
  std::vector<engine::Ref<engine::RectTransform>> holeUIElements;
  std::map<int, BaseData> updateBaseDataDic;   // by the instance id of the line's object
  engine::Vector2 center{0.5f, 0.5f};
  std::vector<engine::Ref<engine::LineRenderer>> updatelrs;

  // Lays every hole out once (see the top of this file).
  void AdaptiveUI();
  // Places the isUpdate holes again and refreshes their lines for a zoom factor.
  void RealUpdate(float scale);
  // Authoring: rebuilds holes from holeUIElements at their current layout.
  void UpdateData();

  static void Reflect(engine::TypeBuilder<UIAlignUtil>& t);

 private:
  // Steps shared by AdaptiveUI and RealUpdate: scale, position, size, mesh. False when the hole
  // cannot be placed.
  bool PlaceHole(HoleData& hole, engine::RectTransform* e);
  static void SetLinePoints(engine::LineRenderer* line);

  // The local scale a mesh element had before the first placement, by its object's instance id.
  std::map<int, engine::Vector3> meshBaseScale_;
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::UIAlignUtil::AdaptiveType, {globe::UIAlignUtil::AdaptiveType::None, "None"},
                  {globe::UIAlignUtil::AdaptiveType::Width, "Width"},
                  {globe::UIAlignUtil::AdaptiveType::Height, "Height"})
