/*
 * Finds scene objects by path, and builds and drives the cards and buttons that the step scenes
 * make from templates. MakeCard prepares a hidden card with its clip and texts; ShowCard later
 * shows and narrates it, or hides and silences it. Children or components that are not found are
 * skipped without a message, so a template may lack a label or an audio source.
 */
#include "stepscenes/StepSceneUtil.h"

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "frame/host/CommonSceneUtil.h"
#include "frame/host/ObjectEventDispatcher.h"

namespace globe::stepscene {

engine::GameObject* FindRooted(const std::string& path) {
  // "/UI/Step3/State2" loses its leading slash, then splits into root name "UI" and rest
  // "Step3/State2". A path without a further slash leaves the rest empty, and the root itself is
  // the answer.
  std::string rest = path.rfind('/', 0) == 0 ? path.substr(1) : path;
  const size_t slash = rest.find('/');
  const std::string rootName = rest.substr(0, slash);
  rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
  for (int s = 0; s < engine::SceneManager::sceneCount(); ++s)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(s).GetRootGameObjects()) {
      // Several roots may share the name, in one scene or in several; a root without the rest of
      // the path does not end the search.
      if (root->name() != rootName) continue;
      if (rest.empty()) return root;
      if (engine::Transform* t = root->transform()->Find(rest)) return t->gameObject();
    }
  return nullptr;
}

void SetFirstText(engine::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* t = object->GetComponentInChildren<engine::ui::Text>(true)) t->SetText(text);
}

namespace {

void SetTextAt(engine::GameObject* card, const char* path, const std::string& text) {
  if (engine::Transform* t = card->transform()->Find(path))
    if (auto* label = t->gameObject()->GetComponent<engine::ui::Text>()) label->SetText(text);
}

}  // namespace

engine::GameObject* MakeCard(engine::GameObject* cardTemplate, engine::Transform* box, const std::string& code,
                             const std::string& name, const std::string& desc, const std::string& audio) {
  if (!cardTemplate || !box) return nullptr;
  engine::GameObject* card = engine::Instantiate(cardTemplate, box);
  card->SetActive(false);
  card->SetName(code);
  card->transform()->SetLocalScale({0.94f, 0.94f, 1});
  card->transform()->SetLocalPosition({85, 0, 0});
  if (auto* source = card->GetComponent<engine::AudioSource>())
    source->SetClip(audio.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(audio));
  SetTextAt(card, "Name", name);
  SetTextAt(card, "DescBox/Viewport/Content/Desc", desc);
  return card;
}

void ShowCard(engine::GameObject* card, bool chosen) {
  if (!card) return;
  card->SetActive(chosen);
  // Looked up after the card is switched, so a card without sound is still shown or hidden.
  auto* source = card->GetComponent<engine::AudioSource>();
  if (!source) return;
  if (!chosen) {
    source->Stop();
    return;
  }
  // Read on each call for the chosen card, so a changed mute also reaches a narration that is
  // already playing.
  source->SetMute(CommonSceneUtil::Instance().mute);
  // The check lets callers repeat the call without restarting the clip; a call made after the clip
  // has stopped plays it again.
  if (!source->isPlaying()) source->PlayDelayed(0.2f);
}

engine::GameObject* MakeButton(engine::GameObject* buttonTemplate, engine::Transform* parent, const std::string& code,
                               const std::string& name) {
  if (!buttonTemplate || !parent) return nullptr;
  engine::GameObject* button = engine::Instantiate(buttonTemplate, parent);
  // Switched on explicitly, so the template itself may be kept inactive.
  button->SetActive(true);
  button->SetName(code);
  button->transform()->SetLocalScale({1, 1, 1});
  // Both states get the label, so the name is there whichever of them is shown.
  for (const char* state : {"Active", "InActive"})
    if (engine::Transform* t = button->transform()->Find(state)) SetFirstText(t->gameObject(), name);
  return button;
}

void Send(const std::string& eventType, std::any params, engine::Component* sender) {
  UEvent evt(eventType, std::move(params));
  // A Ref is made just for a real sender; a null one takes the overload without a target.
  if (sender) ObjectEventDispatcher::dispatcher().dispatchEvent(evt, engine::Ref<engine::Component>(sender));
  else ObjectEventDispatcher::dispatcher().dispatchEvent(evt);
}

}  // namespace globe::stepscene
