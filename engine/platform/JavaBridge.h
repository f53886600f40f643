// The Java bridge: AndroidJavaClass and AndroidJavaObject over a small registry of emulated Java
// classes, so that the system's Android-only code paths run here unchanged.
//
//   AndroidJavaClass player(JavaBridge::activityClassName());
//   AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
//   AndroidJavaObject display = activity.Call<AndroidJavaObject>("getWindowManager")
//                                       .Call<AndroidJavaObject>("getDefaultDisplay");
//   AndroidJavaObject metrics("android.util.DisplayMetrics");
//   display.Call("getMetrics", metrics);
//   float density = metrics.Get<float>("density");
//
// On a phone these calls reach the Java virtual machine; here they reach the classes registered
// with JavaBridge, which behave as far as the system needs and no further. As in Java, a member is
// found by its name and its types: a method by name, parameter types and return type (Call<R>
// names the return type, void by default), a field by name and type (Get<int> on a float field is
// no such field). Anything the registry does not know raises JavaBridgeError carrying the Java
// exception's text ("java.lang.ClassNotFoundException: ...", "java.lang.NoSuchMethodError: ...",
// "java.lang.NoSuchFieldError: ..."), which the system's code catches and logs. The bridge exists
// only while Application::platform() is Android: constructing a class or object elsewhere raises
// JavaBridgeError too, so code that forgot its platform test fails loudly instead of pretending.
//
// The default registry:
//   <activityClassName()>           static field "currentActivity": the player's activity
//     (default "org.globe.player.GlobePlayer")
//   android.app.Activity            getWindowManager() -> android.view.WindowManager
//   android.view.WindowManager      getDefaultDisplay() -> android.view.Display
//   android.view.Display            getMetrics(android.util.DisplayMetrics): fills it from
//                                   DisplayMetrics::reported() (engine/platform/DisplayMetrics.h)
//   android.util.DisplayMetrics     new DisplayMetrics(); fields density, scaledDensity, xdpi,
//                                   ydpi (float), densityDpi, heightPixels, widthPixels (int), all 0
//   <hostBridgeClassName()>         static sendMessageToMobileApp(String): HostChannel::Send
//     (default "org.globe.player.HostBridge")
// RegisterClass adds or replaces a class (tests, other platform services).
//
// Handles. Every non-null AndroidJavaObject is a handle the program must give back, as a JNI
// reference is: Dispose() releases it, and so does the destructor. openHandles() counts the
// handles not yet released, so a test can see that code releases what it took. A released or
// null handle raises JavaBridgeError when used.
//
// The registry and the class-name settings are reset by engine::ResetProcessState(). Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

// A Java exception crossing the bridge; what() is the Java exception's text.
class JavaBridgeError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "AndroidJavaException"; }
};

// An emulated Java object: its class and its instance fields.
struct JavaInstance;

// A value crossing the bridge: nothing (void, or a null object), a primitive, a string, an object.
using JavaValue = std::variant<std::monostate, bool, int, float, double, std::string, std::shared_ptr<JavaInstance>>;
enum class JavaType { Void, Boolean, Int, Float, Double, String, Object };
const char* JavaTypeName(JavaType type);  // "void", "boolean", "int", "float", "double", "String", "Object"

struct JavaInstance {
  std::string className;
  std::map<std::string, std::pair<JavaType, JavaValue>> fields;
};

// One emulated class. Methods receive the instance (null for static methods) and the arguments,
// already checked against the parameter types (an object argument may be null).
struct JavaMethod {
  std::string name;
  JavaType returns = JavaType::Void;
  std::vector<JavaType> parameters;
  bool isStatic = false;
  std::function<JavaValue(JavaInstance* self, const std::vector<JavaValue>& args)> body;
};
struct JavaClassDef {
  std::string name;
  std::vector<JavaMethod> methods;
  std::map<std::string, std::pair<JavaType, JavaValue>> staticFields;
  // Sets up a new instance's fields (no-argument constructor); empty: the class has no public
  // constructor.
  std::function<void(JavaInstance&)> construct;
};

class JavaBridge {
 public:
  // Adds a class, replacing one of the same name.
  static void RegisterClass(JavaClassDef def);
  static bool HasClass(const std::string& name);
  // The player's activity class ("org.globe.player.GlobePlayer").
  static std::string activityClassName();
  // The host bridge's class ("org.globe.player.HostBridge"); setting it moves the class.
  static std::string hostBridgeClassName();
  static void SetHostBridgeClassName(const std::string& name);
  // Handles created and not yet released.
  static int openHandles();
};

class AndroidJavaObject {
 public:
  // A null object.
  AndroidJavaObject() = default;
  // new className(): JavaBridgeError when the class is unknown or cannot be constructed.
  explicit AndroidJavaObject(const std::string& className);
  ~AndroidJavaObject();
  AndroidJavaObject(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject& operator=(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject(const AndroidJavaObject&) = delete;
  AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

  // Releases the handle (again: nothing).
  void Dispose();
  bool IsNull() const { return !open_; }
  explicit operator bool() const { return open_; }
  // The Java class of the object (of the class, for an AndroidJavaClass).
  const std::string& javaClassName() const { return className_; }

  // Calls an instance method; R is the return type (void, bool, int, float, double,
  // std::string or AndroidJavaObject). Arguments: bool, int, float, double, strings,
  // AndroidJavaObject.
  template <typename R = void, typename... A>
  R Call(const std::string& method, const A&... args) {
    return Convert<R>(Invoke(false, method, ReturnType<R>(), {ToJava(args)...}), method);
  }
  // Calls a static method of the object's class.
  template <typename R = void, typename... A>
  R CallStatic(const std::string& method, const A&... args) {
    return Convert<R>(Invoke(true, method, ReturnType<R>(), {ToJava(args)...}), method);
  }
  // Reads and writes an instance field of type T.
  template <typename T> T Get(const std::string& field) const {
    return Convert<T>(Field(false, field, ReturnType<T>()), field);
  }
  template <typename T> void Set(const std::string& field, const T& value) {
    SetField(false, field, ReturnType<T>(), ToJava(value));
  }
  // Reads and writes a static field of the object's class.
  template <typename T> T GetStatic(const std::string& field) const {
    return Convert<T>(Field(true, field, ReturnType<T>()), field);
  }
  template <typename T> void SetStatic(const std::string& field, const T& value) {
    SetField(true, field, ReturnType<T>(), ToJava(value));
  }

 protected:
  struct ClassOnly {};
  AndroidJavaObject(ClassOnly, const std::string& className);

 private:
  explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance);

  template <typename T> static constexpr JavaType ReturnType() {
    using D = std::decay_t<T>;
    if constexpr (std::is_void_v<D>) return JavaType::Void;
    else if constexpr (std::is_same_v<D, bool>) return JavaType::Boolean;
    else if constexpr (std::is_same_v<D, int>) return JavaType::Int;
    else if constexpr (std::is_same_v<D, float>) return JavaType::Float;
    else if constexpr (std::is_same_v<D, double>) return JavaType::Double;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, const char*>) return JavaType::String;
    else if constexpr (std::is_same_v<D, AndroidJavaObject>) return JavaType::Object;
    else static_assert(sizeof(T) == 0, "the Java bridge carries bool, int, float, double, strings and objects");
  }
  template <typename T> static JavaValue ToJava(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, AndroidJavaObject>) return v.instance_;
    else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                       std::is_same_v<D, double>) return v;
    else if constexpr (std::is_convertible_v<const T&, std::string>) return std::string(v);
    else static_assert(sizeof(T) == 0, "the Java bridge carries bool, int, float, double, strings and objects");
  }
  template <typename R> static R Convert(JavaValue v, const std::string& member) {
    using D = std::decay_t<R>;
    (void)member;
    if constexpr (std::is_void_v<D>) return;
    else if constexpr (std::is_same_v<D, AndroidJavaObject>) {
      auto* p = std::get_if<std::shared_ptr<JavaInstance>>(&v);
      return p && *p ? AndroidJavaObject(*p) : AndroidJavaObject();
    } else {
      return std::get<D>(v);  // the registry checked the type already
    }
  }

  JavaValue Invoke(bool isStatic, const std::string& method, JavaType returns, std::vector<JavaValue> args);
  JavaValue Field(bool isStatic, const std::string& field, JavaType type) const;
  void SetField(bool isStatic, const std::string& field, JavaType type, JavaValue value);
  void RequireOpen(const std::string& member) const;

  std::shared_ptr<JavaInstance> instance_;  // null for a class handle
  std::string className_;
  bool open_ = false;
};

// A Java class, for its static members: JavaBridgeError when the class is unknown.
class AndroidJavaClass : public AndroidJavaObject {
 public:
  explicit AndroidJavaClass(const std::string& className);
};

}  // namespace engine
