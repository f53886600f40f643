// VR360ListItemCorvel: one row of the panorama list (the row also carries a button). A click
// raises OnClick with the row's item.
//
// Registered as "VR360ListItemCorvel"; scene fields: selectedBG, nameText.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/config/VR360SetCorvel.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace globe {

// Items are compared by identity (the same record of the loaded set), so they are shared.
using VR360Item = std::shared_ptr<const VR360ItemCorvel>;

class VR360ListItemCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("VR360ListItemCorvel")
  static void Reflect(engine::TypeBuilder<VR360ListItemCorvel>& t);

  engine::Ref<engine::GameObject> selectedBG;
  engine::Ref<engine::ui::Text> nameText;
  VR360Item data;
  std::function<void(const VR360Item&)> OnClick;

  void Start() override;
  void OnItemClick();
  void SetName(const std::string& name);
  void SetSelected(bool selected);
};

}  // namespace globe
