// ConstantsCorvel: the scene names and preference keys of the globe strand.
//
// The odd spellings of the two version-check keys are the keys as stored on devices; they must
// stay as they are, or an installed copy would check again and forget an ignored version.
#pragma once

namespace globe {

struct ConstantsCorvel {
  // Start scene and hub of the globe strand: the overlay catalogue.
  static constexpr const char* SCENE_START = "DownloadManager";
  static constexpr const char* SCENE_DOWNLOAD_MANAGER = "DownloadManager";
  static constexpr const char* SCENE_ABOUTUS = "AboutUS";
  static constexpr const char* SCENE_HELP = "Help";
  // The rest screen of the play-time limit.
  static constexpr const char* SCENE_ANTIADDICTION = "AntiAddiction";
  // The default AR scene: the plants-and-animals overlay.
  static constexpr const char* SCENE_AR_DEFAULT = "PlantAndAnimalSystem";
  static constexpr const char* SCENE_AR_DATA_DOWNLOADER = "ARDataDownloader";
  static constexpr const char* SCENE_SKU_SELECTION = "SkuSelection";

  // Preference keys.
  static constexpr const char* EARTHTYPE = "EARTHTYPE";
  static constexpr const char* EAETH_CURRENT_IGNOL_VERTION = "EAETH_CURRENT_IGNOL_VERTION";
  static constexpr const char* EARTH_CHECK_FIRST_SINGIN = "EARTH_CHECK_FIRST_SING";
  static constexpr const char* LAST_SCENE_KEY = "Last_scene_key";
};

}  // namespace globe
