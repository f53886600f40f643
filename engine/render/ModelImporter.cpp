/*
 * Turns the bytes of a glTF 2.0 model, either plain JSON or a GLB container, into a Model holding
 * textures, materials, meshes, clips and a JSON document of scene objects. GltfReader runs in a
 * fixed order, since later steps look up earlier results by glTF index: buffers, textures,
 * materials, meshes, the node tree, then animations. Made assets are registered under sub-asset
 * keys, and the document refers to them by those keys. Geometry, poses and curves are mirrored in
 * x to change handedness. Errors travel as exceptions inside the reader and come out of Import as
 * a failed Result.
 */
#include "engine/render/ModelImporter.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Primitives.h"
#include "engine/render/SubAssets.h"
#include "engine/scene/Codecs.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// --- small helpers ------------------------------------------------------------------------------

struct ImportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws the type that MakeTextures catches to skip one image. Elsewhere it ends the import: Run
// destroys what was made, and Import turns the message into a failure.
[[noreturn]] void Fail(const std::string& why) { throw ImportError(why); }

// Decodes in from index from onwards, so the caller can pass a whole data URI without cutting it.
// Both the standard and the URL alphabet are accepted, line breaks and spaces are skipped, and
// decoding ends at the first '='. Any other character makes it return false, with out partly
// filled.
bool DecodeBase64(const std::string& in, size_t from, std::string& out) {
  auto val = [](unsigned char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
  };
  out.clear();
  out.reserve((in.size() - from) * 3 / 4);
  int acc = 0, bits = 0;
  for (size_t i = from; i < in.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '=') break;
    if (c == '\r' || c == '\n' || c == ' ') continue;
    int v = val(c);
    if (v < 0) return false;
    acc = (acc << 6) | v;
    bits += 6;
    // Each character brings 6 bits, and a byte leaves as soon as 8 are waiting. For "TWFu", T (19)
    // and W (22) give 12 bits with the value 1238; shifting right by 4 leaves 77, the letter M.
    // Fewer than 8 bits left at the end are dropped.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

// Turns "a%20b" into "a b". A '%' without two hex digits after it is kept as it stands, which also
// keeps std::stoi from throwing.
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The caller must make sure that four bytes exist at that offset; there is no check here. The copy
// through memcpy allows any alignment.
uint32_t ReadU32(const std::string& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);  // GLB is little-endian, as is every machine this runs on
  return v;
}

// Gives null both for a missing key and for a j that is not an object, so lookups into malformed
// files need no type check first. The pointer refers into j and lasts only while j is unchanged.
const Json* Member(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// A value of the wrong type counts as missing: 3.0 or "3" gives def, as does no value at all.
int IntOf(const Json& j, const char* key, int def) {
  const Json* m = Member(j, key);
  return m && m->is_number_integer() ? m->get<int>() : def;
}

double NumberOf(const Json& j, const char* key, double def) {
  const Json* m = Member(j, key);
  return m && m->is_number() ? m->get<double>() : def;
}

// A byte count or offset: a whole number from 0 to 2^40 (nothing a model file needs is larger,
// and sums of two stay far from overflowing).
size_t SizeOf(const Json& j, const char* key, size_t def, const std::string& where) {
  const Json* m = Member(j, key);
  if (!m) return def;
  // The range is tested before the cast, because a negative number would become a huge size_t.
  // Unlike the lenient readers around it, this one fails on a bad value, since sizes decide which
  // memory is read.
  if (!m->is_number_integer() || m->get<long long>() < 0 || m->get<long long>() > (1LL << 40))
    Fail(where + ": \"" + key + "\" must be a whole number from 0");
  return static_cast<size_t>(m->get<long long>());
}

std::string StringOf(const Json& j, const char* key) {
  const Json* m = Member(j, key);
  return m && m->is_string() ? m->get<std::string>() : std::string();
}

// Falls back to a shared empty array, so callers can loop or test an index without handling a
// missing list. The result is a reference into doc, not a copy.
const Json& ArrayOf(const Json& doc, const char* key) {
  static const Json empty = Json::array();
  const Json* m = Member(doc, key);
  return m && m->is_array() ? *m : empty;
}

// The length of def is also the required length: three numbers where def has four give def
// unchanged. Callers can therefore index the result up to def's size without a check. An element
// that is not a number becomes 0.
std::vector<float> FloatsOf(const Json& j, const char* key, std::vector<float> def) {
  const Json* m = Member(j, key);
  if (!m || !m->is_array() || m->size() != def.size()) return def;
  std::vector<float> out;
  for (const Json& v : *m) out.push_back(v.is_number() ? v.get<float>() : 0.0f);
  return out;
}

Json Floats(std::initializer_list<float> vs) {
  Json a = Json::array();
  for (float v : vs) a.push_back(detail::FloatJson(v));
  return a;
}

// Numbers the models imported without a source, giving key prefixes such as "memory:1" and
// "memory:2", so the sub-assets of two such models do not share keys.
int g_memoryModels = 0;

// --- the reader ---------------------------------------------------------------------------------

class GltfReader {
 public:
  // opt_ stays a reference, so the options must outlive the reader. source_ becomes the prefix of
  // the sub-asset keys made here.
  GltfReader(const ModelImportOptions& opt, std::string name) : opt_(opt), name_(std::move(name)) {
    source_ = opt.source.empty() ? "memory:" + std::to_string(++g_memoryModels) : opt.source;
  }

  std::unique_ptr<Model> Run(const std::string& bytes) {
    ParseContainer(bytes);
    const Json* asset = Member(doc_, "asset");
    if ((asset ? StringOf(*asset, "version") : std::string()).rfind("2", 0) != 0)
      Fail("not a glTF 2.0 file (asset.version is not 2.x)");
    // Runs before the try block because it makes no engine objects, so a failure here leaves
    // nothing to destroy.
    LoadBuffers();
    Json doc;
    try {
      // The order matters: materials look up textures_, meshes look up materials_, the document
      // needs meshes_ and meshInfo_, and animations need the node paths found while building the
      // document.
      MakeTextures();
      MakeMaterials();
      MakeMeshes();
      doc = BuildDocument();
      MakeAnimations(doc);
    } catch (...) {
      // The objects made so far belong to the engine, not to this reader, so unwinding the stack
      // would leave them behind.
      DestroyMade();
      throw;
    }
    auto model = std::make_unique<Model>(name_, std::move(doc), File(), opt_.path);
    std::vector<Ref<Material>> mats = materials_;
    // The default material goes last, so that the positions before it still equal the glTF
    // material indices.
    if (defaultMaterial_) mats.push_back(defaultMaterial_);
    model->SetAssets(meshes_, std::move(mats), textures_);
    model->SetAnimations(animations_);
    return model;
  }

 private:
  // --- container and buffers ---
  void ParseContainer(const std::string& bytes) {
    std::string json;
    // The size test comes first, as the 12-byte header is read straight from the bytes. Input
    // without the magic number is treated as plain JSON.
    if (bytes.size() >= 12 && ReadU32(bytes, 0) == 0x46546C67u) {  // "glTF"
      if (ReadU32(bytes, 4) != 2) Fail("GLB version " + std::to_string(ReadU32(bytes, 4)) + " (only 2 is read)");
      // Takes the smaller of the declared and the real length: bytes after the declared end are
      // ignored, and a header that claims too much cannot carry the loop past the data.
      size_t total = std::min<size_t>(ReadU32(bytes, 8), bytes.size());
      size_t at = 12;
      while (at + 8 <= total) {
        uint32_t len = ReadU32(bytes, at), type = ReadU32(bytes, at + 4);
        if (at + 8 + len > total) Fail("GLB chunk runs past the end of the file");
        // The first JSON chunk and the first binary chunk are kept. Later ones and unknown types
        // are stepped over.
        if (type == 0x4E4F534Au && json.empty()) json = bytes.substr(at + 8, len);   // "JSON"
        else if (type == 0x004E4942u && !hasBin_) {                                   // "BIN\0"
          bin_ = bytes.substr(at + 8, len);
          hasBin_ = true;
        }
        // Chunks start on multiples of four, so a length of 5 moves on by 8 + 8 bytes, while the
        // chunk itself keeps its 5.
        at += 8 + ((len + 3) & ~3u);
      }
      if (json.empty()) Fail("GLB without a JSON chunk");
    } else {
      json = bytes;
    }
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // reports together with a root that is not an object.
    doc_ = Json::parse(json, nullptr, false);
    if (doc_.is_discarded() || !doc_.is_object()) Fail("broken glTF JSON");
  }

  // Fetches the bytes of a buffer or an image, either from a data URI or through the caller's
  // readUri. A missing callback and one that returns nothing both count as a missing file.
  std::string ReadUri(const std::string& uri, const char* what) {
    if (uri.rfind("data:", 0) == 0) {
      size_t comma = uri.find(',');
      // Searching backwards from the comma finds the marker in the header part only; the same text
      // inside the payload does not count.
      if (comma == std::string::npos || uri.rfind(";base64", comma) == std::string::npos)
        Fail(std::string("a ") + what + " data URI that is not base64");
      std::string out;
      if (!DecodeBase64(uri, comma + 1, out)) Fail(std::string("broken base64 in a ") + what + " data URI");
      return out;
    }
    std::optional<std::string> bytes;
    // File references are percent-decoded, so "earth%20day.png" asks for "earth day.png". The
    // error below shows the URI as written in the file.
    if (opt_.readUri) bytes = opt_.readUri(PercentDecode(uri));
    if (!bytes) Fail(std::string("missing ") + what + " '" + uri + "'");
    return *bytes;
  }

  void LoadBuffers() {
    const Json& buffers = ArrayOf(doc_, "buffers");
    for (size_t i = 0; i < buffers.size(); ++i) {
      const Json& b = buffers[i];
      std::string uri = StringOf(b, "uri");
      std::string data;
      if (uri.empty()) {
        // The GLB binary chunk can stand in for the first buffer only, and only when that buffer
        // names no uri.
        if (i != 0 || !hasBin_) Fail("buffer " + std::to_string(i) + " has no uri and no GLB binary chunk");
        data = bin_;
      } else {
        data = ReadUri(uri, "buffer");
      }
      size_t len = SizeOf(b, "byteLength", 0, "buffer " + std::to_string(i));
      // Data longer than byteLength is accepted, which allows for padding at the end of a GLB
      // chunk.
      if (data.size() < len) Fail("buffer " + std::to_string(i) + " is shorter than its byteLength");
      buffers_.push_back(std::move(data));
    }
  }

  // The bytes of a buffer view: (buffer, offset, length, stride).
  struct View {
    // Points into buffers_. That vector is filled completely by LoadBuffers before the first view
    // is made; adding to it later could leave such pointers dangling.
    const std::string* buffer = nullptr;
    size_t offset = 0, length = 0, stride = 0;
  };
  // Resolves a view and checks that it lies inside its buffer, so that the accessor code has only
  // to check itself against the view. A stride of 0 means that the file gives none.
  View ViewOf(int index) {
    const Json& views = ArrayOf(doc_, "bufferViews");
    if (index < 0 || index >= static_cast<int>(views.size())) Fail("bufferView " + std::to_string(index) + " does not exist");
    const Json& v = views[static_cast<size_t>(index)];
    int b = IntOf(v, "buffer", -1);
    if (b < 0 || b >= static_cast<int>(buffers_.size())) Fail("bufferView " + std::to_string(index) + " names no buffer");
    View out;
    const std::string where = "bufferView " + std::to_string(index);
    out.buffer = &buffers_[static_cast<size_t>(b)];
    out.offset = SizeOf(v, "byteOffset", 0, where);
    out.length = SizeOf(v, "byteLength", 0, where);
    out.stride = SizeOf(v, "byteStride", 0, where);
    // The sum cannot wrap, since SizeOf limits both terms to 2^40.
    if (out.offset + out.length > out.buffer->size()) Fail("bufferView " + std::to_string(index) + " runs past its buffer");
    return out;
  }

  // Checks that count elements of elem bytes, stride apart from start, lie inside the view.
  static void CheckSpan(const View& v, size_t start, size_t count, size_t stride, size_t elem, const std::string& what) {
    size_t end = v.offset + v.length;
    if (start > end) Fail(what + " starts past its bufferView");
    if (count == 0) return;
    size_t room = end - start;
    // Dividing avoids the overflow that count * stride could have. The last element needs only
    // elem bytes, not a whole stride. With room 36, stride 12 and elem 12, (36 - 12) / 12 is 2, so
    // a count of 3 passes and 4 fails. The stride must not be 0.
    if (room < elem || (count - 1) > (room - elem) / stride) Fail(what + " runs past its bufferView");
  }

  // An accessor's values as floats (normalised integers scaled to 0..1 or -1..1), comps per element.
  std::vector<float> ReadAccessor(int index, int& comps) {
    const Json& accessors = ArrayOf(doc_, "accessors");
    if (index < 0 || index >= static_cast<int>(accessors.size())) Fail("accessor " + std::to_string(index) + " does not exist");
    const Json& a = accessors[static_cast<size_t>(index)];
    const std::string what = "accessor " + std::to_string(index);
    static const std::map<std::string, int> kComps = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                      {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    auto t = kComps.find(StringOf(a, "type"));
    if (t == kComps.end()) Fail(what + " has an unknown type");
    comps = t->second;
    int ct = IntOf(a, "componentType", 0);
    // A size of 0 marks a type that is not handled, which the next line refuses. The switch
    // further down covers exactly the types that get a size here.
    size_t csize = ct == 5120 || ct == 5121 ? 1 : ct == 5122 || ct == 5123 ? 2 : ct == 5125 || ct == 5126 ? 4 : 0;
    if (csize == 0) Fail(what + " has an unknown componentType");
    size_t count = SizeOf(a, "count", 0, what);
    const Json* norm = Member(a, "normalized");
    bool normalized = norm && norm->is_boolean() && norm->get<bool>();
    // Refused outright, because reading just the base values would give wrong data without any
    // notice.
    if (Member(a, "sparse")) Fail(what + " is sparse (not supported)");
    int viewIndex = IntOf(a, "bufferView", -1);
    if (viewIndex < 0) {
      // No data: zeros, as glTF says; still no more than a file could hold.
      if (count > (1u << 24)) Fail(what + " has too many elements");
      return std::vector<float>(count * comps, 0.0f);
    }
    View v = ViewOf(viewIndex);
    size_t elem = csize * comps;
    // Without a stride the elements are packed, so the step is the element size: 12 bytes for a
    // VEC3 of floats. A larger stride steps over other attributes interleaved in the same view.
    size_t stride = v.stride ? v.stride : elem;
    size_t start = v.offset + SizeOf(a, "byteOffset", 0, what);
    CheckSpan(v, start, count, stride, elem, what);
    std::vector<float> out(count * comps, 0.0f);
    const unsigned char* base = reinterpret_cast<const unsigned char*>(v.buffer->data()) + start;
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* e = base + i * stride;
      for (int c = 0; c < comps; ++c) {
        const unsigned char* p = e + c * csize;
        float f = 0;
        // memcpy is used because nothing here guarantees that the data is aligned for its type.
        // Signed normalised values are clamped since the range is lopsided: -128 / 127 is about
        // -1.008 and becomes -1.
        switch (ct) {
          case 5126: std::memcpy(&f, p, 4); break;
          case 5120: { int8_t x; std::memcpy(&x, p, 1); f = normalized ? std::max(x / 127.0f, -1.0f) : x; break; }
          case 5121: { uint8_t x = *p; f = normalized ? x / 255.0f : x; break; }
          case 5122: { int16_t x; std::memcpy(&x, p, 2); f = normalized ? std::max(x / 32767.0f, -1.0f) : x; break; }
          case 5123: { uint16_t x; std::memcpy(&x, p, 2); f = normalized ? x / 65535.0f : x; break; }
          case 5125: { uint32_t x; std::memcpy(&x, p, 4); f = static_cast<float>(x); break; }
        }
        out[i * comps + c] = f;
      }
    }
    return out;
  }

  // Unlike ReadAccessor, this fails when there is no bufferView: the default of -1 is refused by
  // ViewOf.
  std::vector<uint32_t> ReadIndices(int index) {
    const Json& accessors = ArrayOf(doc_, "accessors");
    if (index < 0 || index >= static_cast<int>(accessors.size())) Fail("accessor " + std::to_string(index) + " does not exist");
    // Indices read exactly (32-bit ones would lose precision as floats past 2^24).
    const Json& a = accessors[static_cast<size_t>(index)];
    int ct = IntOf(a, "componentType", 0);
    if (ct != 5121 && ct != 5123 && ct != 5125) Fail("index accessor " + std::to_string(index) + " is not unsigned");
    if (StringOf(a, "type") != "SCALAR") Fail("index accessor " + std::to_string(index) + " is not SCALAR");
    const std::string what = "index accessor " + std::to_string(index);
    size_t count = SizeOf(a, "count", 0, what);
    size_t csize = ct == 5121 ? 1 : ct == 5123 ? 2 : 4;
    View v = ViewOf(IntOf(a, "bufferView", -1));
    size_t start = v.offset + SizeOf(a, "byteOffset", 0, what);
    // Indices are taken as tightly packed, so the element size serves as the stride and the view's
    // own stride is not used.
    CheckSpan(v, start, count, csize, csize, what);
    std::vector<uint32_t> out(count);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(v.buffer->data()) + start;
    for (size_t i = 0; i < count; ++i) {
      if (csize == 1) out[i] = p[i];
      else if (csize == 2) { uint16_t x; std::memcpy(&x, p + 2 * i, 2); out[i] = x; }
      else std::memcpy(&out[i], p + 4 * i, 4);
    }
    return out;
  }

  // --- textures ---
  void MakeTextures() {
    const Json& textures = ArrayOf(doc_, "textures");
    const Json& images = ArrayOf(doc_, "images");
    const Json& samplers = ArrayOf(doc_, "samplers");
    for (size_t i = 0; i < textures.size(); ++i) {
      const Json& t = textures[i];
      int src = IntOf(t, "source", -1);
      Texture2D* tex = nullptr;
      // A source that is missing or out of range leaves tex null without a warning.
      if (src >= 0 && src < static_cast<int>(images.size())) {
        const Json& img = images[static_cast<size_t>(src)];
        std::string label = StringOf(img, "name");
        std::string uri = StringOf(img, "uri");
        // The fallback label is the file name without its extension: "img/earth%20day.png" gives
        // "earth day". A data URI has no useful name, so it gets the numbered label below.
        if (label.empty() && !uri.empty() && uri.rfind("data:", 0) != 0) label = fs::path(PercentDecode(uri)).stem().string();
        if (label.empty()) label = "texture" + std::to_string(i);
        // One unreadable image costs the model that texture, not the whole import. Decoding errors
        // are raised through Fail so that they end in the same handler as missing files. Other
        // exception types still pass through to Run.
        try {
          std::string bytes;
          if (!uri.empty()) {
            bytes = ReadUri(uri, "image");
          } else {
            View v = ViewOf(IntOf(img, "bufferView", -1));
            bytes = v.buffer->substr(v.offset, v.length);
          }
          Result<std::unique_ptr<Texture2D>> decoded = Texture2D::DecodeUnowned(bytes, label);
          if (!decoded) Fail(decoded.Error());
          tex = ObjectRegistry::Adopt(std::move(*decoded));
        } catch (const ImportError& e) {
          Log::Warning(File() + ": texture " + std::to_string(i) + " ('" + label + "') is not loaded: " + e.what());
        }
      }
      // A texture without a valid sampler keeps the wrap and filter modes it was decoded with.
      if (tex) {
        int s = IntOf(t, "sampler", -1);
        if (s >= 0 && s < static_cast<int>(samplers.size())) {
          const Json& sm = samplers[static_cast<size_t>(s)];
          auto wrap = [](int w) {
            return w == 33071 ? TextureWrapMode::Clamp : w == 33648 ? TextureWrapMode::Mirror : TextureWrapMode::Repeat;
          };
          tex->SetWrapModeU(wrap(IntOf(sm, "wrapS", 10497)));
          tex->SetWrapModeV(wrap(IntOf(sm, "wrapT", 10497)));
          int mag = IntOf(sm, "magFilter", 9729), min = IntOf(sm, "minFilter", 9987);
          // The magnification filter decides first: 9728 gives Point whatever the minification
          // filter says. With neither filter in the file, the defaults 9729 and 9987 lead to
          // Trilinear.
          tex->SetFilterMode(mag == 9728 ? FilterMode::Point : (min == 9987 || min == 9986) ? FilterMode::Trilinear
                                                                                            : FilterMode::Bilinear);
        }
        SubAssets::Add(SubAssets::MakeKey(source_, "textures", static_cast<int>(i)), tex);
      }
      // A null entry is pushed for a texture that failed, so that positions in textures_ stay
      // equal to the glTF indices.
      textures_.push_back(Ref<Texture2D>(tex));
    }
  }

  // Gives null for an absent info, an index out of range and a texture that failed to load, so
  // materials treat all three as having no texture.
  Texture2D* TextureOf(const Json* info) {
    if (!info) return nullptr;
    int i = IntOf(*info, "index", -1);
    return i >= 0 && i < static_cast<int>(textures_.size()) ? textures_[static_cast<size_t>(i)].get() : nullptr;
  }

  // --- materials ---
  void MakeMaterials() {
    const Json& mats = ArrayOf(doc_, "materials");
    for (size_t i = 0; i < mats.size(); ++i) {
      const Json& m = mats[i];
      std::string name = StringOf(m, "name");
      if (name.empty()) name = "material" + std::to_string(i);
      static const Json none = Json::object();
      // An absent block is replaced by an empty object, so the lookups below fall to their
      // defaults: white, metallic 1, roughness 1.
      const Json& pbr = Member(m, "pbrMetallicRoughness") ? m["pbrMetallicRoughness"] : none;
      const Json* ext = Member(m, "extensions");
      bool unlit = ext && Member(*ext, "KHR_materials_unlit");
      const Json* baseInfo = Member(pbr, "baseColorTexture");
      Texture2D* base = TextureOf(baseInfo);
      std::vector<float> f = FloatsOf(pbr, "baseColorFactor", {1, 1, 1, 1});
      // glTF factors are linear, so the colour is converted before it is stored. The emissive
      // factor below gets the same treatment.
      Color color = Color(f[0], f[1], f[2], f[3]).gamma();

      Shader* shader = Shader::Find(unlit ? (base ? "Unlit/Texture" : "Unlit/Color") : "Standard");
      Material* mat = Material::Create(shader, name);
      mat->SetColor("_Color", color);
      if (base) {
        mat->SetTexture("_MainTex", base);
        // KHR_texture_transform, with v flipped: scale stays, the v offset is measured from the bottom.
        if (const Json* e = Member(*baseInfo, "extensions"))
          if (const Json* tt = Member(*e, "KHR_texture_transform")) {
            std::vector<float> off = FloatsOf(*tt, "offset", {0, 0}), sc = FloatsOf(*tt, "scale", {1, 1});
            mat->SetTextureScale("_MainTex", Vector2(sc[0], sc[1]));
            // Example: scale 0.5 and offset 0.25 map glTF's v range 0..1 to 0.25..0.75. Measured
            // from the bottom that range starts at 1 - 0.5 - 0.25 = 0.25. Scale 1 with offset 0
            // stays 0.
            mat->SetTextureOffset("_MainTex", Vector2(off[0], 1.0f - sc[1] - off[1]));
          }
      }
      // An unlit material takes the base colour and texture only; the lighting, alpha and culling
      // settings below are read for the Standard shader.
      if (!unlit) {
        mat->SetFloat("_Metallic", static_cast<float>(NumberOf(pbr, "metallicFactor", 1.0)));
        // Smoothness is the opposite of roughness: a roughness of 0.8 is stored as 0.2, and a file
        // that gives none ends up at 0.
        mat->SetFloat("_Glossiness", 1.0f - static_cast<float>(NumberOf(pbr, "roughnessFactor", 1.0)));
        std::vector<float> em = FloatsOf(m, "emissiveFactor", {0, 0, 0});
        // A black emissive factor adds nothing, so the keyword stays off and the property is not
        // set.
        if (em[0] > 0 || em[1] > 0 || em[2] > 0) {
          mat->SetColor("_EmissionColor", Color(em[0], em[1], em[2], 1).gamma());
          mat->EnableKeyword("_EMISSION");
        }
        if (Texture2D* n = TextureOf(Member(m, "normalTexture"))) {
          mat->SetTexture("_BumpMap", n);
          mat->EnableKeyword("_NORMALMAP");
        }
        // An absent mode or any other text, such as "OPAQUE", sets nothing, which leaves the
        // shader's own blending and queue.
        std::string mode = StringOf(m, "alphaMode");
        if (mode == "MASK") {
          mat->SetFloat("_Mode", 1);
          mat->SetFloat("_Cutoff", static_cast<float>(NumberOf(m, "alphaCutoff", 0.5)));
          mat->EnableKeyword("_ALPHATEST_ON");
          mat->SetRenderQueue(RenderQueue::AlphaTest);
        } else if (mode == "BLEND") {
          // These settings belong together: blend factors weighted by alpha, no depth writes so
          // that surfaces behind can still show through, and the transparent queue.
          mat->SetFloat("_Mode", 2);
          mat->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
          mat->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
          mat->SetFloat("_ZWrite", 0);
          mat->EnableKeyword("_ALPHABLEND_ON");
          mat->SetRenderQueue(RenderQueue::Transparent);
        }
        const Json* ds = Member(m, "doubleSided");
        if (ds && ds->is_boolean() && ds->get<bool>()) mat->SetFloat("_Cull", static_cast<float>(CullMode::Off));
      }
      SubAssets::Add(SubAssets::MakeKey(source_, "materials", static_cast<int>(i)), mat);
      materials_.push_back(Ref<Material>(mat));
    }
  }

  // Made on first use, so a model whose primitives all name valid materials gets none, and shared
  // by the primitives that need it. It is registered at once, because BuildDocument asks SubAssets
  // for the key of each material.
  Material* DefaultMaterialOfModel() {
    if (!defaultMaterial_) {
      Material* m = Material::Create(Shader::Find("Standard"), "Default-Material");
      SubAssets::Add(source_ + "#materials/default", m);
      defaultMaterial_ = Ref<Material>(m);
    }
    return defaultMaterial_.get();
  }

  // --- meshes ---
  struct MeshInfo {
    std::vector<Ref<Material>> materials;  // one per primitive
    bool skinned = false;
  };

  void MakeMeshes() {
    const Json& meshes = ArrayOf(doc_, "meshes");
    for (size_t i = 0; i < meshes.size(); ++i) {
      const Json& m = meshes[i];
      std::string name = StringOf(m, "name");
      if (name.empty()) name = "mesh" + std::to_string(i);
      Mesh* mesh = Mesh::Create(name);
      // Recorded before FillMesh, which can fail halfway; DestroyMade then still finds the mesh.
      made_.push_back(Ref<Object>(mesh));
      MeshInfo info;
      FillMesh(*mesh, ArrayOf(m, "primitives"), info, static_cast<int>(i));
      SubAssets::Add(SubAssets::MakeKey(source_, "meshes", static_cast<int>(i)), mesh);
      meshes_.push_back(Ref<Mesh>(mesh));
      // Grows in step with meshes_, so one glTF mesh index serves both lists.
      meshInfo_.push_back(std::move(info));
    }
  }

  // Merges the primitives of a glTF mesh into a single engine mesh, with one submesh and one
  // material per primitive. The vertices of all primitives go into one pool, and indices are
  // shifted to match. Where a primitive lacks an attribute, filler values keep the arrays as long
  // as pos, and an attribute that no primitive has is not set at all.
  void FillMesh(Mesh& mesh, const Json& prims, MeshInfo& info, int meshIndex) {
    std::vector<Vector3> pos, nrm;
    std::vector<Vector4> tan;
    std::vector<Vector2> uv0, uv1;
    std::vector<Color> col;
    std::vector<BoneWeight> weights;
    bool anyNormals = false, anyTangents = false, anyUv0 = false, anyUv1 = false, anyColors = false, anyWeights = false;
    std::map<std::string, std::pair<int, int>> shared;  // attribute set -> first vertex, count
    struct Sub {
      std::vector<int> indices;
      MeshTopology topology;
    };
    std::vector<Sub> subs;

    for (size_t p = 0; p < prims.size(); ++p) {
      const Json& prim = prims[p];
      const Json* attrs = Member(prim, "attributes");
      if (!attrs || !attrs->is_object() || !Member(*attrs, "POSITION"))
        Fail("mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p) + " has no POSITION");
      // The text of the attribute set acts as the cache key. Two primitives that name the same
      // accessors and differ in indices or material then share one run of vertices instead of
      // storing it twice.
      std::string key = attrs->dump();
      int base = 0;
      int count = 0;
      if (auto it = shared.find(key); it != shared.end()) {
        base = it->second.first;
        count = it->second.second;
      } else {
        // The primitive's first vertex in the pool. If an earlier primitive brought 24 vertices,
        // base is 24 and local index 3 is stored as 27.
        base = static_cast<int>(pos.size());
        int c = 0;
        std::vector<float> P = ReadAccessor(IntOf(*attrs, "POSITION", -1), c);
        if (c != 3) Fail("POSITION is not VEC3");
        count = static_cast<int>(P.size() / 3);
        shared[key] = {base, count};
        // Negating x changes glTF's right-handed space into a left-handed one. Normals, tangents,
        // poses, bind poses and animation curves must follow the same mirror, or they would no
        // longer fit the vertices.
        for (int v = 0; v < count; ++v) pos.emplace_back(-P[v * 3], P[v * 3 + 1], P[v * 3 + 2]);
        // Reads an optional attribute, giving an empty list when it is absent. Too few components
        // or a count other than that of POSITION is an error, since the loops below index it by
        // vertex. With more components than wanted, the first ones are kept.
        auto attr = [&](const char* name, int want, bool& any) -> std::vector<float> {
          if (!Member(*attrs, name)) return {};
          int cc = 0;
          std::vector<float> a = ReadAccessor(IntOf(*attrs, name, -1), cc);
          if (cc < want || static_cast<int>(a.size() / cc) != count) Fail(std::string(name) + " does not match POSITION");
          any = true;
          if (cc != want) {  // COLOR_0 as VEC3: widen with alpha 1 below
            std::vector<float> w;
            for (int v = 0; v < count; ++v)
              for (int k = 0; k < want; ++k) w.push_back(k < cc ? a[v * cc + k] : 1.0f);
            return w;
          }
          return a;
        };
        std::vector<float> N = attr("NORMAL", 3, anyNormals), T = attr("TANGENT", 4, anyTangents),
                           U0 = attr("TEXCOORD_0", 2, anyUv0), U1 = attr("TEXCOORD_1", 2, anyUv1), W = attr("WEIGHTS_0", 4, anyWeights),
                           J = attr("JOINTS_0", 4, anyWeights);
        std::vector<float> C;
        // Handled apart from attr because colours may have three or four components; with three,
        // alpha is filled in as 1.
        if (Member(*attrs, "COLOR_0")) {
          int cc = 0;
          C = ReadAccessor(IntOf(*attrs, "COLOR_0", -1), cc);
          if ((cc != 3 && cc != 4) || static_cast<int>(C.size() / cc) != count) Fail("COLOR_0 does not match POSITION");
          anyColors = true;
          std::vector<float> w;
          for (int v = 0; v < count; ++v)
            for (int k = 0; k < 4; ++k) w.push_back(k < cc ? C[v * cc + k] : 1.0f);
          C = std::move(w);
        }
        for (int v = 0; v < count; ++v) {
          nrm.push_back(N.empty() ? Vector3::zero() : Vector3(-N[v * 3], N[v * 3 + 1], N[v * 3 + 2]));
          // The w sign turns along with x: the cross product of a mirrored normal and tangent
          // points against the mirrored bitangent, and the negated w corrects that.
          tan.push_back(T.empty() ? Vector4() : Vector4(-T[v * 4], T[v * 4 + 1], T[v * 4 + 2], -T[v * 4 + 3]));
          // glTF counts v from the top of the image, so 0.25 becomes 0.75 measured from the
          // bottom.
          uv0.push_back(U0.empty() ? Vector2() : Vector2(U0[v * 2], 1.0f - U0[v * 2 + 1]));
          uv1.push_back(U1.empty() ? Vector2() : Vector2(U1[v * 2], 1.0f - U1[v * 2 + 1]));
          col.push_back(C.empty() ? Color::white() : Color(C[v * 4], C[v * 4 + 1], C[v * 4 + 2], C[v * 4 + 3]));
          BoneWeight bw;
          // Influences need both joints and weights; with one of them missing, the vertex keeps
          // the all-zero BoneWeight.
          if (!W.empty() && !J.empty()) {
            // Joint indices are small whole numbers; anything else (a float NaN) reads as 0.
            auto joint = [&](int k) { float x = J[v * 4 + k]; return x >= 0 && x < 65536 ? static_cast<int>(x) : 0; };
            bw.boneIndex0 = joint(0);
            bw.boneIndex1 = joint(1);
            bw.boneIndex2 = joint(2);
            bw.boneIndex3 = joint(3);
            bw.weight0 = W[v * 4];
            bw.weight1 = W[v * 4 + 1];
            bw.weight2 = W[v * 4 + 2];
            bw.weight3 = W[v * 4 + 3];
          }
          weights.push_back(bw);
        }
      }
      if (Member(*attrs, "JOINTS_0")) info.skinned = true;

      std::vector<uint32_t> idx;
      if (Member(prim, "indices")) {
        idx = ReadIndices(IntOf(prim, "indices", -1));
      } else {
        idx.resize(static_cast<size_t>(count));
        // A primitive without indices uses its vertices in order, which amounts to the list 0, 1,
        // 2 and so on.
        for (int v = 0; v < count; ++v) idx[static_cast<size_t>(v)] = static_cast<uint32_t>(v);
      }
      // Compared with this primitive's own count, not with the whole pool, so an index cannot
      // reach into the vertices of another primitive once base is added.
      for (uint32_t x : idx)
        if (x >= static_cast<uint32_t>(count)) Fail("mesh " + std::to_string(meshIndex) + " has an index past its vertices");
      Sub sub;
      int mode = IntOf(prim, "mode", 4);
      auto push = [&](uint32_t a) { sub.indices.push_back(base + static_cast<int>(a)); };
      // Triangles go clockwise: the mirrored x turns glTF's counter-clockwise fronts around.
      auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        push(a);
        push(c);
        push(b);
      };
      switch (mode) {
        case 4:
          sub.topology = MeshTopology::Triangles;
          // One or two leftover indices are dropped, which keeps the list a multiple of three as
          // the mesh requires.
          for (size_t k = 0; k + 2 < idx.size(); k += 3) tri(idx[k], idx[k + 1], idx[k + 2]);
          break;
        case 5:  // strip: every other triangle is already turned
          sub.topology = MeshTopology::Triangles;
          // For the strip 0 1 2 3, step 0 stores 0, 2, 1 and step 1 stores 2, 3, 1. Swapping the
          // first two corners on odd steps makes both triangles face the same way.
          for (size_t k = 0; k + 2 < idx.size(); ++k) {
            if (k % 2 == 0) tri(idx[k], idx[k + 1], idx[k + 2]);
            else tri(idx[k + 1], idx[k], idx[k + 2]);
          }
          break;
        case 6:
          sub.topology = MeshTopology::Triangles;
          // A fan shares its first corner: 0 1 2 3 gives the triangles (0, 1, 2) and (0, 2, 3)
          // before tri turns them.
          for (size_t k = 1; k + 1 < idx.size(); ++k) tri(idx[0], idx[k], idx[k + 1]);
          break;
        case 0:
          sub.topology = MeshTopology::Points;
          for (uint32_t a : idx) push(a);
          break;
        case 1:
          sub.topology = MeshTopology::Lines;
          for (size_t k = 0; k + 1 < idx.size(); k += 2) { push(idx[k]); push(idx[k + 1]); }
          break;
        case 2:
        case 3:
          sub.topology = MeshTopology::LineStrip;
          for (uint32_t a : idx) push(a);
          // Mode 2 is a closed loop, so the first vertex is repeated to draw the last edge: 0 1 2
          // becomes 0 1 2 0.
          if (mode == 2 && !idx.empty()) push(idx.front());
          break;
        default:
          Fail("primitive mode " + std::to_string(mode) + " is not glTF");
      }
      subs.push_back(std::move(sub));
      int mi = IntOf(prim, "material", -1);
      // A missing or invalid material index gives the shared default, so the materials list stays
      // in step with the submeshes.
      Material* mat = mi >= 0 && mi < static_cast<int>(materials_.size()) ? materials_[static_cast<size_t>(mi)].get()
                                                                          : DefaultMaterialOfModel();
      info.materials.push_back(Ref<Material>(mat));
    }
    // Vertices go first because the attribute setters compare their length with the vertex list
    // and refuse anything else.
    mesh.SetVertices(std::move(pos));
    if (anyNormals) mesh.SetNormals(std::move(nrm));
    if (anyTangents) mesh.SetTangents(std::move(tan));
    if (anyUv0) mesh.SetUV(std::move(uv0));
    if (anyUv1) mesh.SetUV2(std::move(uv1));
    if (anyColors) mesh.SetColors(std::move(col));
    if (anyWeights) mesh.SetBoneWeights(std::move(weights));
    // The submeshes must exist before SetIndices fills them, as it refuses an index past the
    // count. Bounds are left out of each call and worked out once afterwards.
    mesh.SetSubMeshCount(static_cast<int>(subs.size()));
    for (size_t s = 0; s < subs.size(); ++s)
      mesh.SetIndices(std::move(subs[s].indices), subs[s].topology, static_cast<int>(s), false);
    mesh.RecalculateBounds();
    // Has to follow the indices, since the normals are summed from the triangles.
    if (!anyNormals) mesh.RecalculateNormals();
  }

  // --- the template ---
  static Json Pose(const Json& node) {
    Vector3 t(0, 0, 0), s(1, 1, 1);
    Quaternion r = Quaternion::identity();
    // A matrix of 16 elements takes precedence over separate translation, rotation and scale. With
    // any other size it is ignored, and those three are read.
    if (const Json* m = Member(node, "matrix"); m && m->is_array() && m->size() == 16) {
      Matrix4x4 mm;
      for (int k = 0; k < 16; ++k) mm[k] = (*m)[static_cast<size_t>(k)].is_number() ? (*m)[static_cast<size_t>(k)].get<float>() : 0.0f;
      // Mirror x on both sides: M' = S M S with S = diag(-1, 1, 1, 1).
      Matrix4x4 flip = Matrix4x4::Scale(Vector3(-1, 1, 1));
      Matrix4x4 c = flip * mm * flip;
      t = c.GetPosition();
      s = c.lossyScale();
      r = c.rotation();
    } else {
      std::vector<float> T = FloatsOf(node, "translation", {0, 0, 0});
      std::vector<float> R = FloatsOf(node, "rotation", {0, 0, 0, 1});
      std::vector<float> S = FloatsOf(node, "scale", {1, 1, 1});
      t = Vector3(-T[0], T[1], T[2]);
      // Mirroring x reverses turns about y and z but leaves turns about x as they are. A quarter
      // turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Scale has no handedness
      // and is copied.
      r = Quaternion(R[0], -R[1], -R[2], R[3]);
      s = Vector3(S[0], S[1], S[2]);
    }
    Json pose = Json::object();
    pose["position"] = Floats({t.x, t.y, t.z});
    pose["rotation"] = Json{{"x", detail::FloatJson(r.x)}, {"y", detail::FloatJson(r.y)}, {"z", detail::FloatJson(r.z)},
                            {"w", detail::FloatJson(r.w)}};
    pose["scale"] = Floats({s.x, s.y, s.z});
    return pose;
  }

  // Builds the object list that the Model is made from. Object 1 is a root named after the model,
  // and a node becomes an object with id NodeId(n), written after its parent. It also fills
  // nodePath_, which MakeAnimations reads afterwards.
  Json BuildDocument() {
    const Json& nodes = ArrayOf(doc_, "nodes");
    // Roots: the default scene's nodes, else every node that is nobody's child.
    std::vector<int> roots;
    const Json& scenes = ArrayOf(doc_, "scenes");
    int scene = IntOf(doc_, "scene", scenes.empty() ? -1 : 0);
    // A scene index that is out of range is not an error; the roots are then found from the child
    // lists.
    if (scene >= 0 && scene < static_cast<int>(scenes.size())) {
      for (const Json& n : ArrayOf(scenes[static_cast<size_t>(scene)], "nodes"))
        if (n.is_number_integer()) roots.push_back(n.get<int>());
    } else {
      std::vector<bool> child(nodes.size(), false);
      for (const Json& n : nodes)
        for (const Json& c : ArrayOf(n, "children"))
          if (c.is_number_integer() && c.get<int>() >= 0 && c.get<size_t>() < nodes.size()) child[c.get<size_t>()] = true;
      for (size_t i = 0; i < nodes.size(); ++i)
        if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    Json objects = Json::array();
    objects.push_back(Json{{"id", 1}, {"name", name_}});
    std::vector<bool> placed(nodes.size(), false);
    std::vector<std::pair<int, long long>> order;  // (node, parent id), depth first
    std::function<void(int, long long, int)> visit = [&](int n, long long parent, int depth) {
      if (n < 0 || n >= static_cast<int>(nodes.size())) Fail("node " + std::to_string(n) + " does not exist");
      // A node may be placed once. As the mark is set before the children are visited, this also
      // stops a cycle in the tree from recursing forever.
      if (placed[static_cast<size_t>(n)]) Fail("node " + std::to_string(n) + " appears twice in the node tree");
      // Bounds the recursion, so a very long chain of nodes ends in an error rather than in a
      // stack overflow.
      if (depth > 512) Fail("the node tree is too deep");
      placed[static_cast<size_t>(n)] = true;
      order.emplace_back(n, parent);
      for (const Json& c : ArrayOf(nodes[static_cast<size_t>(n)], "children"))
        if (c.is_number_integer()) visit(c.get<int>(), NodeId(n), depth + 1);
    };
    for (int r : roots) visit(r, 1, 0);

    // An empty path marks a node that is not in the scene. Placed nodes always have a path,
    // because unnamed ones get a name such as "node3".
    nodePath_.assign(nodes.size(), std::string());
    // Parents come before children in order, so the parent's path is ready when it is needed, and
    // parent - 2 undoes NodeId. If node 0 is "Arm" and node 3, "Hand", lies below it, the parent
    // id is 2 and the path is "Arm/Hand".
    for (auto [n, parent] : order) {
      const Json& node = nodes[static_cast<size_t>(n)];
      std::string name = StringOf(node, "name");
      if (name.empty()) name = "node" + std::to_string(n);
      // The path below the model's root object, as clips name their objects.
      nodePath_[static_cast<size_t>(n)] =
          parent == 1 ? name : nodePath_[static_cast<size_t>(parent - 2)] + "/" + name;
      Json o = Json{{"id", NodeId(n)}, {"name", name}, {"parent", parent}, {"transform", Pose(node)}};
      Json components = Json::array();
      int mi = IntOf(node, "mesh", -1);
      if (mi >= 0) {
        if (mi >= static_cast<int>(meshes_.size())) Fail("node " + std::to_string(n) + " names mesh " + std::to_string(mi) + ", which does not exist");
        // The key is built from the same source and index as in MakeMeshes, so the two calls must
        // stay alike.
        Json meshRef = Json{{"subasset", SubAssets::MakeKey(source_, "meshes", mi)}};
        Json mats = Json::array();
        for (const Ref<Material>& m : meshInfo_[static_cast<size_t>(mi)].materials) mats.push_back(Json{{"subasset", SubAssets::KeyOf(m.get())}});
        int skin = IntOf(node, "skin", -1);
        const Json& skins = ArrayOf(doc_, "skins");
        // A valid skin selects a skinned renderer with bones; a missing or invalid index gives an
        // ordinary filter and renderer.
        if (skin >= 0 && skin < static_cast<int>(skins.size())) {
          Json bones = Json::array();
          for (const Json& j : ArrayOf(skins[static_cast<size_t>(skin)], "joints"))
            if (j.is_number_integer() && j.get<int>() >= 0 && j.get<size_t>() < nodes.size() && placed[j.get<size_t>()])
              bones.push_back(Json{{"ref", NodeId(j.get<int>())}});
          SetBindposes(skins[static_cast<size_t>(skin)], mi);
          Json fields = {{"mesh", meshRef}, {"materials", mats}, {"bones", bones}};
          int root = IntOf(skins[static_cast<size_t>(skin)], "skeleton", -1);
          // The root bone is written only when its node is in the tree, since the reference would
          // otherwise name an object that does not exist.
          if (root >= 0 && root < static_cast<int>(nodes.size()) && placed[static_cast<size_t>(root)]) fields["rootBone"] = Json{{"ref", NodeId(root)}};
          components.push_back(Json{{"type", "SkinnedMeshRenderer"}, {"fields", fields}});
        } else {
          components.push_back(Json{{"type", "MeshFilter"}, {"fields", {{"mesh", meshRef}}}});
          components.push_back(Json{{"type", "MeshRenderer"}, {"fields", {{"materials", mats}}}});
        }
      }
      if (!components.empty()) o["components"] = std::move(components);
      objects.push_back(std::move(o));
    }
    return Json{{"objects", std::move(objects)}};
  }

  // Ids start at 2 because 1 is the model's root: node 0 is object 2.
  static long long NodeId(int node) { return 2 + static_cast<long long>(node); }

  // A skin's inverse bind matrices become its mesh's bind poses (mirrored like every matrix).
  void SetBindposes(const Json& skin, int mesh) {
    size_t joints = ArrayOf(skin, "joints").size();
    // Without an inverseBindMatrices accessor the poses stay identity, one per joint.
    std::vector<Matrix4x4> poses(joints, Matrix4x4::identity());
    int acc = IntOf(skin, "inverseBindMatrices", -1);
    if (acc >= 0) {
      int comps = 0;
      std::vector<float> m = ReadAccessor(acc, comps);
      // More matrices than joints are accepted and the rest ignored; fewer would make the loop
      // read past the end.
      if (comps != 16 || m.size() / 16 < joints) Fail("skin inverseBindMatrices is not one MAT4 per joint");
      Matrix4x4 flip = Matrix4x4::Scale(Vector3(-1, 1, 1));
      for (size_t j = 0; j < joints; ++j) {
        Matrix4x4 mm;
        for (int k = 0; k < 16; ++k) mm[k] = m[j * 16 + static_cast<size_t>(k)];
        // flip is its own inverse, so mirroring the inverse bind matrix gives the same result as
        // inverting the mirrored bind matrix.
        poses[j] = flip * mm * flip;
      }
    }
    meshes_[static_cast<size_t>(mesh)]->SetBindposes(std::move(poses));
  }

  // --- animations ---
  // Each glTF animation becomes a looping clip over the nodes' local poses (paths below the
  // model's root object), and the root object gets an Animation component that plays the first.
  void MakeAnimations(Json& doc) {
    const Json& anims = ArrayOf(doc_, "animations");
    // A model without animations gets no Animation component on its root.
    if (anims.empty()) return;
    const Json& nodes = ArrayOf(doc_, "nodes");
    Json clipRefs = Json::array();
    for (size_t a = 0; a < anims.size(); ++a) {
      const Json& anim = anims[a];
      std::string name = StringOf(anim, "name");
      if (name.empty()) name = "animation" + std::to_string(a);
      AnimationClip* clip = AnimationClip::Create(name);
      made_.push_back(Ref<Object>(clip));
      clip->wrapMode = WrapMode::Loop;
      const Json& samplers = ArrayOf(anim, "samplers");
      for (const Json& ch : ArrayOf(anim, "channels")) {
        const Json* target = Member(ch, "target");
        int node = target ? IntOf(*target, "node", -1) : -1;
        std::string path = target ? StringOf(*target, "path") : std::string();
        int si = IntOf(ch, "sampler", -1);
        // The path is empty for nodes outside the scene. A channel without a target node ends here
        // too, as its index stays -1.
        if (node < 0 || node >= static_cast<int>(nodes.size()) || nodePath_[static_cast<size_t>(node)].empty())
          Fail("animation " + std::to_string(a) + " targets node " + std::to_string(node) + ", which is not in the scene");
        if (si < 0 || si >= static_cast<int>(samplers.size())) Fail("animation " + std::to_string(a) + " names a missing sampler");
        const char* property = path == "translation" ? "localPosition" : path == "rotation" ? "localRotation"
                               : path == "scale"     ? "localScale" : nullptr;
        if (!property) continue;  // morph target weights are not imported
        const Json& sampler = samplers[static_cast<size_t>(si)];
        int ic = 0, oc = 0;
        std::vector<float> times = ReadAccessor(IntOf(sampler, "input", -1), ic);
        std::vector<float> values = ReadAccessor(IntOf(sampler, "output", -1), oc);
        std::string interp = StringOf(sampler, "interpolation");
        bool cubic = interp == "CUBICSPLINE", step = interp == "STEP";
        int width = path == "rotation" ? 4 : 3;
        size_t keys = times.size();
        // A cubic sampler stores three entries per key: in-tangent, value and out-tangent. Two
        // cubic rotation keys therefore need 2 * 4 * 3 = 24 numbers, and two linear ones need 8.
        if (ic != 1 || oc != width || keys == 0 || values.size() != keys * static_cast<size_t>(width) * (cubic ? 3 : 1))
          Fail("animation " + std::to_string(a) + " has a sampler whose input and output do not match");
        // Strictly rising times keep the slope divisions below from dividing by zero. Written as a
        // negated comparison, the test also refuses NaN.
        for (size_t k = 1; k < keys; ++k)
          if (!(times[k] > times[k - 1])) Fail("animation " + std::to_string(a) + " has key times that do not increase");
        // Handedness: x mirrored in positions, y and z in rotations.
        float sign[4] = {1, 1, 1, 1};
        if (path == "translation") sign[0] = -1;
        if (path == "rotation") sign[1] = sign[2] = -1;
        auto value = [&](size_t k, int c, int part) {  // part: 0 in-tangent, 1 value, 2 out-tangent (cubic)
          // With cubic translation keys, the value of key 1 starts at (1 * 3 + 1) * 3 = 12; with
          // linear ones it starts at 3.
          size_t at = cubic ? (k * 3 + static_cast<size_t>(part)) * static_cast<size_t>(width) : k * static_cast<size_t>(width);
          return values[at + static_cast<size_t>(c)] * sign[c];
        };
        // A rotation keeps to one hemisphere from key to key, so the parts interpolate the short way.
        std::vector<float> flip(keys, 1.0f);
        if (width == 4)
          for (size_t k = 1; k < keys; ++k) {
            float dot = 0;
            // A quaternion and its negative are the same rotation. Including the previous key's
            // flip compares with that key as it will be stored. If w runs 1, -1, -1 and the other
            // parts are 0, the flips are 1, -1, -1 and every stored w is 1.
            for (int c = 0; c < 4; ++c) dot += value(k, c, 1) * value(k - 1, c, 1) * flip[k - 1];
            flip[k] = dot < 0 ? -1.0f : 1.0f;
          }
        static const char* kParts = "xyzw";
        const float inf = std::numeric_limits<float>::infinity();
        for (int c = 0; c < width; ++c) {
          std::vector<Keyframe> kf(keys);
          for (size_t k = 0; k < keys; ++k) {
            kf[k].time = times[k];
            kf[k].value = value(k, c, 1) * flip[k];
          }
          // A second pass, because the linear case needs the value and time of the next key as
          // well.
          for (size_t k = 0; k < keys; ++k) {
            if (step) {
              // Infinite tangents on both sides stand for a stepped key in the curve.
              kf[k].inTangent = kf[k].outTangent = inf;
            } else if (cubic) {
              // The tangents take the same flip as the value, or the curve would leave a negated
              // key in the wrong direction.
              kf[k].inTangent = value(k, c, 0) * flip[k];
              kf[k].outTangent = value(k, c, 2) * flip[k];
            } else {
              // Linear keys use the slope of the segment on each side: from value 0 at time 0 to
              // value 4 at time 2 it is 2. The first and last key reuse their one slope on both
              // sides, and a single key gets 0.
              float in = k > 0 ? (kf[k].value - kf[k - 1].value) / (kf[k].time - kf[k - 1].time) : 0.0f;
              float out = k + 1 < keys ? (kf[k + 1].value - kf[k].value) / (kf[k + 1].time - kf[k].time) : 0.0f;
              kf[k].inTangent = k > 0 ? in : out;
              kf[k].outTangent = k + 1 < keys ? out : in;
            }
          }
          // One curve is made per component, under names such as "localRotation.x", for the object
          // at that path below the root.
          clip->SetCurve(nodePath_[static_cast<size_t>(node)], "Transform", std::string(property) + "." + kParts[c],
                         AnimationCurve(std::move(kf)));
        }
      }
      std::string key = SubAssets::MakeKey(source_, "animations", static_cast<int>(a));
      SubAssets::Add(key, clip);
      animations_.push_back(Ref<AnimationClip>(clip));
      clipRefs.push_back(Json{{"subasset", key}});
    }
    // Relies on BuildDocument having put the model's root first in the list. clipRefs[0] exists
    // because an empty animation list returned early.
    Json& root = doc["objects"][0];
    root["components"] = Json::array({Json{{"type", "Animation"},
                                           {"fields", {{"clip", clipRefs[0]}, {"clips", clipRefs}, {"playAutomatically", true}}}}});
  }

  // The name used in warnings; a model imported from memory has no file and shows its own name.
  std::string File() const { return opt_.file.empty() ? name_ : opt_.file; }

  // Undoes a failed import. Textures and materials are found through their own lists, where a
  // texture that did not load is null. Meshes and clips are found through made_, which holds them
  // from their creation on.
  void DestroyMade() {
    for (auto& t : textures_)
      if (t) Object::DestroyImmediate(t.get());
    for (auto& m : materials_)
      if (m) Object::DestroyImmediate(m.get());
    if (defaultMaterial_) Object::DestroyImmediate(defaultMaterial_.get());
    for (auto& o : made_)
      if (Object* x = o.get_obj()) Object::DestroyImmediate(x);
  }

  const ModelImportOptions& opt_;
  std::string name_;
  std::string source_;
  Json doc_;
  std::string bin_;
  bool hasBin_ = false;
  std::vector<std::string> buffers_;
  std::vector<Ref<Texture2D>> textures_;
  std::vector<Ref<Material>> materials_;
  Ref<Material> defaultMaterial_;
  std::vector<Ref<Mesh>> meshes_;
  std::vector<MeshInfo> meshInfo_;
  // Filled by BuildDocument and indexed by glTF node.
  std::vector<std::string> nodePath_;
  std::vector<Ref<AnimationClip>> animations_;
  // Holds meshes and clips, whose filling can fail before they reach meshes_ or animations_.
  std::vector<Ref<Object>> made_;
};

}  // namespace

Result<std::unique_ptr<Model>> ModelImporter::Import(const std::string& bytes, const std::string& name,
                                                     const ModelImportOptions& options) {
  // The boundary for exceptions: import errors and other standard exceptions, such as those of the
  // JSON library, become a failed Result carrying their message.
  try {
    GltfReader reader(options, name);
    return Result<std::unique_ptr<Model>>(reader.Run(bytes));
  } catch (const std::exception& e) {
    return Result<std::unique_ptr<Model>>::Failure(e.what());
  }
}

// Sets up options whose readUri resolves references relative to the model's folder. Without a
// source, the path itself becomes the prefix of the sub-asset keys.
ModelImportOptions ModelImporter::OptionsForFile(const std::string& path, const std::string& source) {
  fs::path dir = fs::path(path).parent_path();
  ModelImportOptions opt;
  opt.file = path;
  opt.source = source.empty() ? path : source;
  // dir is captured by value because the callback is called after this function has returned.
  opt.readUri = [dir](const std::string& uri) -> std::optional<std::string> {
    fs::path rel(uri);
    // Absolute paths and any ".." part are refused and reported by the reader as missing. For
    // "models/a.gltf", the reference "tex/b.png" reads "models/tex/b.png".
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
      if (part == "..") return std::nullopt;
    Result<std::string> bytes = ReadFile((dir / rel).string());
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
  };
  return opt;
}

Result<std::unique_ptr<Model>> ModelImporter::ImportFile(const std::string& path) {
  Result<std::string> bytes = ReadFile(path);
  if (!bytes) return Result<std::unique_ptr<Model>>::Failure("cannot read '" + path + "'");
  // The model is named after the file without its extension: "models/earth.glb" becomes "earth".
  return Import(*bytes, fs::path(path).stem().string(), OptionsForFile(path));
}

// Unlike the import functions, which return the model to the caller to own, this hands it to the
// engine's registry. A failure is logged and gives null.
Model* ModelImporter::Load(const std::string& path) {
  Result<std::unique_ptr<Model>> m = ImportFile(path);
  if (!m) {
    Log::Error("Model '" + path + "' is not loaded: " + m.Error());
    return nullptr;
  }
  return ObjectRegistry::Adopt(std::move(*m));
}

}  // namespace engine
