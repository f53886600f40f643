// ContentStore: content that is downloaded on demand, by content label and content address.
//
//   ContentStore::Initialize("https://cdn.example.com/pack");   // or a directory path
//   auto size = ContentStore::GetDownloadSize("testoverlay");   // label or address
//   co_await size;                     // size->bytes(): bytes of the key's files not yet on the device
//   auto dl = ContentStore::DownloadDependencies("testoverlay", /*autoReleaseHandle=*/true);
//   while (!dl->isDone()) { Show(dl->GetDownloadStatus().percent()); co_await NextFrame(); }
//   auto xml = ContentStore::LoadAsset<TextAsset>("TestOverlayData/ConfigSet.xml");
//   co_await xml;                      // xml->result() or xml->error()
//   ContentStore::LoadScene("TestOverlay");   // single mode, activated, priority 100
//
// The remote. A directory path (or file:// URL) or an http(s) base URL; it holds
// "catalogue.json" (format in engine/content/Catalogue.h) and the files the catalogue lists,
// at their relative paths. Initialize reads the catalogue; it is required: there is no offline
// catalogue, so a store whose remote cannot be read stays uninitialised and every operation fails
// with the initialisation's failure text. Operations started while initialisation runs wait for it.
//
// The cache. Files are kept in <persistentDataPath>/content-cache/<sha256><extension>, named by
// their digest, so the same content is shared between packs and versions and a changed file is a
// new name. A download fetches a few of its files at once (the next starting on the network
// thread as soon as one ends); a file that fails does not stop the others. Each is written to
// content-cache/.partial/ under a unique name and hashed as it arrives (on the network thread);
// one whose size or SHA-256 does not match the catalogue is deleted. Once every file has ended,
// the verified ones are moved into place together on the network thread:
// each one's bytes are written to the disk, it is renamed, and then one sync of the cache folder
// makes the download durable, instead of one per file. This relies on a journalling file system
// that commits in order (ext4, XFS): a name that survives a crash comes with its bytes. A file
// counts as on the device when its digest-named file exists with the catalogue's size (only
// verified files are ever renamed there). Downloads that overlap share files: a file another
// running download fetches is not fetched again; the later download waits for that one's end
// (its files durable) and fetches itself only what that one could not bring.
// Interrupted, corrupted and cancelled downloads therefore never leave a file the store uses, and
// a retry downloads again. A partial file's name carries the id of the process writing it;
// Initialize deletes those of processes that have ended (and its own while none of its downloads
// runs), never those of another running instance sharing the data folder.
//
// Addresses are keys. An address is looked up in the catalogue and nowhere else: "../x", "/etc/x"
// and anything not listed fail as unknown; catalogue file paths are checked when it is read.
//
// Operations (all ContentOperation subclasses, engine::AsyncOperation underneath) complete on the
// main loop in a later frame than the call, never inside it; a load of an address that the
// initialised catalogue does not list fails at once instead (its failure is final, no frame to
// wait for). Downloads run on the engine's network thread (engine/net/Transfer.h); their
// progress, completion and every load happen on the main loop. Loading runs the loader registered
// for the catalogue entry's type (RegisterLoader) on the main loop once the file and its
// dependencies are on the device: "TextAsset" and "Prefab" (the scene-file layer's template) are
// built in; textures, sprites, materials, audio and video clips are registered by their own
// engine areas, with the same loader shape as the built-in resources use. Scenes are scene-file documents, built through
// SceneManager::LoadSceneWithAsync; a scene file that cannot be read or whose build throws fails
// the load. {"address": key} references inside scene and template files resolve here, to assets
// already on the device (list them as the scene's or template's dependencies).
//
// Loaded assets are shared and counted: loading an address again gives the same object while it
// is loaded; Release(operation) or Release(asset) gives one load back, and the last one destroys
// the asset (at the end of the frame). Never-released assets stay loaded for the run. Releasing
// a download operation only marks it released: a running download goes on to its end.
// Main thread only. Everything here is reset by engine::ResetProcessState() except the loaders
// and the scene reader, which are registrations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/content/Catalogue.h"
#include "engine/content/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

enum class ContentStatus { None, Succeeded, Failed };

// How far the download part of an operation has come.
struct DownloadStatus {
  int64_t totalBytes = 0;       // bytes missing when the operation started
  int64_t downloadedBytes = 0;  // of those, bytes received so far
  bool isDone = false;
  // 0..1: the fraction of totalBytes received; 1 once done.
  float percent() const {
    if (isDone) return 1.0f;
    if (totalBytes <= 0) return 0.0f;
    double f = static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes);
    return static_cast<float>(f < 1.0 ? f : 1.0);
  }
};

class ContentOperation : public AsyncOperation {
 public:
  // None while running, then Succeeded or Failed (error() holds the failure's text).
  ContentStatus status() const {
    return !isDone() ? ContentStatus::None : (failed() ? ContentStatus::Failed : ContentStatus::Succeeded);
  }
  DownloadStatus GetDownloadStatus() const { return download_; }
  // False once released (by Release or the operation's auto-release); a released operation
  // keeps its status and error text.
  bool IsValid() const { return !released_; }

 private:
  friend class ContentStore;
  friend struct ContentStoreDetail;
  DownloadStatus download_;
  bool released_ = false;
  bool autoRelease_ = false;
};

// GetDownloadSize: bytes() once succeeded.
class DownloadSizeOperation : public ContentOperation {
 public:
  int64_t bytes() const { return bytes_; }

 private:
  friend struct ContentStoreDetail;
  int64_t bytes_ = 0;
};

// DownloadDependencies: the download status is its progress.
class DownloadOperation : public ContentOperation {};

// LoadAsset: the loaded asset once succeeded; null after Release or once destroyed.
class AssetLoadOperation : public ContentOperation {
 public:
  const std::string& address() const { return address_; }
  Object* asset() const { return asset_ ? asset_->object : nullptr; }

 private:
  friend class ContentStore;
  friend struct ContentStoreDetail;
  std::string address_;
  std::shared_ptr<detail::Anchor> asset_;
  bool holdsReference_ = false;
  std::function<bool(Object*)> accepts_;
  std::string wanted_;
};

template <typename T>
class AssetOperation : public AssetLoadOperation {
 public:
  // The asset as a T (the load fails when the asset is of another type).
  T* result() const { return dynamic_cast<T*>(asset()); }
};

// LoadScene: completes once the scene is loaded (and activated).
class SceneLoadOperation : public ContentOperation {
 public:
  // The scene's name: the address's last segment without its extension.
  const std::string& sceneName() const { return sceneName_; }
  // The loaded scene (invalid until succeeded).
  Scene scene() const { return SceneManager::GetSceneByName(sceneName_); }
  // Lets a scene loaded with activateOnLoad = false activate.
  void ActivateAsync();

 private:
  friend struct ContentStoreDetail;
  std::string sceneName_;
  bool activate_ = true;
  std::shared_ptr<AsyncOperation> inner_;
};

class ContentStore {
 public:
  // Makes an asset of a type from a verified cached file: (file path, asset name). The same
  // shape as the built-in resources' loaders, so an area can register one function for both.
  using Loader = Resources::Loader;
  // Turns a scene file's text into the builder SceneManager runs; throws or returns an empty
  // builder when the text is not a scene. The second argument is the scene's address, for
  // messages. The default reads scene-file documents (engine/scene/SceneFile.h).
  using SceneReader = std::function<SceneManager::Builder(const std::string& fileText, const std::string& address)>;

  // --- set-up -------------------------------------------------------------------------------
  // Reads the catalogue of a remote (directory path, file:// or http(s) base URL). A second call
  // replaces the first (operations wait for the newer one).
  static std::shared_ptr<ContentOperation> Initialize(const std::string& remote);
  // The last Initialize's operation (null before any).
  static std::shared_ptr<ContentOperation> initialization();
  // The catalogue once initialised, else null.
  static const Catalogue* catalogue();
  // Registers the loader of a catalogue type ("Prefab", "Texture2D", ...). Replaces an earlier one.
  static void RegisterLoader(const std::string& typeName, Loader loader);
  // Replaces how scene files are read (an empty function restores the scene-file reader).
  static void SetSceneReader(SceneReader reader);

  // --- downloads ----------------------------------------------------------------------------
  // Bytes of a label's or an address's files (dependencies included) not yet on the device.
  static std::shared_ptr<DownloadSizeOperation> GetDownloadSize(const std::string& key);
  // Downloads everything a label or address needs. With autoReleaseHandle the operation
  // releases itself right after its completion handlers have run.
  static std::shared_ptr<DownloadOperation> DownloadDependencies(const std::string& key, bool autoReleaseHandle = false);

  // --- loads --------------------------------------------------------------------------------
  // Loads the asset at an address (downloading what is missing first) as a T.
  template <typename T>
  static std::shared_ptr<AssetOperation<T>> LoadAsset(const std::string& address) {
    auto op = std::make_shared<AssetOperation<T>>();
    StartLoad(op, address, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, typeid(T));
    return op;
  }
  // Loads the scene at an address through SceneManager::LoadSceneWithAsync.
  static std::shared_ptr<SceneLoadOperation> LoadScene(const std::string& address,
                                                       LoadSceneMode mode = LoadSceneMode::Single,
                                                       bool activateOnLoad = true, int priority = 100);
  // The asset at an address if its file (and its dependencies') is on the device, loaded now;
  // null otherwise. For the scene-file layer, whose builders run synchronously.
  static Object* LoadCachedAsset(const std::string& address);

  // --- release and cache ----------------------------------------------------------------------
  // Gives back what an operation holds (a loaded asset's count). Nothing for null or released.
  static void Release(const std::shared_ptr<ContentOperation>& operation);
  // Gives back one load of an asset. Release a load either by its operation or by its asset.
  static void Release(Object* asset);
  // The cache folder, and whether an address's file is on the device.
  static std::string cacheFolder();
  static bool IsCached(const std::string& address);
  // Deletes every cached file (not while downloads run: returns false then).
  static bool ClearCache();

 private:
  static void StartLoad(const std::shared_ptr<AssetLoadOperation>& op, const std::string& address,
                        std::function<bool(Object*)> accepts, std::type_index wanted);
};

}  // namespace engine
