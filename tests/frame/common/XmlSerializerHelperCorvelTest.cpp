// XML text to records and back in UTF-8, files included.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Error.h"
#include "engine/platform/Files.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/XmlSerializerHelperCorvel.h"

using globe::StringWriterWithEncodingCorvel;
using globe::XmlSerializerHelperCorvel;

namespace {

// Round-trips a small record through the XML helper as a string, as a file and through a writer on
// the caller's own buffer. Label carries its XML mapping in DescribeXml, and that one description
// serves both directions, so what is written can be read again. Empty input gives no record, while
// text that does not fit raises an error.
struct Label {
  std::string Text;
  std::optional<float> Size;
  static void DescribeXml(engine::XmlRecord<Label>& x) { x.Root("Label").Element("Text", &Label::Text).Element("Size", &Label::Size); }
};

class XmlSerializerHelperCorvelTest : public engine::testing::EngineTest {};

TEST_F(XmlSerializerHelperCorvelTest, SerializeNamesUtf8AndReadsBack) {
  const Label label{"北京 & \"上海\"", 12.5f};
  const std::string xml = XmlSerializerHelperCorvel::Serialize(label);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << xml;
  auto back = XmlSerializerHelperCorvel::Deserialize<Label>(xml);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Text, label.Text);
  EXPECT_EQ(back->Size, label.Size);
}

TEST_F(XmlSerializerHelperCorvelTest, EmptyDocumentGivesNoRecordAndBadTextRaises) {
  // The third text is a lone UTF-8 byte order mark, which counts as empty just like blank text.
  for (const char* empty : {"", "   \n\t", "\xEF\xBB\xBF"}) EXPECT_FALSE(XmlSerializerHelperCorvel::Deserialize<Label>(empty).has_value());
  // Three kinds of failure: markup that is cut off, a root other than Label, and a Size that is
  // not a number.
  for (const char* bad : {"<Label><Text>unclosed", "<Other/>", "<Label><Size>big</Size></Label>"}) {
    EXPECT_THROW(XmlSerializerHelperCorvel::Deserialize<Label>(bad), engine::InvalidOperationError) << bad;
  }
}

TEST_F(XmlSerializerHelperCorvelTest, SaveAndLoadGoThroughUtf8Files) {
  const std::string path = dataDir() + "/label.xml";
  XmlSerializerHelperCorvel::Save(path, Label{"长城", std::nullopt});
  // A failed read becomes empty text here, so the search finds nothing and the check fails.
  EXPECT_NE(engine::ReadFile(path).ValueOr("").find("<Text>长城</Text>"), std::string::npos) << "written as UTF-8";
  auto loaded = XmlSerializerHelperCorvel::Load<Label>(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Text, "长城");
  EXPECT_FALSE(loaded->Size.has_value());
  EXPECT_THROW(XmlSerializerHelperCorvel::Load<Label>(dataDir() + "/missing.xml"), engine::InvalidOperationError);
}

TEST_F(XmlSerializerHelperCorvelTest, TheDeclarationNamesTheWritersEncoding) {
  // The buffer starts out filled to show that the writer appends and does not clear what is there.
  std::string buffer = "<!-- kept -->";
  StringWriterWithEncodingCorvel writer(buffer, "utf-16");
  XmlSerializerHelperCorvel::Serialize(Label{"x", std::nullopt}, writer);
  EXPECT_EQ(writer.Encoding(), "utf-16");
  EXPECT_EQ(buffer.rfind("<!-- kept --><?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u) << buffer;
  EXPECT_NE(buffer.find("<Text>x</Text>"), std::string::npos);
}

}  // namespace
