// Mesh modifiers: components beside a UI text that change its vertices before it is drawn.
//
// A text's vertex stream (Text::CharacterVertices) has six vertices per laid-out character of its
// visible lines, in text order, spaces included, as two triangles of the character's cell:
// top-left, top-right, bottom-right, bottom-right, bottom-left, top-left, in the text's local
// units (x to the right, y up, the rectangle's own space). Each time the text is drawn, every
// active and enabled IMeshModifier component on its object (in component order) gets the stream;
// the renderer then draws each character's glyph moved by how far its first vertex was moved. A
// modifier that changes the number of vertices is ignored for that draw.
//
//   class Lift : public BaseMeshEffect {
//     void ModifyMesh(std::vector<UIVertex>& vs) override { for (auto& v : vs) v.position.y += 2; }
//   };
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv0;
};

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(std::vector<UIVertex>& stream) = 0;
};

// A mesh modifier component: marks its graphic's vertices dirty when it is switched on or off.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void MarkGraphicDirty();
};

}  // namespace engine::ui
