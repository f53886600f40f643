// Small helpers the two step scenes share: scene lookups, the cards (a planet's or a detail's:
// title, text and narration) and the buttons built from a template, and sending an event.
#pragma once

#include <any>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace globe::stepscene {

// The object at a path from a scene root ("/UI/Step3/State2" or "UI/Step3/State2"), inactive ones
// included; null when there is none.
engine::GameObject* FindRooted(const std::string& path);

// The first UI text on or below an object (inactive included), set to `text`; nothing without one.
void SetFirstText(engine::GameObject* object, const std::string& text);

// A card made from `cardTemplate` below `box`: inactive, named `code`, at local scale
// (0.94, 0.94, 1) and local position (85, 0, 0), its audio source given the built-in clip at
// `audio`, its texts at "Name" and "DescBox/Viewport/Content/Desc" showing `name` and `desc`
// (texts that are missing are skipped).
engine::GameObject* MakeCard(engine::GameObject* cardTemplate, engine::Transform* box, const std::string& code,
                             const std::string& name, const std::string& desc, const std::string& audio);

// The chosen card shown and narrated (muted by the app-wide mute, 0.2 s late, not restarted while
// it plays); any other card hidden and silenced.
void ShowCard(engine::GameObject* card, bool chosen);

// A button made from `buttonTemplate` below `parent`, named `code`, at scale 1, the texts below
// its "Active" and "InActive" children showing `name`.
engine::GameObject* MakeButton(engine::GameObject* buttonTemplate, engine::Transform* parent, const std::string& code,
                               const std::string& name);

// Sends an event through the process-wide dispatcher; `sender` becomes its target (none: no target).
void Send(const std::string& eventType, std::any params, engine::Component* sender);

}  // namespace globe::stepscene
