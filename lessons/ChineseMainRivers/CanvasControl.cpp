/*
 * Shows a form with one river's yearly flow. Awake finds the form and its animator and fills a
 * lookup from kStations; ShowRiverFlowAmount turns a key into titles and an animation, and
 * CloseDataForm hides the form. Without a "Form" child both do nothing.
 */
#include "lessons/ChineseMainRivers/CanvasControl.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace globe::mainrivers {

void CanvasControl::Reflect(engine::TypeBuilder<CanvasControl>& t) {
  t.Method("ShowRiverFlowAmount", &CanvasControl::ShowRiverFlowAmount)
      .Method("CloseDataForm", &CanvasControl::CloseDataForm);
}

void CanvasControl::Awake() {
  RegisterEventListener();
  if (engine::Transform* f = transform()->Find("Form")) {
    form = f->gameObject();
    dataAnimator = f->GetComponent<engine::Animator>();
  }
  for (const Station& s : kStations) nameDic[std::string(s.key)] = RiverInfo(std::string(s.river), std::string(s.station));
}

void CanvasControl::ShowRiverFlowAmount(const std::string& name) {
  engine::Transform* f = form ? form->transform() : nullptr;
  if (!f) return;
  // Clears what an earlier river left showing. An unknown name gets this far too, then returns
  // with the form's own active state unchanged.
  if (engine::Transform* data = f->Find("Data"))
    for (int i = 0; i < data->childCount(); ++i) data->GetChild(i)->gameObject()->SetActive(false);
  auto info = nameDic.find(name);
  if (info == nameDic.end()) return;
  auto setLabel = [f](const char* path, const std::string& text) {
    engine::Transform* t = f->Find(path);
    if (auto* label = t ? t->GetComponent<engine::ui::Text>() : nullptr) label->SetText(text);
  };
  setLabel("Title", info->second.NameCN + "年变化流量线");
  setLabel("SubTitle", info->second.GuanCeZhan + "观测站");
  form->SetActive(true);
  // Played after activation, since an inactive object's animator does not run; time 0 starts the
  // key's "Data" state from its beginning.
  if (dataAnimator) dataAnimator->Play(name + "Data", 0, 0.0f);
}

void CanvasControl::CloseDataForm() {
  if (form) form->SetActive(false);
}

}  // namespace globe::mainrivers
