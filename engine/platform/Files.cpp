/*
 * Reads a file whole into memory and writes one by staging a temporary copy that a rename later
 * puts in place. WriteFileAtomically is StagedFile::Write followed at once by Commit, while other
 * callers may hold several staged files and commit them afterwards. A non-empty temporary_ means
 * the object still owns a file on the disk, and the destructor, move operations and Commit all go
 * by that. System errors come back as failed Results that carry the path and the errno text.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

std::string CannotRead(const std::string& path, const std::string& why) { return "cannot read '" + path + "': " + why; }
std::string CannotWrite(const std::string& path, const std::string& why) { return "cannot write '" + path + "': " + why; }

// For "data/save.json" in process 42 the first call gives "data/.save.json.42-0.tmp", the next
// "-1". Relaxed order is enough because the counter only has to hand out distinct numbers.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned long long> counter{0};
  std::filesystem::path p(path);
  std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + ".tmp";
  return (p.parent_path() / name).string();
}

// A bare name such as "save.json" has an empty parent, which open() would reject, so it becomes
// ".".
std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// write() may take fewer bytes than offered: if it takes 4 of 10, the next turn offers the 6 from
// offset 4. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename in the folder durable. Best effort: some file systems cannot flush a folder,
// and the file itself is in place either way.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

Result<std::string> ReadFile(const std::string& path, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result<std::string>::Failure(CannotRead(path, ErrnoText(errno)));
  std::string text;
  struct stat st {};
  // The size is just a hint for reserving memory; the loop below reads until end of file, so a
  // file that grows or reports no size is still read whole.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    text.reserve(static_cast<size_t>(st.st_size) < maxBytes ? static_cast<size_t>(st.st_size) : maxBytes);
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close(), which may overwrite errno.
      int err = errno;
      ::close(fd);
      return Result<std::string>::Failure(CannotRead(path, ErrnoText(err)));
    }
    if (n == 0) break;
    // text never grows past maxBytes, so the subtraction cannot wrap. With a limit of 100000, a
    // first read of 65536 leaves 34464: a chunk of that size still fits, one byte more fails.
    if (static_cast<size_t>(n) > maxBytes - text.size()) {
      ::close(fd);
      return Result<std::string>::Failure(CannotRead(path, "larger than " + std::to_string(maxBytes) + " bytes"));
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

Result<void> WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned permissions) {
  Result<StagedFile> staged = StagedFile::Write(path, bytes, permissions);
  if (!staged) return Result<void>::Failure(staged.Error());
  return staged->Commit();
}

Result<StagedFile> StagedFile::Write(const std::string& path, std::string_view bytes, unsigned permissions) {
  StagedFile f;
  f.path_ = path;
  f.temporary_ = TemporaryNameFor(path);
  // err arrives by value, so unlink() cannot disturb it. Clearing the name keeps the destructor
  // from removing the file a second time.
  auto fail = [&](int err) {
    ::unlink(f.temporary_.c_str());
    f.temporary_.clear();
    return Result<StagedFile>::Failure(CannotWrite(path, ErrnoText(err)));
  };
  // O_EXCL refuses a name that already exists, so another writer's file is never opened or
  // truncated.
  int fd = ::open(f.temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
  if (fd < 0) {
    int err = errno;
    f.temporary_.clear();  // not ours: nothing to remove
    return Result<StagedFile>::Failure(CannotWrite(path, ErrnoText(err)));
  }
  // The flush must come before any rename, or a power cut could leave the new name pointing at
  // incomplete data.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail(err);
  }
  if (::close(fd) != 0) return fail(errno);
  return f;
}

// exchange() leaves the source's name empty for certain, so its destructor does not delete the
// file that now belongs here.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, {})) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    // A file staged here and not committed is dropped before the other one is taken over.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    path_ = std::move(other.path_);
    temporary_ = std::exchange(other.temporary_, {});
  }
  return *this;
}

StagedFile::~StagedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

Result<void> StagedFile::Commit() {
  // Reached on a second Commit, after a failed one, or on a moved-from object.
  if (temporary_.empty()) return Result<void>::Failure(CannotWrite(path_, "nothing staged"));
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    int err = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return Result<void>::Failure(CannotWrite(path_, ErrnoText(err)));
  }
  // The temporary name no longer exists after the rename, so ownership ends here, before the
  // folder is flushed.
  temporary_.clear();
  SyncFolder(FolderOf(path_));
  return {};
}

}  // namespace engine
