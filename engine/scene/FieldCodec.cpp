/*
 * Turns scene-data JSON into vectors, rotations, colours, boxes and object references and back,
 * gathering located messages in a shared SerialContext. Numeric types go through ReadFloats, which
 * checks a whole value before storing any of it, and WriteFloats, which emits keyed objects.
 * References by id take two passes: ReadRef queues a fix-up, and RunFixups resolves it once the
 * objects exist. Asset and address references are loaded at once through functions the context
 * supplies. Until RunFixups is called, fields referring to ids stay unassigned.
 */
#include "engine/scene/Codecs.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <tuple>

#include "engine/core/Error.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Builds the prefix from the outside in and skips empty parts. With only an object 'Door' and a
// field 'size[1]' set, the message starts "object 'Door': field 'size[1]': ".
void SerialContext::Error(const std::string& message) {
  std::string where = file.empty() ? std::string() : file + ": ";
  if (!objectName.empty()) where += "object '" + objectName + "': ";
  if (!componentName.empty()) where += "component '" + componentName + "': ";
  if (!fieldName.empty()) where += "field '" + fieldName + "': ";
  errors.push_back(where + message);
}

// The three names are copied at queue time, because by the time the fix-up runs the context has
// moved on to other objects and would blame the wrong one.
void SerialContext::Defer(std::function<void()> fn) {
  fixups.push_back([this, fn = std::move(fn), o = objectName, c = componentName, f = fieldName] {
    // Puts the caller's place back afterwards, so that running a fix-up does not change what later
    // errors report.
    auto saved = std::make_tuple(objectName, componentName, fieldName);
    objectName = o;
    componentName = c;
    fieldName = f;
    fn();
    std::tie(objectName, componentName, fieldName) = saved;
  });
}

void SerialContext::RunFixups() {
  // A fix-up may queue more (a reference inside a nested read): run until none are left.
  while (!fixups.empty()) {
    // A running fix-up may push to fixups, which would invalidate the loop's iterators, so the
    // batch is moved out first. A moved-from vector has no guaranteed contents, hence the clear().
    auto batch = std::move(fixups);
    fixups.clear();
    for (auto& fn : batch) {
      try {
        fn();
      } catch (const std::exception& e) {
        // A fix-up that threw has not put the place back yet, so this message still names the
        // object and field it was queued for. The rest of the batch goes on.
        Error(DescribeException(e));
      }
    }
  }
}

namespace detail {

Json FloatJson(float v) {
  // Whole numbers as integers ("1", not "1.0"); -0 stays a float to keep its sign.
  if (std::abs(v) < 1e15f && v == std::trunc(v) && !(v == 0 && std::signbit(v))) return static_cast<long long>(v);
  // Only negative zero gets here, as positive zero was already returned as an integer above.
  if (v == 0) return -0.0;
  char buf[64];
  // to_chars gives the shortest text that identifies the float, and that text is reread as a
  // double. 0.1f becomes "0.1" and then the double 0.1, where a plain widening would be written as
  // 0.10000000149011612. Narrowing the double again on reading yields the same float.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

std::string TypeLabel(std::type_index type) {
  if (const TypeInfo* t = TypeRegistry::Of(type)) return t->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(demangled);
  // Keeps what follows the last "::", so "engine::Light" is shown as "Light".
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

namespace {

// typeid on the dereferenced object gives its dynamic type, so the message names the derived class
// rather than Object.
std::string Describe(const Object* o) { return TypeLabel(typeid(*o)) + " '" + o->name() + "'"; }

const char* kRefForms =
    "expected a reference: {\"ref\": id}, {\"asset\": \"Path/Without/Ext\"}, {\"address\": \"key\"} or null";

}  // namespace

// The object itself comes first, so an exact match wins over its relatives. A GameObject then
// offers its components in their order, and a component offers its GameObject, if still attached.
// This lets an object's id fill a component-typed field and the reverse.
std::vector<Object*> RefCandidates(Object* obj) {
  std::vector<Object*> out{obj};
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    for (Component* c : go->components()) out.push_back(c);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->gameObject()) out.push_back(c->gameObject());
  }
  return out;
}

// The field's type stays with the caller: assign tries to store a candidate and returns false if
// it does not fit, while clear empties the field. On a malformed or mismatched reference neither
// takes effect, so the field keeps its value.
void ReadRef(const Json& j, SerialContext& ctx, std::type_index type, std::function<bool(Object*)> assign,
             std::function<void()> clear) {
  if (j.is_null()) {
    clear();
    return;
  }
  // One key, or {"ref": id, "path": "a/b"} into a placed template.
  const bool refWithPath = j.is_object() && j.size() == 2 && j.contains("ref") && j.contains("path");
  if (!j.is_object() || (j.size() != 1 && !refWithPath)) {
    ctx.Error(kRefForms);
    return;
  }
  // Takes the first candidate that fits, so with several components of the wanted type the
  // earliest one is used.
  auto accept = [&ctx, type, assign](Object* o) {
    for (Object* c : RefCandidates(o))
      if (assign(c)) return;
    ctx.Error("the reference is to " + Describe(o) + ", which is not a " + TypeLabel(type));
  };
  auto loadBy = [&](const char* key, const std::function<Object*(const std::string&, std::type_index)>& load,
                    const char* unavailable, const char* what) {
    // Indexing a const Json with an absent key is undefined, so loadBy may be called only after
    // contains(key) has succeeded.
    const Json& name = j[key];
    if (!name.is_string()) {
      ctx.Error(std::string("expected a string for \"") + key + "\"");
      return;
    }
    if (!load) {
      ctx.Error(unavailable);
      return;
    }
    // The wanted type is passed along, so one name can stand for assets of different types.
    Object* o = load(name.get<std::string>(), type);
    if (!o) {
      ctx.Error(std::string("no ") + what + " '" + name.get<std::string>() + "' of type " + TypeLabel(type));
      return;
    }
    accept(o);
  };
  if (j.contains("asset")) {
    loadBy("asset", ctx.loadAsset, "built-in asset references are not available here", "built-in asset");
    return;
  }
  if (j.contains("address")) {
    loadBy("address", ctx.resolveAddress, "content address references are not available yet", "content asset");
    return;
  }
  if (!ctx.resolveRef) {
    ctx.Error("object references are not available here");
    return;
  }
  // Ids name objects that may come later in the file: resolve once all of them exist.
  ctx.Defer([j, &ctx, accept, clear] {
    // A null result covers both an empty reference and an unknown id. resolveRef has reported the
    // latter itself, so the field is just cleared here.
    Object* o = ctx.resolveRef(j);
    if (o) accept(o);
    else clear();
  });
}

Json WriteRef(const Object* obj, SerialContext& ctx) {
  // A destroyed object is written as null, like no reference at all, and is not an error.
  if (!obj || !obj->alive()) return nullptr;
  if (!ctx.writeRef) {
    ctx.Error("object references cannot be written here");
    return nullptr;
  }
  return ctx.writeRef(obj);
}

}  // namespace detail

// --- maths ------------------------------------------------------------------------------------

namespace {

// Reads n floats from [a, b, ...] or {"k0": a, "k1": b, ...}. Components from `optionalFrom` on
// may be left out (they keep what `out` holds). Returns false (after reporting) on a bad value.
bool ReadFloats(const Json& j, SerialContext& ctx, std::initializer_list<const char*> keys, float* out,
                const char* what, size_t optionalFrom) {
  const size_t n = keys.size();
  // Work on a copy that starts from the current values: left-out optional components keep them,
  // and a failure halfway leaves `out` untouched.
  std::vector<float> vals(out, out + n);
  if (j.is_array()) {
    // With n = 4 and optionalFrom = 3, as for a colour, arrays of 3 or 4 elements pass and others
    // are refused.
    if (j.size() < optionalFrom || j.size() > n) {
      ctx.Error(std::string("expected ") + what);
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        ctx.Error(std::string("expected ") + what + ": element " + std::to_string(i) + " is not a number");
        return false;
      }
      vals[i] = static_cast<float>(j[i].get<double>());
    }
  } else if (j.is_object()) {
    // Unknown keys are looked for before missing ones, so {"x": 1, "Y": 2} is reported as the
    // unknown key 'Y', which points at the typo, rather than as a missing 'y'.
    for (auto& [k, v] : j.items()) {
      bool known = false;
      for (const char* key : keys) known = known || k == key;
      if (!known) {
        ctx.Error(std::string("expected ") + what + ": unknown key '" + k + "'");
        return false;
      }
    }
    size_t i = 0;
    for (const char* key : keys) {
      auto it = j.find(key);
      if (it == j.end()) {
        if (i < optionalFrom) {
          ctx.Error(std::string("expected ") + what + ": '" + key + "' is missing");
          return false;
        }
      } else if (!it->is_number()) {
        ctx.Error(std::string("expected ") + what + ": '" + key + "' is not a number");
        return false;
      } else {
        vals[i] = static_cast<float>(it->get<double>());
      }
      ++i;
    }
  } else {
    ctx.Error(std::string("expected ") + what);
    return false;
  }
  for (size_t i = 0; i < n; ++i) out[i] = vals[i];
  return true;
}

// The two lists are walked in step, so vals needs at least as many entries as keys.
Json WriteFloats(std::initializer_list<const char*> keys, std::initializer_list<float> vals) {
  Json o = Json::object();
  auto v = vals.begin();
  for (const char* k : keys) o[k] = detail::FloatJson(*v++);
  return o;
}

}  // namespace

void FieldCodec<Vector2>::Read(Vector2& v, const Json& j, SerialContext& ctx) {
  float f[2] = {v.x, v.y};
  if (ReadFloats(j, ctx, {"x", "y"}, f, "a Vector2 {\"x\", \"y\"}", 2)) v = {f[0], f[1]};
}
Json FieldCodec<Vector2>::Write(const Vector2& v, SerialContext&) { return WriteFloats({"x", "y"}, {v.x, v.y}); }

void FieldCodec<Vector3>::Read(Vector3& v, const Json& j, SerialContext& ctx) {
  float f[3] = {v.x, v.y, v.z};
  if (ReadFloats(j, ctx, {"x", "y", "z"}, f, "a Vector3 {\"x\", \"y\", \"z\"}", 3)) v = {f[0], f[1], f[2]};
}
Json FieldCodec<Vector3>::Write(const Vector3& v, SerialContext&) {
  return WriteFloats({"x", "y", "z"}, {v.x, v.y, v.z});
}

void FieldCodec<Vector4>::Read(Vector4& v, const Json& j, SerialContext& ctx) {
  float f[4] = {v.x, v.y, v.z, v.w};
  if (ReadFloats(j, ctx, {"x", "y", "z", "w"}, f, "a Vector4 {\"x\", \"y\", \"z\", \"w\"}", 4))
    v = {f[0], f[1], f[2], f[3]};
}
Json FieldCodec<Vector4>::Write(const Vector4& v, SerialContext&) {
  return WriteFloats({"x", "y", "z", "w"}, {v.x, v.y, v.z, v.w});
}

void FieldCodec<Quaternion>::Read(Quaternion& v, const Json& j, SerialContext& ctx) {
  // The element count alone decides: three numbers are angles, four are the raw x, y, z, w. The
  // raw form is stored as given, without normalising.
  if (j.is_array() && j.size() == 3) {
    // Euler angles in degrees: what a person writes.
    Vector3 e;
    FieldCodec<Vector3>::Read(e, j, ctx);
    v = Quaternion::Euler(e);
    return;
  }
  float f[4] = {v.x, v.y, v.z, v.w};
  if (ReadFloats(j, ctx, {"x", "y", "z", "w"}, f,
                 "a Quaternion {\"x\", \"y\", \"z\", \"w\"} or Euler angles [x, y, z]", 4))
    v = {f[0], f[1], f[2], f[3]};
}
Json FieldCodec<Quaternion>::Write(const Quaternion& v, SerialContext&) {
  return WriteFloats({"x", "y", "z", "w"}, {v.x, v.y, v.z, v.w});
}

void FieldCodec<Color>::Read(Color& v, const Json& j, SerialContext& ctx) {
  if (j.is_string()) {
    // Parsed into a temporary, so that text that does not parse leaves v alone.
    Color c;
    if (ColorUtility::TryParseHtmlString(j.get<std::string>(), c)) v = c;
    else ctx.Error("expected a colour: '" + j.get<std::string>() + "' is not #RRGGBB, #RRGGBBAA or a colour name");
    return;
  }
  // Alpha starts at 1 instead of v.a, so a colour written without "a" comes out opaque whatever
  // the field held before.
  float f[4] = {v.r, v.g, v.b, 1.0f};
  if (ReadFloats(j, ctx, {"r", "g", "b", "a"}, f, "a colour {\"r\", \"g\", \"b\", \"a\"} or \"#RRGGBBAA\"", 3))
    v = {f[0], f[1], f[2], f[3]};
}
Json FieldCodec<Color>::Write(const Color& v, SerialContext&) {
  return WriteFloats({"r", "g", "b", "a"}, {v.r, v.g, v.b, v.a});
}

void FieldCodec<Rect>::Read(Rect& v, const Json& j, SerialContext& ctx) {
  float f[4] = {v.x, v.y, v.width, v.height};
  if (ReadFloats(j, ctx, {"x", "y", "width", "height"}, f, "a Rect {\"x\", \"y\", \"width\", \"height\"}", 4))
    v = {f[0], f[1], f[2], f[3]};
}
Json FieldCodec<Rect>::Write(const Rect& v, SerialContext&) {
  return WriteFloats({"x", "y", "width", "height"}, {v.x, v.y, v.width, v.height});
}

void FieldCodec<Bounds>::Read(Bounds& v, const Json& j, SerialContext& ctx) {
  const char* what = "Bounds {\"center\": [x, y, z], \"size\": [x, y, z]} (or \"extents\" for half the size)";
  // The equality refuses both "size" and "extents" together as well as neither, and the count of
  // two refuses any further key.
  if (!j.is_object() || !j.contains("center") || (j.contains("size") == j.contains("extents")) || j.size() != 2) {
    ctx.Error(std::string("expected ") + what);
    return;
  }
  // The nested reads return nothing, so failure is detected by the error count having grown.
  // Center and extents are then stored together or not at all.
  size_t before = ctx.errors.size();
  Vector3 center = v.center, extents = v.extents;
  {
    SerialContext::FieldScope scope(ctx, ".center");
    FieldCodec<Vector3>::Read(center, j["center"], ctx);
  }
  if (j.contains("size")) {
    SerialContext::FieldScope scope(ctx, ".size");
    Vector3 size = v.size();
    FieldCodec<Vector3>::Read(size, j["size"], ctx);
    // A size of [2, 4, 6] is stored as extents (1, 2, 3).
    extents = size * 0.5f;
  } else {
    SerialContext::FieldScope scope(ctx, ".extents");
    FieldCodec<Vector3>::Read(extents, j["extents"], ctx);
  }
  if (ctx.errors.size() == before) {
    v.center = center;
    v.extents = extents;
  }
}
Json FieldCodec<Bounds>::Write(const Bounds& v, SerialContext& ctx) {
  // Extents, not size: halving and doubling are exact, but extents is what the box stores.
  return Json{{"center", FieldCodec<Vector3>::Write(v.center, ctx)},
              {"extents", FieldCodec<Vector3>::Write(v.extents, ctx)}};
}

}  // namespace engine
