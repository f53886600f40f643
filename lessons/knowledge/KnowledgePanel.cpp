/*
 * Turns a chosen list item into the effect steps that its module's row prescribes. Control runs
 * from Awake or Start through LoadData to RegisterEventListener, whose listeners end in
 * ApplySelection; that looks the item's id up and hands the steps to RunStep one by one. The row
 * also picks the branch at load, wiring and first selection, so modules differ by data and not by
 * overrides. Follow-ups of a click run later than the press, so they hold Refs and test them again
 * before use.
 */
#include "lessons/knowledge/KnowledgePanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "lessons/knowledge/KnowledgeClick.h"

namespace globe::knowledgepanel {

namespace {

constexpr const char* kSelectImage = "Select_Image";

// Calls a parameterless method that obj's type registers (the reflection allow-list); false when
// there is none.
bool CallByName(engine::Object& obj, const std::string& method) {
  const engine::TypeInfo* type = engine::TypeRegistry::Of(obj);
  const engine::MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  // A method that takes an argument is refused too, because the call below passes None.
  if (!m || m->arg != engine::MethodArg::Kind::None) return false;
  m->call(obj, engine::MethodArg::None());
  return true;
}

}  // namespace

// Awake and Start test the same flag in opposite senses, so exactly one of them starts the load.
void KnowledgePanel::Awake() {
  if (row_.listLoadsWhenCreated) LoadData([this] { RegisterEventListener(); });
}

void KnowledgePanel::Start() {
  if (!row_.listLoadsWhenCreated) LoadData([this] { RegisterEventListener(); });
}

void KnowledgePanel::LoadData(std::function<void()> action) {
  // The task is this component's and the binder a member, so the follow-up never outlives either.
  StartCoroutine(list_.Load(row_.group(), std::move(action)));
}

void KnowledgePanel::PlayClickAudio(std::function<void()> callback) { PlaySceneClick(std::move(callback), clickWarned_); }

void KnowledgePanel::RegisterEventListener() {
  // Set before any item is looked at, so a list without items counts as wired as well.
  wired_ = true;
  engine::Ref<KnowledgePanel> self(this);
  if (row_.list == ListKind::Button) {
    // Kept in a member, unlike the toggles below, because HandleKnowledgeClick has to reach the
    // other buttons to clear their highlights.
    for (engine::ui::Button* b : GetComponentsInChildren<engine::ui::Button>(false)) buttons_.emplace_back(b);
    for (const engine::Ref<engine::ui::Button>& button : buttons_) {
      // One follow-up per button, made once and handed to every click of it.
      std::function<void()> followUp = [self, button] {
        // Tested when the follow-up runs, as the panel or the button may have gone while the click
        // was sounding.
        if (self && button) self->HandleKnowledgeClick(button.get());
      };
      BindClickListener(button.get(), [self, followUp] {
        if (self) self->PlayClickAudio(followUp);
      });
    }
    // The emptiness test must come before front(), which is undefined on an empty vector. Calling
    // the handler directly skips PlayClickAudio, so this selection is silent.
    if (row_.first == FirstSelection::FirstNoClick && !buttons_.empty() && buttons_.front())
      HandleKnowledgeClick(buttons_.front().get());
    return;
  }

  std::vector<engine::ui::Toggle*> toggles = GetComponentsInChildren<engine::ui::Toggle>(false);
  for (engine::ui::Toggle* toggle : toggles) {
    engine::Ref<engine::ui::Toggle> t(toggle);
    // The two kinds differ in where the click is played. Here OnToggleChanged plays it after
    // dropping "off" changes; in the other branch the listener plays it before they are dropped.
    // Switching a group from A to B therefore asks for one click here and two there.
    if (row_.list == ListKind::ToggleOn) {
      toggle->onValueChanged.AddListener([self, t](bool isOn) {
        if (self && t) self->OnToggleChanged(t.get(), isOn);
      });
    } else {
      toggle->onValueChanged.AddListener([self, t](bool isOn) {
        if (!self) return;
        // isOn is the value of this change; the toggle is not asked again once the click has
        // sounded.
        self->PlayClickAudio([self, t, isOn] {
          if (self && t) self->OnToggleChanged(t.get(), isOn);
        });
      });
    }
  }
  // The first topic is shown by calling the handler, not by switching the toggle, so the toggle's
  // own state stays as the scene has it.
  if (row_.first != FirstSelection::FirstAfterClick || toggles.empty()) return;
  engine::Ref<engine::ui::Toggle> first(toggles.front());
  // OnToggleChanged clicks by itself for ToggleOn, so wrapping it in PlayClickAudio would click
  // twice. For the other kind it is silent and the click has to be added here.
  if (row_.list == ListKind::ToggleOn) {
    OnToggleChanged(first.get(), true);
  } else {
    PlayClickAudio([self, first] {
      if (self && first) self->OnToggleChanged(first.get(), true);
    });
  }
}

void KnowledgePanel::OnToggleChanged(engine::ui::Toggle* changedToggle, bool isOn) {
  if (!isOn) return;
  if (row_.list == ListKind::ToggleOn) {
    engine::Ref<KnowledgePanel> self(this);
    engine::Ref<engine::ui::Toggle> t(changedToggle);
    PlayClickAudio([self, t] {
      if (self && t) self->ShowToggleTopic(t.get());
    });
  } else {
    ShowToggleTopic(changedToggle);
  }
}

// Expects a live toggle; the callers have tested their Ref or come straight from one that did. An
// item without data only logs, and the previous topic stays on show.
void KnowledgePanel::ShowToggleTopic(engine::ui::Toggle* toggle) {
  if (KnowledgeMeta* item = toggle->GetComponent<KnowledgeMeta>()) ApplySelection(*item);
  else engine::Log::Warning(engine::Format("{0}: the list item has no KnowledgeMeta", toggle->gameObject()->name()));
}

void KnowledgePanel::BindClickListener(engine::ui::Button* button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

void KnowledgePanel::HandleKnowledgeClick(engine::ui::Button* button) {
  // The pressed button is in buttons_ too, so its highlight goes off in this loop and must be
  // switched on afterwards. Buttons without the child are passed over.
  for (const engine::Ref<engine::ui::Button>& b : buttons_)
    if (b)
      if (engine::Transform* highlight = b->transform()->Find(kSelectImage)) highlight->gameObject()->SetActive(false);
  if (engine::Transform* highlight = button->transform()->Find(kSelectImage)) highlight->gameObject()->SetActive(true);
  if (KnowledgeMeta* item = button->GetComponent<KnowledgeMeta>()) ApplySelection(*item);
  else engine::Log::Warning(engine::Format("{0}: the list item has no KnowledgeMeta", button->gameObject()->name()));
}

// Both casts give null when introducePanel is unset or of another type, and the steps that use
// them then leave the list's panel alone.
KnowledgeView* KnowledgePanel::ListView() const { return dynamic_cast<KnowledgeView*>(introducePanel.get()); }
IntroducePanel* KnowledgePanel::ListPanel() const { return dynamic_cast<IntroducePanel*>(introducePanel.get()); }

void KnowledgePanel::ApplySelection(KnowledgeMeta& item) {
  const Knowledge* record = list_.Find(item.id);
  for (size_t i = 0; i < row_.effectCount; ++i) {
    const Effect& effect = row_.effects[i];
    // Skips this step only. With an unknown id and three effects of which the second has ifFound,
    // the first and third still run, with a null record.
    if (effect.ifFound && !record) continue;
    RunStep(effect, item, record);
  }
}

void KnowledgePanel::RunStep(const Effect& effect, KnowledgeMeta& item, const Knowledge* record) {
  KnowledgeView* view = ListView();
  switch (effect.step) {
    case EffectStep::ShowObjects:
      // Everything goes off before activeObj goes on, so activeObj may itself be listed in objs.
      // Without an activeObj all of them stay hidden.
      for (const engine::Ref<engine::GameObject>& obj : item.objs)
        if (obj) obj->SetActive(false);
      if (item.activeObj) item.activeObj->SetActive(true);
      break;
    case EffectStep::SetFrames:
      if (IntroducePanel* panel = ListPanel()) panel->SetAnimationFrames(item.sprites);
      break;
    case EffectStep::EarthView:
      if (item.sun) {
        // The colour is read back and only its alpha replaced, which keeps the tint while the sun
        // is shown or hidden.
        engine::Color c = item.sun->color();
        c.a = item.showSun ? 1.0f : 0.0f;
        item.sun->SetColor(c);
      }
      if (engine::Behaviour* globe = item.globeObj.get()) {
        CallByName(*globe, item.globeRotateFlag ? "Run" : "Pause");
        // A paused globe is turned to one fixed pose, after Pause; a running one keeps the angle
        // it has.
        if (!item.globeRotateFlag) TransformExtensionsFunctionCorvel::SetLocalEuer(globe->transform(), 0, 40, 0);
      }
      if (engine::Camera* camera = engine::Camera::main())
        camera->transform()->SetRotation(engine::Quaternion::Euler(item.cameraRotation));
      break;
    case EffectStep::TriggerShow:
      if (item.animator) item.animator->SetTrigger("Show");
      else engine::Log::Warning(engine::Format("{0}: the list item has no animator", item.gameObject()->name()));
      break;
    // Differs from PlayStateIfAnimator only in the warning; with an animator it falls through to
    // the shared Play call.
    case EffectStep::PlayState:
      if (!item.animator) {
        engine::Log::Warning(engine::Format("{0}: the list item has no animator", item.gameObject()->name()));
        break;
      }
      [[fallthrough]];
    case EffectStep::PlayStateIfAnimator:
      // The state is named by the item's id, not by the record, so this works for an id the list
      // does not hold.
      if (item.animator) item.animator->Play(item.id, -1, 0.0f);
      break;
    case EffectStep::SetRenderers:
      for (const engine::Ref<engine::MeshRenderer>& r : item.renderers)
        if (r) r->SetMaterial(item.material.get());
      break;
    case EffectStep::ResetCamera: {
      // The lesson's camera control is found by its registered name, so the list needs no link to it.
      const std::string cameraControl = std::string(row_.name) + ".CameraControl";
      for (engine::MonoBehaviour* c : engine::FindObjectsOfType<engine::MonoBehaviour>()) {
        const engine::TypeInfo* type = engine::TypeRegistry::Of(*c);
        if (type && type->name == cameraControl) {
          CallByName(*c, "ResetPosition");
          // Leaves the loop, not the switch: only the first match is reset.
          break;
        }
      }
      break;
    }
    case EffectStep::Knowledge:
      if (view) view->SetKnowledge(record);
      break;
    case EffectStep::KnowledgeOrNone:
      if (view) view->SetKnowledge(record);
      break;
    case EffectStep::KnowledgeOnItemPanel:
    case EffectStep::KnowledgeOnItemOrSummary:
      if (IntroducePanel* own = item.introducePanel.get()) {
        // An item's own panel takes over from the list's view. When both are the same object the
        // hiding is skipped, or it would hit the very panel about to be filled.
        if (view && view != own) view->HideForItemPanel();
        // Only this step sets the picture; KnowledgeOnItemOrSummary leaves the own panel's sprite
        // as it is.
        if (effect.step == EffectStep::KnowledgeOnItemPanel) own->SetSprite(item.sprite.get());
        own->SetKnowledge(record);
      } else if (view) {
        view->SetKnowledge(record);
      }
      break;
    case EffectStep::KnowledgeWithPanelObject:
      if (IntroducePanel* panel = ListPanel()) {
        // The object is switched on before a record is handed over, and switched off only after
        // the old one is cleared. Keep this mirrored order, so that SetKnowledge never follows the
        // deactivation.
        if (record) {
          panel->gameObject()->SetActive(true);
          panel->SetKnowledge(record);
        } else {
          panel->SetKnowledge(nullptr);
          panel->gameObject()->SetActive(false);
        }
      }
      break;
    case EffectStep::PanelSprite:
      if (IntroducePanel* panel = ListPanel()) panel->SetSprite(item.sprite.get());
      break;
    case EffectStep::TriggerAnimation:
      if (item.animator) item.animator->SetTrigger(record->Animation);
      else engine::Log::Warning(engine::Format("{0}: the list item has no animator", item.gameObject()->name()));
      break;
  }
}

// --- per-module reflection ---------------------------------------------------------------------------

namespace {
template <class T, class M, class B>
void F(engine::TypeBuilder<T>& t, const char* name, M B::*member) {
  // The members belong to the base B while t describes T, so the pointer is converted to a member
  // pointer of T before it is registered.
  t.Field(name, static_cast<M T::*>(member));
}
}  // namespace

template <KnowledgeModule Mod>
void ModuleKnowledgeMeta<Mod>::Reflect(engine::TypeBuilder<ModuleKnowledgeMeta>& t) {
  using K = KnowledgeMeta;
  constexpr uint16_t fields = RowOf(Mod).metaFields;
  // The one field that is registered for each module whatever its row says, since ApplySelection
  // looks topics up by it.
  F(t, "id", &K::id);
  // In each module's own order of its item fields.
  if constexpr (Mod == KnowledgeModule::DiQiaoYunDong) {
    // This module's fields are listed by hand and its metaFields bits are not consulted, so a
    // field added to its row must be added here too.
    F(t, "introducePanel", &K::introducePanel);
    F(t, "sprite", &K::sprite);
    F(t, "animator", &K::animator);
    return;
  }
  // A field whose bit is clear is not registered but still exists with its default: showSun, for
  // example, stays true.
  if (fields & kMetaSprite) F(t, "sprite", &K::sprite);
  if (fields & kMetaAnimator) F(t, "animator", &K::animator);
  if (fields & kMetaSprites) F(t, "sprites", &K::sprites);
  if (fields & kMetaIntroducePanel) F(t, "introducePanel", &K::introducePanel);
  if (fields & kMetaSun) F(t, "sun", &K::sun);
  if (fields & kMetaShowSun) F(t, "showSun", &K::showSun);
  if (fields & kMetaCameraRotation) F(t, "cameraRotation", &K::cameraRotation);
  if (fields & kMetaGlobeRotateFlag) F(t, "globeRotateFlag", &K::globeRotateFlag);
  if (fields & kMetaGlobeObj) F(t, "globeObj", &K::globeObj);
  if (fields & kMetaRenderers) F(t, "renderers", &K::renderers);
  if (fields & kMetaMaterial) F(t, "material", &K::material);
  if (fields & kMetaObjs) F(t, "objs", &K::objs);
  if (fields & kMetaActiveObj) F(t, "activeObj", &K::activeObj);
}

template <KnowledgeModule Mod>
void ModuleKnowledgePanel<Mod>::Reflect(engine::TypeBuilder<ModuleKnowledgePanel>& t) {
  F(t, "introducePanel", &KnowledgePanel::introducePanel);
}

}  // namespace globe::knowledgepanel

#include "lessons/knowledge/ModuleInstances.h"
// The template bodies above are visible only in this source file, so they have to be instantiated
// here, after their definitions.
GLOBE_KNOWLEDGE_INSTANTIATE(ModuleKnowledgeMeta)
GLOBE_KNOWLEDGE_INSTANTIATE(ModuleKnowledgePanel)
