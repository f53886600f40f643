/*
 * Measures the gap between two waypoints and finds a texture's traced currents by name, with a
 * linear search over the loaded entries.
 */
#include "frame/config/TextureFileSetCorvel.h"

#include <cmath>
#include <string>

#include "engine/core/Strings.h"
#include "frame/common/ArrayUtilityCorvel.h"

namespace globe {

float CustomVectorCorvel::Distance(const CustomVectorCorvel& a, const CustomVectorCorvel& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

const TextureFileDataCorvel* TextureFileSetCorvel::GetFileDataByName(std::string_view texName) const {
  if (!data) return nullptr;
  const std::string wanted = engine::Trim(texName);
  return ArrayUtilityCorvel::FindItem(*data, [&](const TextureFileDataCorvel& entry) {
    // An entry without a textureName never matches, not even when texName trims to nothing.
    return entry.textureName && engine::Trim(*entry.textureName) == wanted;
  });
}

}  // namespace globe
