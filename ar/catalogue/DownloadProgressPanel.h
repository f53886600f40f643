// DownloadProgressPanel: a progress display of the lesson catalogue that only resets itself.
//
// Each time it is enabled it shows an empty bar, "0%" and "资源下载中(0MB/0MB)"; nothing else
// writes to it (the lesson catalogue shows its progress on the download panel instead).
//
// Registered as "DownloadProgressPanel" with the scene fields progressBarImage, progressLabel and
// downloadSizeLabel. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace globe {

class DownloadProgressPanel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DownloadProgressPanel")

  engine::Ref<engine::ui::Image> progressBarImage;
  engine::Ref<engine::ui::Text> progressLabel;
  engine::Ref<engine::ui::Text> downloadSizeLabel;

  static void Reflect(engine::TypeBuilder<DownloadProgressPanel>& t);

 protected:
  void OnEnable() override;
};

}  // namespace globe
