// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioInternal.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAudioLibrary() {
  RegisterType<AudioClip, Object>("AudioClip");
  RegisterType<AudioSource, Behaviour>("AudioSource");
  RegisterType<AudioListener, Behaviour>("AudioListener");
  audio_detail::RegisterClipLoaders();
}

}  // namespace engine
