/*
 * Opens and closes the detail view of a region and keeps late pictures out of it. Init stores the
 * record and the close callback, swaps the globe for the panel, and starts the picture load and
 * the narration; CloseDetail reverses the swap and runs the callback. The picture comes back
 * through OnPicture, which checks shown_ and opened_ to tell whether the view it was loaded for is
 * still the current one. The replay buttons depend on currentTargetName, which Init sets.
 */
#include "overlays/ContinentsSystem/ContinentUIControlScriptCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Prefab.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"

namespace globe {

namespace {
constexpr const char* kPictureGroup = "ContinentsSystemModels/LoadModels/Continent/";
}

void ContinentUIControlScriptCorvel::Reflect(engine::TypeBuilder<ContinentUIControlScriptCorvel>& t) {
  t.Field("m_ModelItemPanel", &ContinentUIControlScriptCorvel::m_ModelItemPanel)
      .Field("text_chtitle", &ContinentUIControlScriptCorvel::text_chtitle)
      .Field("text_entitle", &ContinentUIControlScriptCorvel::text_entitle)
      .Field("text_introduceinfo", &ContinentUIControlScriptCorvel::text_introduceinfo)
      .Field("image_review", &ContinentUIControlScriptCorvel::image_review)
      .Field("btnCtrl", &ContinentUIControlScriptCorvel::btnCtrl)
      .Field("bar", &ContinentUIControlScriptCorvel::bar)
      .Field("continentsMode", &ContinentUIControlScriptCorvel::continentsMode)
      .Field("uIClose", &ContinentUIControlScriptCorvel::uIClose);
}

void ContinentUIControlScriptCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = "ContinentsSystem";
  engine::Ref<ContinentUIControlScriptCorvel> self(this);
  HandOverGlobe("ContinentsSystemModels/", [self](engine::GameObject* earth) {
    if (self) self->earthObj = earth;
  });
}

void ContinentUIControlScriptCorvel::Start() {
  RegisterButtons();
  UpdateDectector();
}

void ContinentUIControlScriptCorvel::RegisterButtons() {
  if (!btnCtrl) return;
  engine::Ref<ContinentUIControlScriptCorvel> self(this);
  auto bind = [&](const char* name, std::function<void(ContinentUIControlScriptCorvel&, engine::GameObject*)> fn) {
    // The handler owns copies of self and fn, because bind and its arguments are gone by the time
    // a button is pressed.
    btnCtrl->RegisterListenEvent(name, [self, fn](engine::GameObject* button) {
      if (self) fn(*self, button);
    });
  };
  bind("GetBack", [](ContinentUIControlScriptCorvel& c, engine::GameObject* button) { c.Back(button); });
  auto narration = [&](const char* name, const char* category, const char* extension) {
    bind(name, [category, extension](ContinentUIControlScriptCorvel& c, engine::GameObject*) {
      AudioManagerCorvel::StopAllClips();
      // currentTargetName is read at the press, not at binding, so one handler serves whichever
      // region was opened last. The captured category and extension are string literals, so the
      // pointers stay valid.
      c.PlayAudio(category, c.currentTargetName + extension, nullptr);
    });
  };
  narration("chineseBtn", "cn", ".ogg");
  narration("englishBtn", "en", ".wav");
  narration("voicBtn", "ps", ".ogg");
  bind("UIClose", [](ContinentUIControlScriptCorvel& c, engine::GameObject*) { c.CloseDetail(); });
}

void ContinentUIControlScriptCorvel::UpdateDectector() {
  engine::GameObject* camera = engine::GameObject::Find("ARCamera");
  engine::GameObject* capsule = engine::GameObject::Find("Capsule");
  if (!camera || !capsule) return;
  engine::Transform* t = capsule->transform();
  t->SetParent(camera->transform(), true);
  // Position and rotation are set after the parenting, since SetParent is asked to keep the world
  // pose the capsule had before. The 90 degree turn about x lays its long y axis along z, and the
  // y scale of 100 stretches it that way.
  t->SetPosition(engine::Vector3::zero());
  t->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  t->SetLocalScale(engine::Vector3(1, 100, 1));
}

void ContinentUIControlScriptCorvel::Back(engine::GameObject*) {
  AudioManagerCorvel::StopAllClips();
  SceneListManagerCorvel::SceneTo("DownloadManager");
}

void ContinentUIControlScriptCorvel::Init(const ModeItemCorvel& record, Action onClose) {
  // Hidden until the new picture arrives, so the previous region's picture is not seen beside the
  // new texts.
  if (image_review) UtilityCorvel::SetObjectActive(image_review->gameObject(), false);
  item = record;
  // Opening another region without closing replaces the earlier callback, which is then not run.
  ation = std::move(onClose);
  shown_ = true;
  // Each opening takes its own number. If region A opens as 1 and B as 2, A's picture arrives
  // carrying 1, differs from opened_ and is dropped.
  const int opened = ++opened_;
  UtilityCorvel::SetObjectActive(bar, false);
  UtilityCorvel::SetObjectActive(continentsMode, true);
  UtilityCorvel::SetObjectActive(uIClose, true);
  UtilityCorvel::SetObjectActive(earthObj, false);
  if (m_ModelItemPanel) m_ModelItemPanel->SetData(record);

  const std::string name = record.AssetName.value_or(std::string());
  engine::Ref<ContinentUIControlScriptCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kPictureGroup, name + ".prefab", [self, opened](engine::Prefab* prefab) {
        if (self) self->OnPicture(prefab, opened);
      }));
  PlayAudio("cn", name + ".ogg", [self, name] {
    if (self) self->PlayAudio("en", name + ".wav", nullptr);
  });
  currentTargetName = name;
}

// Both tests are needed: closing leaves opened_ unchanged, so only shown_ rejects a picture then,
// and after a close and a reopening shown_ is true again, so only the number rejects the older
// one.
void ContinentUIControlScriptCorvel::OnPicture(engine::Prefab* prefab, int opened) {
  // Loaded for a view that has closed or shows another region since: it never shows.
  if (!shown_ || opened != opened_ || !image_review) return;
  engine::Sprite* sprite = UtilitiesCorvel::SpriteOfPrefab(prefab);
  // Without a sprite the image stays hidden, as Init left it.
  if (!sprite) return;
  UtilityCorvel::SetObjectActive(image_review->gameObject(), true);
  image_review->SetSprite(sprite);
}

void ContinentUIControlScriptCorvel::CloseDetail() {
  // Closing does not cancel the picture load; this flag makes OnPicture ignore its result.
  shown_ = false;
  UtilityCorvel::SetObjectActive(continentsMode, false);
  UtilityCorvel::SetObjectActive(uIClose, false);
  UtilityCorvel::SetObjectActive(earthObj, true);
  UtilityCorvel::SetObjectActive(bar, true);
  // Runs after the globe and the bar are active again, so the callback finds the globe view
  // restored.
  if (ation) ation();
  AudioManagerCorvel::StopAllClips();
}

}  // namespace globe
