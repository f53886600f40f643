#include "frame/common/XmlSerializerHelperCorvel.h"

#include <fstream>
#include <sstream>

#include "engine/core/Strings.h"

namespace globe {

bool XmlSerializerHelperCorvel::IsEmptyDocument(std::string_view text) {
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  return engine::IsNullOrWhiteSpace(text);
}

std::string XmlSerializerHelperCorvel::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::InvalidOperationError("Could not open the file '" + path + "' for reading");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void XmlSerializerHelperCorvel::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw engine::InvalidOperationError("Could not open the file '" + path + "' for writing");
  out << text;
  out.flush();
  if (!out) throw engine::InvalidOperationError("Could not write the file '" + path + "'");
}

void XmlSerializerHelperCorvel::WriteDocument(StringWriterWithEncodingCorvel& writer, const std::string& document) {
  // The engine writes `<?xml version="1.0" encoding="utf-8"?>`; name the writer's encoding instead.
  static constexpr std::string_view kAttr = "encoding=\"";
  if (document.rfind("<?xml", 0) == 0) {
    const size_t end = document.find("?>");
    const size_t attr = document.find(kAttr);
    if (end != std::string::npos && attr != std::string::npos && attr < end) {
      const size_t value = attr + kAttr.size();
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
