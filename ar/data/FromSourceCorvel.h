// FromSourceCorvel: who opened the AR data download screen, which decides what its final
// confirmation does (ARDataDownloaderUICorvel.h).
#pragma once

#include <cstdint>

namespace globe {

enum class FromSourceCorvel : int32_t {
  // The confirmed screen stores the model key under "EARTHTYPE" and unloads itself.
  Main = 1,
  // The default: the confirmed screen stores nothing and stays.
  None = 2,
};

}  // namespace globe
