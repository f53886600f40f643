/*
 * Keeps the one installed backend in a function-local static shared pointer, made on first use and
 * replaced by Install.
 */
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
std::shared_ptr<RenderBackend>& Installed() {
  static std::shared_ptr<RenderBackend> b;
  return b;
}
}  // namespace

RenderBackend* RenderBackend::current() { return Installed().get(); }

void RenderBackend::Install(std::shared_ptr<RenderBackend> backend) { Installed() = std::move(backend); }

}  // namespace engine
