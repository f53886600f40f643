// PictureDetailCorvel: the picture of a detail view that shows one item at a time, loaded from
// the content store by address into a raw image.
//
//   picture.Clear(m_Image);                                       // a new item: the old picture goes
//   picture.Load(*this, m_Image, "FamousPeopleImages/", name + ".png");
//   picture.Close(m_Image);                                       // the detail view closed
//
// A picture shows only for the item it was loaded for. Each Clear and Close starts a new turn;
// a load that arrives in a later turn than the one it started in (the view closed, or another
// item was opened, whether or not that item's own picture ever arrives) is given back to the
// store and never shown, so one item's picture never stands beside another item's texts. A
// picture that fails to load leaves the image hidden (the failure is logged by the loader).
//
// Pictures are counted loads of the content store: the one shown is given back when the next
// Clear takes it off (and by Release, when the owner goes), so paging through the items does not
// keep every picture loaded. The load runs as a task of the owner and stops with it.
//
// A plain member of its owner component, not a component itself. Main loop only.
#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"

namespace globe {

class PictureDetailCorvel {
 public:
  // Hides the image's object, takes its picture off and gives that picture back; loads still
  // running will not show.
  void Clear(engine::ui::RawImage* image);
  // Loads the texture group + asset on owner and shows the image with it on arrival, unless a
  // Clear or Close came first.
  void Load(engine::MonoBehaviour& owner, engine::Ref<engine::ui::RawImage> image, const std::string& group,
            const std::string& asset);
  // The detail view closed: the image hides (its picture stays on it until the next Clear) and
  // loads still running will not show.
  void Close(engine::ui::RawImage* image);
  // Gives the picture shown back to the store (its owner is going).
  void Release();

 private:
  void Arrived(int turn, engine::ui::RawImage* image, engine::Texture2D* texture);

  int turn_ = 0;                       // counts Clear and Close; a load names the turn it began in
  engine::Ref<engine::Texture2D> shown_;  // the picture on the image, one load of the store
};

}  // namespace globe
