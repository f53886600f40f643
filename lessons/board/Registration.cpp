// The library's one registration call (see engine/scene/TypeRegistry.h): the 2-D board lesson
// frame's loader, manager and touch handler, the family's bases first, then each module's under
// its own names.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/board/BoardLesson.h"
#include "lessons/board/FrontBoard.h"
#include "lessons/board/TouchEvent.h"

namespace globe {

// Each call ties a class and its direct base to the name it is registered under. The template
// argument is the module's row, so every module gets a distinct type without code of its own.
void RegisterLessonsBoardLibrary() {
  using namespace board;
  using engine::RegisterType;
  RegisterType<BoardDatas, engine::MonoBehaviour>("BoardFrame.Datas");
  RegisterType<BoardUIManager, UIAlignUtil>("BoardFrame.UIManager");
  RegisterType<BoardTouchEvent, engine::MonoBehaviour>("BoardFrame.TouchEvent");
  RegisterType<FrontBoardUIManager, UIAlignUtil>("BoardFrame.FrontUIManager");

  // The loader and the manager must use the same row: AddDatas in the manager adds BoardDatasOf
  // for the manager's own row.
  RegisterType<BoardDatasOf<kTheInfluenceOfTerrainAndTopography>, BoardDatas>("TheInfluenceOfTerrainAndTopographyDatas");
  RegisterType<BoardUIManagerOf<kTheInfluenceOfTerrainAndTopography>, BoardUIManager>(
      "TheInfluenceOfTerrainAndTopographyUIManager");
  RegisterType<BoardTouchEventOf<kTheInfluenceOfTerrainAndTopography>, BoardTouchEvent>(
      "TheInfluenceOfTerrainAndTopographyTouchEvent");
  // Only the touch handler is registered here for this module.
  RegisterType<BoardTouchEventOf<kDistributionAndCharacteristicsOfClimateTypesInChina>, BoardTouchEvent>(
      "DistributionAndCharacteristicsOfClimateTypesInChinaTouchEvent");
  RegisterType<BoardTouchEventOf<kJianghuaiquasistaticcessationpeak>, BoardTouchEvent>(
      "JianghuaiquasistaticcessationpeakTouchEvent");
  // Front boards read no data file, so no loader goes with them. The manager takes a FrontBoardRow
  // and the touch handler a BoardRow, so swapping the two rows does not compile; the registered
  // name follows the module, not the row.
  RegisterType<FrontBoardUIManagerOf<kJianghuaiFront>, FrontBoardUIManager>("JianghuaiquasistaticcessationpeakUIManager");
  RegisterType<BoardTouchEventOf<kKunmingquasistaticcessationpeak>, BoardTouchEvent>("KunmingquasistaticcessationpeakTouchEvent");
  RegisterType<FrontBoardUIManagerOf<kKunmingFront>, FrontBoardUIManager>("KunmingquasistaticcessationpeakUIManager");
}

}  // namespace globe
