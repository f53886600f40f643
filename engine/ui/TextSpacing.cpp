/*
 * Spreads a graphic's characters by shifting their vertices, six at a time, in a working copy that
 * then replaces the stream. Enabling or disabling an effect marks the vertices of the graphic
 * beside it dirty.
 */
#include "engine/ui/TextSpacing.h"

#include <algorithm>

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void BaseMeshEffect::MarkGraphicDirty() {
  if (Graphic* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() {
  UIBehaviour::OnEnable();
  MarkGraphicDirty();
}

void BaseMeshEffect::OnDisable() {
  MarkGraphicDirty();
  UIBehaviour::OnDisable();
}

void TextSpacing::Reflect(TypeBuilder<TextSpacing>& t) {
  t.Field("spacing_x", &TextSpacing::spacing_x).Field("spacing_y", &TextSpacing::spacing_y);
}

void TextSpacing::ModifyMesh(std::vector<UIVertex>& stream) {
  if ((spacing_x == 0.0f && spacing_y == 0.0f) || !isActiveAndEnabled() || stream.empty()) return;
  vertexs_ = stream;
  const size_t count = vertexs_.size() / VERTEXT_RANGE;
  auto minX = [&](size_t ch) {
    float m = vertexs_[ch * VERTEXT_RANGE].position.x;
    for (int k = 1; k < VERTEXT_RANGE; ++k) m = std::min(m, vertexs_[ch * VERTEXT_RANGE + k].position.x);
    return m;
  };
  float lineStart = minX(0);
  int line = 1;
  int column = 2;
  for (size_t ch = 1; ch < count; ++ch) {
    const float m = minX(ch);
    // Both positions are still unshifted, since a character moves only after this test, so the
    // added spacing cannot disturb line detection. With the line start at 0, x 10 starts a new
    // line and x 11 continues the current one.
    if (lineStart - m >= -10.0f) {
      lineStart = m;
      ++line;
      column = 1;
    }
    const Vector3 shift((column - 1) * spacing_x, -(line - 1) * spacing_y, 0.0f);
    for (int k = 0; k < VERTEXT_RANGE; ++k) vertexs_[ch * VERTEXT_RANGE + k].position += shift;
    ++column;
  }
  stream = vertexs_;
}

}  // namespace engine::ui
