// ModeItemPanelCorvel: the item detail panel every template overlay fills when an item is picked
// (Chinese title with pinyin, plain title, English title, a scrollable description).
// DetailPanelCorvel: a second detail panel with the same texts plus slots no overlay uses; it fills
// its texts plainly.
//
//   panel->SetData(item);   // a ModeItemCorvel of the overlay's item set
//
// Pinyin fields win when they are not empty and are written through the pinyin text writer
// (UtilitiesCorvel::ChineseCharacterWithPinYin). After filling, the scroll view around the
// description goes back to the top and a description that carries the Chinese line-break adjuster
// is re-broken. Missing labels are skipped.
//
// Registered as "ModeItemPanelCorvel" (m_Title_CH, m_Title_EN, m_Title_Model, m_Descripe) and
// "DetailPanelCorvel" (the same four texts and m_CloseBtn, m_CHBtn, m_ENBtn, m_VoiceBtn,
// m_CountryImage, m_CountyText, m_ShowImage, m_RawImage).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/config/ConstellationSetCorvel.h"
#include "frame/config/ModeItemCorvel.h"

namespace globe {

class ModeItemPanelCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ModeItemPanelCorvel")
  static void Reflect(engine::TypeBuilder<ModeItemPanelCorvel>& t);

  engine::Ref<engine::ui::Text> m_Title_CH;
  engine::Ref<engine::ui::Text> m_Title_EN;
  engine::Ref<engine::ui::Text> m_Title_Model;
  engine::Ref<engine::ui::Text> m_Descripe;

  void SetData(const ModeItemCorvel& item);
  void SetData(const ConstellationItemCorvel& item);

  // After a description is written: its scroll view goes to the top, and a description that
  // carries the Chinese line-break adjuster is re-broken (the panels of other overlays too).
  static void FinishDescription(engine::ui::Text* description);
};

class DetailPanelCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DetailPanelCorvel")
  static void Reflect(engine::TypeBuilder<DetailPanelCorvel>& t);

  engine::Ref<engine::GameObject> m_CloseBtn;
  engine::Ref<engine::GameObject> m_CHBtn;
  engine::Ref<engine::GameObject> m_ENBtn;
  engine::Ref<engine::GameObject> m_VoiceBtn;
  engine::Ref<engine::ui::Image> m_CountryImage;
  engine::Ref<engine::ui::Text> m_CountyText;
  engine::Ref<engine::ui::Image> m_ShowImage;
  engine::Ref<engine::GameObject> m_RawImage;
  engine::Ref<engine::ui::Text> m_Title_CH;
  engine::Ref<engine::ui::Text> m_Title_EN;
  engine::Ref<engine::ui::Text> m_Title_Model;
  engine::Ref<engine::ui::Text> m_Descripe;

  void SetData(const ModeItemCorvel& item);
  void SetData(const ConstellationItemCorvel& item);
  void SetSatelliteData(const ModeItemCorvel& item);
  // The first scroll view among the panel's children goes to the top.
  void ResetScrollViewToTop();

 private:
  void SetTexts(const std::string& ch, const std::string& model, const std::string& en, const std::string& describe);
  void FixDescription();
};

}  // namespace globe
