/*
 * Shows one loaded texture at a time and keeps late loads out by number. Clear and Close advance
 * turn_, Load stores its value in the callback, and Arrived compares the two before it touches the
 * image.
 */
#include "overlays/base/PictureDetailCorvel.h"

#include "engine/content/ContentStore.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"

namespace globe {

void PictureDetailCorvel::Clear(engine::ui::RawImage* image) {
  ++turn_;
  if (image) {
    UtilityCorvel::SetObjectActive(image->gameObject(), false);
    image->SetTexture(nullptr);
  }
  // Comes after the image has dropped the texture, so the image never holds one already given
  // back.
  Release();
}

void PictureDetailCorvel::Close(engine::ui::RawImage* image) {
  ++turn_;
  if (image) UtilityCorvel::SetObjectActive(image->gameObject(), false);
}

void PictureDetailCorvel::Release() {
  if (shown_) engine::ContentStore::Release(shown_.get());
  shown_ = nullptr;
}

void PictureDetailCorvel::Load(engine::MonoBehaviour& owner, engine::Ref<engine::ui::RawImage> image,
                               const std::string& group, const std::string& asset) {
  // The task is the owner's, so it runs (and this member lives) only while the owner does.
  engine::Ref<engine::MonoBehaviour> alive(&owner);
  owner.StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture2D>(
      group, asset, [this, alive, image, turn = turn_](engine::Texture2D* texture) {
        // The owner is tested first, because this object is its member and goes with it.
        if (alive) Arrived(turn, image.get(), texture);
      }));
}

void PictureDetailCorvel::Arrived(int turn, engine::ui::RawImage* image, engine::Texture2D* texture) {
  if (!texture) return;
  if (turn != turn_ || !image) {
    // Loaded for an item that is no longer shown.
    engine::ContentStore::Release(texture);
    return;
  }
  // Two loads of the same turn can both arrive; the later one replaces the earlier, which is given
  // back here.
  Release();
  shown_ = texture;
  image->SetTexture(texture);
  UtilityCorvel::SetObjectActive(image->gameObject(), true);
}

}  // namespace globe
