/*
 * Resets the three widgets on every enable rather than once in Start, so a panel that was hidden
 * does not reopen with old values; each widget is optional.
 */
#include "ar/catalogue/DownloadProgressPanel.h"

#include "engine/scene/Codecs.h"

namespace globe {

void DownloadProgressPanel::Reflect(engine::TypeBuilder<DownloadProgressPanel>& t) {
  t.Field("progressBarImage", &DownloadProgressPanel::progressBarImage)
      .Field("progressLabel", &DownloadProgressPanel::progressLabel)
      .Field("downloadSizeLabel", &DownloadProgressPanel::downloadSizeLabel);
}

void DownloadProgressPanel::OnEnable() {
  if (progressBarImage) progressBarImage->SetFillAmount(0);
  if (progressLabel) progressLabel->SetText("0%");
  if (downloadSizeLabel) downloadSizeLabel->SetText("资源下载中(0MB/0MB)");
}

}  // namespace globe
