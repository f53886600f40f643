/*
 * Handles the text and file side of the header's templates. Loading passes the file's text through
 * the emptiness test before parsing, and saving builds the complete document in memory before the
 * file is touched. File failures leave as exceptions.
 */
#include "frame/common/XmlSerializerHelperCorvel.h"

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace globe {

bool XmlSerializerHelperCorvel::IsEmptyDocument(std::string_view text) {
  // Without this a file holding just a byte order mark could miss the blank test. Only the local
  // view shrinks; the parser still receives the mark.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  return engine::IsNullOrWhiteSpace(text);
}

std::string XmlSerializerHelperCorvel::ReadFile(const std::string& path) {
  engine::Result<std::string> text = engine::ReadFile(path);
  if (!text) throw engine::InvalidOperationError("Could not open the file '" + path + "' for reading");
  return std::move(*text);
}

void XmlSerializerHelperCorvel::WriteFile(const std::string& path, const std::string& text) {
  if (!engine::WriteFileAtomically(path, text)) throw engine::InvalidOperationError("Could not write the file '" + path + "'");
}

void XmlSerializerHelperCorvel::WriteDocument(StringWriterWithEncodingCorvel& writer, const std::string& document) {
  // The engine writes `<?xml version="1.0" encoding="utf-8"?>`; name the writer's encoding instead.
  static constexpr std::string_view kAttr = "encoding=\"";
  if (document.rfind("<?xml", 0) == 0) {
    const size_t end = document.find("?>");
    const size_t attr = document.find(kAttr);
    if (end != std::string::npos && attr != std::string::npos && attr < end) {
      const size_t value = attr + kAttr.size();
      // In the declaration quoted above, value is 30 and close is 35, so both quotes are kept and
      // just the name between them is replaced.
      const size_t close = document.find('"', value);
      if (close != std::string::npos && close < end) {
        writer.Write(std::string_view(document).substr(0, value));
        writer.Write(writer.Encoding());
        writer.Write(std::string_view(document).substr(close));
        return;
      }
    }
  }
  writer.Write(document);
}

}  // namespace globe
