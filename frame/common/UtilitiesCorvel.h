// UtilitiesCorvel: loads by content address, XML configuration by address or built-in path, and
// small device and text helpers.
//
//   StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::AudioClip>(
//       "DinosaurAudios/cn/", "tyrannosaurus.ogg", [this](engine::AudioClip* clip) { ... }, true));
//   StartCoroutine(UtilitiesCorvel::InitXmlConfig<DinosaurSetCorvel>(
//       "DinosaurData/", "ConfigDinosaurSet.xml", [this](std::optional<DinosaurSetCorvel> set) { ... }, true));
//
// The loaders return frame-stepped tasks that the caller starts on one of its own components,
// so a load stops (and calls nothing) when that component goes. The address is group + name
// with nothing between them. forceFromLocal is accepted and changes nothing.
//
// LoadAssetAsyncFromAssetBundle waits for the store's initialisation, loads the asset of kind T
// and polls the load once a frame, from the frame it starts in: the callback runs exactly once,
// in the frame in which the load is done. A failed load logs "Asset Load Error: <failure>" and
// never calls back. InitXmlConfig loads the text asset through ResourceManager (so it logs the
// download-size line too), parses it as T and calls back with the record, or with nullopt for
// an empty document; a failed load or a text that does not parse is logged and never calls back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/XmlSerializerHelperCorvel.h"

namespace engine {
class Prefab;
class Sprite;
class Texture2D;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace globe {

struct TextureFileSetCorvel;

class UtilitiesCorvel {
 public:
  // --- loading ------------------------------------------------------------------------------
  // Task: the asset of kind T at group + assetName, to callback once it is loaded.
  template <typename T>
  static engine::Task LoadAssetAsyncFromAssetBundle(std::string group, std::string assetName,
                                                    std::function<void(T*)> callback, bool forceFromLocal = true);

  // Task: the text asset at group + xmlName parsed as the record type T, to callback.
  template <typename T>
  static engine::Task InitXmlConfig(std::string group, std::string xmlName,
                                    std::function<void(const std::optional<T>&)> callback, bool forceFromLocal = true);

  // The built-in text resource at resourcePath parsed as T, now; nullopt (the reason logged as
  // an error) when it is missing or does not parse, nullopt without a log for an empty document.
  template <typename T>
  static std::optional<T> InitXmlConfig(const std::string& resourcePath);

  // The built-in traced waypoints "XML/{0}/{1}_All" (both placeholders texName) as a
  // TextureFileSetCorvel (frame/config/TextureFileSetCorvel.h, which the caller includes).
  template <typename Set = TextureFileSetCorvel>
  static std::optional<Set> GetTextureFileSet(const std::string& texName) {
    return InitXmlConfig<Set>(engine::Format("XML/{0}/{1}_All", texName, texName));
  }

  // --- device -------------------------------------------------------------------------------
  // True unless the network is not reachable.
  static bool CheckNetWork();
  // 0 not reachable, 1 through the carrier's data network, 2 through a local area network.
  static int GetNetWorkState();
  // True when the screen diagonal is more than 6 inches (a tablet).
  static bool IsPad();

  // --- text ---------------------------------------------------------------------------------
  // Writes pinyin-encoded text into a UI text: pieces separated by "#", a piece holding "0x"
  // being one UTF-16 code unit in hexadecimal (its lowest 16 bits), any other piece literal
  // text. "#0x9FD8#" is read as "#0x9FE3#". A piece that holds "0x" but is no hexadecimal
  // number stays literal text. Empty s leaves the text as it is; s without "#" is set as it is.
  static void ChineseCharacterWithPinYin(engine::ui::Text* text, const std::string& s);
  // The "#"-separated pieces of s with each piece holding "0x" read as one UTF-16 code unit in
  // hexadecimal (s itself when it holds no "#"); DecodePinYin first mends "#0x9FD8#".
  static std::string DecodeCodeUnitPieces(const std::string& s);
  // The text ChineseCharacterWithPinYin writes for s (s itself when it holds no "#").
  static std::string DecodePinYin(const std::string& s);
  // s with every "nbsp;" made a blank and every backslash-n made a line break.
  static std::string Escape(const std::string& s);
  // "{0} B" below 1024 bytes, "{0:f1} KB" below 1 MiB, else "{0:f1} MB".
  static std::string GetSizeDescription(int64_t bytes);

  // --- assets -------------------------------------------------------------------------------
  // The sprite of the image on the root of the built-in template at path; null when either is
  // missing. The template is not placed in the scene.
  static engine::Sprite* ResourcesLoadSpriteFromPrefab(const std::string& path);
  // The sprite of the image on the root of a template (a picture kept as an object asset); null
  // when either is missing. The template is not placed in the scene.
  static engine::Sprite* SpriteOfPrefab(engine::Prefab* prefab);
  // The sprite's texture when the sprite is as wide as it; otherwise a new texture of the
  // sprite's rectangle (sizes truncated) holding a copy of those pixels. Null for a null sprite
  // or one whose texture has no pixels to copy.
  static engine::Texture2D* TextureFromSprite(engine::Sprite* sprite);

  // --- time ---------------------------------------------------------------------------------
  // Whole seconds from 1970-01-01 00:00 read as local time to time, both compared in UTC.
  static int64_t GetTimeStamp(const engine::DateTime& time);
  // The end of the start-up object's server-time reply: does nothing.
  static void UpdateLocalServerTime(int64_t serverTime);
  // Always 0.
  static int64_t GetRealServerTime();

 private:
  static bool IsAndroidPad();
  static bool IsIPad();
  static void LogAssetLoadError(const std::string& failure) { engine::Log::Error("Asset Load Error: " + failure); }
};

template <typename T>
engine::Task UtilitiesCorvel::LoadAssetAsyncFromAssetBundle(std::string group, std::string assetName,
                                                            std::function<void(T*)> callback, bool forceFromLocal) {
  (void)forceFromLocal;
  co_await ResourceManager::WaitForContentStore();
  auto op = engine::ContentStore::LoadAsset<T>(group + assetName);
  if (op->status() == engine::ContentStatus::Failed) {
    LogAssetLoadError(op->error());
    co_return;
  }
  for (;;) {
    if (op->isDone()) {
      if (op->failed()) {
        LogAssetLoadError(op->error());
        co_return;
      }
      if (callback) callback(op->result());
      co_return;
    }
    co_await engine::NextFrame();
  }
}

template <typename T>
engine::Task UtilitiesCorvel::InitXmlConfig(std::string group, std::string xmlName,
                                            std::function<void(const std::optional<T>&)> callback, bool forceFromLocal) {
  (void)forceFromLocal;
  std::string address = group + xmlName;
  return ResourceManager::Instance()->CoroutineLoadAsset<engine::TextAsset>(
      address, {}, {}, [address, callback = std::move(callback)](engine::TextAsset* asset) {
        if (!asset) {
          engine::Log::Error("XML config '" + address + "': the text asset is gone");
          return;
        }
        std::optional<T> record;
        try {
          record = XmlSerializerHelperCorvel::Deserialize<T>(asset->text());
        } catch (const std::exception& e) {
          engine::Log::Error("XML config '" + address + "' could not be read: " + e.what());
          return;
        }
        if (callback) callback(record);
      });
}

template <typename T>
std::optional<T> UtilitiesCorvel::InitXmlConfig(const std::string& resourcePath) {
  engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
  if (!asset) {
    engine::Log::Error("XML config: no built-in text resource at '" + resourcePath + "'");
    return std::nullopt;
  }
  try {
    return XmlSerializerHelperCorvel::Deserialize<T>(asset->text());
  } catch (const std::exception& e) {
    engine::Log::Error("XML config '" + resourcePath + "' could not be read: " + e.what());
    return std::nullopt;
  }
}

}  // namespace globe
