#include "engine/content/ContentStore.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/Sha256.h"
#include "engine/content/TextAsset.h"
#include "engine/content/detail/Registration.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/Transfer.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFile.h"
#include "engine/tasks/MainLoop.h"

namespace fs = std::filesystem;

namespace engine {

// Time limits of the store's transfers: generous, but a silent server does not hang a download.
constexpr long kConnectTimeoutMs = 30000;
constexpr long kNoProgressTimeoutMs = 30000;

namespace {

// --- registrations (never reset) ------------------------------------------------------------------

// Scene files of the store are scene-file documents (engine/scene/SceneFile.h). A file that is
// not one fails the load; errors inside one (an unknown component, a bad field) are logged by the
// scene-file layer and the rest of the scene still loads, as for built-in scenes.
SceneManager::Builder ReadSceneFile(const std::string& text, const std::string& address) {
  Result<Json> parsed = SceneFile::Parse(text, address);
  if (!parsed) throw FormatError(parsed.Error());
  auto doc = std::make_shared<Json>(std::move(*parsed));
  return [doc, address] {
    if (!SceneFile::Load(*doc, address)) throw FormatError(address + ": not a scene document");
  };
}

struct Registry {
  std::map<std::string, ContentStore::Loader> loaders;
  ContentStore::SceneReader sceneReader = ReadSceneFile;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// --- files in the cache ----------------------------------------------------------------------------

std::string CacheDir() { return Application::persistentDataPath() + "/content-cache"; }
std::string PartialDir() { return CacheDir() + "/.partial"; }

// The cached file's extension: the catalogue file's own, when it is a plain one.
std::string Extension(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  if (ext.size() < 2 || ext.size() > 16) return {};
  for (size_t i = 1; i < ext.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return {};
  return ext;
}

std::string CachedPath(const CatalogueEntry& e) { return CacheDir() + "/" + e.sha256 + Extension(e.file); }

bool IsOnDevice(const CatalogueEntry& e) {
  struct stat st {};
  return ::stat(CachedPath(e).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == e.size;
}

// Writes one download under a temporary name; only Commit, after the size and digest check and
// once its bytes are on the disk, moves it to its cache name. Dropped uncommitted (failure,
// cancel, reset) it deletes the file. The file is created when the first bytes arrive, so a
// download's waiting files hold no descriptor.
class CacheWriter {
 public:
  // Main thread.
  static std::shared_ptr<CacheWriter> Make(const CatalogueEntry& e) {
    static uint64_t counter = 0;
    std::error_code ec;
    fs::create_directories(PartialDir(), ec);
    auto w = std::shared_ptr<CacheWriter>(new CacheWriter());
    w->entry_ = e;
    w->final_ = CachedPath(e);
    w->temp_ = PartialDir() + "/" + e.sha256 + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".part";
    return w;
  }

  ~CacheWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
  }

  // Network thread.
  bool Write(const char* p, size_t n) {
    if (!created_ && !Create()) return false;
    if (fd_ < 0 || written_ + static_cast<int64_t>(n) > entry_.size) {
      oversized_ = oversized_ || written_ + static_cast<int64_t>(n) > entry_.size;
      return false;
    }
    for (size_t done = 0; done < n;) {
      const ssize_t k = ::write(fd_, p + done, n - done);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      done += static_cast<size_t>(k);
    }
    hash_.Update(p, n);
    written_ += static_cast<int64_t>(n);
    // A large file starts going to the disk while it arrives, so little is left for the sync.
    if (written_ - kicked_ >= kWritebackChunk) StartWriteback();
    return true;
  }

  // Network thread, after the last Write: the file is complete; its bytes start for the disk.
  void Finish() {
    if (!created_ && !Create()) return;  // an empty file: nothing arrived to create it
    if (fd_ < 0) return;
    StartWriteback();
    closed_ = ::close(fd_) == 0;
    fd_ = -1;
    digest_ = hash_.FinalHex();
  }

  bool oversized() const { return oversized_; }
  // Main thread, once the transfer has ended: why the file could not be created ("" if it was).
  std::string CreateError() const { return cannotCreate_ ? "Cannot write to the content cache (" + temp_ + ")" : ""; }

  // Main thread. "" when the file is complete and has the catalogue's size and digest.
  std::string Verify() {
    if (fd_ >= 0) Finish();
    if (!closed_) return "Cannot write " + What() + " to the content cache";
    if (written_ != entry_.size)
      return "Downloaded " + What() + " is " + std::to_string(written_) + " bytes, the catalogue says " +
             std::to_string(entry_.size);
    if (digest_ != entry_.sha256)
      return "Digest mismatch for " + What() + ": expected " + entry_.sha256 + ", got " + digest_;
    return {};
  }

  // Network thread, for a verified file: waits until its bytes have reached the disk (the
  // durability itself comes from the one sync that follows a download's renames). False when they
  // cannot be written.
  bool Settle() {
    const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok =
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) == 0;
    ::close(fd);
    return ok;
  }

  // Network thread, once settled: "" when the file is in place.
  std::string Commit() {
    if (std::rename(temp_.c_str(), final_.c_str()) != 0) return "Cannot move " + What() + " into the content cache";
    committed_ = true;
    return {};
  }

  std::string What() const { return "'" + entry_.address + "' (" + entry_.file + ")"; }

 private:
  static constexpr int64_t kWritebackChunk = 8 << 20;

  CacheWriter() = default;
  bool Create() {
    created_ = true;
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    cannotCreate_ = fd_ < 0;
    return !cannotCreate_;
  }
  void StartWriteback() {
    if (written_ > kicked_) (void)::sync_file_range(fd_, kicked_, written_ - kicked_, SYNC_FILE_RANGE_WRITE);
    kicked_ = written_;
  }

  CatalogueEntry entry_;
  std::string temp_, final_;
  int fd_ = -1;
  Sha256 hash_;
  std::string digest_;
  int64_t written_ = 0;
  int64_t kicked_ = 0;  // bytes whose write-back has been started
  bool created_ = false;  // Create has run (network thread until the transfer ends)
  bool cannotCreate_ = false;
  bool closed_ = false;
  bool committed_ = false;
  bool oversized_ = false;
};

// Flushes a folder's entries, and with them the file system's journal up to now, to the disk.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// --- downloads -------------------------------------------------------------------------------------

// Files of one download fetched at once: enough to keep a connection busy while another one waits
// for its next response.
constexpr int kParallelFiles = 6;

// One download of several files, a few in flight at a time: all are handed to the network thread
// at once under one limit, so the next file starts as soon as one ends. Each arrives in a
// temporary file and is verified; once all have ended, the verified ones are made durable
// together and only then moved to their cache names.
struct Job : std::enable_shared_from_this<Job> {
  struct Slot {
    CatalogueEntry entry;
    std::shared_ptr<CacheWriter> writer;
    net::Transfer transfer;
    int64_t received = 0;
  };

  uint64_t generation = 0;
  std::string base;
  std::vector<CatalogueEntry> files;
  int64_t total = 0;
  int64_t doneBytes = 0;      // of files that have arrived (or were on the device already)
  int64_t arrivingBytes = 0;  // received so far of the files under way
  std::vector<std::shared_ptr<Slot>> running;
  std::vector<std::shared_ptr<CacheWriter>> verified;  // arrived, waiting for the sync
  std::set<std::string> fetching;  // cache paths this download transfers itself
  // Files another running download is fetching: this one waits for that one's end instead of
  // writing the same cache file a second time, so both end together.
  std::vector<CatalogueEntry> awaited;
  std::vector<std::shared_ptr<Job>> followers;  // downloads waiting for files of this one
  std::shared_ptr<net::TransferLimit> limit;  // of this download's own transfers
  std::string error;  // the first failure; the other files still end and are kept
  std::function<void(int64_t downloaded)> onProgress;
  std::function<void(const std::string& error)> onDone;
  bool ended = false;

  void Run();
  void Take(const CatalogueEntry& e);
  void Start(const CatalogueEntry& e);
  void Arrived(const std::shared_ptr<Slot>& slot, const net::TransferResult& r);
  void Report();
  void Joined();
  void Store();
  void Cancel();
  void End(const std::string& error);
};

// --- process-wide state ----------------------------------------------------------------------------

struct LoadedAsset {
  Ref<Object> object;
  int references = 0;
};

struct State {
  uint64_t generation = 1;
  uint64_t initCount = 0;
  std::string base;
  std::shared_ptr<ContentOperation> initOp;
  std::optional<Catalogue> catalogue;
  std::string initError;
  std::vector<std::function<void()>> waiting;
  std::map<std::string, LoadedAsset> loaded;
  std::vector<std::shared_ptr<Job>> jobs;
};

State& S() {
  static State s;
  static bool registered = [] {
    RegisterProcessReset([] {
      for (auto& j : S().jobs) {
        j->ended = true;
        j->Cancel();
      }
      uint64_t next = S().generation + 1;
      S() = State{};
      S().generation = next;
    });
    return true;
  }();
  (void)registered;
  return s;
}

// The running download that fetches a cache file, if any.
std::shared_ptr<Job> Fetcher(const std::string& cachedPath) {
  for (auto& j : S().jobs)
    if (!j->ended && j->fetching.count(cachedPath)) return j;
  return nullptr;
}

void Job::Run() {
  if (ended) return;
  limit = std::make_shared<net::TransferLimit>(kParallelFiles);
  for (const CatalogueEntry& e : files) Take(e);
  Report();
  if (running.empty() && awaited.empty()) Store();
}

// A file is counted when on the device (fetched meanwhile by another download), awaited when
// another running download fetches it, else fetched here.
void Job::Take(const CatalogueEntry& e) {
  if (IsOnDevice(e)) {
    doneBytes += e.size;
  } else if (auto other = Fetcher(CachedPath(e)); other && other.get() != this) {
    awaited.push_back(e);
    auto self = shared_from_this();
    if (std::find(other->followers.begin(), other->followers.end(), self) == other->followers.end())
      other->followers.push_back(self);
  } else {
    Start(e);
  }
}

// The download this one waited for has ended (its files durable, or failed): what it kept counts
// as arrived; a file it could not bring is fetched here.
void Job::Joined() {
  if (ended || generation != S().generation) return;
  auto files = std::move(awaited);
  awaited.clear();
  for (const CatalogueEntry& e : files) Take(e);
  Report();
  if (running.empty() && awaited.empty()) Store();
}

void Job::Start(const CatalogueEntry& e) {
  auto slot = std::make_shared<Slot>();
  slot->entry = e;
  slot->writer = CacheWriter::Make(e);
  net::TransferRequest req;
  req.url = base + "/" + EscapePath(e.file);
  req.allowFileScheme = true;
  req.connectTimeoutMs = kConnectTimeoutMs;
  req.noProgressTimeoutMs = kNoProgressTimeoutMs;
  req.limit = limit;
  net::BodySink sink;
  sink.write = [writer = slot->writer](const char* p, size_t n) { return writer->Write(p, n); };
  sink.finish = [writer = slot->writer] { writer->Finish(); };
  auto self = shared_from_this();
  std::weak_ptr<Slot> weak = slot;
  running.push_back(slot);
  fetching.insert(CachedPath(e));
  slot->transfer = net::Transfer::Start(
      std::move(req), std::move(sink),
      [self, weak](int64_t received, int64_t) {
        auto slot = weak.lock();
        if (!slot || self->ended || self->generation != S().generation) return;
        self->arrivingBytes += received - slot->received;
        slot->received = received;
        self->Report();
      },
      [self, weak](net::TransferResult r) {
        auto slot = weak.lock();
        if (!slot || self->ended || self->generation != S().generation) return;
        self->Arrived(slot, r);
      });
}

void Job::Arrived(const std::shared_ptr<Slot>& slot, const net::TransferResult& r) {
  std::erase(running, slot);
  arrivingBytes -= slot->received;
  const CatalogueEntry& e = slot->entry;
  const std::string what = slot->writer->What();
  std::string err;
  if (std::string cannot = slot->writer->CreateError(); !cannot.empty())
    err = cannot;
  else if (r.error == net::TransferError::SinkRefused && slot->writer->oversized())
    err = "Downloaded " + what + " is larger than the catalogue's " + std::to_string(e.size) + " bytes";
  else if (r.error != net::TransferError::None)
    err = "Failed to download " + what + ": " + r.errorText;
  else if (r.status >= 400)
    err = "Failed to download " + what + ": " + net::HttpStatusText(r.status);
  else
    err = slot->writer->Verify();
  if (err.empty()) {
    doneBytes += e.size;
    verified.push_back(slot->writer);
  } else if (error.empty()) {
    error = err;
  }
  Report();
  if (running.empty() && awaited.empty()) Store();
}

void Job::Report() {
  if (onProgress) onProgress(std::min(doneBytes + arrivingBytes, total));
}

// Moves the verified files into the cache off the main loop, with one sync for all of them: each
// file's bytes reach the disk first, then it is renamed, then the cache folder is synced once. The
// journal commits in order, so a name that survives a crash comes with the bytes written before
// it. Even when another file failed, what arrived intact is kept for the next try.
void Job::Store() {
  if (verified.empty()) return End(error);
  auto self = shared_from_this();
  auto failures = std::make_shared<std::vector<std::string>>();
  net::RunOnNetworkThread(
      [failures, writers = verified, folder = CacheDir()] {
        for (auto& w : writers) {
          if (!w->Settle()) failures->push_back("Cannot write " + w->What() + " to the content cache");
          else if (std::string why = w->Commit(); !why.empty()) failures->push_back(why);
        }
        if (!SyncFolder(folder)) failures->push_back("Cannot write to the content cache (" + folder + ")");
      },
      [self, failures] {
        if (self->ended || self->generation != S().generation) return;
        self->End(!self->error.empty() || failures->empty() ? self->error : failures->front());
      });
  verified.clear();
}

void Job::Cancel() {
  for (auto& slot : running) slot->transfer.Cancel();
  running.clear();
}

void Job::End(const std::string& error) {
  if (ended) return;
  ended = true;
  Cancel();
  std::erase_if(S().jobs, [this](const std::shared_ptr<Job>& j) { return j.get() == this; });
  auto self = shared_from_this();  // the erase may have dropped the last other reference
  auto waiting = std::move(followers);
  followers.clear();
  if (onDone) onDone(error);
  for (auto& f : waiting) f->Joined();
}

// Entries not yet on the device, each cache file once (addresses may share one).
std::vector<CatalogueEntry> Missing(const std::vector<const CatalogueEntry*>& entries) {
  std::vector<CatalogueEntry> out;
  std::set<std::string> seen;
  for (const CatalogueEntry* e : entries)
    if (seen.insert(CachedPath(*e)).second && !IsOnDevice(*e)) out.push_back(*e);
  return out;
}

int64_t SumSizes(const std::vector<CatalogueEntry>& files) {
  int64_t n = 0;
  for (auto& f : files) n += f.size;
  return n;
}

std::string UnknownKey(const std::string& key) {
  return "Unknown content key '" + key + "': no such label or address in the content catalogue";
}
std::string UnknownAddress(const std::string& address) {
  return "Unknown content address '" + address + "': it is not in the content catalogue";
}

std::string AssetName(const std::string& address) {
  std::string last = address.substr(address.find_last_of('/') == std::string::npos ? 0 : address.find_last_of('/') + 1);
  size_t dot = last.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? last : last.substr(0, dot);
}

std::string TypeDisplayName(std::type_index t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : t.name();
  std::free(d);
  if (name.rfind("engine::", 0) == 0) name = name.substr(8);
  return name;
}

// Calls fn in a later frame with "" once the catalogue is there, or with the reason it is not.
void WhenReady(std::function<void(const std::string& error)> fn) {
  State& s = S();
  uint64_t gen = s.generation;
  auto guarded = [gen, fn = std::move(fn)](const std::string& error) {
    if (S().generation == gen) fn(error);
  };
  auto reason = [] {
    State& st = S();
    if (st.catalogue) return std::string();
    if (!st.initOp) return std::string("The content store has not been initialised");
    return st.initError.empty() ? std::string("The content store failed to initialise") : st.initError;
  };
  if (s.initOp && !s.initOp->isDone()) {
    s.waiting.push_back([guarded, reason] { guarded(reason()); });
    return;
  }
  MainLoop::Post([guarded, reason] { guarded(reason()); });
}

std::shared_ptr<Job> StartDownload(std::vector<CatalogueEntry> files, std::function<void(int64_t)> onProgress,
                                   std::function<void(const std::string&)> onDone) {
  auto job = std::make_shared<Job>();
  job->generation = S().generation;
  job->base = S().base;
  job->total = SumSizes(files);
  job->files = std::move(files);
  job->onProgress = std::move(onProgress);
  job->onDone = std::move(onDone);
  S().jobs.push_back(job);
  job->Run();
  return job;
}

// The remote as a base URL without a trailing slash; "" and *error for a remote we cannot use.
std::string RemoteBase(const std::string& remote, std::string* error) {
  auto lower = remote.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string base;
  if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("file://", 0) == 0) {
    base = remote;
  } else if (!remote.empty()) {
    std::error_code ec;
    fs::path abs = fs::absolute(remote, ec).lexically_normal();
    if (ec) {
      *error = "The content remote '" + remote + "' is not a usable path";
      return {};
    }
    base = "file://" + EscapePath(abs.string());
  } else {
    *error = "The content remote is empty";
    return {};
  }
  while (base.size() > 8 && base.back() == '/') base.pop_back();
  return base;
}

// The process that writes a partial file: its name is <sha256>.<pid>.<n>.part. 0 for a name
// of another form.
pid_t PartialOwner(const std::string& name) {
  size_t first = name.find('.');
  size_t second = first == std::string::npos ? first : name.find('.', first + 1);
  if (second == std::string::npos) return 0;
  long pid = 0;
  auto r = std::from_chars(name.data() + first + 1, name.data() + second, pid);
  if (r.ec != std::errc() || r.ptr != name.data() + second || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

// Another instance may share the data folder and be downloading into it now, so only partial
// files left by processes that no longer exist are removed, and this process's own while none of
// its downloads runs (and files of no known form, which no running store writes).
void CleanPartials() {
  const bool ownIdle = S().jobs.empty();
  const pid_t self = ::getpid();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(PartialDir(), ec)) {
    pid_t owner = PartialOwner(entry.path().filename().string());
    bool stale = owner == 0 || (owner == self ? ownIdle : ::kill(owner, 0) != 0 && errno == ESRCH);
    std::error_code removeError;
    if (stale) fs::remove_all(entry.path(), removeError);
  }
}

}  // namespace

// Friend of the operation classes: the store's internals reach their fields through it.
struct ContentStoreDetail {
  static void Succeed(const std::shared_ptr<ContentOperation>& op) {
    op->download_.isDone = true;
    op->download_.downloadedBytes = op->download_.totalBytes;
    op->Complete();
    if (op->autoRelease_) ContentStore::Release(op);
  }
  static void Fail(const std::shared_ptr<ContentOperation>& op, const std::string& error) {
    op->download_.isDone = true;
    op->Fail(error);
    if (op->autoRelease_) ContentStore::Release(op);
  }
  static void Progress(ContentOperation& op, int64_t downloaded) {
    op.download_.downloadedBytes = downloaded;
    op.SetProgress(op.download_.percent());
  }
  static void SetTotal(ContentOperation& op, int64_t total) { op.download_.totalBytes = total; }
  static void SetAutoRelease(ContentOperation& op, bool on) { op.autoRelease_ = on; }
  static void SetBytes(DownloadSizeOperation& op, int64_t bytes) { op.bytes_ = bytes; }

  static void ReleaseReference(const std::string& address) {
    auto& loaded = S().loaded;
    auto it = loaded.find(address);
    if (it == loaded.end() || it->second.references <= 0) return;
    if (--it->second.references == 0) {
      if (Object* o = it->second.object.get()) Object::Destroy(o);
      loaded.erase(it);
    }
  }

  // The asset of an entry whose files are on the device: the loaded one, or loaded now.
  // *created tells whether this call made it.
  static Object* LoadEntry(const CatalogueEntry& e, std::string* error, bool* created) {
    *created = false;
    auto& loaded = S().loaded;
    if (auto it = loaded.find(e.address); it != loaded.end()) {
      if (Object* o = it->second.object.get()) return o;
      loaded.erase(it);
    }
    auto reg = Reg().loaders.find(e.type);
    if (reg == Reg().loaders.end() || !reg->second) {
      *error = "No loader is registered for content type '" + e.type + "' (address '" + e.address + "')";
      return nullptr;
    }
    std::unique_ptr<Object> obj;
    std::string name = AssetName(e.address);
    try {
      obj = reg->second(CachedPath(e), name);
    } catch (const std::exception& ex) {
      *error = "Loading '" + e.address + "' failed: " + DescribeException(ex);
      return nullptr;
    }
    if (!obj) {
      *error = "Loading '" + e.address + "' failed: the file could not be read as " + e.type;
      return nullptr;
    }
    if (obj->name().empty()) obj->SetName(name);
    Object* raw = ObjectRegistry::Adopt(std::move(obj));
    loaded[e.address] = LoadedAsset{Ref<Object>(raw), 0};
    *created = true;
    return raw;
  }

  static void FinishLoad(const std::shared_ptr<AssetLoadOperation>& op, const CatalogueEntry& e) {
    std::string error;
    bool created = false;
    Object* obj = LoadEntry(e, &error, &created);
    if (!obj) {
      Fail(op, error);
      return;
    }
    if (!op->accepts_(obj)) {
      if (created) {
        S().loaded.erase(e.address);
        Object::Destroy(obj);
      }
      Fail(op, "The asset at '" + e.address + "' is a " + e.type + ", not a " + op->wanted_);
      return;
    }
    S().loaded[e.address].references++;
    op->asset_ = obj->anchor();
    op->holdsReference_ = true;
    if (op->released_) {  // released while loading: give the load back at once
      op->holdsReference_ = false;
      op->asset_.reset();
      ReleaseReference(e.address);
    }
    Succeed(op);
  }

  static void StartLoad(const std::shared_ptr<AssetLoadOperation>& op, const std::string& address) {
    op->address_ = address;
    if (S().catalogue && !S().catalogue->Find(address)) {
      Fail(op, UnknownAddress(address));
      return;
    }
    WhenReady([op, address](const std::string& error) {
      if (!error.empty()) return Fail(op, error);
      const CatalogueEntry* e = S().catalogue->Find(address);
      if (!e) return Fail(op, UnknownAddress(address));
      auto missing = Missing(*S().catalogue->Resolve(address));
      SetTotal(*op, SumSizes(missing));
      CatalogueEntry entry = *e;
      StartDownload(
          std::move(missing), [op](int64_t d) { Progress(*op, d); },
          [op, entry](const std::string& err) {
            if (!err.empty()) return Fail(op, err);
            FinishLoad(op, entry);
          });
    });
  }

  static void StartScene(const std::shared_ptr<SceneLoadOperation>& op, const std::string& address, LoadSceneMode mode,
                         bool activateOnLoad, int priority) {
    op->priority = priority;
    op->sceneName_ = AssetName(address);
    op->activate_ = activateOnLoad;
    if (S().catalogue && !S().catalogue->Find(address)) return Fail(op, UnknownAddress(address));
    WhenReady([op, address, mode, priority](const std::string& error) {
      if (!error.empty()) return Fail(op, error);
      const CatalogueEntry* e = S().catalogue->Find(address);
      if (!e) return Fail(op, UnknownAddress(address));
      if (e->type != "Scene") return Fail(op, "The content at '" + address + "' is a " + e->type + ", not a Scene");
      auto missing = Missing(*S().catalogue->Resolve(address));
      SetTotal(*op, SumSizes(missing));
      CatalogueEntry entry = *e;
      StartDownload(
          std::move(missing), [op](int64_t d) { Progress(*op, d); },
          [op, entry, mode, priority](const std::string& err) {
            if (!err.empty()) return Fail(op, err);
            FinishScene(op, entry, mode, priority);
          });
    });
  }

  static void FinishScene(const std::shared_ptr<SceneLoadOperation>& op, const CatalogueEntry& e, LoadSceneMode mode,
                          int priority) {
    Result<std::string> read = ReadFile(CachedPath(e));
    if (!read) return Fail(op, "Cannot read the scene file of '" + e.address + "'");
    std::string text = std::move(*read);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    SceneManager::Builder builder;
    try {
      builder = Reg().sceneReader(text, e.address);
    } catch (const std::exception& ex) {
      return Fail(op, "Reading the scene '" + e.address + "' failed: " + DescribeException(ex));
    }
    if (!builder) return Fail(op, "Reading the scene '" + e.address + "' failed: it is not a scene file");
    auto buildError = std::make_shared<std::string>();
    SceneManager::Builder guarded = [builder, buildError] {
      try {
        builder();
      } catch (const std::exception& ex) {
        *buildError = DescribeException(ex);
        throw;  // the scene manager logs it too
      }
    };
    auto inner = SceneManager::LoadSceneWithAsync(op->sceneName_, guarded, mode, e.address);
    inner->priority = priority;
    inner->allowSceneActivation = op->activate_;
    op->inner_ = inner;
    uint64_t gen = S().generation;
    std::string address = e.address;
    inner->OnCompleted([op, buildError, address, gen](AsyncOperation& done) {
      if (gen != S().generation) return;
      if (done.failed()) return Fail(op, "Loading the scene '" + address + "' failed: " + done.error());
      if (!buildError->empty()) return Fail(op, "Loading the scene '" + address + "' failed: " + *buildError);
      Succeed(op);
    });
  }
};

// --- set-up ----------------------------------------------------------------------------------------

std::shared_ptr<ContentOperation> ContentStore::Initialize(const std::string& remote) {
  State& s = S();
  auto op = std::make_shared<ContentOperation>();
  s.initOp = op;
  s.catalogue.reset();
  s.initError.clear();
  uint64_t gen = s.generation;
  uint64_t id = ++s.initCount;

  // Ends this initialisation: publish the outcome and release the operations waiting for it.
  auto finish = [op, gen, id](std::optional<Catalogue> catalogue, const std::string& error) {
    State& st = S();
    if (st.generation != gen) return;
    if (st.initCount != id) {  // a later Initialize took over
      ContentStoreDetail::Fail(op, "Superseded by a later initialisation of the content store");
      return;
    }
    st.catalogue = std::move(catalogue);
    st.initError = error;
    auto waiting = std::move(st.waiting);
    st.waiting.clear();
    if (st.catalogue)
      ContentStoreDetail::Succeed(op);
    else
      ContentStoreDetail::Fail(op, error);
    for (auto& fn : waiting) fn();
  };

  std::string error;
  s.base = RemoteBase(remote, &error);
  if (s.base.empty()) {
    MainLoop::Post([finish, error] { finish(std::nullopt, error); });
    return op;
  }
  CleanPartials();

  std::string url = s.base + "/catalogue.json";
  net::TransferRequest req;
  req.url = url;
  req.allowFileScheme = true;
  req.connectTimeoutMs = kConnectTimeoutMs;
  req.noProgressTimeoutMs = kNoProgressTimeoutMs;
  auto buffer = std::make_shared<std::string>();
  net::BodySink sink;
  sink.write = [buffer](const char* p, size_t n) {
    buffer->append(p, n);
    return buffer->size() <= (64u << 20);  // a catalogue is small; refuse a runaway body
  };
  net::Transfer::Start(std::move(req), std::move(sink), nullptr,
                       [finish, buffer, url](net::TransferResult r) {
                         std::string why;
                         if (r.error != net::TransferError::None)
                           why = r.errorText;
                         else if (r.status >= 400)
                           why = net::HttpStatusText(r.status);
                         if (!why.empty())
                           return finish(std::nullopt, "Failed to read the content catalogue " + url + ": " + why);
                         Result<Catalogue> c = Catalogue::Parse(*buffer);
                         if (!c) return finish(std::nullopt, c.Error() + " (" + url + ")");
                         finish(std::move(*c), {});
                       });
  return op;
}

std::shared_ptr<ContentOperation> ContentStore::initialization() { return S().initOp; }

const Catalogue* ContentStore::catalogue() { return S().catalogue ? &*S().catalogue : nullptr; }

void ContentStore::RegisterLoader(const std::string& typeName, Loader loader) { Reg().loaders[typeName] = std::move(loader); }

void ContentStore::SetSceneReader(SceneReader reader) { Reg().sceneReader = reader ? std::move(reader) : ReadSceneFile; }

// --- downloads -------------------------------------------------------------------------------------

std::shared_ptr<DownloadSizeOperation> ContentStore::GetDownloadSize(const std::string& key) {
  auto op = std::make_shared<DownloadSizeOperation>();
  WhenReady([op, key](const std::string& error) {
    if (!error.empty()) return ContentStoreDetail::Fail(op, error);
    auto entries = S().catalogue->Resolve(key);
    if (!entries) return ContentStoreDetail::Fail(op, UnknownKey(key));
    ContentStoreDetail::SetBytes(*op, SumSizes(Missing(*entries)));
    ContentStoreDetail::Succeed(op);
  });
  return op;
}

std::shared_ptr<DownloadOperation> ContentStore::DownloadDependencies(const std::string& key, bool autoReleaseHandle) {
  auto op = std::make_shared<DownloadOperation>();
  ContentStoreDetail::SetAutoRelease(*op, autoReleaseHandle);
  WhenReady([op, key](const std::string& error) {
    if (!error.empty()) return ContentStoreDetail::Fail(op, error);
    auto entries = S().catalogue->Resolve(key);
    if (!entries) return ContentStoreDetail::Fail(op, UnknownKey(key));
    auto missing = Missing(*entries);
    ContentStoreDetail::SetTotal(*op, SumSizes(missing));
    StartDownload(
        std::move(missing), [op](int64_t d) { ContentStoreDetail::Progress(*op, d); },
        [op](const std::string& err) {
          if (!err.empty()) return ContentStoreDetail::Fail(op, err);
          ContentStoreDetail::Succeed(op);
        });
  });
  return op;
}

// --- loads -----------------------------------------------------------------------------------------

void ContentStore::StartLoad(const std::shared_ptr<AssetLoadOperation>& op, const std::string& address,
                             std::function<bool(Object*)> accepts, std::type_index wanted) {
  op->accepts_ = std::move(accepts);
  op->wanted_ = TypeDisplayName(wanted);
  ContentStoreDetail::StartLoad(op, address);
}

std::shared_ptr<SceneLoadOperation> ContentStore::LoadScene(const std::string& address, LoadSceneMode mode,
                                                            bool activateOnLoad, int priority) {
  auto op = std::make_shared<SceneLoadOperation>();
  ContentStoreDetail::StartScene(op, address, mode, activateOnLoad, priority);
  return op;
}

Object* ContentStore::LoadCachedAsset(const std::string& address) {
  const Catalogue* c = catalogue();
  const CatalogueEntry* e = c ? c->Find(address) : nullptr;
  if (!e) return nullptr;
  auto needed = c->Resolve(address);
  for (const CatalogueEntry* d : *needed)
    if (!IsOnDevice(*d)) return nullptr;
  std::string error;
  bool created = false;
  Object* o = ContentStoreDetail::LoadEntry(*e, &error, &created);
  if (!o) Log::Error(error);
  return o;
}

// --- release and cache ---------------------------------------------------------------------------------

void ContentStore::Release(const std::shared_ptr<ContentOperation>& operation) {
  if (!operation || operation->released_) return;
  operation->released_ = true;
  if (auto* a = dynamic_cast<AssetLoadOperation*>(operation.get()); a && a->holdsReference_) {
    a->holdsReference_ = false;
    a->asset_.reset();
    ContentStoreDetail::ReleaseReference(a->address_);
  }
}

void ContentStore::Release(Object* asset) {
  if (!asset) return;
  for (auto& [address, loaded] : S().loaded) {
    if (loaded.object.get() == asset) {
      ContentStoreDetail::ReleaseReference(std::string(address));
      return;
    }
  }
}

void SceneLoadOperation::ActivateAsync() {
  activate_ = true;
  if (inner_) inner_->allowSceneActivation = true;
}

std::string ContentStore::cacheFolder() { return CacheDir(); }

bool ContentStore::IsCached(const std::string& address) {
  const Catalogue* c = catalogue();
  const CatalogueEntry* e = c ? c->Find(address) : nullptr;
  return e && IsOnDevice(*e);
}

bool ContentStore::ClearCache() {
  if (!S().jobs.empty()) return false;
  std::error_code ec;
  fs::remove_all(CacheDir(), ec);
  return !ec;
}

// --- built-in loaders ----------------------------------------------------------------------------------

void content_detail::RegisterStoreLoaders() {
  ContentStore::RegisterLoader("TextAsset", [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
    Result<std::string> text = ReadFile(file);
    if (!text) return nullptr;
    return std::make_unique<TextAsset>(name, std::move(*text));
  });
  // Templates: the scene-file layer's Prefab, made from the template file's text.
  ContentStore::RegisterLoader("Prefab", [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
    return Prefab::FromText(ReadFile(file).ValueOr(""), name, name + ".prefab");
  });
  // {"address": key} references in scene and template files resolve through the store: the
  // asset must be on the device already (a scene's dependencies are downloaded before it builds).
  SceneFile::SetAddressResolver(
      [](const std::string& address, std::type_index) { return ContentStore::LoadCachedAsset(address); },
      [](const Object* o) -> std::string {
        for (auto& [address, loaded] : S().loaded)
          if (loaded.object.get() == o) return address;
        return {};
      });
}

}  // namespace engine
