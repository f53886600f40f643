// The jigsaw map puzzle (scene "PinTu"): a plain screen where a map of China or of the world is
// rebuilt from its pieces. A scrolling list offers the pieces of the current map; holding a row for
// 0.1 s picks the piece up (its name is spoken) onto the drag layer, which follows the pointer. A
// piece dropped within 1.5 world units of its place (the map's child of the same name) snaps in;
// otherwise it flies back to its row. When every row of the map is placed the success panel shows
// and the music stops; OK reveals the full map and starts the music again. Two toggles switch maps
// (each switch shows the chosen map fresh); the orthographic map camera pans and pinch-zooms
// within its limits, ignoring gestures that start on the UI.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "frame/common/BGMPlayerCorvel.h"

namespace globe {

// A map: its complete picture and the sprite renderers of its piece targets.
class PTMapCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PTMapCorvel")
  static void Reflect(engine::TypeBuilder<PTMapCorvel>& t);
  static constexpr float kRevealTime = 0.56f;

  engine::Ref<engine::SpriteRenderer> fullmap;
  std::vector<engine::Ref<engine::SpriteRenderer>> parts;

  void Start() override { ResetState(); }
  // The full map hidden, every target opaque white and not drawn.
  void ResetState();
  void SetVisible(bool visible);
  // The full map drawn; the targets fade out over it and stop drawing.
  void ShowFullMap();
};

// One row of a piece list; the row object is named after its piece.
class PTListItemCorvel : public engine::MonoBehaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
 public:
  ENGINE_TYPE_NAME("PTListItemCorvel")
  static constexpr float kHoldTime = 0.1f;
  static constexpr float kDraggedAlpha = 68.0f / 255.0f;

  bool isEmitted = false;
  engine::Ref<engine::ui::Image> image;  // "ContentArea/Image"

  bool IsEmitted() const { return isEmitted; }
  void Awake() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void SetImageToDragged(bool dragged);
  void SetEmitted(bool emitted) { isEmitted = emitted; }
  void Stop();

 private:
  void FindImage();
  engine::Task PickUpAfterHold();
  engine::TaskHandle pickUp_;
};

// The full-screen layer the picked-up piece is dragged on (its child "Image").
class DragLayerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DragLayerCorvel")
  static constexpr float kFlyBackTime = 0.282f;
  static DragLayerCorvel* Instance;

  std::function<void(const std::string&)> onDragBegin, onDragging, onDragEnd;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 offset;
  bool busy = false;
  engine::Ref<engine::RectTransform> originTarget;
  engine::Ref<PTListItemCorvel> listItem;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void SetImage(PTListItemCorvel* item, engine::RectTransform* orignTarget, engine::Sprite* sprite);
  void FlyBackToOrigin();
  // A position of the overlay canvas (screen pixels) in the layer's local space.
  engine::Vector2 GetAnchordPosition(engine::Vector3 worldPosition) const;
  engine::Vector2 GetImageScreenPosition() const;
  float GetImageActualHeightInPixel() const;
  void SetOriginImageEmitted(bool emitted);
  void SetImagePosition(engine::Vector2 position);
  void SetImageVisible(bool visible);
  bool ImageVisible() const;

 private:
  std::string ItemName() const;
};

// The orthographic map camera: pan with one finger or the mouse, pinch to zoom.
class FreeCameraCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("FreeCameraCorvel")
  static void Reflect(engine::TypeBuilder<FreeCameraCorvel>& t);

  bool enable = true;
  float zoomSpeed = 0.5f, sizeMin = 1, sizeMax = 10, xSpeed = 10, ySpeed = 10;
  float XSpanLimitLeft = 5, XSpanLimitRight = 5, YSpanLimitBottom = 5, YSpanLimitTop = 5;
  float size = 0, fDistance = 0;
  engine::Ref<engine::Camera> targetCamera;
  float x = 0, y = 0, z = 0;
  engine::Vector3 defaultPosition;
  float defaultSize = 0;
  bool isTouchingUI = false;

  void Awake() override;
  void Update() override;
  void ResetState();
  void CheckTouchingUI();
};

// A toggle that also tells who clicked it.
class ClickCallbackToggleCorvel : public engine::ui::Toggle {
 public:
  ENGINE_TYPE_NAME("ClickCallbackToggleCorvel")
  std::function<void()> onClick;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

// The China / world toggles: the one that is on cannot be clicked, so every click switches.
class MapSwitcherCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("MapSwitcherCorvel")
  static void Reflect(engine::TypeBuilder<MapSwitcherCorvel>& t);

  engine::Ref<ClickCallbackToggleCorvel> world, china;
  std::function<void(bool isChina)> OnSwitched;

  void Start() override;
  void OnClick(ClickCallbackToggleCorvel* toggle);
};

class PingTuUICorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PingTuUICorvel")
  static void Reflect(engine::TypeBuilder<PingTuUICorvel>& t);
  static constexpr float kSnapDistance = 1.5f;
  static constexpr float kSnapTime = 0.282f;

  engine::Ref<MapSwitcherCorvel> switcher;
  engine::Ref<PTMapCorvel> chinaMap, worldMap;
  engine::Ref<engine::ui::ScrollRect> chinaList, worldList;
  engine::Ref<FreeCameraCorvel> freeCamera;
  engine::Ref<engine::GameObject> okButton, backButton, successPanel;

  std::optional<BGMPlayerCorvel> bgmPlayer;
  bool isChinaMode = true;
  std::string currentTargetName;
  engine::Ref<engine::GameObject> smTip;

  void Start() override;
  void LoadSMTip();
  void OnMapSwitched(bool isChina);
  void RegisterEvents();
  void OnDragBegin(const std::string& target);
  void OnDragEnd(const std::string& target);
  void CheckResults();
  void OnOkButtonClick(engine::GameObject* sender);
  void OnBackButtonClick(engine::GameObject* sender);
  engine::Transform* GetTargetTransformInMap() const;
  void SetListNotEmitted(engine::ui::ScrollRect* list);

 private:
  void Snap(engine::Transform* target, engine::Vector3 hitPoint);
  void EnableLists(bool on);
};

}  // namespace globe
