// The country detail panels of the countries overlay (the tab bar is BottomTabCtrlCorvel):
//   StateTabShowOneCorvel  the text panel: title with pinyin, English title and the description of
//                          the encyclopaedia, sights, dress or food tab, with a picture;
//   StateInfoCorvel        the overview facts, one StateInfoOneCorvel row per non-empty fact; rows
//                          are created only when more are needed than ever before, else reused;
//   CityInfoCtrlCorvel     the city list, CityInfoCorvel rows rebuilt for every country.
//
// Dates among the facts are read and written in fixed forms whatever the process locale:
// "yyyy-M-d", "yyyy/M/d", "yyyy.M.d" and "yyyy年M月d日" (and, for the national day, the same
// without the year) are dates; the national day is written "M月d日", the day relations began
// "yyyy年M月d日"; a text that is no date stays as stored.
//
// A country without an overview record shows its own names and no facts, never the facts of the
// country shown before.
//
// Registered as "StateTabShowOneCorvel", "StateInfoCorvel" (m_NameC, m_NameE, m_DefaultOne,
// m_ContentRect), "StateInfoOneCorvel" (m_Title, m_Info), "CityInfoCtrlCorvel" (CountryName,
// Prefab_CityInfo, Content, scrollBar) and "CityInfoCorvel" (CityEnglishName).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/StateSetsCorvel.h"

namespace globe {

class ButtonControllerCorvel;

enum class StateBottomTabType : int { BaiKei = 1, GaiKuang = 2, JingDian = 3, ChengShi = 4, FuShi = 5, MeiShi = 6 };
enum class BottomTabType : int { BGJCFM = 0, BGC = 1, BGJFM = 2, BG = 3 };

// One city of a country, named in Chinese and in the second language.
struct CityName {
  std::string ChineseName;
  std::string EnglishName;
};

// The city panel's record of one country.
struct CityData {
  std::string AssetName, CountryCName, CountryEName, CapitalChineseName, CapitalEnglishName;
  std::optional<std::vector<CityName>> CityNameList;  // none in the empty record
};

// A calendar date read from content.
struct ContentDate {
  std::optional<int> year;
  int month = 0;
  int day = 0;
};
// The date a text names in one of the fixed forms (see the file comment); nullopt otherwise.
std::optional<ContentDate> ParseContentDate(const std::string& text);
// The national day "M月d日" of a date text; the text itself when it is no date.
std::string FormatNationalDay(const std::string& text);
// The full date "yyyy年M月d日" of a date text with a year; the text itself otherwise.
std::string FormatFullDate(const std::string& text);

class StateTabShowOneCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("StateTabShowOneCorvel")
  static void Reflect(engine::TypeBuilder<StateTabShowOneCorvel>& t);

  engine::Ref<engine::ui::Text> m_Title_C;
  engine::Ref<engine::ui::Text> m_Title_E;
  engine::Ref<engine::ui::Text> m_Describe;
  std::optional<CountryModeItemCorvel> m_Item;
  engine::Vector2 stateSectorSize{675, 500};

  // Finds the texts under "right/" (the registry is not used).
  void Init(ButtonControllerCorvel* registry);
  void SetData(const CountryModeItemCorvel* item);
  void ShowTab(StateBottomTabType tab, engine::ui::Image* picture);
  void HideTab();
  // Shows the image of the picture template at "StateModels/LoadModels/" + address.
  void SetTexture(engine::ui::Image* picture, const std::string& address);
};

class StateInfoOneCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("StateInfoOneCorvel")
  static void Reflect(engine::TypeBuilder<StateInfoOneCorvel>& t);

  engine::Ref<engine::ui::Text> m_Title;
  engine::Ref<engine::ui::Text> m_Info;

  void Show(const std::string& title, const std::string& info);
  void Hide();
};

class StateInfoCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("StateInfoCorvel")
  static void Reflect(engine::TypeBuilder<StateInfoCorvel>& t);

  static constexpr std::array<const char*, 15> m_titles = {
      "国名全称", "首都", "位置", "面积", "人口数量", "国庆日", "语言", "民族",
      "宗教信仰", "行政区划", "主要政党", "与我国建交日", "与我国时差", "货币", "国际电话代码"};

  engine::Ref<engine::ui::Text> m_NameC;
  engine::Ref<engine::ui::Text> m_NameE;
  engine::Ref<StateInfoOneCorvel> m_DefaultOne;
  engine::Ref<engine::RectTransform> m_ContentRect;
  std::vector<engine::Ref<StateInfoOneCorvel>> m_OneList;
  std::map<std::string, StateGaiKuangItemCorvel> ItemMap;

  void SetData(const CountryModeItemCorvel& country, const StateGaiKuangSetCorvel* set);
  void Show();
  void Hide();
  // The fifteen trimmed values of a record, in the order of m_titles, dates written as shown.
  static std::array<std::string, 15> Values(const StateGaiKuangItemCorvel& item);
};

class CityInfoCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CityInfoCorvel")
  static void Reflect(engine::TypeBuilder<CityInfoCorvel>& t);

  engine::Ref<engine::ui::Text> CityEnglishName;
  void Init(const std::string& text);
};

class CityInfoCtrlCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CityInfoCtrlCorvel")
  static void Reflect(engine::TypeBuilder<CityInfoCtrlCorvel>& t);

  engine::Ref<engine::ui::Text> CountryName;
  engine::Ref<CityInfoCorvel> Prefab_CityInfo;
  engine::Ref<engine::RectTransform> Content;
  float itemHeight = 0;
  engine::Ref<engine::ui::GridLayoutGroup> grid;
  engine::Ref<engine::ui::Scrollbar> scrollBar;
  engine::Vector2 contentSize;

  void Start() override;
  void InitScrollViewList(const CityData& cityData);

 private:
  void AddRow(const std::string& text);
};

}  // namespace globe
