// The AR components and records as scene data names them: fields, references and bound methods.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ar/tracking/ARInitialization.h"
#include "ar/tracking/EarthDataCorvel.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "tests/ar/tracking/TrackingScene.h"

namespace trackingtest {
namespace {

// Loads a whole overlay scene from JSON text and checks that fields, references and a button's
// bound method arrive on the right components. LoadText runs inside the builder given to
// LoadSceneWith, so the objects are made while the scene "Overlay" is being loaded. The test then
// finds them by name and compares them with this text, so a changed value here needs the same
// change below. A ref can name an object or a component and may point forward: polySurface refers
// to id 41, which is defined further down.
const char* kScene = R"({
  "objects": [
    {"id": 1, "name": "ARCamera", "tag": "MainCamera",
     "components": [{"type": "Camera"}, {"type": "ARCameraBehaviour"}]},
    {"id": 2, "name": "ObjectTarget",
     "components": [
       {"id": 21, "type": "CorvelTrackableHandler", "fields": {"polySurface": {"ref": 41}, "_decorations": [{"ref": 5}]}},
       {"type": "DynamicLoadDatasetCorvel"},
       {"type": "EarthDataCorvel", "fields": {
          "ModeContent": {"ref": 4}, "enableLostTracking": false, "poluSurface": {"ref": 41},
          "data": {"Items": [{"Name": "earth", "scale": 1.5, "localposition": [0, 0.1, 0],
                              "rotation": [0, -90, 25], "lookLength": 0.55}]}}}]},
    {"id": 3, "name": "ARManager", "components": [{"type": "ARInitialization", "fields": {"vr": {"ref": 5}}},
                                                 {"type": "ARAutofocusCorvel"}]},
    {"id": 4, "name": "Globe"},
    {"id": 40, "name": "polySurface4", "parent": 4, "components": [{"id": 41, "type": "MeshRenderer"}]},
    {"id": 5, "name": "Sun"},
    {"id": 6, "name": "Scan", "components": [
       {"type": "Button", "fields": {"onClick": [{"target": {"ref": 21}, "method": "SetToScanMode"}]}}]}
  ]
})";

class SceneDataTest : public TrackingTest {};

TEST_F(SceneDataTest, AnOverlaySceneFileSetsTheFieldsAndBindsTheModes) {
  // Stays empty if the builder does not run, which the check after the load tells apart from a
  // failed load.
  std::optional<SceneFile::Loaded> result;
  SceneManager::LoadSceneWith("Overlay", [&] { result = SceneFile::LoadText(kScene, "overlay.scene"); }, LoadSceneMode::Single);
  ASSERT_TRUE(result && result->Ok());
  EXPECT_TRUE(result->Diagnostics().empty()) << (result->Diagnostics().empty() ? "" : result->Diagnostics().front());

  GameObject* target = GameObject::Find("ObjectTarget");
  auto* hub = target->GetComponent<globe::CorvelTrackableHandler>();
  ASSERT_NE(hub, nullptr);
  // Id 41 belongs to the MeshRenderer itself, while the decoration's id 5 names a whole object.
  EXPECT_EQ(hub->polySurface.get(), GameObject::Find("Globe/polySurface4")->GetComponent<MeshRenderer>());
  ASSERT_EQ(hub->decorations().size(), 1u);
  EXPECT_EQ(hub->decorations()[0].get(), GameObject::Find("Sun"));
  EXPECT_NE(target->GetComponent<globe::CorvelARControlHandler>(), nullptr) << "the loader adds the viewer";
  EXPECT_TRUE(GameObject::Find("ARManager")->GetComponent<globe::ARInitialization>()->vr);

  auto* data = target->GetComponent<globe::EarthDataCorvel>();
  EXPECT_FALSE(data->enableLostTracking);
  EXPECT_EQ(data->ModeContent.get(), GameObject::Find("Globe"));
  ASSERT_EQ(data->data.Items.size(), 1u);
  const globe::TrackerDataItemCorvel& item = data->data.Items[0];
  EXPECT_EQ(item.Name, "earth");
  EXPECT_FLOAT_EQ(item.scale, 1.5f);
  EXPECT_EQ(item.localposition, Vector3(0, 0.1f, 0));
  // Plain data keeps -90 as written. It has not passed through a transform, which would give 270
  // back.
  EXPECT_EQ(item.rotation, Vector3(0, -90, 25));
  EXPECT_FLOAT_EQ(item.lookLength, 0.55f);

  int scans = 0;
  // Subscribed before the click, so the count shows that the binding by method name reaches the
  // hub, and does so exactly once.
  hub->OnScanMode += [&] { ++scans; };
  GameObject::Find("Scan")->GetComponent<ui::Button>()->onClick.Invoke();
  EXPECT_EQ(scans, 1);
  EXPECT_TRUE(hub->firstLost);
}

}  // namespace
}  // namespace trackingtest
