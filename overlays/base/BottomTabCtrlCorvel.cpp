#include "overlays/base/BottomTabCtrlCorvel.h"

#include <utility>

#include "frame/common/AudioManagerCorvel.h"

namespace globe {

void BottomTabCtrlCorvel::PlayCountryCn(const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle("StateAudios/cn/", clipName + ".ogg", std::move(callback));
}

void BottomTabCtrlCorvel::PlayCountryEn(const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle("StateAudios/en/", clipName + ".wav", std::move(callback));
}

void BottomTabCtrlCorvel::PlayCountryPs(const std::string& clipName, Action callback) {
  AudioManagerCorvel::PlayAudioClipInAssetBunle("StateAudios/ps/", clipName + ".ogg", std::move(callback));
}

}  // namespace globe
