// The country panels built in code: the fixed date forms (whatever the process locale), the fact
// rows reused from a country with twelve facts to one with nine and cleared for a country without
// a record, and the city list's rows and height.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "overlays/base/BottomTabCtrlCorvel.h"
#include "overlays/base/CountryPanelsCorvel.h"
#include "tests/tools/ToolTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

// Builds the country panels from bare objects, feeds them records made in code and reads back
// texts, active rows, sizes and material settings. Ui and TextUnder make the hierarchy, and a test
// fills in the component's references itself before its first call into it. The panel tests then
// call the same component again with other data, so whatever an earlier call left behind is part
// of what is checked. The date test needs no objects and calls the two format functions directly.
class CountryPanelsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
  }
  // The tests cast transform() of some of these objects to RectTransform*, which relies on the
  // component added here. It is added before the parent is set, so the transform that gets
  // parented is already the RectTransform.
  static GameObject* Ui(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
  }
  static ui::Text* TextUnder(GameObject* parent, const std::string& name) {
    return Ui(name, parent->transform())->AddComponent<ui::Text>();
  }
};

TEST_F(CountryPanelsTest, DatesAreReadAndWrittenInFixedForms) {
  // A locale with other date and digit conventions changes nothing.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied, because a later setlocale call may overwrite the string that the returned pointer
  // refers to.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // Both functions return the text unchanged when it is not a date: month 13, a fourth number or a
  // trailing letter. 1999-2-29 fails as 1999 is no leap year, while 2000.02.29 passes and loses
  // its leading zero. February 29 without a year is accepted. "7-14" has no year, so it has a
  // national day form, but its full form stays as stored.
  struct Case {
    const char* text;
    const char* nationalDay;
    const char* fullDate;
  } cases[] = {
      {"1949-10-1", "10月1日", "1949年10月1日"},   {"1972/9/29", "9月29日", "1972年9月29日"},
      {"2000.02.29", "2月29日", "2000年2月29日"}, {"1979年1月1日", "1月1日", "1979年1月1日"},
      {"7-14", "7月14日", "7-14"},               {"2月29日", "2月29日", "2月29日"},
      {"1999-2-29", "1999-2-29", "1999-2-29"},   {"13-1", "13-1", "13-1"},
      {"很早以前", "很早以前", "很早以前"},       {"1949-10-1-2", "1949-10-1-2", "1949-10-1-2"},
      {"", "", ""},                              {"10/1x", "10/1x", "10/1x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNationalDay(c.text), c.nationalDay) << c.text;
    EXPECT_EQ(FormatFullDate(c.text), c.fullDate) << c.text;
  }
  // The locale belongs to the whole process, so later tests would inherit it. The checks above are
  // EXPECT and not ASSERT, so a failing case still gets here.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(CountryPanelsTest, FactRowsAreReusedAndACountryWithoutARecordShowsNoneOfThePrevious) {
  GameObject* panel = Ui("GaiKuang");
  auto* info = panel->AddComponent<StateInfoCorvel>();
  info->m_NameC = TextUnder(panel, "NameC");
  info->m_NameE = TextUnder(panel, "NameE");
  GameObject* content = Ui("Content", panel->transform());
  info->m_ContentRect = static_cast<RectTransform*>(content->transform());
  GameObject* row = Ui("0", content->transform());
  auto* one = row->AddComponent<StateInfoOneCorvel>();
  one->m_Title = TextUnder(row, "Title");
  one->m_Info = TextUnder(row, "Info");
  // The template row is switched off, so a row that counts as shown must have been switched on by
  // SetData.
  row->SetActive(false);
  info->m_DefaultOne = one;

  StateGaiKuangSetCorvel set;
  // The list is optional and has to be created before anything can be pushed through the arrow
  // below.
  set.StateGaiKuangs.emplace();
  StateGaiKuangItemCorvel twelve;
  twelve.AssetName = "china";
  // Eleven facts, and NationalDay below makes twelve. The spaces around the value are there for
  // the trimming check.
  for (ConfigText* v : {&twelve.StateFullName, &twelve.Capital, &twelve.Location, &twelve.Area, &twelve.Population,
                        &twelve.Language, &twelve.Nation, &twelve.Religion, &twelve.Administrative, &twelve.Currency,
                        &twelve.InternationalTelephoneCode})
    *v = " fact ";
  twelve.NationalDay = "1949-10-1";
  StateGaiKuangItemCorvel nine;
  nine.AssetName = "russia";
  // Eight facts, and BuildRelations below makes nine. Fields left empty get no row, so a row's
  // index depends on which facts a country has.
  for (ConfigText* v : {&nine.StateFullName, &nine.Capital, &nine.Location, &nine.Area, &nine.Population, &nine.Language,
                        &nine.Currency, &nine.TimeChange})
    *v = "x";
  nine.BuildRelations = "  很早以前 ";
  set.StateGaiKuangs->push_back(twelve);
  set.StateGaiKuangs->push_back(nine);

  // Counts active rows rather than the size of the list, because surplus rows stay in m_OneList
  // and are only switched off.
  auto rowsShown = [&] {
    int n = 0;
    for (auto& r : info->m_OneList) n += r->gameObject()->activeSelf();
    return n;
  };
  CountryModeItemCorvel country;
  country.AssetName = "china";
  country.English = "China";
  info->SetData(country, &set);
  ASSERT_EQ(info->m_OneList.size(), 12u);
  EXPECT_EQ(rowsShown(), 12);
  EXPECT_EQ(info->m_OneList[0]->gameObject()->name(), "1");
  EXPECT_EQ(info->m_OneList[0]->m_Info->text(), "fact") << "trimmed";
  EXPECT_EQ(info->m_OneList[5]->m_Title->text(), "国庆日");
  EXPECT_EQ(info->m_OneList[5]->m_Info->text(), "10月1日");
  EXPECT_EQ(info->m_NameE->text(), "China");

  country.AssetName = "russia";
  country.English = "Russia";
  GameObject* firstRow = info->m_OneList[0]->gameObject();
  // A null set means the one from the earlier call is used again: Russia's nine facts are still
  // found. Rows 0 to 8 are refilled, and rows 9 to 11 are switched off.
  info->SetData(country, nullptr);
  ASSERT_EQ(info->m_OneList.size(), 12u) << "no row created";
  EXPECT_EQ(info->m_OneList[0]->gameObject(), firstRow);
  EXPECT_EQ(rowsShown(), 9);
  EXPECT_EQ(info->m_OneList[6]->m_Title->text(), "与我国建交日");
  EXPECT_EQ(info->m_OneList[6]->m_Info->text(), "很早以前") << "no date: as stored, trimmed";
  EXPECT_FALSE(info->m_OneList[9]->gameObject()->activeSelf());

  country.AssetName = "peru";
  country.English = "Peru";
  // No record matches "peru", so no row stays on. The English name comes from the country item and
  // not from a record, so it changes all the same.
  info->SetData(country, &set);
  EXPECT_EQ(rowsShown(), 0) << "Russia's facts never show for Peru";
  EXPECT_EQ(info->m_NameE->text(), "Peru");
  EXPECT_EQ(info->m_NameC->text(), "");
}

TEST_F(CountryPanelsTest, TheThreeDFlagShowsExactlyItsSpritesPartOfTheFlagAtlas) {
  // Flags packed in one 256x128 atlas: "flag/<AssetName>" resolves, through a loader of this
  // test's own file kind, to a sprite of its rectangle in the atlas.
  Texture2D* atlas = Texture2D::Create(256, 128, TextureFormat::RGBA32, false, "flags");
  // The first rectangle fills the atlas, the second touches no edge and the third ends exactly at
  // the right and top edges: 192 + 64 = 256 and 84 + 44 = 128.
  const struct {
    const char* asset;
    Rect rect;  // pixels, from the atlas's bottom-left corner
  } flags[] = {{"whole", Rect(0, 0, 256, 128)}, {"inner", Rect(64, 32, 64, 44)}, {"corner", Rect(192, 84, 64, 44)}};
  tooltest::TempDir root;
  // The files are empty because the loader below never reads them; they only have to exist for the
  // lookup to find them.
  for (const auto& f : flags) tooltest::WriteFile(root / (std::string("flag/") + f.asset + ".atlasflag"), "");
  // The loader gets the file's name without folder and extension, such as "inner", and picks the
  // rectangle by it. It must hand back an owning pointer, so the new sprite is released from the
  // registry first.
  Resources::RegisterLoader(typeid(Sprite), {".atlasflag"}, [&](const std::string&, const std::string& name) -> std::unique_ptr<Object> {
    for (const auto& f : flags)
      if (name == f.asset) return ObjectRegistry::Release(Sprite::Create(atlas, f.rect, Vector2(0.5f, 0.5f), 100.0f, Vector4(0, 0, 0, 0), name));
    return nullptr;
  });
  Resources::SetRoot(root.path().string());

  GameObject* flag = GameObject::Create("Flag");
  auto* renderer = flag->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(Material::Create(Shader::Find("Unlit/Texture"), "flag"));
  auto* bar = Ui("BottomTabControl")->AddComponent<BottomTabCtrlCorvel>();
  bar->m_StateRender = renderer;
  // One bar and one renderer serve all the flags, so each call has to replace the scale and offset
  // of the flag before it.
  for (const auto& f : flags) {
    SCOPED_TRACE(f.asset);
    CountryModeItemCorvel item;
    item.AssetName = std::string(f.asset);
    bar->InitBottomTab(BottomTabType::BG, item);
    Material* m = renderer->material();
    ASSERT_EQ(m->mainTexture(), atlas);
    // The quad's texture corners (0, 0) and (1, 1), through the material's scale and offset, in
    // atlas pixels: the sprite's rectangle.
    const Vector2 from = m->mainTextureOffset(), to = m->mainTextureOffset() + m->mainTextureScale();
    // For "inner" the offset is (0.25, 0.25) and the scale (0.25, 0.34375). That gives 64 and 32
    // for the lower corner, and 128 and 76 for the upper one.
    EXPECT_FLOAT_EQ(from.x * 256, f.rect.x);
    EXPECT_FLOAT_EQ(from.y * 128, f.rect.y);
    EXPECT_FLOAT_EQ(to.x * 256, f.rect.xMax());
    EXPECT_FLOAT_EQ(to.y * 128, f.rect.yMax());
  }
}

TEST_F(CountryPanelsTest, TheCityListHasARowPerCityOrOneForTheCapital) {
  GameObject* panel = Ui("ChengShi");
  GameObject* content = Ui("Content", panel->transform());
  auto* grid = content->AddComponent<ui::GridLayoutGroup>();
  grid->cellSize = {500, 48};
  grid->spacing = {0, 6};
  // The template hangs under the panel and not under the content, so it is not counted among the
  // content's children.
  GameObject* row = Ui("Row", panel->transform());
  auto* city = row->AddComponent<CityInfoCorvel>();
  city->CityEnglishName = TextUnder(row, "Text");
  auto* list = panel->AddComponent<CityInfoCtrlCorvel>();
  list->Prefab_CityInfo = city;
  list->Content = static_cast<RectTransform*>(content->transform());
  StepFrames(1);

  CityData data;
  data.CapitalChineseName = "北京";
  data.CapitalEnglishName = "Beijing";
  data.CityNameList = std::vector<CityName>{{"北京", "Beijing"}, {"上海", "Shanghai"}, {"广州", "Guangzhou"}};
  list->InitScrollViewList(data);
  EXPECT_EQ(content->transform()->childCount(), 3);
  // Each row takes its cell height plus the spacing, the last one included: 3 * 54 = 162. The
  // width part of the size stays 0.
  EXPECT_EQ(list->Content->sizeDelta(), Vector2(0, 3 * (48 + 6)));
  EXPECT_EQ(content->transform()->GetChild(1)->gameObject()->GetComponent<CityInfoCorvel>()->CityEnglishName->text(),
            "上海Shanghai");
  StepFrames(1);  // the old rows go at the end of the frame

  // A list that is present but empty: the single row is then made from the capital's two names.
  data.CityNameList = std::vector<CityName>{};
  list->InitScrollViewList(data);
  // Until the frame ends, the three rows of the first list are still children, and the count would
  // be 4 instead of 1.
  StepFrames(1);
  ASSERT_EQ(content->transform()->childCount(), 1);
  EXPECT_EQ(content->transform()->GetChild(0)->gameObject()->GetComponent<CityInfoCorvel>()->CityEnglishName->text(),
            "北京Beijing");
  EXPECT_EQ(list->Content->sizeDelta(), Vector2(0, 54));
}

}  // namespace
