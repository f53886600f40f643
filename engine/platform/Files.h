// Whole-file reads and atomic whole-file writes: the only way the engine, the system and its
// tools read a file into memory or write one out.
//
//   engine::Result<std::string> text = engine::ReadFile(path);
//   if (!text) { engine::Log::Error(text.Error()); return; }       // "cannot read 'x': ..."
//
//   engine::Result<void> saved = engine::WriteFileAtomically(path, bytes);
//   if (!saved) engine::Log::Error(saved.Error());                    // the old file is untouched
//
// Why atomic. A file the system writes (preferences, item sets, screenshots, gallery pictures, the
// content pack) is read again later, perhaps after a crash or a power cut in the middle of the
// write. So a write never touches the file in place: the bytes go to a temporary file beside it
// (same folder, so the rename cannot cross file systems), the temporary file is flushed to the
// disk, renamed over the target, and the folder is flushed so the rename itself is durable. A
// reader sees the old content or the new, never a mix or a cut-short file. When anything fails
// the temporary file is removed again and the target keeps its old content.
//
// Temporary files are named ".<name>.<process id>-<n>.tmp": hidden, so folder listings (the
// gallery's albums, the resources scan) pass over them, and unique, so two writers of one file
// (threads, or two instances sharing a data folder) never write into the same temporary file.
//
// StagedFile splits the write in two for a set of files that must be replaced together (the AR
// data package's three files): stage every file first, and replace the targets only once all of
// them are safely on the disk.
//
// Any thread. Folders are not created: the caller makes the target's folder first.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Every byte of the file at path, or "cannot read '<path>': <why>" (a missing file, a folder, a
// read error, or a file larger than maxBytes).
Result<std::string> ReadFile(const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max());

// Replaces (or creates) the file at path with bytes, atomically and durably (see the top of this
// file). permissions are those of a new file before the process umask (0600 for private data).
// Failure: "cannot write '<path>': <why>", and the file at path is as it was.
Result<void> WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned permissions = 0666);

// A complete new version of one file, on the disk under a temporary name, not yet in place.
class StagedFile {
 public:
  // Writes bytes to a temporary file beside path and flushes it to the disk.
  static Result<StagedFile> Write(const std::string& path, std::string_view bytes, unsigned permissions = 0666);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~StagedFile();

  // Renames the temporary file over the target and flushes the folder. On failure the temporary
  // file is removed and the target is unchanged.
  Result<void> Commit();

  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temporary_; }

 private:
  StagedFile() = default;
  std::string path_, temporary_;
};

}  // namespace engine
