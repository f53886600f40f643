// The camera devices: the --camera form, the names given by place, and none by default.
#include "engine/platform/WebCam.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

TEST(WebCamTest, TheOptionFormGivesSourceFacingRotationAndMirror) {
  struct Case {
    const char* text;
    bool ok;
    const char* source;
    bool front;
    int rotation;
    bool mirrored;
  };
  // The source comes first and must not be empty; the options after it may stand in any order.
  // Rotations of 90 and 270 are accepted, while 45 and even a full 360 are refused, as are
  // trailing junk, an unknown word and an empty option after the last comma.
  const Case cases[] = {
      {"desk.jpg", true, "desk.jpg", false, 0, false},
      {"frames/,front", true, "frames/", true, 0, false},
      {"a.png,rotation=270,mirrored", true, "a.png", false, 270, true},
      {"a.png,mirrored,front,rotation=90", true, "a.png", true, 90, true},
      {"", false, "", false, 0, false},
      {",front", false, "", false, 0, false},
      {"a.png,rotation=45", false, "", false, 0, false},
      {"a.png,rotation=360", false, "", false, 0, false},
      {"a.png,rotation=9x", false, "", false, 0, false},
      {"a.png,back", false, "", false, 0, false},
      {"a.png,", false, "", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    std::optional<WebCamDevice> d = WebCam::ParseDevice(c.text, &why);
    // Stops on a mismatch, so the optional is never dereferenced empty below.
    ASSERT_EQ(d.has_value(), c.ok) << why;
    if (!c.ok) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(d->source, c.source);
    EXPECT_EQ(d->isFrontFacing, c.front);
    EXPECT_EQ(d->rotationAngle, c.rotation);
    EXPECT_EQ(d->verticallyMirrored, c.mirrored);
    // Parsing leaves the name open; SetDevices fills it in later from the device's place.
    EXPECT_TRUE(d->name.empty());
  }
}

TEST(WebCamTest, NoDevicesByDefaultAndUnnamedDevicesAreNamedByPlace) {
  // There is no fixture here, and the device list is process state, so the case resets it before
  // and after.
  ResetProcessState();
  EXPECT_TRUE(WebCam::devices().empty());
  EXPECT_EQ(WebCam::Find("Camera 0"), nullptr);
  WebCamDevice named;
  named.name = "Desk";
  // Numbers follow the position, not the count of unnamed devices: the third becomes "Camera 2",
  // although only one unnamed device precedes it.
  WebCam::SetDevices({WebCamDevice{}, named, WebCamDevice{}});
  ASSERT_EQ(WebCam::devices().size(), 3u);
  EXPECT_EQ(WebCam::devices()[0].name, "Camera 0");
  EXPECT_EQ(WebCam::devices()[1].name, "Desk");
  EXPECT_EQ(WebCam::devices()[2].name, "Camera 2");
  // Find returns a pointer to the list's own entry, not to a copy.
  EXPECT_EQ(WebCam::Find("Desk"), &WebCam::devices()[1]);
  ResetProcessState();
  EXPECT_TRUE(WebCam::devices().empty());
}

}  // namespace
}  // namespace engine
