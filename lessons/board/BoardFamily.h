// The 2-D board lessons' family table: what differs between the modules that share the board
// frame's loader, manager and touch handler (BoardLesson.h, TouchEvent.h).
//
//   module         the class names ("<module>UIManager", "<module>Datas", "<module>TouchEvent")
//                  and the content groups "<module>_Data/", "<module>_Audio/"
//   boundsFactor   the touch handler keeps the board's anchored position within
//                  ±screen width × factor, ±screen height × factor, at any zoom
//   checksTarget   the touch handler ignores gestures while its target's object is inactive
//   minPanelHeight the information panel is never shorter than this when it opens
//   refreshesLayout while a finger is down, the touch handler lays the aligned elements marked for
//                  refresh out again for the board's zoom, so their lines keep width and tiling in
//                  proportion to it
#pragma once

#include <string>

namespace globe::board {

struct BoardRow {
  const char* module;
  float boundsFactor;
  bool checksTarget;
  float minPanelHeight;
  bool refreshesLayout = false;

  std::string DataAddress() const { return std::string(module) + "_Data/data.xml"; }
  std::string AudioGroup() const { return std::string(module) + "_Audio/"; }
};

inline constexpr BoardRow kTheInfluenceOfTerrainAndTopography{"TheInfluenceOfTerrainAndTopography", 1 / 1.5f, true, 0};
inline constexpr BoardRow kDistributionAndCharacteristicsOfClimateTypesInChina{
    "DistributionAndCharacteristicsOfClimateTypesInChina", 1 / 1.5f, true, 200};
inline constexpr BoardRow kJianghuaiquasistaticcessationpeak{"Jianghuaiquasistaticcessationpeak", 0.5f, true, 0};
inline constexpr BoardRow kKunmingquasistaticcessationpeak{"Kunmingquasistaticcessationpeak", 0.5f, true, 0, true};
// The terrain types board has its own manager (lessons/OverviewAndMainTypesOfTerrainInChina); its
// touch handler zooms and pans the board even while the board's object is inactive.
inline constexpr BoardRow kOverviewAndMainTypesOfTerrainInChina{"OverviewAndMainTypesOfTerrainInChina", 1 / 1.5f, false, 0};

// The quasi-stationary front boards (FrontBoard.h): no data file, one narration for the lesson.
//   narration      the clip "<module>_Audio/<narration>.ogg", played from start-up
//   logsPlaneTab   the plane tab writes the pressed image's name to the log
struct FrontBoardRow {
  const BoardRow& board;
  const char* narration;
  bool logsPlaneTab;

  std::string NarrationAddress() const { return board.AudioGroup() + narration + ".ogg"; }
};

inline constexpr FrontBoardRow kJianghuaiFront{kJianghuaiquasistaticcessationpeak, "g2_5_2_3", true};
inline constexpr FrontBoardRow kKunmingFront{kKunmingquasistaticcessationpeak, "g2_5_2_4", false};

}  // namespace globe::board
