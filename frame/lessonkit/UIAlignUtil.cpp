/*
 * Fits authored holes to the current height of their align rectangles and carries lines and meshes
 * along. AdaptiveUI and RealUpdate both go through PlaceHole first and SetLinePoints last, because
 * line points are read from elements the placing may still move. AdaptiveUI also records line
 * values under the object's instance id; RealUpdate finds its lines there, so it changes no line
 * until AdaptiveUI has run. UpdateData goes the other way and derives holes from the present
 * layout.
 */
#include "frame/lessonkit/UIAlignUtil.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace globe {

using engine::LineRenderer;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compares squared distance, so vectors closer than about 0.00001 units count as equal and small
// float errors in anchors do not matter.
bool SameVector(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.9999994e-11f; }

bool CarriesMesh(const engine::GameObject* go) {
  return go->GetComponent<engine::MeshFilter>() != nullptr || go->GetComponent<engine::MeshRenderer>() != nullptr;
}

}  // namespace

void UIAlignUtil::HoleData::Reflect(engine::StructBuilder<HoleData>& s) {
  s.Field("alignRectTransform", &HoleData::alignRectTransform)
      .Field("offset", &HoleData::offset)
      .Field("size", &HoleData::size)
      .Field("adaptiveType", &HoleData::adaptiveType)
      .Field("adaptiveHeight", &HoleData::adaptiveHeight)
      .Field("adaptiveScale", &HoleData::adaptiveScale)
      .Field("isUpdate", &HoleData::isUpdate);
}

void UIAlignUtil::Reflect(engine::TypeBuilder<UIAlignUtil>& t) {
  t.Field("holes", &UIAlignUtil::holes)
      .Field("holeUIElements", &UIAlignUtil::holeUIElements)
      .Field("center", &UIAlignUtil::center)
      .Field("updatelrs", &UIAlignUtil::updatelrs)
      .Method("AdaptiveUI", &UIAlignUtil::AdaptiveUI)
      .Method("RealUpdate", &UIAlignUtil::RealUpdate)
      .Method("UpdateData", &UIAlignUtil::UpdateData);
}

// A missing rectangle returns false before anything is written, so the hole keeps its earlier
// adaptiveScale. Example: adaptiveHeight 1000 and a current height of 1500 give s = 1.5; offset
// (100, -40) becomes local point (150, -60) and size (200, 80) becomes (300, 120). Both are
// computed from the authored values, so placing again at the same height gives the same result.
bool UIAlignUtil::PlaceHole(HoleData& hole, RectTransform* e) {
  RectTransform* align = hole.alignRectTransform.get();
  if (!align || !e) return false;
  align->EnsurePlaced();
  const float height = align->rect().height;
  hole.adaptiveScale = hole.adaptiveHeight > 0 ? height / hole.adaptiveHeight : 1.0f;
  const float s = hole.adaptiveScale;
  e->SetPosition(align->TransformPoint(Vector3(hole.offset.x * s, hole.offset.y * s, 0.0f)));
  e->SetSizeDelta(hole.size * s);
  if (CarriesMesh(e->gameObject())) {
    // Scaled from the scale it had before the first placement, so a zoom never compounds.
    auto [it, added] = meshBaseScale_.emplace(e->gameObject()->GetInstanceID(), e->localScale());
    e->SetLocalScale(it->second * s);
  }
  return true;
}

void UIAlignUtil::SetLinePoints(LineRenderer* line) {
  std::vector<RectTransform*> rects = line->GetComponentsInChildren<RectTransform>(false);
  // The first rectangle is the line's own and is not a point. The clamp keeps the count at 0 when
  // no rectangle is found at all.
  const int count = std::max(0, static_cast<int>(rects.size()) - 1);
  line->SetPositionCount(count);
  for (int k = 0; k < count; ++k) {
    RectTransform* rt = rects[static_cast<size_t>(k) + 1];
    rt->EnsurePlaced();
    line->SetPosition(k, rt->position());
  }
}

void UIAlignUtil::AdaptiveUI() {
  // Canvases that already have a raycaster are left alone, so no second one is added.
  for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
    if (!canvas->GetComponent<engine::ui::GraphicRaycaster>())
      canvas->gameObject()->AddComponent<engine::ui::GraphicRaycaster>();

  std::vector<engine::Ref<LineRenderer>> lines;
  const size_t n = std::min(holes.size(), holeUIElements.size());
  for (size_t i = 0; i < n; ++i) {
    HoleData& hole = holes[i];
    RectTransform* e = holeUIElements[i].get();
    if (!PlaceHole(hole, e)) continue;
    const float s = hole.adaptiveScale;
    if (auto* lr = e->GetComponent<LineRenderer>()) {
      lr->SetStartWidth(lr->startWidth() * s);
      lr->SetEndWidth(lr->endWidth() * s);
      Vector2 offset, tiles(1, 1);
      if (engine::Material* m = lr->material()) {
        // The division comes before the tiling is read back, so the record holds the scaled value.
        // With s = 2 an authored tiling of 4 becomes 2 and 2 is recorded; RealUpdate(2) then sets
        // 1.
        m->SetMainTextureScale(m->mainTextureScale() / s);
        offset = m->mainTextureOffset();
        tiles = m->mainTextureScale();
      }
      lines.emplace_back(lr);
      if (hole.isUpdate) {
        BaseData b;
        b.pos = e->anchoredPosition3D();
        b.scale = e->localScale();
        b.mat_offset = Vector3(offset.x, offset.y, 0);
        b.mat_tiles = Vector3(tiles.x, tiles.y, 0);
        b.otherV3_0 = Vector3(lr->startWidth(), lr->endWidth(), 0);
        // Recorded once: a second hole on the same line keeps the first record.
        updateBaseDataDic.emplace(e->gameObject()->GetInstanceID(), b);
      }
    }
    // Runs after PlaceHole, which has just set the size, and replaces only the width; the height
    // stays scaled.
    if (hole.adaptiveType == AdaptiveType::Width) {
      if (auto* root = dynamic_cast<RectTransform*>(hole.alignRectTransform->root())) {
        Vector2 size = e->sizeDelta();
        size.x = root->sizeDelta().x;
        e->SetSizeDelta(size);
      }
    }
  }
  // Points wait until all holes are placed: a point may itself be a hole later in the list, and
  // its position read earlier would be out of date.
  for (auto& line : lines)
    if (LineRenderer* lr = line.get()) SetLinePoints(lr);
}

void UIAlignUtil::RealUpdate(float scale) {
  updatelrs.clear();
  const size_t n = std::min(holes.size(), holeUIElements.size());
  for (size_t i = 0; i < n; ++i) {
    if (!holes[i].isUpdate) continue;
    RectTransform* e = holeUIElements[i].get();
    if (!PlaceHole(holes[i], e)) continue;
    if (auto* lr = e->GetComponent<LineRenderer>()) updatelrs.emplace_back(lr);
  }
  // Widths and tiling are computed from the recorded base, not from the line's present values, so
  // calling every frame with the same zoom changes nothing further.
  for (auto& ref : updatelrs) {
    LineRenderer* lr = ref.get();
    if (!lr) continue;
    auto it = updateBaseDataDic.find(lr->gameObject()->GetInstanceID());
    if (it == updateBaseDataDic.end()) continue;
    const BaseData& b = it->second;
    if (engine::Material* m = lr->material()) m->SetMainTextureScale(Vector2(b.mat_tiles.x / scale, 1.0f));
    lr->SetStartWidth(b.otherV3_0.x * scale);
    lr->SetEndWidth(b.otherV3_0.y * scale);
    SetLinePoints(lr);
  }
}

void UIAlignUtil::UpdateData() {
  holes.clear();
  // True for a rectangle with both anchors at center and no displacement from them. The loop below
  // climbs past such wrappers to the first ancestor placed differently, or to the topmost
  // rectangle.
  auto centred = [this](const RectTransform* rt) {
    return SameVector(rt->anchorMin(), center) && SameVector(rt->anchorMax(), center) &&
           SameVector(rt->anchoredPosition(), Vector2::zero());
  };
  for (auto& ref : holeUIElements) {
    RectTransform* e = ref.get();
    if (!e) continue;
    // Line points align to the line's own parent.
    engine::Transform* first = e->parent();
    if (first && first->GetComponent<LineRenderer>()) first = first->parent();
    auto* align = dynamic_cast<RectTransform*>(first);
    while (align && centred(align)) {
      auto* up = dynamic_cast<RectTransform*>(align->parent());
      if (!up) break;
      align = up;
    }
    if (!align) continue;
    HoleData hole;
    hole.alignRectTransform = align;
    hole.offset = e->anchoredPosition();
    hole.size = e->sizeDelta();
    // Taking the present height as the authored one makes the next placement at this height use
    // scale 1.
    hole.adaptiveHeight = align->rect().height;
    holes.push_back(hole);
  }
}

}  // namespace globe
