// The library's one registration call (see engine/scene/TypeRegistry.h): the pressure-belt
// lesson's sprite buttons, panel controller, picture cards and timeline starter.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/QixiangFengDai/PressureBelts.h"

namespace globe {

void RegisterLessonsQixiangFengDaiLibrary() {
  engine::RegisterType<Btn2DSpriteBtn, engine::MonoBehaviour>("Btn2DSpriteBtn");
  engine::RegisterType<QiyaYx, engine::MonoBehaviour>("QiyaYx");
  engine::RegisterType<BtnsControlls, engine::MonoBehaviour>("BtnsControlls");
  engine::RegisterType<QFActionAn, engine::MonoBehaviour>("QFActionAn");
}

}  // namespace globe
