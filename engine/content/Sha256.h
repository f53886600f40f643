// SHA-256 (FIPS 180-4): the digest the content catalogue records for every file.
//
//   Sha256 h; h.Update(part1); h.Update(part2); std::string hex = h.FinalHex();
//   Sha256::Hex(bytes)  // the same in one call
//
// Incremental, so a download is hashed as it arrives, chunk by chunk, on the network thread.
// An object serves one message: Final/FinalHex may be called once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, size_t size);
  void Update(const std::string& data) { Update(data.data(), data.size()); }
  // The 32-byte digest.
  std::array<uint8_t, 32> Final();
  // The digest as 64 lower-case hexadecimal digits.
  std::string FinalHex();
  // Digest of one whole message, lower-case hex.
  static std::string Hex(const std::string& data);

 private:
  void Block(const uint8_t* p);
  uint32_t h_[8];
  uint8_t buffer_[64];
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes
};

}  // namespace engine
