#include "frame/common/ResourceLoaderCorvel.h"

#include <filesystem>

#include "engine/core/Strings.h"
#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include "frame/common/WebRequesetHelperCorvel.h"

namespace globe {

namespace {

// The asset's name: the URL's last path segment without its extension.
std::string NameOf(const std::string& url) {
  std::string path = url;
  if (size_t q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
  std::string last = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  if (size_t dot = last.find_last_of('.'); dot != std::string::npos && dot > 0) last.resize(dot);
  return last;
}

}  // namespace

std::string ResourceLoaderCorvel::StreamingAssetsUrl(const std::string& path) {
  return engine::Format("file://{0}", (std::filesystem::path(engine::Application::streamingAssetsPath()) / path).string());
}

engine::Task ResourceLoaderCorvel::Fetch(std::string url, Kind kind, std::function<void(engine::Object*)> onSuccess,
                                         ErrorCallback onError) {
  auto fail = [&onError](const std::string& error) {
    if (onError) onError(error);
  };
  std::string body;
  if (engine::StartsWithIgnoreCase(url, "file://")) {
    // The engine's requests speak http(s) only; a local file is read here, a frame later, as a
    // request would complete.
    co_await engine::NextFrame();
    const std::string file = url.substr(7);
    engine::Result<std::string> read = engine::ReadFile(file);
    if (!read) {
      fail("Couldn't open file " + file);
      co_return;
    }
    body = std::move(*read);
  } else {
    engine::WebRequestPtr request = engine::WebRequest::Get(url);
    request->timeoutMilliseconds = WebRequesetHelperCorvel::requestTimeoutMilliseconds;
    co_await request->SendWebRequest();
    if (!request->error().empty()) {
      fail(request->error());
      co_return;
    }
    body = request->data();
    request.reset();  // released in every case, as soon as its body is taken
  }

  const std::string name = NameOf(url);
  switch (kind) {
    case Kind::Texture:
    case Kind::Sprite: {
      engine::Texture2D* texture = engine::Texture2D::FromImage(body, name);
      if (!texture) {
        fail("The body of " + url + " is not a PNG or JPEG image");
        co_return;
      }
      if (kind == Kind::Texture) {
        if (onSuccess) onSuccess(texture);
        co_return;
      }
      engine::Sprite* sprite = engine::Sprite::Create(
          texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
          engine::Vector2(0.5f, 0.5f), 100.0f, engine::Vector4(0, 0, 0, 0), name);
      if (onSuccess) onSuccess(sprite);
      co_return;
    }
    case Kind::AudioClip: {
      engine::AudioClip* clip = engine::AudioClip::Decode(body, name);
      if (!clip) {
        fail("The body of " + url + " is not an audio file");
        co_return;
      }
      if (onSuccess) onSuccess(clip);
      co_return;
    }
    case Kind::Unsupported:
      fail("Only Texture, Texture2D, Sprite and MovieTexture are support");
      co_return;
  }
}

}  // namespace globe
