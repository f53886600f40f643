/*
 * Plays the active scene's click and runs a follow-up action, which still happens when the
 * catalogue has no click.
 */
#include "lessons/knowledge/KnowledgeClick.h"

#include "engine/content/Catalogue.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/AudioManagerCorvel.h"

namespace globe::knowledgepanel {

namespace {
constexpr const char* kClick = "click.mp3";
}

std::string SceneAudioGroup() {
  return engine::Format("{0}Audio/", engine::SceneManager::GetActiveScene().name());
}

void PlaySceneClick(std::function<void()> then, bool& warned) {
  const std::string group = SceneAudioGroup();
  const engine::Catalogue* catalogue = engine::ContentStore::catalogue();
  // Without a catalogue the clip's absence cannot be established, so playback is tried anyway.
  if (catalogue && !catalogue->Find(group + kClick)) {
    if (!warned)
      engine::Log::Warning(engine::Format("'{0}{1}' is not in the content: choices take effect without a click", group,
                                          kClick));
    // The flag belongs to the caller, which limits the warning to one per flag.
    warned = true;
    // Runs inside this call, before it returns.
    if (then) then();
    return;
  }
  AudioManagerCorvel::PlayAudioClipInAssetBunle(group, kClick, std::move(then));
}

}  // namespace globe::knowledgepanel
