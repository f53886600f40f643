// The knowledge-panel lessons' module table: what differs between the modules of the family.
//
// Every module is the same lesson frame (CanvasControl, KnowledgePanel, KnowledgeMeta,
// IntroducePanel; see KnowledgePanel.h and IntroducePanel.h); its row says which list it runs,
// what the list selects on its own, where the home button is, how the background fits, which
// fields its components carry, how its panel folds, and what choosing a topic does, as a list of
// effect steps run in order. A module's components are registered as "<Module>.<Class>"
// (Registration.cpp), each knowing its row; scene data then names the module's own classes.
//
// Adding a module is adding a row (and its enumerator); no module has code of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace globe::knowledgepanel {

enum class KnowledgeModule : uint8_t {
  YanJiangHuoDong,
  BianZhiZuoYong,
  DiQiaoWuZhi,
  DiQiuDaXiao,
  DiQiaoYunDong,
  FengLiZuoYong,
  LiuShuiZuoYong,
  ShuiXunHuan,
  QiYaDaiMoShi,
  YangLiuDuiQiHou,
  ShiJieQiHou,
  DengGaoXian,
  GlacialErosion,
  GeologyAndConstruction,
  TheInfluenceOfOceanCurrentsOnNavigation,
};
inline constexpr size_t kKnowledgeModuleCount = 15;

// How the list reacts.
enum class ListKind : uint8_t {
  ToggleOn,           // a toggle turning on clicks, the topic shows when the click ends
  ToggleEveryChange,  // every change clicks; a toggle that is on when the click ends shows its topic
  Button,             // a press clicks, then highlights its button and shows its topic
};

// What the list selects right after it is wired.
enum class FirstSelection : uint8_t {
  None,
  FirstAfterClick,  // the first active toggle, through the click
  FirstNoClick,     // the first active button, at once
};

// Where "TopBg/BtnHome" is looked up.
enum class HomeLookup : uint8_t { OwnObject, MainCanvas, NoCanvas };

enum class BackgroundFit : uint8_t { None, Cover, Width };

// What the fold adds to the folded position y·h.
enum class FoldOffset : uint8_t { None, Plus80, FixHight };

// One step of a selection's effect. Steps run in the row's order; a step marked ifFound runs
// only when the item's id was found in the knowledge file.
enum class EffectStep : uint8_t {
  ShowObjects,           // every object of objs off, then activeObj on
  SetFrames,             // the panel's animationFrames = the item's sprites
  EarthView,             // sun alpha, globe spin or pause at (0, 40, 0), main camera's rotation
  TriggerShow,           // the item's animator: trigger "Show"
  PlayState,             // the item's animator plays the state named id (the animator is required)
  PlayStateIfAnimator,   // the same, only when the item has an animator
  SetRenderers,          // each of the item's renderers gets its material
  ResetCamera,           // the scene's camera control resets
  Knowledge,             // the list's panel shows the record
  KnowledgeOrNone,       // the list's panel shows the record, or no record when none was found
  KnowledgeOnItemPanel,  // the item's own panel (its image showing the item's sprite) when it has one
                         // (the list's panel then hides), else the list's panel, shows the record
  KnowledgeOnItemOrSummary,  // the same without the sprite; the list's panel closes
  KnowledgeWithPanelObject,  // found: the panel's object on and the record shown; else no record, object off
  PanelSprite,           // the list panel's image shows the item's sprite
  TriggerAnimation,      // the item's animator: trigger named by the record's Animation
};

struct Effect {
  EffectStep step;
  bool ifFound;
};

// The item fields a module's KnowledgeMeta carries after id (bits).
enum MetaField : uint16_t {
  kMetaSprite = 1 << 0,
  kMetaAnimator = 1 << 1,
  kMetaSprites = 1 << 2,
  kMetaIntroducePanel = 1 << 3,
  kMetaSun = 1 << 4,
  kMetaShowSun = 1 << 5,
  kMetaCameraRotation = 1 << 6,
  kMetaGlobeRotateFlag = 1 << 7,
  kMetaGlobeObj = 1 << 8,
  kMetaRenderers = 1 << 9,
  kMetaMaterial = 1 << 10,
  kMetaObjs = 1 << 11,
  kMetaActiveObj = 1 << 12,
};

// The panel fields a module's IntroducePanel carries beyond the common ones (bits).
enum PanelField : uint8_t {
  kPanelImage = 1 << 0,
  kPanelAnimationImage = 1 << 1,
  kPanelFixHight = 1 << 2,
};

struct KnowledgeModuleRow {
  const char* name;
  ListKind list;
  FirstSelection first;
  bool listLoadsWhenCreated;  // else when it starts
  HomeLookup home;
  BackgroundFit fit;
  uint16_t metaFields;
  uint8_t panelFields;
  FoldOffset fold;
  bool panelHidesWithoutRecord;  // setting no record hides the panel with an empty text
  bool panelHasHidePanel;        // HandleHidePanel is public (called by lists and scene controls)
  bool panelBindsWhenStarted;    // else when created
  static constexpr size_t kMaxEffects = 6;
  std::array<Effect, kMaxEffects> effects;
  size_t effectCount;

  // The module's configuration group: its name followed by "Config/".
  std::string group() const { return std::string(name) + "Config/"; }
};

namespace detail {
constexpr std::array<Effect, KnowledgeModuleRow::kMaxEffects> Effects(std::initializer_list<Effect> list) {
  std::array<Effect, KnowledgeModuleRow::kMaxEffects> out{};
  size_t i = 0;
  for (const Effect& e : list) out[i++] = e;
  return out;
}
constexpr KnowledgeModuleRow Row(const char* name, ListKind list, FirstSelection first, bool loadsWhenCreated,
                                 HomeLookup home, BackgroundFit fit, uint16_t meta, uint8_t panel, FoldOffset fold,
                                 bool hidesWithoutRecord, bool hasHidePanel, bool bindsWhenStarted,
                                 std::initializer_list<Effect> effects) {
  return {name, list, first, loadsWhenCreated, home, fit, meta, panel, fold, hidesWithoutRecord, hasHidePanel,
          bindsWhenStarted, Effects(effects), effects.size()};
}
}  // namespace detail

inline constexpr bool kFound = true, kAlways = false;

// The table, in the order of KnowledgeModule.
inline constexpr std::array<KnowledgeModuleRow, kKnowledgeModuleCount> kKnowledgeModules = [] {
  using enum ListKind;
  using enum HomeLookup;
  using enum EffectStep;
  using FirstSelection::FirstAfterClick, FirstSelection::FirstNoClick;
  using BackgroundFit::Cover, BackgroundFit::Width;
  using FoldOffset::Plus80, FoldOffset::FixHight;
  using detail::Row;
  constexpr uint16_t kItemPanelMeta = kMetaIntroducePanel | kMetaSprite | kMetaAnimator;
  constexpr uint16_t kEarthMeta = kMetaAnimator | kMetaIntroducePanel | kMetaSun | kMetaShowSun | kMetaCameraRotation |
                                  kMetaGlobeRotateFlag | kMetaGlobeObj | kMetaRenderers | kMetaMaterial;
  return std::array<KnowledgeModuleRow, kKnowledgeModuleCount>{
      Row("YanJiangHuoDong", ToggleOn, FirstSelection::None, false, OwnObject, BackgroundFit::None, kMetaSprite, kPanelImage,
          FoldOffset::None, false, false, false, {{Knowledge, kFound}, {PanelSprite, kFound}}),
      Row("BianZhiZuoYong", ToggleOn, FirstSelection::None, false, OwnObject, BackgroundFit::None, kMetaAnimator, 0, FoldOffset::None,
          false, false, false, {{PlayState, kFound}, {Knowledge, kFound}}),
      Row("DiQiaoWuZhi", ToggleOn, FirstSelection::None, false, OwnObject, BackgroundFit::None, kMetaSprites, kPanelAnimationImage,
          FoldOffset::None, false, false, true, {{SetFrames, kAlways}, {Knowledge, kFound}}),
      Row("DiQiuDaXiao", ToggleOn, FirstSelection::None, false, OwnObject, BackgroundFit::None, kEarthMeta, kPanelFixHight, FixHight,
          false, true, false,
          {{EarthView, kAlways}, {SetRenderers, kFound}, {PlayStateIfAnimator, kFound},
           {KnowledgeOnItemOrSummary, kFound}}),
      Row("DiQiaoYunDong", ToggleOn, FirstAfterClick, false, OwnObject, BackgroundFit::None, kItemPanelMeta,
          kPanelImage | kPanelFixHight, FixHight, false, true, false,
          {{PlayStateIfAnimator, kFound}, {KnowledgeOnItemPanel, kFound}}),
      Row("FengLiZuoYong", ToggleOn, FirstAfterClick, false, OwnObject, BackgroundFit::None, kMetaAnimator,
          kPanelFixHight, FixHight, false, false, false, {{PlayStateIfAnimator, kFound}, {Knowledge, kFound}}),
      Row("LiuShuiZuoYong", ToggleOn, FirstAfterClick, false, OwnObject, BackgroundFit::None, kMetaAnimator,
          kPanelFixHight, FixHight, false, false, false, {{PlayStateIfAnimator, kFound}, {Knowledge, kFound}}),
      Row("ShuiXunHuan", ToggleOn, FirstAfterClick, false, OwnObject, BackgroundFit::None, kMetaAnimator,
          kPanelFixHight, FixHight, true, false, false, {{PlayStateIfAnimator, kAlways}, {KnowledgeOrNone, kAlways}}),
      Row("QiYaDaiMoShi", ToggleEveryChange, FirstAfterClick, false, OwnObject, BackgroundFit::None,
          kMetaObjs | kMetaActiveObj, 0, Plus80, false, false, false, {{ShowObjects, kAlways}, {Knowledge, kFound}}),
      Row("YangLiuDuiQiHou", ToggleEveryChange, FirstAfterClick, false, NoCanvas, BackgroundFit::None,
          kMetaObjs | kMetaActiveObj, 0, Plus80, false, false, false, {{ShowObjects, kAlways}, {Knowledge, kFound}}),
      Row("ShiJieQiHou", ToggleEveryChange, FirstAfterClick, false, NoCanvas, BackgroundFit::None,
          kMetaObjs | kMetaActiveObj, 0, Plus80, false, false, false,
          {{ShowObjects, kAlways}, {KnowledgeWithPanelObject, kAlways}}),
      Row("DengGaoXian", ToggleEveryChange, FirstAfterClick, false, NoCanvas, BackgroundFit::None, kMetaAnimator, 0,
          Plus80, false, false, false, {{PlayState, kFound}, {Knowledge, kFound}}),
      Row("GlacialErosion", Button, FirstNoClick, true, MainCanvas, Cover, kMetaAnimator, 0, Plus80, false, false,
          false, {{Knowledge, kFound}, {TriggerAnimation, kFound}}),
      Row("GeologyAndConstruction", Button, FirstNoClick, true, MainCanvas, Width, kMetaAnimator, 0, Plus80, false,
          false, false, {{TriggerShow, kAlways}, {Knowledge, kFound}}),
      Row("TheInfluenceOfOceanCurrentsOnNavigation", Button, FirstNoClick, false, MainCanvas, Cover, kMetaAnimator, 0,
          Plus80, false, false, false, {{ResetCamera, kFound}, {Knowledge, kFound}, {TriggerAnimation, kFound}}),
  };
}();

constexpr const KnowledgeModuleRow& RowOf(KnowledgeModule m) { return kKnowledgeModules[static_cast<size_t>(m)]; }

}  // namespace globe::knowledgepanel
