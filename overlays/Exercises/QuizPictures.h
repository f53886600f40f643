// The quiz's pictures: each is a content template carrying a UI image, of which only the image's
// sprite is used.
#pragma once

#include <functional>
#include <string>

#include "engine/tasks/Task.h"

namespace engine {
class Prefab;
class Sprite;
}  // namespace engine

namespace globe {

inline constexpr const char* kExercisesPrefabs = "ExercisesPrefabs/";

// The sprite of the first UI image of the template's root (null when it has none). The template
// is read into a switched-off holder and discarded, so nothing of it wakes up or shows.
engine::Sprite* SpriteOfPicture(engine::Prefab* picture);

// Task: loads the picture at address through the content store's load with completion callback;
// onLoaded gets its template (a failed load is logged there and never calls back).
engine::Task LoadPicture(std::string address, std::function<void(engine::Prefab*)> onLoaded);

}  // namespace globe
