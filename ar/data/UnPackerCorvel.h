// UnPackerCorvel: splits an AR data package into its three sections and stores them.
//
// Package layout (the body of the AR data service's ".k" answer): three sections back to back,
// JSON, XML, data. Each section is
//   offset 0   4 bytes   body length L, signed 32-bit, little-endian
//   offset 4   1 byte    flag: which body transform UnPackBytes applies
//   offset 5   L bytes   body
// so the second section starts at 5 + L1 and the third at 10 + L1 + L2. No header, magic,
// version or checksum; bytes after the third section are ignored.
//
//   engine::Result<void> stored = UnPackerCorvel::Unpack(package, ARDataManagerCorvel::GetStorageFolder(key));
//   if (!stored) engine::Log::Warning(stored.Error());
//
// Unpack writes "app.json" (the JSON body as UTF-8 text: invalid sequences become U+FFFD),
// "app.xml" and "app.dat" (byte for byte) into saveFolder, creating the folder when needed.
//
// The lengths come from downloaded bytes, so nothing is trusted:
// - All three sections are read and checked before anything is written. A negative length, a
//   section that runs past the end of the package, or a flag UnPackBytes does not know fails the
//   whole unpack; only lengths that fit inside the package are ever used, so no read goes out of
//   bounds and no allocation exceeds the package's own size.
// - All three files are staged first (engine::StagedFile: written straight from the package under
//   temporary names and flushed to the disk; the JSON body is checked to be well-formed UTF-8 and
//   only copied when it needs repair), then renamed into place, with the old "app.dat" removed
//   first and the new one renamed last. At every moment the folder holds either a complete set
//   (old or new) or a set without "app.dat", which does not count as
//   stored (ARDataManagerCorvel::IsSkuDataExists). A failure removes the temporary files again.
//
// Flags: 0 is the plain body (the identity); no other transform is defined, so any other flag
// fails. Main thread or any one thread; no shared state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace globe {

class UnPackerCorvel {
 public:
  using Bytes = std::vector<uint8_t>;
  // The three bodies in package order, transformed: JSON, XML, data.
  using Sections = std::array<Bytes, 3>;

  // The flag of an untransformed body.
  static constexpr uint8_t kFlagPlain = 0;
  // The file names of the three sections, in package order.
  static constexpr const char* kFileNames[3] = {"app.json", "app.xml", "app.dat"};

  // Splits the package and writes the three files; fails with the reason when the package does
  // not fit its lengths, has an unknown flag, or the folder cannot be written.
  static engine::Result<void> Unpack(const Bytes& pkgBytes, const std::string& saveFolder);

  // The three transformed bodies of a package, or why it is refused. Writes nothing.
  static engine::Result<Sections> Split(const Bytes& pkgBytes);

  // A new array of the length bytes from start. Raises engine::ArgumentError when the range is
  // not inside bytes (negative start or length included).
  static Bytes GetRange(const Bytes& bytes, int start, int length);

  // Turns a stored body into its plain content in place, keeping its length. False for a flag
  // without a transform (body unchanged).
  static bool UnPackBytes(Bytes& body, uint8_t flag);
};

}  // namespace globe
