// The terrain types of China board: a map with five terrain-type buttons (mountains, plateaus,
// basins, plains, hills). A button grows the groups of board elements of its terrain type into view
// and shrinks the others away; no data file, no narration, only the click
// "overviewandmaintypesofterraininchina_voice/click.mp3".
//
// Created (Awake): every rectangle of every group is scaled to 0. Unless isNotTerrainInChina is set
// (a scene that only borrows the layout: then nothing else happens, no button is bound), the
// buttons' first images are tinted white and, once the click has arrived, the five terrain buttons
// and home are bound (a click that does not load leaves them bound and silent).
//
// Started: AdaptiveUI lays the holes over the map: s = the map's width / its fitter's aspect ratio /
// autoAdaptiveHeight (the map's current height over its authored one); element i moves to the
// map's local point (offset × s, 0) and is sized size × s; a Width hole takes the root canvas's
// width. A map without a fitter counts with its own height.
//
// A terrain press: the pulse on the pressed button; key = its object name without "Img_"; the
// pressed button full white, the others grey; ShowAppointUI(key) kills every running tween (also
// the pulse just started, and earlier presses' scale tweens where they are) and scales the group
// named key to 1 in 1 s, every other group to 0 in 0.5 s. Home: pulse, then the catalogue.
//
// Registered as "OverviewAndMainTypesOfTerrainInChinaUIManager". Main loop only.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace globe {

class OverviewAndMainTypesOfTerrainInChinaUIManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("OverviewAndMainTypesOfTerrainInChinaUIManager")

  static constexpr const char* kClickAddress = "overviewandmaintypesofterraininchina_voice/click.mp3";

  enum class AdaptiveType { None = 0, Width = 1, Height = 2 };

  struct HoleData {
    engine::Vector2 offset;  // in the map's local space, at the authored height
    engine::Vector2 size;    // at the authored height
    bool isCircular = false;
    AdaptiveType adaptiveType = AdaptiveType::None;

    static void Reflect(engine::StructBuilder<HoleData>& s);
  };

  // A terrain type's group of board elements; name is the key its button's name gives.
  struct RectTransformData {
    std::string name;
    std::vector<engine::Ref<engine::RectTransform>> worldRectTransforms;

    static void Reflect(engine::StructBuilder<RectTransformData>& s);
  };

  // --- fields (declaration order) ---
  float autoAdaptiveHeight = 1436;
  float adaptiveScale = 1;
  engine::Ref<engine::RectTransform> alignRectTransform;  // the map, with an aspect ratio fitter
  bool isNotTerrainInChina = false;
  std::vector<HoleData> holes;
  std::vector<engine::Ref<engine::RectTransform>> holeUIElements;
  std::vector<engine::Ref<engine::RectTransform>> typeElements;
  std::vector<RectTransformData> rectTransformDatas;
  engine::Ref<engine::RectTransform> img_btns_mountain;
  engine::Ref<engine::RectTransform> img_btns_plateau;
  engine::Ref<engine::RectTransform> img_btns_basin;
  engine::Ref<engine::RectTransform> img_btns_plain;
  engine::Ref<engine::RectTransform> img_btns_hills;
  engine::Ref<engine::RectTransform> img_home;

  void Awake() override;
  void Start() override;

  void Init();
  void AdaptiveUI();
  void BtnEvent(engine::GameObject* pressed);
  void ShowAppointUI(const std::string& key);
  void OnHome(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<OverviewAndMainTypesOfTerrainInChinaUIManager>& t);

 private:
  std::vector<engine::RectTransform*> TerrainButtons() const;
  void BindButtons(engine::AudioClip* click);
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::OverviewAndMainTypesOfTerrainInChinaUIManager::AdaptiveType,
                  {globe::OverviewAndMainTypesOfTerrainInChinaUIManager::AdaptiveType::None, "None"},
                  {globe::OverviewAndMainTypesOfTerrainInChinaUIManager::AdaptiveType::Width, "Width"},
                  {globe::OverviewAndMainTypesOfTerrainInChinaUIManager::AdaptiveType::Height, "Height"})
