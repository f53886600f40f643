// XmlSerializerHelperCorvel: XML text to configuration records and back, always UTF-8.
//
//   std::optional<CountrySetCorvel> set = XmlSerializerHelperCorvel::Deserialize<CountrySetCorvel>(text);
//
// Records declare their XML form with DescribeXml (engine/xml/XmlRecord.h); the reading rules are
// engine::XmlSerializer's. A document that is empty (nothing but white space) yields no record
// (nullopt); text that is not the record's XML form raises engine::InvalidOperationError with the
// reader's message ("There is an error in XML document (5, 6): ..."), which the caller handles.
//
// StringWriterWithEncodingCorvel is the text sink Serialize writes through: a growing string
// buffer that reports a chosen encoding, which the written XML declaration then names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/xml/XmlSerializer.h"

namespace globe {

class StringWriterWithEncodingCorvel {
 public:
  // Writes into buffer (which must outlive the writer) and reports encoding ("utf-8").
  StringWriterWithEncodingCorvel(std::string& buffer, std::string encoding)
      : buffer_(buffer), encoding(std::move(encoding)) {}

  // The encoding this writer reports.
  const std::string& Encoding() const { return encoding; }
  void Write(std::string_view text) { buffer_.append(text); }
  const std::string& ToString() const { return buffer_; }

 private:
  std::string& buffer_;
  const std::string encoding;
};

class XmlSerializerHelperCorvel {
 public:
  // The record of an XML document; nullopt for an empty document; InvalidOperationError when the
  // text is not T's XML form.
  template <typename T>
  static std::optional<T> Deserialize(std::string_view text) {
    if (IsEmptyDocument(text)) return std::nullopt;
    engine::Result<T> record = engine::XmlSerializer::Deserialize<T>(text);
    if (!record) throw engine::InvalidOperationError(record.Error());
    return std::move(record).Value();
  }

  // Deserialize of a UTF-8 file's contents. A file that cannot be opened raises
  // InvalidOperationError; the file is closed in every case.
  template <typename T>
  static std::optional<T> Load(const std::string& path) {
    return Deserialize<T>(ReadFile(path));
  }

  // Writes obj's XML form to path in UTF-8, replacing the file. InvalidOperationError when the
  // file cannot be written.
  template <typename T>
  static void Save(const std::string& path, const T& obj) {
    WriteFile(path, Serialize(obj));
  }

  // obj's XML form, written through a StringWriterWithEncodingCorvel set to UTF-8, so the
  // declaration names UTF-8.
  template <typename T>
  static std::string Serialize(const T& obj) {
    std::string buffer;
    StringWriterWithEncodingCorvel writer(buffer, "utf-8");
    Serialize(obj, writer);
    return writer.ToString();
  }
  // Writes obj's XML form into writer; the declaration names the writer's encoding (the text
  // itself stays UTF-8).
  template <typename T>
  static void Serialize(const T& obj, StringWriterWithEncodingCorvel& writer) {
    WriteDocument(writer, engine::XmlSerializer::Serialize(obj));
  }

 private:
  static bool IsEmptyDocument(std::string_view text);
  static std::string ReadFile(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& text);
  // Copies an XML document into the writer, its declaration naming the writer's encoding.
  static void WriteDocument(StringWriterWithEncodingCorvel& writer, const std::string& document);
};

}  // namespace globe
