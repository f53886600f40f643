// StudentConstants: names the lesson strand shares.
#pragma once

namespace globe {

struct StudentConstants {
  // The lesson catalogue scene, built into the application; every lesson returns to it.
  static constexpr const char* STUDENT_DOWNLOAD_MANAGER = "StudentDownloadManager";
};

}  // namespace globe
