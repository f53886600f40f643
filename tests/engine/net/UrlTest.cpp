// URL and form escaping: the two escapes, their inverse, and the form body.
#include <gtest/gtest.h>

#include "engine/net/Url.h"

using namespace engine;

namespace {

TEST(UrlTest, EscapesQueryTextAndUriData) {
  struct Case {
    const char* text;
    const char* url;   // EscapeURL
    const char* data;  // EscapeDataString
  };
  const Case cases[] = {
      {"New York", "New+York", "New%20York"},
      {"39.9,116.4", "39.9%2C116.4", "39.9%2C116.4"},
      {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
      {"a+b&c=d/e?f#g%", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25"},
      {"北京", "%E5%8C%97%E4%BA%AC", "%E5%8C%97%E4%BA%AC"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeURL(c.text), c.url) << c.text;
    EXPECT_EQ(EscapeDataString(c.text), c.data) << c.text;
    EXPECT_EQ(UnEscapeURL(c.url), c.text) << c.url;
    EXPECT_EQ(UnEscapeURL(c.data), c.text) << c.data;
  }
  EXPECT_EQ(UnEscapeURL("100%"), "100%") << "a stray percent sign stays";
  EXPECT_EQ(UnEscapeURL("%zz%4"), "%zz%4");
}

TEST(UrlTest, FormBodyEscapesOnceSoACallerCanEscapeTwice) {
  EXPECT_EQ(FormUrlEncode({{"data", "a b"}, {"k&", "=v"}}), "data=a+b&k%26=%3Dv");
  // A value escaped by the caller arrives escaped on the wire a second time.
  EXPECT_EQ(FormUrlEncode({{"data", EscapeDataString("a b")}}), "data=a%2520b");
  EXPECT_EQ(FormUrlEncode({}), "");
}

TEST(UrlTest, EscapesPathSegmentsButKeepsSlashes) {
  EXPECT_EQ(EscapePath("Data/My File#1.xml"), "Data/My%20File%231.xml");
  EXPECT_EQ(EscapePath("/tmp/a b"), "/tmp/a%20b");
}

}  // namespace
