/*
 * Emulates the part of Java that the system reaches through the bridge: a registry of class
 * definitions, and handles that create instances, call methods and access fields by name and exact
 * type. A handle keeps a class name and, unless it stands for the class itself, a shared instance;
 * methods and static fields are looked up in the registry at each use, instance fields in the
 * instance. Errors are thrown as JavaBridgeError, mostly worded like the Java exception. The
 * built-in classes lead from the current activity to the display metrics and pass host messages to
 * HostChannel. A process reset restores these classes and the default names.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayMetrics.h"
#include "engine/platform/HostChannel.h"

namespace engine {
namespace {

constexpr const char* kDefaultActivity = "org.globe.player.GlobePlayer";
constexpr const char* kDefaultHostBridge = "org.globe.player.HostBridge";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kWindowManager = "android.view.WindowManager";
constexpr const char* kDisplay = "android.view.Display";
constexpr const char* kMetrics = "android.util.DisplayMetrics";

std::shared_ptr<JavaInstance> NewInstance(const std::string& className) {
  auto p = std::make_shared<JavaInstance>();
  p->className = className;
  return p;
}

// The case numbers follow the order of JavaValue's alternatives, so the two must change together.
// An empty value, as from "return {}", has index 0 and counts as Void; a null object pointer still
// counts as Object.
JavaType TypeOf(const JavaValue& v) {
  switch (v.index()) {
    case 0: return JavaType::Void;
    case 1: return JavaType::Boolean;
    case 2: return JavaType::Int;
    case 3: return JavaType::Float;
    case 4: return JavaType::Double;
    case 5: return JavaType::String;
    default: return JavaType::Object;
  }
}

// Parameters {Int, String} with return type Void give "(int, String) -> void".
std::string Signature(const std::vector<JavaType>& params, JavaType returns) {
  std::string s = "(";
  for (size_t i = 0; i < params.size(); ++i) s += (i ? ", " : "") + std::string(JavaTypeName(params[i]));
  return s + ") -> " + JavaTypeName(returns);
}

JavaClassDef DefaultActivityClass(const std::string& name) {
  JavaClassDef c;
  c.name = name;
  // The player's one activity; it lives as long as the registry does.
  c.staticFields["currentActivity"] = {JavaType::Object, NewInstance(kActivity)};
  return c;
}

JavaClassDef DefaultHostBridgeClass(const std::string& name) {
  JavaClassDef c;
  c.name = name;
  // The entry lists name, return type, parameter types, whether it is static, and the body.
  c.methods.push_back({"sendMessageToMobileApp", JavaType::Void, {JavaType::String}, true,
                       [](JavaInstance*, const std::vector<JavaValue>& args) -> JavaValue {
                         // The get cannot fail when called through Invoke, which runs a body only
                         // if the argument types equal the declared parameters.
                         HostChannel::Send(std::get<std::string>(args[0]));
                         return {};
                       }});
  return c;
}

// Callers walk the chain currentActivity, getWindowManager, getDefaultDisplay, getMetrics. Only
// the metrics class gets a construct function, so it is the only one of these that can be created
// by name; the activity, window manager and display are reached through the chain.
std::vector<JavaClassDef> DefaultClasses() {
  std::vector<JavaClassDef> out;
  out.push_back(DefaultActivityClass(kDefaultActivity));
  out.push_back(DefaultHostBridgeClass(kDefaultHostBridge));

  JavaClassDef activity;
  activity.name = kActivity;
  activity.methods.push_back({"getWindowManager", JavaType::Object, {}, false,
                              [](JavaInstance*, const std::vector<JavaValue>&) -> JavaValue {
                                // Each call makes a new instance, so two results are different
                                // objects, although they behave the same.
                                return NewInstance(kWindowManager);
                              }});
  out.push_back(std::move(activity));

  JavaClassDef windowManager;
  windowManager.name = kWindowManager;
  windowManager.methods.push_back({"getDefaultDisplay", JavaType::Object, {}, false,
                                   [](JavaInstance*, const std::vector<JavaValue>&) -> JavaValue {
                                     return NewInstance(kDisplay);
                                   }});
  out.push_back(std::move(windowManager));

  JavaClassDef display;
  display.name = kDisplay;
  display.methods.push_back(
      {"getMetrics", JavaType::Void, {JavaType::Object}, false,
       [](JavaInstance*, const std::vector<JavaValue>& args) -> JavaValue {
         const auto& target = std::get<std::shared_ptr<JavaInstance>>(args[0]);
         // A null pointer matches the Object parameter type in Invoke, so it has to be caught here
         // before it is dereferenced.
         if (!target) throw JavaBridgeError("java.lang.NullPointerException: getMetrics(null)");
         if (target->className != kMetrics) {
           throw JavaBridgeError("java.lang.ClassCastException: " + target->className + " cannot be cast to " + kMetrics);
         }
         // A snapshot in the current orientation: after the screen turns, the target keeps the old
         // numbers until getMetrics is called again.
         DisplayMetrics m = DisplayMetrics::reported();
         auto& f = target->fields;
         // The type beside each value must be the one callers ask for, since Field treats another
         // type as a missing field. They match the types set by the metrics constructor below.
         f["density"] = {JavaType::Float, m.density};
         f["densityDpi"] = {JavaType::Int, m.densityDpi};
         f["heightPixels"] = {JavaType::Int, m.heightPixels};
         f["widthPixels"] = {JavaType::Int, m.widthPixels};
         f["scaledDensity"] = {JavaType::Float, m.scaledDensity};
         f["xdpi"] = {JavaType::Float, m.xdpi};
         f["ydpi"] = {JavaType::Float, m.ydpi};
         return {};
       }});
  out.push_back(std::move(display));

  JavaClassDef metrics;
  metrics.name = kMetrics;
  // Creates the fields with zeros, so that reading them before getMetrics yields 0 instead of a
  // missing-field error.
  metrics.construct = [](JavaInstance& self) {
    for (const char* name : {"density", "scaledDensity", "xdpi", "ydpi"}) self.fields[name] = {JavaType::Float, 0.0f};
    for (const char* name : {"densityDpi", "heightPixels", "widthPixels"}) self.fields[name] = {JavaType::Int, 0};
  };
  out.push_back(std::move(metrics));
  return out;
}

struct Registry {
  std::map<std::string, JavaClassDef> classes;
  std::string activity = kDefaultActivity;
  std::string hostBridge = kDefaultHostBridge;
  // Restore leaves this count alone: handles that are still open across a reset lower it later
  // when they are released, and zeroing it would drive it negative.
  int openHandles = 0;

  void Restore() {
    classes.clear();
    // std::move is just a cast here, so c.name is still intact when it is read as the key; the
    // definition is emptied only by the assignment itself.
    for (auto& c : DefaultClasses()) classes[c.name] = std::move(c);
    activity = kDefaultActivity;
    hostBridge = kDefaultHostBridge;
  }
};

Registry& R() {
  // Fills a local registry instead of calling R(), because entering R() again while this static is
  // being initialized is undefined. Restore and the default classes must therefore not call R()
  // while they build.
  static Registry r = [] {
    Registry fresh;
    fresh.Restore();
    return fresh;
  }();
  static bool registered = [] {
    RegisterProcessReset([] { R().Restore(); });
    return true;
  }();
  (void)registered;
  return r;
}

// Checked by the constructors that take a class name. Handles that wrap an existing instance skip
// it.
void RequireAndroid(const std::string& className) {
  if (Application::platform() != RuntimePlatform::Android) {
    throw JavaBridgeError("the Java bridge exists only on Android (asked for " + className + ")");
  }
}

// The reference points into the registry's map. Registering other classes leaves it valid, but it
// ends when Rename or a reset removes the entry.
JavaClassDef& FindClass(const std::string& name) {
  auto it = R().classes.find(name);
  if (it == R().classes.end()) throw JavaBridgeError("java.lang.ClassNotFoundException: " + name);
  return it->second;
}

// Moves a class to a new name; the old name is gone.
void Rename(std::string& setting, const std::string& name) {
  if (name.empty() || name == setting) return;
  auto& classes = R().classes;
  auto it = classes.find(setting);
  // The setting changes even if no class is registered under the old name. A class already
  // registered under the new name is replaced by the moved one.
  if (it != classes.end()) {
    // Moved out first, because erase() ends both the iterator and the entry it points to.
    JavaClassDef def = std::move(it->second);
    classes.erase(it);
    def.name = name;
    classes[name] = std::move(def);
  }
  setting = name;
}

}  // namespace

const char* JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Float: return "float";
    case JavaType::Double: return "double";
    case JavaType::String: return "String";
    case JavaType::Object: return "Object";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

void JavaBridge::RegisterClass(JavaClassDef def) {
  // Copied before def is moved into the map. A class already registered under this name is
  // replaced, and open handles of that name use the new definition from their next call.
  std::string name = def.name;
  R().classes[name] = std::move(def);
}

bool JavaBridge::HasClass(const std::string& name) { return R().classes.count(name) > 0; }

std::string JavaBridge::activityClassName() { return R().activity; }
std::string JavaBridge::hostBridgeClassName() { return R().hostBridge; }
void JavaBridge::SetHostBridgeClassName(const std::string& name) { Rename(R().hostBridge, name); }
int JavaBridge::openHandles() { return R().openHandles; }

// --- handles ------------------------------------------------------------------------------------

AndroidJavaObject::AndroidJavaObject(const std::string& className) {
  // The platform check comes first, so off Android even an unknown class name gives the platform
  // error.
  RequireAndroid(className);
  JavaClassDef& def = FindClass(className);
  if (!def.construct) throw JavaBridgeError("java.lang.NoSuchMethodError: no public constructor in class " + className);
  auto instance = NewInstance(className);
  def.construct(*instance);
  instance_ = std::move(instance);
  className_ = className;
  open_ = true;
  // Counted last: if a check or the construct function throws, the destructor does not run for
  // this object, and a count raised earlier would never be lowered.
  R().openHandles += 1;
}

AndroidJavaObject::AndroidJavaObject(ClassOnly, const std::string& className) {
  RequireAndroid(className);
  // Called just for its exception when the class is unknown. instance_ stays null, which marks
  // this handle as the class itself.
  FindClass(className);
  className_ = className;
  open_ = true;
  R().openHandles += 1;
}

// The instance must not be null, since its class name is read at once. That read goes through the
// instance_ member, so instance_ has to be declared before className_.
AndroidJavaObject::AndroidJavaObject(std::shared_ptr<JavaInstance> instance)
    : instance_(std::move(instance)), className_(instance_->className), open_(true) {
  R().openHandles += 1;
}

AndroidJavaObject::~AndroidJavaObject() { Dispose(); }

AndroidJavaObject::AndroidJavaObject(AndroidJavaObject&& other) noexcept
    : instance_(std::move(other.instance_)), className_(std::move(other.className_)), open_(other.open_) {
  // The count stays as it is, because one open handle has changed owner. The source is closed so
  // that its destructor does not lower the count as well.
  other.open_ = false;
}

AndroidJavaObject& AndroidJavaObject::operator=(AndroidJavaObject&& other) noexcept {
  if (this != &other) {
    // Releases the handle held so far, which lowers the count for it; the one taken over was
    // already counted.
    Dispose();
    instance_ = std::move(other.instance_);
    className_ = std::move(other.className_);
    open_ = other.open_;
    other.open_ = false;
  }
  return *this;
}

void AndroidJavaObject::Dispose() {
  // Makes a second call harmless: an explicit Dispose followed by the destructor lowers the count
  // once.
  if (!open_) return;
  open_ = false;
  instance_.reset();
  R().openHandles -= 1;
}

void AndroidJavaObject::RequireOpen(const std::string& member) const {
  if (!open_) throw JavaBridgeError("java.lang.NullPointerException: " + member + " on a null or released object");
}

AndroidJavaClass::AndroidJavaClass(const std::string& className) : AndroidJavaObject(ClassOnly{}, className) {}

JavaValue AndroidJavaObject::Invoke(bool isStatic, const std::string& method, JavaType returns,
                                    std::vector<JavaValue> args) {
  RequireOpen(method);
  // A class handle has no instance, so it can reach static methods only. An instance handle can be
  // asked for either kind.
  if (!isStatic && !instance_) {
    throw JavaBridgeError("java.lang.NoSuchMethodError: " + method + " called on the class " + className_ +
                          ", not on an instance");
  }
  std::vector<JavaType> given;
  for (const auto& a : args) given.push_back(TypeOf(a));
  // Looked up by name at each call, so a handle opened before its class was renamed gets
  // ClassNotFoundException here.
  JavaClassDef& def = FindClass(className_);
  for (const JavaMethod& m : def.methods) {
    // All parts must match exactly, with no widening: an int argument does not fit a float
    // parameter, and asking for the wrong return type fails too. Overloads can therefore share a
    // name.
    if (m.name == method && m.isStatic == isStatic && m.returns == returns && m.parameters == given) {
      JavaValue result = m.body(isStatic ? nullptr : instance_.get(), args);
      // Checked after the body has run, so whatever the body did has already taken effect when
      // this throws.
      if (TypeOf(result) != returns) {
        // An emulated class that breaks its own signature: report it as Java would, not crash.
        throw JavaBridgeError("java.lang.IncompatibleClassChangeError: " + className_ + "." + method + " returned " +
                              JavaTypeName(TypeOf(result)) + ", not " + JavaTypeName(returns));
      }
      return result;
    }
  }
  throw JavaBridgeError(std::string("java.lang.NoSuchMethodError: no ") + (isStatic ? "static " : "") + "method " +
                        method + Signature(given, returns) + " in class " + className_);
}

// Static fields live in the registry and are shared by all handles of the class; instance fields
// belong to the one object. An unknown name, a different type, and an instance field asked of a
// class handle all end in the same error.
JavaValue AndroidJavaObject::Field(bool isStatic, const std::string& field, JavaType type) const {
  RequireOpen(field);
  std::map<std::string, std::pair<JavaType, JavaValue>>* fields = nullptr;
  if (isStatic) fields = &FindClass(className_).staticFields;
  else if (instance_) fields = &instance_->fields;
  if (fields) {
    auto it = fields->find(field);
    if (it != fields->end() && it->second.first == type) return it->second.second;
  }
  throw JavaBridgeError(std::string("java.lang.NoSuchFieldError: no ") + (isStatic ? "static " : "") + "field " +
                        field + " of type " + JavaTypeName(type) + " in class " + className_);
}

void AndroidJavaObject::SetField(bool isStatic, const std::string& field, JavaType type, JavaValue value) {
  RequireOpen(field);
  std::map<std::string, std::pair<JavaType, JavaValue>>* fields = nullptr;
  if (isStatic) fields = &FindClass(className_).staticFields;
  else if (instance_) fields = &instance_->fields;
  if (fields) {
    auto it = fields->find(field);
    if (it != fields->end() && it->second.first == type) {
      // Replaces the value and leaves the recorded type. A field that does not exist is never
      // created here; it has to come from the class definition, its constructor or a method body.
      it->second.second = std::move(value);
      return;
    }
  }
  throw JavaBridgeError(std::string("java.lang.NoSuchFieldError: no ") + (isStatic ? "static " : "") + "field " +
                        field + " of type " + JavaTypeName(type) + " in class " + className_);
}

}  // namespace engine
