// DetailContent: one entry of a detail-button list (and of some lessons' own button lists),
// authored in the scene data. The detail buttons read audioClip, text, cameraPoint, showObj and
// btn; title and sprite are for the lessons that use the record for their own lists.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace globe {

struct DetailContent {
  engine::Ref<engine::AudioClip> audioClip;             // narration
  std::string text;                                      // shown in the sliding panel
  std::string title;
  engine::Ref<engine::Sprite> sprite;
  engine::Vector3 cameraPoint;                           // camera position of this entry
  std::vector<engine::Ref<engine::GameObject>> showObj;  // shown while the entry is selected
  engine::Ref<engine::GameObject> btn;                   // its name matches the entry's toggle

  static void Reflect(engine::StructBuilder<DetailContent>& s);
};

}  // namespace globe
