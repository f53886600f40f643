// ARPhotoTakerCorvel: the photo mode of the overlays that show a 3-D detail model. It sits on the
// template "CorvelCommonPrefabs/ARPhotoTaker.prefab", which the overlay controller base places in
// the photo scenes. A photo button joins the detail panel; it hides the overlay's own views, shows
// the camera picture (ARWebCamBGCorvel) behind the detail model and offers close, switch-camera
// and take-photo buttons. The user poses the model (drag on it to move, drag beside it to turn,
// pinch or wheel to scale), and a photo of the screen goes to the gallery.
//
//   created   subscribes to the scene's CorvelTrackableHandler LoadCompleted: earthGO = its content
//   start     hides the interface, wires the photo button into "ModelMode/ModeItemPanel" of the
//             overlay controller (UICtrlCorvel) and the buttons into that panel's button registry,
//             records the pose of "TargetObject" (the detail model is its first child), finds
//             "FollowerCamera", the camera and AR camera behaviour of "ARCamera", and the AR
//             camera's culling mask
//   open      SetModeOnOrOff(true), AdjustView, SetModelScriptsStatue(true), CopyCameraParameters
//   close     SetModeOnOrOff(false), SetModelScriptsStatue(false): pose, scale, layers, culling
//             mask and the AR camera behaviour's enabled state as they were; detail panel, globe
//             and follower camera shown again
//   photo     the three buttons hide for one drawn frame, the screen is read at the end of that
//             frame into an RGB image and handed to the gallery as "Corvel_yyyyMMddHHmmss.fff.jpg"
//             (JPEG, quality 100) in the album "Corvel AR地球仪"; a press while one runs is ignored
//   answers   refused permission, or a save that ended without success: ErrorPanel; a saved
//             photo: ResultsPanel; either way the buttons return, the image is freed and another
//             photo may be taken
// The model is drawn only by the shadow camera (layer "PhotoTaker", which the AR camera stops
// drawing). The shadow camera draws into a screen-sized texture shown by shadowView over the
// camera picture, so the photo mode's canvas covers the overlay's whole interface and the photo
// shows the model over the camera picture and nothing else. Without a model under
// "TargetObject", posing does nothing.
//
// Registered as "ARPhotoTakerCorvel" with the scene fields below. Main loop only.
#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

namespace engine {
class Texture2D;
class RenderTexture;
namespace ar {
class ARCameraBehaviour;
}
}  // namespace engine

namespace globe {

class ARWebCamBGCorvel;

// The layer the posed model moves to, named at start-up (NamePhotoTakerLayer).
inline constexpr int kPhotoTakerLayer = 30;
inline constexpr const char* kPhotoTakerLayerName = "PhotoTaker";
void NamePhotoTakerLayer();

class ARPhotoTakerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARPhotoTakerCorvel")
  static void Reflect(engine::TypeBuilder<ARPhotoTakerCorvel>& t);

  static constexpr const char* kAlbum = "Corvel AR地球仪";

  // --- fields (declaration order); the scene sets the first ones ---
  engine::Ref<engine::GameObject> arPhotoBtnTemplate;
  engine::Ref<engine::GameObject> photoTakerUIRoot;
  engine::Ref<engine::GameObject> closeBtn;
  engine::Ref<engine::GameObject> switchCamera;
  engine::Ref<engine::GameObject> takePhotoBtn;
  engine::Ref<engine::GameObject> ResultsPanel;
  engine::Ref<engine::GameObject> okBtn;
  engine::Ref<engine::GameObject> ErrorPanel;
  engine::Ref<engine::GameObject> okInErrorBtn;
  engine::Ref<engine::Camera> shadowCamera;
  engine::Ref<ARWebCamBGCorvel> arWebCam;
  // Shows what the shadow camera draws, over the camera picture.
  engine::Ref<engine::ui::RawImage> shadowView;
  engine::Ref<engine::GameObject> modelPanelGO;
  engine::Ref<engine::GameObject> earthGO;
  engine::Ref<engine::GameObject> targetObjectGO;
  engine::Ref<engine::GameObject> followerCameraGO;
  engine::Ref<engine::Camera> ARCamera;
  engine::Vector3 defaultPos;
  engine::Quaternion defaultRotation = engine::Quaternion::identity();
  float lookLength = 0;
  bool enable = false;
  engine::RaycastHit hit;
  engine::Ref<engine::GameObject> modelGO;
  float z = 0;
  engine::Vector3 moveOffset;
  engine::Vector3 rotationOrignScreenPosition;
  engine::Quaternion rotationOriginModelRotation = engine::Quaternion::identity();
  bool inMovingMode = false;
  float zoomMin = 0.5f;
  float zoomMax = 2.0f;
  bool busy = false;
  int defaulCullingMask = -1;
  bool copyied = false;
  engine::Ref<engine::ar::ARCameraBehaviour> arEngine;
  bool arEngineEnabled = false;

  void InjectUIAndInit();
  void OnOpenPhotoTaker(engine::GameObject* pressed);
  void OnClose(engine::GameObject* pressed);
  void OnSwitchCameraClick(engine::GameObject* pressed);
  void OnTakePhotoClick(engine::GameObject* pressed);
  void OnOKClick(engine::GameObject* pressed);
  void OnErrorOKClick(engine::GameObject* pressed);
  void SetModeOnOrOff(bool on);
  void SetModelScriptsStatue(bool on);
  void AdjustView();
  void CopyCameraParameters();
  void ProcessScale(float delta);
  engine::Task TakePhoto();
  static void ChangeLayer(engine::GameObject* root, int layer);
  static void SetAlpha(engine::CanvasGroup* group, float alpha);

  // The photo's file name for a local time: "Corvel_yyyyMMddHHmmss.fff.jpg".
  static std::string PhotoFileName(const engine::DateTime& now);
  // The photo button made from the template, once wired.
  engine::GameObject* photoButton() const { return photoButton_.get(); }
  // The screen image of the capture that runs, until the save has ended.
  engine::Texture2D* photo() const { return photo_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowButtons(bool on);
  void EndCapture(engine::GameObject* panel);
  void FreePhoto();

  engine::Ref<engine::GameObject> photoButton_;
  engine::Ref<engine::Texture2D> photo_;
  engine::Ref<engine::RenderTexture> shadowTarget_;
};

}  // namespace globe
