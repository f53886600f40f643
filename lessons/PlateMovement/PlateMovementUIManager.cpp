/*
 * Labels scene anchors on a canvas by projecting them through the main camera, and lets a button
 * toggle the arrows. Start runs the steps in a fixed order: look up the canvas, clear old labels,
 * request the click, build new labels. The buttons react only after the click request has ended,
 * while the labels do not wait for it. uI_element links Init, which destroys its entries, and
 * GenerationUIElement, which refills it.
 */
#include "lessons/PlateMovement/PlateMovementUIManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransformUtility.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"
#include "lessons/board/BoardKit.h"

using namespace engine;

namespace globe {

void PlateMovementUIManager::Reflect(TypeBuilder<PlateMovementUIManager>& t) {
  using M = PlateMovementUIManager;
  // canvas is not registered because Start looks it up. uI_element is, so labels can come in with
  // the scene data; those are the ones Init removes.
  t.Field("title", &M::title)
      .Field("uI_Text_Root", &M::uI_Text_Root)
      .Field("target_rectTransform", &M::target_rectTransform)
      .Field("uI_anchor", &M::uI_anchor)
      .Field("uI_element", &M::uI_element)
      .Field("arrowObject", &M::arrowObject)
      .Field("img_direction", &M::img_direction)
      .Field("img_home", &M::img_home)
      .Method("GenerationUIElement", &M::GenerationUIElement);
}

void PlateMovementUIManager::Start() {
  // Needed before GenerationUIElement, which takes the canvas's world camera for the conversion.
  canvas = Ref<Canvas>(GetComponent<Canvas>());
  Init();
  InitBtnEvent();
  GenerationUIElement();
}

// Destroys the labels but leaves their entries in the list; GenerationUIElement empties it
// afterwards.
void PlateMovementUIManager::Init() {
  board::SetShown(arrowObject.get(), false);
  for (const Ref<GameObject>& label : uI_element)
    if (label) Object::DestroyImmediate(label.get());
}

void PlateMovementUIManager::InitBtnEvent() {
  Ref<PlateMovementUIManager> self(this);
  StartCoroutine(board::LoadClickThen(kClickAddress, [self](AudioClip* click) {
    if (self) self->BindButtons(click);
  }));
}

void PlateMovementUIManager::BindButtons(AudioClip* click) {
  board::BindPress(this, img_direction.get(), [this](GameObject* pressed) { OnDirection(pressed); }, click);
  board::BindPress(this, img_home.get(), [this](GameObject* pressed) { OnHome(pressed); }, click);
}

void PlateMovementUIManager::OnDirection(GameObject* pressed) {
  Util::GlobalUIClickAnimation(board::RectOf(pressed), nullptr);
  // Reads the object's own flag, so the toggle does not depend on whether a parent is active.
  // Without an arrow object only the pulse plays.
  if (arrowObject) arrowObject->SetActive(!arrowObject->activeSelf());
}

void PlateMovementUIManager::OnHome(GameObject* pressed) {
  Util::GlobalUIClickAnimation(board::RectOf(pressed), [] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
}

// Clearing the list only forgets the labels and does not destroy them, which is why Start calls
// Init first. Without a main camera the list stays empty.
void PlateMovementUIManager::GenerationUIElement() {
  uI_element.clear();
  Camera* camera = Camera::main();
  if (!camera) return;
  Camera* canvasCamera = canvas ? canvas->worldCamera() : nullptr;
  for (const Ref<GameObject>& anchor : uI_anchor) {
    if (!anchor) continue;
    const Vector3 p = camera->WorldToScreenPoint(anchor->transform()->position());
    // z is the depth in front of the camera. A point behind it would still project to some x and y
    // and put a label at a false place.
    if (p.z <= 0) continue;  // behind the camera
    GameObject* label = GameObject::Create("Text_" + anchor->name());
    auto* rect = label->AddComponent<RectTransform>();
    // Parented before the position, scale and rotation are set below, since those are local values
    // relative to the parent.
    if (uI_Text_Root) rect->SetParent(uI_Text_Root.get(), false);
    if (uI_Text_Root) label->SetLayer(uI_Text_Root->gameObject()->layer());
    auto* text = label->AddComponent<ui::Text>();
    if (title) text->SetFont(title->ResolvedFont());
    text->SetText(anchor->name());
    text->SetFontSize(kLabelFontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetFontStyle(ui::FontStyle::Bold);
    // A plate's name stays on one line, however long.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // Keeps a label from catching presses meant for a button beneath it.
    text->SetRaycastTarget(false);
    Vector2 local;
    if (target_rectTransform)
      RectTransformUtility::ScreenPointToLocalPointInRectangle(target_rectTransform.get(), Vector2(p.x, p.y), canvasCamera, local);
    // The point is computed in target_rectTransform's space but applied relative to uI_Text_Root,
    // so the label sits on its anchor when the two spaces coincide.
    rect->SetLocalPosition(Vector3(local.x, local.y, 0));
    rect->SetLocalScale(Vector3::one());
    rect->SetLocalRotation(Quaternion::identity());
    uI_element.emplace_back(label);
  }
}

}  // namespace globe
