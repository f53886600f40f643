// TextAsset: the contents of a text or binary file shipped with the application or loaded
// from the content store (XML item sets, data files).
#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset() = default;
  TextAsset(std::string name, std::string bytes) { name_ = std::move(name); bytes_ = std::move(bytes); }
  // The file's bytes as UTF-8 text (a leading byte-order mark removed).
  std::string text() const;
  // The raw bytes.
  const std::string& bytes() const { return bytes_; }
  std::string TypeName() const override { return "TextAsset"; }

 private:
  std::string bytes_;
};

}  // namespace engine
