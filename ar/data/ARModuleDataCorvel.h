// ARModuleDataCorvel: the record of a model's "app.json" (the JSON section of its AR data
// package): per scene module and tracker, how the content sits on the globe.
//
//   {"items": [{"module": "Dinosaur", "trackerName": "GlobeTarget02_OT", "scale": 1.5,
//               "localposition": {"x": 0, "y": 0.1, "z": 0}, "rotation": {"x": 0, "y": 90, "z": 0},
//               "lookLength": 600}]}
//
// Nothing in the application reads the stored file yet; the record is here for what will.
// FromFile refuses a missing file, a file larger than kMaxFileBytes and text that is not one JSON
// object (the reason logged as a warning); members of the wrong kind keep their defaults, as the
// JSON utility reads them (engine/json/JsonUtility.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/json/JsonRecord.h"

namespace globe {

struct ARModuleDataItem {
  std::string module;
  std::string trackerName;
  float scale = 0;
  engine::Vector3 localposition;
  engine::Vector3 rotation;
  float lookLength = 0;

  static void DescribeJson(engine::JsonRecord<ARModuleDataItem>& j) {
    j.Field("module", &ARModuleDataItem::module)
        .Field("trackerName", &ARModuleDataItem::trackerName)
        .Field("scale", &ARModuleDataItem::scale)
        .Field("localposition", &ARModuleDataItem::localposition)
        .Field("rotation", &ARModuleDataItem::rotation)
        .Field("lookLength", &ARModuleDataItem::lookLength);
  }
};

struct ARModuleDataCorvel {
  std::vector<ARModuleDataItem> items;

  // The largest file FromFile reads.
  static constexpr int64_t kMaxFileBytes = int64_t{16} << 20;

  // The record in the file at path; nothing when it is missing or unreadable.
  static std::optional<ARModuleDataCorvel> FromFile(const std::string& path);
  // The first item whose trackerName and module equal the arguments, or null.
  const ARModuleDataItem* GetItem(const std::string& module, const std::string& trackerName) const;
  // Whether an item has this tracker name.
  bool HasTracker(const std::string& trackerName) const;

  static void DescribeJson(engine::JsonRecord<ARModuleDataCorvel>& j) { j.Field("items", &ARModuleDataCorvel::items); }
};

}  // namespace globe
