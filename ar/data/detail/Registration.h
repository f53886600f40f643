// Internal to ar/data: the wiring its registration call installs.
#pragma once

namespace globe::detail {

void RegisterARDataDownloaderUIReset();
void RegisterSkuSelectionUIReset();

}  // namespace globe::detail
