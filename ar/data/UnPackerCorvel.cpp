#include "ar/data/UnPackerCorvel.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace globe {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kSectionHeader = 5;  // 4 length bytes and the flag

int32_t ReadInt32LE(const UnPackerCorvel::Bytes& b, size_t at) {
  const uint32_t v = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                     (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  return static_cast<int32_t>(v);
}

}  // namespace

UnPackerCorvel::Bytes UnPackerCorvel::GetRange(const Bytes& bytes, int start, int length) {
  if (start < 0 || length < 0 || static_cast<int64_t>(start) + length > static_cast<int64_t>(bytes.size()))
    throw engine::ArgumentError("GetRange: " + std::to_string(length) + " bytes from " + std::to_string(start) +
                                " do not lie inside " + std::to_string(bytes.size()) + " bytes");
  return Bytes(bytes.begin() + start, bytes.begin() + start + length);
}

bool UnPackerCorvel::UnPackBytes(Bytes& body, uint8_t flag) {
  (void)body;
  return flag == kFlagPlain;
}

namespace {

// Where the three bodies lie in a package, found and checked without copying them. A body whose
// flag asks for a transform is copied into owned and transformed there; a plain one stays a view
// into the package.
struct SectionViews {
  std::string_view body[3];
  UnPackerCorvel::Bytes owned[3];
};

std::string_view View(const UnPackerCorvel::Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// "" when all three sections fit the package and have known flags; otherwise why not.
std::string FindSections(const UnPackerCorvel::Bytes& pkgBytes, SectionViews& out) {
  static const char* const kNames[3] = {"JSON", "XML", "data"};
  const int64_t size = static_cast<int64_t>(pkgBytes.size());
  int64_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // Every bound is checked in 64 bits before it is used, so no sum can wrap.
    if (size - at < kSectionHeader)
      return std::string("the ") + kNames[i] + " section's header lies past the end of the " + std::to_string(size) +
             "-byte package";
    const int32_t length = ReadInt32LE(pkgBytes, static_cast<size_t>(at));
    const uint8_t flag = pkgBytes[static_cast<size_t>(at + 4)];
    if (length < 0) return std::string("the ") + kNames[i] + " section has the negative length " + std::to_string(length);
    if (length > size - at - kSectionHeader)
      return std::string("the ") + kNames[i] + " section's " + std::to_string(length) + " bytes run past the end of the " +
             std::to_string(size) + "-byte package";
    const auto begin = pkgBytes.begin() + static_cast<std::ptrdiff_t>(at + kSectionHeader);
    if (flag == UnPackerCorvel::kFlagPlain) {
      out.body[i] = std::string_view(reinterpret_cast<const char*>(pkgBytes.data()) + at + kSectionHeader,
                                     static_cast<size_t>(length));
    } else {
      out.owned[i].assign(begin, begin + length);
      if (!UnPackerCorvel::UnPackBytes(out.owned[i], flag))
        return std::string("the ") + kNames[i] + " section has the unknown flag " + std::to_string(flag);
      out.body[i] = View(out.owned[i]);
    }
    at += kSectionHeader + length;
  }
  return {};
}

}  // namespace

engine::Result<UnPackerCorvel::Sections> UnPackerCorvel::Split(const Bytes& pkgBytes) {
  SectionViews views;
  if (std::string why = FindSections(pkgBytes, views); !why.empty()) return engine::Result<Sections>::Failure(why);
  Sections out;
  for (int i = 0; i < 3; ++i) {
    const bool transformed = views.body[i].data() == reinterpret_cast<const char*>(views.owned[i].data());
    const auto* begin = reinterpret_cast<const uint8_t*>(views.body[i].data());
    if (transformed)
      out[i] = std::move(views.owned[i]);
    else
      out[i].assign(begin, begin + views.body[i].size());
  }
  return out;
}

engine::Result<void> UnPackerCorvel::Unpack(const Bytes& pkgBytes, const std::string& saveFolder) {
  auto fail = [](std::string text) { return engine::Result<void>::Failure(std::move(text)); };

  SectionViews sections;
  if (std::string refused = FindSections(pkgBytes, sections); !refused.empty())
    return fail("AR data package refused: " + refused);
  if (saveFolder.empty()) return fail("AR data package: no folder to store it in");

  std::error_code ec;
  fs::create_directories(saveFolder, ec);
  if (ec) return fail("AR data package: cannot create '" + saveFolder + "': " + ec.message());

  // The JSON text is stored as UTF-8, as a text decoder would hand it on: written straight from
  // the package when it is well-formed already (the usual case), repaired otherwise.
  std::string repairedJson;
  std::string_view contents[3] = {sections.body[0], sections.body[1], sections.body[2]};
  if (!engine::IsValidUtf8(contents[0])) {
    repairedJson = engine::ToValidUtf8(contents[0]);
    contents[0] = repairedJson;
  }
  // Every new file is complete on the disk before any old one is replaced; a failure until then
  // removes the new files again and leaves the earlier set as it was.
  const fs::path folder(saveFolder);
  std::vector<engine::StagedFile> staged;
  for (int i = 0; i < 3; ++i) {
    engine::Result<engine::StagedFile> file = engine::StagedFile::Write((folder / kFileNames[i]).string(), contents[i], 0644);
    if (!file) return fail("AR data package: " + file.Error());
    staged.push_back(std::move(*file));
  }

  // The old set stops counting as stored before any of its files is replaced.
  fs::remove(staged[2].path(), ec);
  if (ec) return fail("AR data package: cannot replace '" + staged[2].path() + "': " + ec.message());
  for (engine::StagedFile& file : staged) {
    if (engine::Result<void> done = file.Commit(); !done) return fail("AR data package: " + done.Error());
  }
  return {};
}

}  // namespace globe
