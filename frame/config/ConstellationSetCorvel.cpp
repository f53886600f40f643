/*
 * Indexes the constellations on first request and links related ones by pointer. The map and the
 * links hold addresses inside the item array, so resizing that array after the first call leaves
 * them dangling.
 */
#include "frame/config/ConstellationSetCorvel.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace globe {

std::optional<std::vector<std::string>> ConstellationItemCorvel::Relevance() const {
  if (IsNullOrEmpty(_relevance)) return std::nullopt;
  return engine::Split(*_relevance, std::string_view("、"));
}

ConstellationSetCorvel::ConstellationSetCorvel(const ConstellationSetCorvel& other) { CopyItemsUnlinked(other); }

ConstellationSetCorvel& ConstellationSetCorvel::operator=(const ConstellationSetCorvel& other) {
  // Assigning a set to itself must be skipped, or its own map and links would be dropped.
  if (this != &other) CopyItemsUnlinked(other);
  return *this;
}

void ConstellationSetCorvel::CopyItemsUnlinked(const ConstellationSetCorvel& other) {
  ConstellationItems = other.ConstellationItems;
  constellationMap_.reset();
  // The copied links point into the other set; this set links its own items when asked.
  if (ConstellationItems)
    for (ConstellationItemCorvel& item : *ConstellationItems) item.Relevances.clear();
}

const std::unordered_map<std::string, ConstellationItemCorvel*>& ConstellationSetCorvel::ConstellationMap() {
  if (constellationMap_) return *constellationMap_;
  // The map is stored before it is filled, so a set without items also counts as built, and items
  // added later are not indexed.
  auto& map = constellationMap_.emplace();
  if (!ConstellationItems) return map;

  for (ConstellationItemCorvel& item : *ConstellationItems) {
    if (!item.ChinesePinYin) continue;
    if (!map.emplace(*item.ChinesePinYin, &item).second)
      engine::Log::Error("\"" + *item.ChinesePinYin + "\" appears twice in the constellation set");
  }

  // Linking needs a second pass because an item may name one that stands later in the array.
  for (ConstellationItemCorvel& item : *ConstellationItems) {
    const std::optional<std::vector<std::string>> names = item.Relevance();
    if (!names) continue;
    item.Relevances.assign(names->size(), nullptr);
    size_t filled = 0;
    for (const std::string& name : *names) {
      auto found = map.find(name);
      if (found == map.end()) {
        engine::Log::Error("\"" + name + "\" relevance with constellationMap not match");
        continue;
      }
      // The index advances only on a match: if the second of three names is unknown, the result is
      // first, third, null, so positions here need not match those of Relevance().
      item.Relevances[filled++] = found->second;
    }
  }
  return map;
}

}  // namespace globe
