/*
 * Wraps an OpenSSL digest context that lives as long as its Sha256 object: the constructor starts
 * it, Update feeds it, and Final or FinalHex closes it, after which it takes no more data.
 */
#include "engine/content/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

struct Sha256::Context {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  // Fails only when libcrypto cannot allocate or lacks SHA-256: nothing could be verified then.
  if (!context_->ctx || EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available from libcrypto");
}

// Defaulted here rather than in the header because unique_ptr can delete a Context only where that
// type is complete.
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(const void* data, size_t size) {
  if (size > 0) EVP_DigestUpdate(context_->ctx, data, size);
}

std::array<uint8_t, 32> Sha256::Final() {
  std::array<uint8_t, 32> out{};
  unsigned int n = 0;
  EVP_DigestFinal_ex(context_->ctx, out.data(), &n);
  return out;
}

std::string Sha256::FinalHex() {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (uint8_t b : Final()) {
    // High nibble first: byte 0x3f becomes "3f", and 32 bytes fill the 64 characters reserved.
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string Sha256::Hex(const std::string& data) {
  Sha256 h;
  h.Update(data);
  return h.FinalHex();
}

}  // namespace engine
