/*
 * Fills the language panel from one item: texts and flag at once, the two pictures when their
 * loads finish, and the spoken sample last. The counter shown_ ties the parts together: SetData
 * and OnDisable advance it, LoadPicture captures its value, and the load callback drops a texture
 * whose value is out of date.
 */
#include "overlays/LanguageMap/LanguageDetailPanelCorvel.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"

namespace globe {

namespace {
std::string Text(const ConfigText& t) { return t.value_or(std::string()); }
void SetImageShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (image) UtilityCorvel::SetObjectActive(image->gameObject(), shown);
}
}  // namespace

void LanguageDetailPanelCorvel::Reflect(engine::TypeBuilder<LanguageDetailPanelCorvel>& t) {
  t.Field("title", &LanguageDetailPanelCorvel::title)
      .Field("description", &LanguageDetailPanelCorvel::description)
      .Field("country", &LanguageDetailPanelCorvel::country)
      .Field("avatar", &LanguageDetailPanelCorvel::avatar)
      .Field("language", &LanguageDetailPanelCorvel::language)
      .Field("flag", &LanguageDetailPanelCorvel::flag);
}

void LanguageDetailPanelCorvel::SetData(const LanguageItemCorvel& item) {
  // Advanced before any load starts, so loads of the former item go stale. If item A loads under 1
  // and item B raises the counter to 2, A's late texture finds 1 against 2 and is dropped.
  ++shown_;
  if (country) country->SetText(Text(item.Country));

  const std::string countryId = Text(item.CountryId);
  engine::Sprite* flagSprite = countryId.empty() ? nullptr : engine::Resources::Load<engine::Sprite>("flag/" + countryId);
  if (!countryId.empty() && !flagSprite)
    engine::Log::Warning("LanguageDetailPanelCorvel: no built-in flag flag/" + countryId);
  // The image is hidden whenever there is no sprite, so the former item's flag cannot remain.
  SetImageShown(flag, flagSprite != nullptr);
  if (flag && flagSprite) flag->SetOverrideSprite(flagSprite);

  if (description) UtilitiesCorvel::ChineseCharacterWithPinYin(description.get(), Text(item.Describe));
  if (title) title->SetText(Text(item.LanguageName));
  ModeItemPanelCorvel::FinishDescription(description.get());

  // Both pictures are hidden before their loads start; otherwise the former item's pictures would
  // stand beside the new texts until the new ones arrived, or for good if a load failed.
  SetImageShown(language, false);
  SetImageShown(avatar, false);
  LoadPicture("LanguageMapLanguages/", Text(item.LanguageId) + ".png", language);
  LoadPicture("LanguageMapAvatar/", Text(item.AssetName) + ".png", avatar);

  AudioManagerCorvel::StopAllClips();
  AudioManagerCorvel::PlayAudioClipInAssetBunle("LanguageMapAudios/", Text(item.AssetName) + ".ogg");
}

void LanguageDetailPanelCorvel::OnDisable() { ++shown_; }

void LanguageDetailPanelCorvel::LoadPicture(const std::string& group, const std::string& name,
                                            engine::Ref<engine::ui::Image> image) {
  if (!image) return;
  engine::Ref<LanguageDetailPanelCorvel> self(this);
  // Captured by value: the callback needs the count as it was at the request, not as it is on
  // arrival.
  const int shown = shown_;
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture2D>(
      group, name, [self, shown, image](engine::Texture2D* texture) {
        // Loaded for an item no longer shown, or for a panel that closed since: it never shows.
        if (!self || shown != self->shown_ || !image || !texture) return;
        self->ShowPicture(image.get(), texture);
      }));
}

void LanguageDetailPanelCorvel::ShowPicture(engine::ui::Image* image, engine::Texture2D* texture) {
  const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // An override that differs from the image's own sprite is one made by an earlier call here, and
  // it is to be destroyed. The scene's own sprite must not be.
  engine::Sprite* previous = image->overrideSprite() != image->sprite() ? image->overrideSprite() : nullptr;
  // The new sprite goes in before the old one is destroyed, so the image does not refer to a
  // destroyed sprite in between.
  image->SetOverrideSprite(engine::Sprite::Create(texture, whole, engine::Vector2(0, 0)));
  if (previous) engine::Object::Destroy(previous);
  UtilityCorvel::SetObjectActive(image->gameObject(), true);
}

}  // namespace globe
