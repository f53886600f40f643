// The image-target lesson's AR camera rig replacing the scene's AR start-up object.
#include <gtest/gtest.h>

#include "ar/image/DynamicLoadDatasetLumavo.h"
#include "engine/ar/AR.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace {

// The AR start-up object of the model-target strand lives in a library this one does not link;
// scene data knows it by this name.
class StandInARInitialization : public engine::MonoBehaviour {
 public:
  // One counter for all instances, kept inside the function so that it needs no definition outside
  // the class. The reference lets the test set it back to 0 for each round.
  static int& starts() {
    static int n = 0;
    return n;
  }
  void Start() override { ++starts(); }
};

}  // namespace

// Ties the class to the name "ARInitialization", by which the scene builder below adds it. The
// unnamed namespace is closed before this line and opened again after it, so the macro stands at
// global scope.
ENGINE_TEST_TYPE(StandInARInitialization, engine::MonoBehaviour, "ARInitialization")

namespace {

using namespace engine;
using globe::DynamicLoadDatasetLumavo;

class DynamicLoadDatasetLumavoTest : public engine::testing::EngineTest {
 protected:
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

TEST_F(DynamicLoadDatasetLumavoTest, TheSceneGetsTheBuiltInARCameraInPlaceOfItsStartUpObject) {
  for (bool withStartUp : {true, false}) {
    SCOPED_TRACE(withStartUp ? "with an AR start-up object" : "without one");
    // These references outlive the scene builder, which fills them during LoadScene. A Ref reads
    // as null once its object is destroyed, which the check on startUp relies on; a raw pointer
    // would dangle there.
    Ref<GameObject> startUp, preview, hiddenPreview;
    SceneManager::RegisterScene("ImageLesson", [&] {
      // Created first, so the canvas would be the first root if the rig were merely appended to
      // the scene.
      GameObject::Create("Canvas");
      if (withStartUp) {
        startUp = GameObject::Create("ObjectTarget");
        ASSERT_NE(startUp->AddComponent("ARInitialization"), nullptr);
      }
      GameObject* loader = GameObject::Create("DataSetLoader");
      loader->AddComponent<DynamicLoadDatasetLumavo>();
      preview = Child(loader, "TargetPreview");
      preview->AddComponent<MeshRenderer>();
      hiddenPreview = Child(loader, "Inactive");
      hiddenPreview->AddComponent<MeshRenderer>();
      // Switched off after the renderer was added, so there is an enabled renderer on an inactive
      // object for the loader to pass over.
      hiddenPreview->SetActive(false);
    });
    ClearLog();
    // The second round must not inherit starts or log entries from the first.
    StandInARInitialization::starts() = 0;
    SceneManager::LoadScene("ImageLesson");

    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    // Fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(roots.empty());
    GameObject* rig = roots.front();
    EXPECT_EQ(rig->name(), "ARCamera") << "the first object of the scene";
    EXPECT_EQ(Camera::main(), rig->GetComponent<Camera>());
    EXPECT_NE(rig->GetComponent<ar::ARCameraBehaviour>(), nullptr);
    EXPECT_FALSE(preview->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(hiddenPreview->GetComponent<MeshRenderer>()->enabled()) << "only active renderers";

    // A start-up object that had survived the load would get its Start in this frame and raise the
    // counter.
    StepFrames(1);
    EXPECT_EQ(startUp.get(), nullptr);
    EXPECT_EQ(StandInARInitialization::starts(), 0) << "the start-up object never started";
    EXPECT_EQ(GameObject::Find("ARCamera"), rig);
    EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  }
}

}  // namespace
