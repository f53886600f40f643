// The emulated Java bridge: the display-metrics chain, the host bridge class, and everything that
// is not there failing as Java would.
#include "engine/platform/JavaBridge.h"

#include "PlatformFixture.h"
#include "engine/platform/DisplayMetrics.h"
#include "engine/platform/HostChannel.h"

namespace engine {
namespace {
using testing_platform::PlatformFixture;

class JavaBridgeTest : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Comes after the base set-up, which resets the process state; the bridge classes can be
    // constructed only while the platform is Android.
    Application::SetPlatformForTests(RuntimePlatform::Android);
  }
};

// The chain the system's display-metrics reader walks, field reads in its order.
DisplayMetrics ReadThroughTheBridge() {
  AndroidJavaClass player(JavaBridge::activityClassName());
  AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  AndroidJavaObject windowManager = activity.Call<AndroidJavaObject>("getWindowManager");
  AndroidJavaObject display = windowManager.Call<AndroidJavaObject>("getDefaultDisplay");
  AndroidJavaObject metrics("android.util.DisplayMetrics");
  // The call returns nothing: the display writes its values into the object passed as the
  // argument, so the metrics object has to exist beforehand and is read only afterwards.
  display.Call("getMetrics", metrics);
  DisplayMetrics m;
  // The type asked for must be the field's own. Asking for density as an int throws
  // NoSuchFieldError instead of converting.
  m.density = metrics.Get<float>("density");
  m.densityDpi = metrics.Get<int>("densityDpi");
  m.heightPixels = metrics.Get<int>("heightPixels");
  m.widthPixels = metrics.Get<int>("widthPixels");
  m.scaledDensity = metrics.Get<float>("scaledDensity");
  m.xdpi = metrics.Get<float>("xdpi");
  m.ydpi = metrics.Get<float>("ydpi");
  // What leaves the function is a plain struct. The five bridge objects are locals and give up
  // their handles here, which lets the caller compare the open count before and after.
  return m;
}

TEST_F(JavaBridgeTest, TheDisplayMetricsChainReadsTheDevicesMetricsAndReleasesEveryHandle) {
  int before = JavaBridge::openHandles();
  // 1080 by 2340 pixels have a diagonal of about 2577 pixels, which at 400 dots per inch is 6.44
  // inches, the value expected below.
  DisplayMetrics device = DisplayMetrics::FromPixelsAndDpi(1080, 2340, 400.0f);
  DisplayMetrics::SetCurrent(device);
  DisplayMetrics read = ReadThroughTheBridge();
  EXPECT_EQ(read, device);
  EXPECT_NEAR(read.DiagonalInches(), 6.44f, 0.005f);
  // The whole chain ran in between, so an equal count means that every handle it opened was closed
  // again.
  EXPECT_EQ(JavaBridge::openHandles(), before);

  // Turning the screen swaps width and height in what a display reports, although the current
  // metrics were set once, in portrait form.
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  read = ReadThroughTheBridge();
  EXPECT_EQ(read.widthPixels, 2340);
  EXPECT_EQ(read.heightPixels, 1080);

  // A fresh DisplayMetrics holds zeros until a display fills it.
  AndroidJavaObject empty("android.util.DisplayMetrics");
  EXPECT_EQ(empty.Get<int>("widthPixels"), 0);
  EXPECT_EQ(empty.Get<float>("xdpi"), 0.0f);
  EXPECT_EQ(JavaBridge::openHandles(), before + 1);
  empty.Dispose();
  // Disposing twice must release only once. If the second call counted as well, the total would
  // end at one below the starting value.
  empty.Dispose();
  EXPECT_EQ(JavaBridge::openHandles(), before);
}

TEST_F(JavaBridgeTest, TheHostBridgeClassForwardsToTheHostChannel) {
  std::vector<std::string> sent;
  HostChannel::messageSent += [&](const std::string& m) { sent.push_back(m); };
  {
    // The inner block ends the life of the class object before the results are checked; the
    // messages have been raised by then, as each call forwards at once.
    AndroidJavaClass bridge(JavaBridge::hostBridgeClassName());
    // A string literal and a std::string both match the Java string parameter, so callers need not
    // convert.
    bridge.CallStatic("sendMessageToMobileApp", "SCENE_LOADED");
    bridge.CallStatic("sendMessageToMobileApp", std::string("GO_BACK"));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"SCENE_LOADED", "GO_BACK"}));

  // The class names are settings; a renamed class is no longer found under its old name.
  std::string old = JavaBridge::hostBridgeClassName();
  // Renaming replaces the name and adds no alias: the new name works at once, and constructing the
  // old one throws.
  JavaBridge::SetHostBridgeClassName("com.example.host.RNBridge");
  AndroidJavaClass("com.example.host.RNBridge").CallStatic("sendMessageToMobileApp", "MUTE_ON");
  EXPECT_EQ(sent.back(), "MUTE_ON");
  // The braces matter. With parentheses, the statement would declare a new variable called old
  // instead of constructing an object from the string.
  EXPECT_THROW(AndroidJavaClass{old}, JavaBridgeError);
  // The reset also restores the configured class name, so a rename in one case can't affect the
  // next.
  ResetApp();
  EXPECT_EQ(JavaBridge::hostBridgeClassName(), old);
}

TEST_F(JavaBridgeTest, WhatTheRegistryDoesNotKnowThrowsTheJavaError) {
  Application::SetPlatformForTests(RuntimePlatform::Android);
  AndroidJavaClass player(JavaBridge::activityClassName());
  AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  AndroidJavaObject metrics("android.util.DisplayMetrics");
  AndroidJavaClass bridge(JavaBridge::hostBridgeClassName());
  // The error member is a fragment searched for in the exception's text, so wording around the
  // Java error name may change without breaking a row.
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* error;
  };
  const Case cases[] = {
      {"unknown class", [] { AndroidJavaClass c("org.example.player.Missing"); }, "ClassNotFoundException"},
      {"unknown object class", [] { AndroidJavaObject o("java.util.ArrayList"); }, "ClassNotFoundException"},
      {"class without constructor", [] { AndroidJavaObject o("android.app.Activity"); }, "no public constructor"},
      {"unknown method", [&] { activity.Call("finish"); }, "NoSuchMethodError"},
      {"wrong return type", [&] { activity.Call<int>("getWindowManager"); }, "NoSuchMethodError"},
      {"void call of a getter", [&] { activity.Call("getWindowManager"); }, "NoSuchMethodError"},
      {"wrong argument type", [&] { bridge.CallStatic("sendMessageToMobileApp", 5); }, "NoSuchMethodError"},
      {"missing argument", [&] { bridge.CallStatic("sendMessageToMobileApp"); }, "NoSuchMethodError"},
      {"static method called on an instance", [&] { activity.CallStatic("getWindowManager"); }, "NoSuchMethodError"},
      {"instance method on a class", [&] { player.Call<AndroidJavaObject>("getWindowManager"); }, "NoSuchMethodError"},
      {"unknown field", [&] { metrics.Get<int>("refreshRate"); }, "NoSuchFieldError"},
      {"field of another type", [&] { metrics.Get<int>("density"); }, "NoSuchFieldError"},
      {"set a field of another type", [&] { metrics.Set("widthPixels", 2.5f); }, "NoSuchFieldError"},
      {"unknown static field", [&] { player.GetStatic<AndroidJavaObject>("currentContext"); }, "NoSuchFieldError"},
      {"metrics into null", [&] {
         // The window manager is a temporary and is released at the end of this statement, while
         // display keeps its own handle until the lambda is left.
         AndroidJavaObject display = activity.Call<AndroidJavaObject>("getWindowManager").Call<AndroidJavaObject>("getDefaultDisplay");
         // A default-constructed object stands for Java's null. It is accepted as an argument, and
         // the failure comes from the method that tries to fill it.
         display.Call("getMetrics", AndroidJavaObject());
       }, "NullPointerException"},
      {"null object", [] { AndroidJavaObject().Call("toString"); }, "NullPointerException"},
  };
  // Taken after the four objects above were opened. They stay open through the loop, since the
  // lambdas use them by reference.
  int before = JavaBridge::openHandles();
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only when the call did not throw. An exception of another type is not caught here
      // and fails the test as a whole.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const JavaBridgeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
    }
    // Checked after the failure as well, so a handle opened on the way to the error has to be
    // released while the exception unwinds.
    EXPECT_EQ(JavaBridge::openHandles(), before) << c.what << " left a handle open";
  }
  metrics.Set("widthPixels", 720);  // the right type is accepted
  EXPECT_EQ(metrics.Get<int>("widthPixels"), 720);
}

TEST_F(JavaBridgeTest, TheBridgeExistsOnlyOnAndroid) {
  // The Linux editor and player and the iPhone player all refuse, even for class names that
  // resolve on Android.
  for (RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxEditor}) {
    Application::SetPlatformForTests(p);
    EXPECT_THROW(AndroidJavaClass{JavaBridge::activityClassName()}, JavaBridgeError);
    EXPECT_THROW(AndroidJavaObject{"android.util.DisplayMetrics"}, JavaBridgeError);
  }
}

TEST_F(JavaBridgeTest, ARegisteredClassIsReachableAndGoneAfterAReset) {
  JavaClassDef def;
  def.name = "org.example.Counter";
  // The type and the initial value go together: count is an int starting at 0, and SetStatic below
  // replaces it with 7.
  def.staticFields["count"] = {JavaType::Int, 0};
  // The entry gives the name, the return type and the two parameter types that a call must match.
  // It is reached through CallStatic, so the function ignores its instance pointer.
  def.methods.push_back({"add", JavaType::Int, {JavaType::Int, JavaType::Int}, true,
                         [](JavaInstance*, const std::vector<JavaValue>& a) -> JavaValue {
                           // Reading both arguments as int relies on the signature having been
                           // checked first. With 2.0f as the first argument, std::get would throw
                           // std::bad_variant_access, but the bridge must refuse the call earlier
                           // with its own error.
                           return std::get<int>(a[0]) + std::get<int>(a[1]);
                         }});
  JavaBridge::RegisterClass(def);
  AndroidJavaClass counter("org.example.Counter");
  EXPECT_EQ(counter.CallStatic<int>("add", 2, 3), 5);
  counter.SetStatic("count", 7);
  EXPECT_EQ(counter.GetStatic<int>("count"), 7);
  EXPECT_THROW(counter.CallStatic<int>("add", 2.0f, 3), JavaBridgeError);
  ResetApp();
  // The reset drops the platform chosen in SetUp along with the registered class, so Android has
  // to be set again before the registry is asked.
  Application::SetPlatformForTests(RuntimePlatform::Android);
  EXPECT_FALSE(JavaBridge::HasClass("org.example.Counter"));
  EXPECT_TRUE(JavaBridge::HasClass("android.util.DisplayMetrics"));
}

}  // namespace
}  // namespace engine
