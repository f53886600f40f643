/*
 * Copies the texts of a config record into a panel's labels, then settles the description's line
 * breaks and scroll position. Missing record fields become empty strings, so a newly picked item
 * also clears what the previous one left in a label. The two panels share the small helpers but
 * order layout, re-breaking and scrolling differently.
 */
#include "overlays/base/ModeItemPanelCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "frame/common/ChineseTextAjusterCorvel.h"
#include "frame/common/UtilitiesCorvel.h"


namespace globe {

namespace {

std::string Text(const ConfigText& t) { return t.value_or(std::string()); }
// The pinyin form when the record has one, else the plain text.
std::string PinYinOr(const ConfigText& pinyin, const ConfigText& plain) {
  // An absent pinyin field and an empty one count the same. With no pinyin and a plain text of
  // "北京" the result is "北京".
  return Text(pinyin).empty() ? Text(plain) : Text(pinyin);
}
void Set(const engine::Ref<engine::ui::Text>& label, const std::string& s) {
  if (label) label->SetText(s);
}
// Unlike Set, this hands the text to the pinyin writer, even when PinYinOr fell back to the plain
// form.
void SetPinYin(const engine::Ref<engine::ui::Text>& label, const std::string& s) {
  if (label) UtilitiesCorvel::ChineseCharacterWithPinYin(label.get(), s);
}
// Re-breaks the label's text when it carries the Chinese line-break adjuster.
bool Rebreak(engine::ui::Text* label) {
  auto* adjuster = label->GetComponent<ChineseTextAjusterCorvel>();
  if (!adjuster) return false;
  // Fix works from the label itself, so the new text must already be written to it.
  label->SetText(adjuster->Fix(label));
  return true;
}

}  // namespace

void ModeItemPanelCorvel::Reflect(engine::TypeBuilder<ModeItemPanelCorvel>& t) {
  t.Field("m_Title_CH", &ModeItemPanelCorvel::m_Title_CH)
      .Field("m_Title_EN", &ModeItemPanelCorvel::m_Title_EN)
      .Field("m_Title_Model", &ModeItemPanelCorvel::m_Title_Model)
      .Field("m_Descripe", &ModeItemPanelCorvel::m_Descripe);
}

void ModeItemPanelCorvel::SetData(const ModeItemCorvel& item) {
  SetPinYin(m_Title_CH, PinYinOr(item.Chinese_PinYin, item.Chinese));
  // The model title takes the plain name even when the record has pinyin.
  Set(m_Title_Model, Text(item.Chinese));
  Set(m_Title_EN, Text(item.English));
  SetPinYin(m_Descripe, PinYinOr(item.Describe_PinYin, item.Describe));
  FinishDescription(m_Descripe.get());
}

// Constellations are written plainly, without the pinyin writer, and their Latin name fills the
// English title.
void ModeItemPanelCorvel::SetData(const ConstellationItemCorvel& item) {
  Set(m_Title_CH, Text(item.ChineseName));
  Set(m_Title_Model, Text(item.ChineseName));
  Set(m_Title_EN, Text(item.Latin));
  Set(m_Descripe, Text(item.Introduce));
  FinishDescription(m_Descripe.get());
}

void ModeItemPanelCorvel::FinishDescription(engine::ui::Text* description) {
  if (!description) return;
  // The search goes upwards from the description, so a static call can serve a label of another
  // panel.
  if (auto* scroll = description->GetComponentInParent<engine::ui::ScrollRect>(true))
    scroll->SetNormalizedPosition(engine::Vector2(0, 1));
  // A layout pass is forced only when the text was broken anew; otherwise the normal canvas update
  // is left to handle it.
  if (Rebreak(description)) engine::Canvas::ForceUpdateCanvases();
}

void DetailPanelCorvel::Reflect(engine::TypeBuilder<DetailPanelCorvel>& t) {
  t.Field("m_CloseBtn", &DetailPanelCorvel::m_CloseBtn)
      .Field("m_CHBtn", &DetailPanelCorvel::m_CHBtn)
      .Field("m_ENBtn", &DetailPanelCorvel::m_ENBtn)
      .Field("m_VoiceBtn", &DetailPanelCorvel::m_VoiceBtn)
      .Field("m_CountryImage", &DetailPanelCorvel::m_CountryImage)
      .Field("m_CountyText", &DetailPanelCorvel::m_CountyText)
      .Field("m_ShowImage", &DetailPanelCorvel::m_ShowImage)
      .Field("m_RawImage", &DetailPanelCorvel::m_RawImage)
      .Field("m_Title_CH", &DetailPanelCorvel::m_Title_CH)
      .Field("m_Title_EN", &DetailPanelCorvel::m_Title_EN)
      .Field("m_Title_Model", &DetailPanelCorvel::m_Title_Model)
      .Field("m_Descripe", &DetailPanelCorvel::m_Descripe);
}

void DetailPanelCorvel::SetTexts(const std::string& ch, const std::string& model, const std::string& en,
                                 const std::string& describe) {
  Set(m_Title_CH, ch);
  Set(m_Title_Model, model);
  Set(m_Title_EN, en);
  Set(m_Descripe, describe);
}

void DetailPanelCorvel::FixDescription() {
  if (!m_Descripe || !m_Descripe->GetComponent<ChineseTextAjusterCorvel>()) return;
  // The layout is brought up to date between writing the text and re-breaking it, so that the
  // adjuster works on a label whose rectangle is current. The early return spares this pass when
  // there is no adjuster.
  engine::Canvas::ForceUpdateCanvases();
  Rebreak(m_Descripe.get());
}

void DetailPanelCorvel::SetData(const ModeItemCorvel& item) {
  SetTexts(Text(item.Chinese), Text(item.Chinese), Text(item.English), Text(item.Describe));
  FixDescription();
  ResetScrollViewToTop();
}

void DetailPanelCorvel::SetData(const ConstellationItemCorvel& item) {
  SetTexts(Text(item.ChineseName), Text(item.ChineseName), Text(item.Latin), Text(item.Introduce));
  FixDescription();
  ResetScrollViewToTop();
}

void DetailPanelCorvel::SetSatelliteData(const ModeItemCorvel& item) {
  SetTexts(Text(item.Chinese), Text(item.Chinese), Text(item.English), Text(item.Describe));
  // Here the scroll reset comes before the re-break and the forced layout after it, the order
  // FinishDescription uses, whereas SetData forces layout, re-breaks and then scrolls.
  ResetScrollViewToTop();
  if (m_Descripe && Rebreak(m_Descripe.get())) engine::Canvas::ForceUpdateCanvases();
}

void DetailPanelCorvel::ResetScrollViewToTop() {
  // Searches downwards from the panel, not from the description, so with several scroll views the
  // first one found is reset.
  if (auto* scroll = GetComponentInChildren<engine::ui::ScrollRect>(true))
    scroll->SetNormalizedPosition(engine::Vector2(0, 1));
}

}  // namespace globe
