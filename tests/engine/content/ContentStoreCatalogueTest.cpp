// The store's parts that need no network: SHA-256 digests and reading the catalogue.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Catalogue.h"
#include "engine/content/Sha256.h"

using namespace engine;

namespace {

// Each message is hashed in one call through Sha256::Hex and again piece by piece through Update
// and FinalHex, and both ways must give the listed digest.
TEST(ContentStoreSha256Test, MatchesKnownDigestsWhateverTheChunking) {
  struct Case {
    std::string message;
    const char* digest;
  };
  // SHA-256 works on 64-byte blocks and its padding takes at least 9 bytes. So 55 bytes still fit
  // one block (55 + 9 = 64), 56 and 64 spill into a second, and 119 fill two blocks exactly (119 +
  // 9 = 128).
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // 55, 56, 64 and 119 bytes: around the lengths where the padding needs another block.
      {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
      {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
      {std::string(119, 'x'), "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256::Hex(c.message), c.digest) << c.message.size() << " bytes";
    // 63, 64 and 65 end just before, on and just after a block boundary, so bytes left over from
    // one Update have to join up with the next.
    for (size_t chunk : {1u, 3u, 63u, 64u, 65u, 4096u}) {
      Sha256 h;
      // substr shortens the last piece by itself: 119 bytes in chunks of 63 arrive as 63 and 56.
      // For the empty message the loop body never runs, so FinalHex is called without a single
      // Update.
      for (size_t i = 0; i < c.message.size(); i += chunk) h.Update(c.message.substr(i, chunk));
      EXPECT_EQ(h.FinalHex(), c.digest) << c.message.size() << " bytes in chunks of " << chunk;
    }
  }
}

// The digest that the entries of GoodCatalogue share, in lower case. Data/A.xml spells it in upper
// case there, which is how the reading test sees that the case is normalised.
const char* kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Built afresh on each call and returned as a JSON value rather than text, so a test can change
// one field and dump the rest unchanged.
nlohmann::json GoodCatalogue() {
  return nlohmann::json::parse(R"({
    "format": 1, "version": "7",
    "labels": {"lesson": ["Scene", "Data/A.xml"], "both": ["Data/A.xml", "Data/B.xml"]},
    "assets": {
      "Data/A.xml": {"file": "a/A.xml", "size": 4, "sha256": "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08", "type": "TextAsset"},
      "Data/B.xml": {"file": "a/B.xml", "size": 4, "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "type": "TextAsset", "dependencies": ["Tex"]},
      "Tex": {"file": "t.png", "size": 10, "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "type": "Texture2D", "dependencies": ["Data/B.xml"]},
      "Scene": {"file": "s.scene", "size": 1, "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "type": "Scene", "dependencies": ["Data/B.xml"]}
    }
  })");
}

TEST(ContentStoreCatalogueTest, ReadsEntriesAndResolvesKeysWithDependencies) {
  auto c = Catalogue::Parse(GoodCatalogue().dump());
  ASSERT_TRUE(c) << c.Error();
  EXPECT_EQ(c->version(), "7");
  const CatalogueEntry* a = c->Find("Data/A.xml");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->file, "a/A.xml");
  EXPECT_EQ(a->size, 4);
  EXPECT_EQ(a->sha256, kDigest) << "digests are kept in lower case";
  EXPECT_EQ(c->Find("a/A.xml"), nullptr) << "a file path is not an address";

  // Flattens the resolved entries into their addresses, so order and duplicates can be compared in
  // one go. A key that can't be resolved gives a marker, which keeps it apart from a key that
  // resolves to nothing.
  auto addresses = [&](const std::string& key) {
    std::vector<std::string> out;
    auto r = c->Resolve(key);
    if (!r) return std::vector<std::string>{"<unknown>"};
    for (auto* e : *r) out.push_back(e->address);
    return out;
  };
  // Label order, dependencies after their asset, each once, a dependency cycle (B <-> Tex) ends.
  EXPECT_EQ(addresses("lesson"), (std::vector<std::string>{"Scene", "Data/B.xml", "Tex", "Data/A.xml"}));
  EXPECT_EQ(addresses("Data/A.xml"), (std::vector<std::string>{"Data/A.xml"}));
  // Enters the cycle from its other end: Tex brings Data/B.xml, whose own dependency Tex is
  // already listed, so the walk stops there.
  EXPECT_EQ(addresses("Tex"), (std::vector<std::string>{"Tex", "Data/B.xml"}));
  EXPECT_EQ(addresses("nothing"), (std::vector<std::string>{"<unknown>"}));
}

// Each case starts from a good catalogue and spoils one thing, so the refusal can only come from
// that. One bad entry is enough to lose the other three as well.
TEST(ContentStoreCatalogueTest, RefusesAFaultyCatalogueAsAWhole) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* mentions;
  };
  // Makes a spoiler that replaces the file path of Data/A.xml. The inner lambda copies the
  // pointer, which stays valid because the paths passed in are string literals.
  auto file = [](const char* path) {
    return [path](nlohmann::json& j) { j["assets"]["Data/A.xml"]["file"] = path; };
  };
  const Case cases[] = {
      {"parent segment", file("../secret.txt"), "relative path"},
      {"inner parent segment", file("a/../../b"), "relative path"},
      {"absolute path", file("/etc/passwd"), "relative path"},
      {"home path", file("~/x"), "relative path"},
      {"empty segment", file("a//b"), "relative path"},
      {"dot segment", file("./a"), "relative path"},
      {"backslash", file("a\\b"), "relative path"},
      {"scheme", file("http://evil/x"), "relative path"},
      {"empty file", file(""), "relative path"},
      {"negative size", [](auto& j) { j["assets"]["Data/A.xml"]["size"] = -1; }, "size"},
      {"size as text", [](auto& j) { j["assets"]["Data/A.xml"]["size"] = "4"; }, "size"},
      {"short digest", [](auto& j) { j["assets"]["Data/A.xml"]["sha256"] = "abc"; }, "sha256"},
      {"non-hex digest", [](auto& j) { j["assets"]["Data/A.xml"]["sha256"] = std::string(64, 'g'); }, "sha256"},
      {"no type", [](auto& j) { j["assets"]["Data/A.xml"].erase("type"); }, "type"},
      {"unknown dependency", [](auto& j) { j["assets"]["Tex"]["dependencies"] = {"Gone"}; }, "Gone"},
      {"label of an unknown address", [](auto& j) { j["labels"]["lesson"].push_back("Gone"); }, "Gone"},
      {"wrong format", [](auto& j) { j["format"] = 2; }, "format"},
      {"no version", [](auto& j) { j.erase("version"); }, "version"},
      {"no assets", [](auto& j) { j.erase("assets"); }, "assets"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = GoodCatalogue();
    c.spoil(j);
    Result<Catalogue> parsed = Catalogue::Parse(j.dump());
    EXPECT_FALSE(parsed) << c.what;
    // The message must name the spoiled part; otherwise a refusal for some unrelated reason would
    // pass the case.
    EXPECT_NE(parsed.Error().find(c.mentions), std::string::npos) << c.what << ": " << parsed.Error();
  }
  Result<Catalogue> notJson = Catalogue::Parse("{ not json");
  EXPECT_FALSE(notJson);
  EXPECT_NE(notJson.Error().find("not JSON"), std::string::npos) << notJson.Error();
  // Well-formed JSON is not enough: an array at the top level is refused too.
  EXPECT_FALSE(Catalogue::Parse("[]"));
}

}  // namespace
