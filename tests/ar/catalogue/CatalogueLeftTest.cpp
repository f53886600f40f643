// A label download belongs to the content store and goes on after the user has left the
// catalogue: when it ends then, it touches none of the catalogue's destroyed objects and does not
// pull the user into the overlay or lesson scene.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ar/catalogue/DownloadManagerUI.h"
#include "ar/catalogue/LumavoDownloadManager.h"
#include "ar/catalogue/ModuleItem.h"
#include "ar/catalogue/ModuleItemCorvel.h"
#include "tests/ar/catalogue/CatalogueTestSupport.h"

using namespace engine;

namespace {

struct Catalogue {
  const char* scene;
  const char* label;
  const char* file;
  // Starts the label's download as a tap and the download button would.
  std::function<void()> startDownload;
};
void PrintTo(const Catalogue& c, std::ostream* os) { *os << c.scene; }

class CatalogueLeftTest : public cataloguetest::CatalogueTest, public ::testing::WithParamInterface<Catalogue> {};

TEST_P(CatalogueLeftTest, ADownloadThatEndsAfterTheCatalogueWasLeftOpensNothing) {
  const Catalogue& c = GetParam();
  InitFromServer({c.file});
  SceneManager::RegisterScene("Elsewhere", [] { GameObject::Create("ElsewhereRoot"); });
  LoadCatalogue(c.scene);
  c.startDownload();
  ASSERT_TRUE(StepUntil([&] { return RM()->isDownloading; }));
  StepFrames(3);  // progress reports reach the item

  SceneManager::LoadScene("Elsewhere");  // as the host's loadScene does
  StepFrames(2);
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return !RM()->isDownloading; }));
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(5);

  EXPECT_TRUE(Switches().empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Elsewhere");
  EXPECT_EQ(CountLogOfType(LogType::Exception), 0) << LogText();
  EXPECT_TRUE(ContentStore::IsCached(std::string(c.label) == "aerospace" ? "AerospaceData/Blob.bytes"
                                                                          : "TestLessonData/Blob.bytes"))
      << "the download itself completed";
}

INSTANTIATE_TEST_SUITE_P(
    BothCatalogues, CatalogueLeftTest,
    ::testing::Values(
        Catalogue{"DownloadManager", "aerospace", "aerospace/blob.bin",
                  [] {
                    CatalogueLeftTest::Item<globe::ModuleItemCorvel>("aerospace")->OnButtonClick(nullptr);
                    FindObjectOfType<globe::DownloadManagerUI>()->downloadPanelUI->OnDownloadBtnClick(nullptr);
                  }},
        Catalogue{"StudentDownloadManager", "testlesson", "testlesson/blob.bin",
                  [] {
                    auto* item = CatalogueLeftTest::Item<globe::ModuleItem>("testlesson");
                    // The tap's size query answers in a later frame; the panel is filled then.
                    item->isDownloaded = false;
                    item->HandleDownload();
                    FindObjectOfType<globe::LumavoDownloadManager>()->downloadPanelUI->OnDownloadBtnClick(nullptr);
                  }}),
    [](const ::testing::TestParamInfo<Catalogue>& info) { return std::string(info.param.scene); });

}  // namespace
