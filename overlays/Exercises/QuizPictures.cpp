/*
 * Loads picture templates by address and takes the sprite out of them; callers give LoadPicture a
 * callback that passes the loaded template to SpriteOfPicture.
 */
#include "overlays/Exercises/QuizPictures.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "frame/common/ResourceManager.h"

namespace globe {

engine::Sprite* SpriteOfPicture(engine::Prefab* picture) {
  if (!picture) return nullptr;
  engine::GameObject* holder = engine::GameObject::Create("QuizPicture");
  // Must come before Instantiate: a copy placed under an active holder would be active itself.
  holder->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(picture, holder->transform());
  auto* image = copy ? copy->GetComponent<engine::ui::Image>() : nullptr;
  engine::Sprite* sprite = image ? image->sprite() : nullptr;
  // Takes the copy with it, as the copy is the holder's child. The sprite pointer is used after
  // this, so it relies on the sprite not belonging to the copy.
  engine::Object::DestroyImmediate(holder);
  return sprite;
}

// Both parameters are taken by value so that they live in the task's frame, and are then moved
// into the load.
engine::Task LoadPicture(std::string address, std::function<void(engine::Prefab*)> onLoaded) {
  // The task is made first: GCC 12 destroys temporaries of a co_await expression twice.
  engine::Task load =
      ResourceManager::Instance()->CoroutineLoadAsset<engine::Prefab>(std::move(address), {}, {}, std::move(onLoaded));
  co_await std::move(load);
}

}  // namespace globe
