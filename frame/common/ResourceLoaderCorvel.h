// ResourceLoaderCorvel: loads from the resources built into the application, and textures,
// sprites and audio clips from a URL.
//
//   engine::Sprite* flag = ResourceLoaderCorvel::LoadFromResources<engine::Sprite>("Flags/cn");
//   StartCoroutine(ResourceLoaderCorvel::Load<engine::Texture2D>(url, onTexture, onError));
//
// LoadFromResources gives the built-in resource at a path (without extension) as a T, or null
// when it is missing or of another kind; nothing is logged. Load fetches a URL with a plain GET
// (http or https through engine::WebRequest, within WebRequesetHelperCorvel's
// requestTimeoutMilliseconds; file:// URLs are read from the local file) and
// hands onSuccess a texture (T = Texture or Texture2D), a sprite of the whole texture with its
// pivot at the centre (T = Sprite) or an audio clip (T = AudioClip), decoded from the body. A
// failed request, or a body that cannot be decoded, calls onError with the error text; any other
// T calls onError with "Only Texture, Texture2D, Sprite and MovieTexture are support". The tasks
// belong to the component that starts them and stop with it.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"

namespace globe {

class ResourceLoaderCorvel {
 public:
  using ErrorCallback = std::function<void(const std::string&)>;

  // The built-in resource at path as a T, or null.
  template <typename T>
  static T* LoadFromResources(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }
  // The same, calling back only when the resource was found.
  template <typename T>
  static void LoadFromResources(const std::string& path, const std::function<void(T*)>& callback) {
    if (T* asset = LoadFromResources<T>(path); asset && callback) callback(asset);
  }
  // Task: loads the resource at path in a later frame and calls back only when it is a T.
  template <typename T>
  static engine::Task LoadFromResourcesAsync(std::string path, std::function<void(T*)> callback) {
    auto request = engine::Resources::LoadAsync<T>(path);
    co_await request;
    if (T* asset = request->template assetAs<T>(); asset && callback) callback(asset);
  }

  // Task: fetches url and hands the decoded asset to onSuccess, or an error text to onError.
  template <typename T>
  static engine::Task Load(std::string url, std::function<void(T*)> onSuccess, ErrorCallback onError) {
    std::function<void(engine::Object*)> success;
    if (onSuccess) success = [onSuccess](engine::Object* o) { onSuccess(dynamic_cast<T*>(o)); };
    return Fetch(std::move(url), KindOf<T>(), std::move(success), std::move(onError));
  }
  // Task: Load of "file://" + the application's read-only data folder joined with path.
  template <typename T>
  static engine::Task LoadFromStreamingAssetsAsync(const std::string& path, std::function<void(T*)> onSuccess,
                                                   ErrorCallback onError) {
    return Load<T>(StreamingAssetsUrl(path), std::move(onSuccess), std::move(onError));
  }

  // The URL LoadFromStreamingAssetsAsync fetches for path.
  static std::string StreamingAssetsUrl(const std::string& path);

 private:
  enum class Kind { Texture, Sprite, AudioClip, Unsupported };
  template <typename T>
  static constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, engine::Texture> || std::is_same_v<T, engine::Texture2D>) return Kind::Texture;
    else if constexpr (std::is_same_v<T, engine::Sprite>) return Kind::Sprite;
    else if constexpr (std::is_same_v<T, engine::AudioClip>) return Kind::AudioClip;
    else return Kind::Unsupported;
  }
  static engine::Task Fetch(std::string url, Kind kind, std::function<void(engine::Object*)> onSuccess,
                            ErrorCallback onError);
};

}  // namespace globe
