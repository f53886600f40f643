/*
 * Turns country records into what the panels of the tab bar display. Dates are parsed once into a
 * ContentDate and formatted from it, with the original text as the fallback. The text panel keeps
 * a copy of its item from SetData and fills itself per tab in ShowTab, loading pictures
 * asynchronously. The facts panel reuses its rows from country to country, while the city list
 * removes its rows and builds them again.
 */
#include "overlays/base/CountryPanelsCorvel.h"

#include <charconv>

#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "frame/common/ChineseTextAjusterCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

namespace {

// The whole of s as a number of 1 to 4 digits.
std::optional<int> Number(std::string_view s) {
  // The limit of four characters also keeps the value far from overflowing an int.
  if (s.empty() || s.size() > 4) return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole piece must be consumed, so "12a" is refused rather than read as 12. A minus sign
  // cannot reach this point from ParseContentDate, which splits at "-".
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// s split at every occurrence of any of the separators, empty pieces kept.
std::vector<std::string_view> Split(std::string_view s, std::initializer_list<std::string_view> separators) {
  // The pieces are views into s, so the text behind it must outlive them and stay unchanged.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < s.size();) {
    bool matched = false;
    for (std::string_view sep : separators) {
      // A Chinese separator takes several bytes and is matched and skipped as a whole. "1949年10月1"
      // gives "1949", "10" and "1"; a separator at the end gives a last empty piece, which Number
      // refuses.
      if (s.substr(i, sep.size()) == sep) {
        parts.push_back(s.substr(start, i - start));
        i += sep.size();
        start = i;
        matched = true;
        break;
      }
    }
    if (!matched) ++i;
  }
  parts.push_back(s.substr(start));
  return parts;
}

bool ValidDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table allows 29 days for February, and the leap year test below settles that one day. The
  // month is checked first, so the table is never indexed out of range.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  // By this rule 2000 is a leap year and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

// Re-breaks the label's text when it carries the Chinese line-break adjuster.
void Rebreak(engine::ui::Text* label) {
  if (!label) return;
  // Fix works from the label itself, so the new text must be set before this is called.
  if (auto* adjuster = label->GetComponent<ChineseTextAjusterCorvel>()) label->SetText(adjuster->Fix(label));
}

}  // namespace

// Accepts year, month and day or just month and day, and returns nullopt for anything else.
// "10月1日" loses its last character, splits into "10" and "1", and becomes month 10, day 1 without
// a year.
std::optional<ContentDate> ParseContentDate(const std::string& raw) {
  std::string text = engine::Trim(raw);
  // "yyyy年M月d日" and "M月d日" read as the same pieces as "yyyy-M-d".
  if (text.size() > 3 && text.ends_with("日")) text.resize(text.size() - 3);
  std::vector<std::string_view> parts = Split(text, {"-", "/", ".", "年", "月"});
  // A lone number and a text with more than three pieces are not dates.
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  std::vector<int> numbers;
  for (std::string_view p : parts) {
    auto n = Number(p);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  ContentDate date;
  if (numbers.size() == 3) {
    // The year must come first and be written with four digits, so "49-10-1" and "1-10-1949" are
    // both refused.
    if (parts[0].size() != 4) return std::nullopt;
    date.year = numbers[0];
  }
  // Counting from the end finds the month and day in both the two-piece and the three-piece form.
  date.month = numbers[numbers.size() - 2];
  date.day = numbers.back();
  // A date without a year may be 29 February.
  if (!ValidDay(date.year.value_or(2000), date.month, date.day)) return std::nullopt;
  return date;
}

std::string FormatNationalDay(const std::string& text) {
  auto date = ParseContentDate(text);
  // Text that is no date is shown as it was written. A date loses its year and leading zeros:
  // "1949-10-01" becomes "10月1日".
  if (!date) return text;
  return std::to_string(date->month) + "月" + std::to_string(date->day) + "日";
}

std::string FormatFullDate(const std::string& text) {
  auto date = ParseContentDate(text);
  // A valid date without a year is also returned unchanged, since there is no year to print.
  if (!date || !date->year) return text;
  return std::to_string(*date->year) + "年" + std::to_string(date->month) + "月" + std::to_string(date->day) + "日";
}

// --- the text panel ---

void StateTabShowOneCorvel::Reflect(engine::TypeBuilder<StateTabShowOneCorvel>& t) {
  t.Field("stateSectorSize", &StateTabShowOneCorvel::stateSectorSize);
}

void StateTabShowOneCorvel::Init(ButtonControllerCorvel*) {
  auto text = [&](const char* path) -> engine::ui::Text* {
    // Find yields null for a missing child, and the label then stays empty; SetData and ShowTab
    // check each label before using it.
    engine::Transform* child = transform()->Find(path);
    return child ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
  };
  m_Title_C = text("right/title_ch");
  m_Title_E = text("right/title_en");
  m_Describe = text("right/Scroll View/Viewport/describe");
}

void StateTabShowOneCorvel::SetData(const CountryModeItemCorvel* item) {
  // Keeps a copy, so the caller's item need not outlive the call. Null clears the copy, after
  // which ShowTab does nothing, and the titles keep their last text.
  m_Item = item ? std::optional<CountryModeItemCorvel>(*item) : std::nullopt;
  if (!item) return;
  const std::string& pinyin = TextOf(item->Chinese_PinYin);
  // The pinyin text is preferred, and the plain Chinese name stands in when it is empty.
  if (m_Title_C) TransformExtensionsFunctionCorvel::ChineseCharacterWithPinYin(m_Title_C.get(),
                                                                               pinyin.empty() ? TextOf(item->Chinese) : pinyin);
  if (m_Title_E) m_Title_E->SetText(TextOf(item->English));
}

void StateTabShowOneCorvel::ShowTab(StateBottomTabType tab, engine::ui::Image* picture) {
  if (!m_Item) return;
  gameObject()->SetActive(true);
  auto showPicture = [&](bool show) {
    if (picture) picture->gameObject()->SetActive(show);
  };
  // Picture addresses use the lower-case asset name: "China" on the food tab leads to
  // "Food/Food_china.prefab".
  const std::string asset = engine::ToLowerInvariant(TextOf(m_Item->AssetName));
  auto textTab = [&](const ConfigText& text, const std::string& folder) {
    if (m_Describe) UtilitiesCorvel::ChineseCharacterWithPinYin(m_Describe.get(), TextOf(text));
    showPicture(true);
    SetTexture(picture, folder + "/" + folder + "_" + asset + ".prefab");
  };
  switch (tab) {
    case StateBottomTabType::BaiKei:
      if (m_Describe) m_Describe->SetText(TextOf(m_Item->Describe));
      showPicture(false);
      break;
    case StateBottomTabType::JingDian: textTab(m_Item->Attraction, "Attraction"); break;
    case StateBottomTabType::FuShi: textTab(m_Item->Dress, "Dress"); break;
    case StateBottomTabType::MeiShi: textTab(m_Item->Food, "Food"); break;
    case StateBottomTabType::GaiKuang:
    case StateBottomTabType::ChengShi:
      // These two tabs have their own panels, so the text panel, switched on above, goes off
      // again.
      showPicture(false);
      HideTab();
      break;
  }
  // Runs after the switch has set the text, because the line breaks depend on it. The canvases are
  // updated only when an adjuster has changed the label.
  if (m_Describe && m_Describe->GetComponent<ChineseTextAjusterCorvel>()) {
    Rebreak(m_Describe.get());
    engine::Canvas::ForceUpdateCanvases();
  }
}

void StateTabShowOneCorvel::HideTab() { gameObject()->SetActive(false); }

void StateTabShowOneCorvel::SetTexture(engine::ui::Image* picture, const std::string& address) {
  Debuger::Log("加载的资源" + address);
  // The load finishes later, when the picture may be gone, so the callback holds a Ref and checks
  // it. The size is copied, so the callback does not need this panel.
  engine::Ref<engine::ui::Image> target(picture);
  const engine::Vector2 size = stateSectorSize;
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      "StateModels/LoadModels/", address, [target, size](engine::Prefab* prefab) {
        if (!target) return;
        if (engine::Sprite* sprite = UtilitiesCorvel::SpriteOfPrefab(prefab)) target->SetSprite(sprite);
        // The size is applied even when the prefab gives no sprite.
        target->rectTransform()->SetSizeDelta(size);
      }));
}

// --- the overview facts ---

void StateInfoOneCorvel::Reflect(engine::TypeBuilder<StateInfoOneCorvel>& t) {
  t.Field("m_Title", &StateInfoOneCorvel::m_Title).Field("m_Info", &StateInfoOneCorvel::m_Info);
}

void StateInfoOneCorvel::Show(const std::string& title, const std::string& info) {
  gameObject()->SetActive(true);
  if (m_Title) m_Title->SetText(title);
  if (m_Info) {
    m_Info->SetText(info);
    Rebreak(m_Info.get());
  }
}

void StateInfoOneCorvel::Hide() { gameObject()->SetActive(false); }

void StateInfoCorvel::Reflect(engine::TypeBuilder<StateInfoCorvel>& t) {
  t.Field("m_NameC", &StateInfoCorvel::m_NameC)
      .Field("m_NameE", &StateInfoCorvel::m_NameE)
      .Field("m_DefaultOne", &StateInfoCorvel::m_DefaultOne)
      .Field("m_ContentRect", &StateInfoCorvel::m_ContentRect);
}

// The order must match m_titles, because SetData pairs the two by index. Values are trimmed, so a
// text of blanks counts as empty and its row is left out.
std::array<std::string, 15> StateInfoCorvel::Values(const StateGaiKuangItemCorvel& s) {
  auto v = [](const ConfigText& text) { return engine::Trim(TextOf(text)); };
  return {v(s.StateFullName), v(s.Capital),  v(s.Location),
          v(s.Area),          v(s.Population), FormatNationalDay(v(s.NationalDay)),
          v(s.Language),      v(s.Nation),   v(s.Religion),
          v(s.Administrative), v(s.Party),   FormatFullDate(v(s.BuildRelations)),
          v(s.TimeChange),    v(s.Currency), v(s.InternationalTelephoneCode)};
}

void StateInfoCorvel::SetData(const CountryModeItemCorvel& country, const StateGaiKuangSetCorvel* set) {
  // The map is built from the first set that has records; once it has entries, later calls do not
  // read the set they are given.
  if (set && ItemMap.empty() && set->StateGaiKuangs) {
    for (const StateGaiKuangItemCorvel& item : *set->StateGaiKuangs) ItemMap.emplace(TextOf(item.AssetName), item);
  }
  if (m_NameC) m_NameC->SetText("");
  if (m_NameE) m_NameE->SetText(TextOf(country.English));
  auto found = ItemMap.find(TextOf(country.AssetName));
  // Without a record the panel lists nothing: the previous country's facts never show here.
  std::array<std::string, 15> values;
  if (found != ItemMap.end()) values = Values(found->second);
  // r counts the rows in use while i walks the facts. If the capital (index 1) is empty, the
  // location (index 2) goes into row 1 and leaves no gap.
  size_t r = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].empty()) continue;
    // A new row is copied from m_DefaultOne when the existing ones run out, so the list grows to
    // the largest number of facts needed so far. Copies are named from 1 up.
    if (r == m_OneList.size() && m_DefaultOne) {
      engine::GameObject* copy = engine::Instantiate(m_DefaultOne->gameObject(), m_DefaultOne->transform()->parent());
      copy->SetName(std::to_string(r + 1));
      copy->transform()->SetLocalScale(engine::Vector3::one());
      copy->transform()->SetLocalPosition(engine::Vector3::zero());
      m_OneList.emplace_back(copy->GetComponent<StateInfoOneCorvel>());
    }
    if (r < m_OneList.size() && m_OneList[r]) m_OneList[r]->Show(m_titles[i], values[i]);
    ++r;
  }
  // Rows left over from a country with more facts are hidden and kept for later use.
  for (size_t i = r; i < m_OneList.size(); ++i) {
    if (m_OneList[i]) m_OneList[i]->Hide();
  }
  if (m_ContentRect) {
    // Puts the content's local y back to 0, undoing earlier scrolling, and keeps x and z.
    engine::Vector3 p = m_ContentRect->localPosition();
    m_ContentRect->SetLocalPosition({p.x, 0, p.z});
  }
  engine::Canvas::ForceUpdateCanvases();
}

void StateInfoCorvel::Show() { gameObject()->SetActive(true); }
void StateInfoCorvel::Hide() { gameObject()->SetActive(false); }

// --- the city list ---

void CityInfoCorvel::Reflect(engine::TypeBuilder<CityInfoCorvel>& t) {
  t.Field("CityEnglishName", &CityInfoCorvel::CityEnglishName);
}

void CityInfoCorvel::Init(const std::string& text) {
  if (CityEnglishName) CityEnglishName->SetText(text);
}

void CityInfoCtrlCorvel::Reflect(engine::TypeBuilder<CityInfoCtrlCorvel>& t) {
  t.Field("CountryName", &CityInfoCtrlCorvel::CountryName)
      .Field("Prefab_CityInfo", &CityInfoCtrlCorvel::Prefab_CityInfo)
      .Field("Content", &CityInfoCtrlCorvel::Content)
      .Field("scrollBar", &CityInfoCtrlCorvel::scrollBar);
}

void CityInfoCtrlCorvel::Start() {
  // The prefab's height is the row step AddRow uses when the content has no grid layout.
  if (Prefab_CityInfo) {
    if (auto* rect = Prefab_CityInfo->gameObject()->GetComponent<engine::RectTransform>()) itemHeight = rect->rect().height;
  }
  if (Content) {
    grid = Content->gameObject()->GetComponent<engine::ui::GridLayoutGroup>();
    contentSize = Content->sizeDelta();
  }
}

void CityInfoCtrlCorvel::AddRow(const std::string& text) {
  if (!Prefab_CityInfo || !Content) return;
  engine::GameObject* row = engine::Instantiate(Prefab_CityInfo->gameObject(), Content.get());
  row->SetActive(true);
  if (auto* city = row->GetComponent<CityInfoCorvel>()) city->Init(text);
  // With a grid a row takes the cell height plus the spacing: 40 and 10 make 50, so three rows
  // give a content height of 150.
  const float step = grid ? grid->cellSize.y + grid->spacing.y : itemHeight;
  contentSize.y += step;
  Content->SetSizeDelta({0, contentSize.y});
}

void CityInfoCtrlCorvel::InitScrollViewList(const CityData& cityData) {
  // The height must restart from zero and the old rows must go, or the list would add to the
  // previous country's.
  contentSize = engine::Vector2(0, 0);
  if (Content) TransformExtensionsFunctionCorvel::RemoveAllChild(Content.get());
  if (cityData.CityNameList && !cityData.CityNameList->empty()) {
    for (const CityName& city : *cityData.CityNameList) AddRow(city.ChineseName + city.EnglishName);
  } else {
    // A country without a city list still gets one row, its capital.
    AddRow(cityData.CapitalChineseName + cityData.CapitalEnglishName);
  }
  // Set last, when the content has its full height.
  if (scrollBar) scrollBar->SetValue(1);
}

}  // namespace globe
