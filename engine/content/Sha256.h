// SHA-256 (FIPS 180-4): the digest the content catalogue records for every file, computed by
// OpenSSL's libcrypto (which uses the processor's SHA instructions where there are any).
//
//   Sha256 h; h.Update(part1); h.Update(part2); std::string hex = h.FinalHex();
//   Sha256::Hex(bytes)  // the same in one call
//
// Incremental, so a download is hashed as it arrives, chunk by chunk, on the network thread.
// An object serves one message: Final/FinalHex may be called once. Movable, not copyable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;
  void Update(const void* data, size_t size);
  void Update(const std::string& data) { Update(data.data(), data.size()); }
  // The 32-byte digest.
  std::array<uint8_t, 32> Final();
  // The digest as 64 lower-case hexadecimal digits.
  std::string FinalHex();
  // Digest of one whole message, lower-case hex.
  static std::string Hex(const std::string& data);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace engine
