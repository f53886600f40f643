// Util: the static helpers of the lesson strand. No state.
//
//   // load by full content address, as a task the lesson starts and owns:
//   StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(
//       "TheInfluenceOfTerrainAndTopography_Audio/clickAudio.mp3",
//       [self = engine::Ref<MyLesson>(this)](engine::AudioClip* clip) { if (self) self->click = clip; }));
//   // XML text of a loaded text asset into a record (throws on a text that is not one):
//   SubTitleList captions = Util::ReadFromXML<SubTitleList>(asset->text());
//   // clickable with a click sound, and the press pulse before an action:
//   Util::SetEventTriggerAction(marker, [](engine::ui::PointerEventData* e) { ... }, clickClip);
//   Util::GlobalUIClickAnimation(button->rectTransform(), [] { ... });
//
// LoadFileFromAddress<T> takes a texture (Texture2D), an audio clip, a scene-object template
// (Prefab) or a text asset. Any other T logs the warning "Unsupported type: <name>" and ends. It
// asks the content store for the asset and waits frame by frame until the load has ended, at the
// earliest in the frame after the one it started in (even a load that fails at once), so callers
// never see a completion inside the starting call. On success it calls onLoaded (when given) once
// with the asset; on failure it calls nothing and logs nothing. Either way the task then ends, so a
// task awaiting it goes on. The load is never released: the asset stays while the store keeps it.
// Callbacks run on the main loop while the owning component lives; the task ends with it.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/xml/XmlSerializer.h"

namespace globe {

class Util {
 public:
  Util() = delete;

  // The asset types LoadFileFromAddress loads.
  template <typename T>
  static constexpr bool IsLoadable = std::is_same_v<T, engine::Texture2D> || std::is_same_v<T, engine::Texture> ||
                                     std::is_same_v<T, engine::AudioClip> || std::is_same_v<T, engine::Prefab> ||
                                     std::is_same_v<T, engine::TextAsset>;

  // A task that loads the asset at a full content address and hands it to onLoaded.
  template <typename T>
  static engine::Task LoadFileFromAddress(std::string address, std::function<void(T*)> onLoaded) {
    if constexpr (!IsLoadable<T>) {
      engine::Log::Warning("Unsupported type: " + engine::detail::TypeLabel(typeid(T)));
      co_return;
    } else {
      auto op = engine::ContentStore::LoadAsset<T>(address);
      do {
        co_await engine::NextFrame();
      } while (!op->isDone());
      if (op->failed()) co_return;
      if (T* asset = op->result(); asset && onLoaded) onLoaded(asset);
    }
  }

  // Parses text as an XML document of T. A text that is no document of T (an empty one included)
  // raises InvalidOperationError with the serializer's message; nothing is caught or logged here.
  template <typename T>
  static T ReadFromXML(const std::string& text) {
    engine::Result<T> r = engine::XmlSerializer::Deserialize<T>(text);
    if (!r) throw engine::InvalidOperationError(r.Error());
    return std::move(*r);
  }

  // Makes target clickable: its pointer event trigger and audio source (added when missing, an
  // added source not playing by itself) and one more click entry that plays clickSound once on
  // that source (when set) and then calls action with the click's pointer data. Each call appends
  // an entry, so registering twice runs both on one click.
  static void SetEventTriggerAction(engine::GameObject* target, std::function<void(engine::ui::PointerEventData*)> action,
                                    engine::AudioClip* clickSound);

  // The press pulse: rect scales to 0.8 in 0.1 s, then back to 1 in 0.1 s, then callback runs
  // (when set). The library's default ease; tweens already running on rect are left alone.
  static void GlobalUIClickAnimation(engine::RectTransform* rect, std::function<void()> callback);
};

}  // namespace globe
