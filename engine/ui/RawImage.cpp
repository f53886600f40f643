/*
 * Swaps the shown texture and fits the rectangle to the part of it that uvRect selects.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Codecs.h"

namespace engine::ui {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uvRect_);
}

void RawImage::SetTexture(Texture* t) {
  if (texture_.get() == t) return;
  texture_ = t;
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::SetNativeSize() {
  Texture* tex = texture();
  if (!tex) return;
  RectTransform* rt = rectTransform();
  // With both anchors equal the parent adds no size, so sizeDelta is the whole size: 256 pixels at
  // uv width 0.5 give 128.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(static_cast<float>(Mathf::RoundToInt(tex->width() * uvRect_.width)),
                           static_cast<float>(Mathf::RoundToInt(tex->height() * uvRect_.height))));
}

}  // namespace engine::ui
