// JsonUtility: JSON text to records and back, as the original platform's JSON utility does it.
//
//   auto reply = engine::JsonUtility::FromJson<DataBaseCorvel<int64_t>>(body);
//   if (!reply) { engine::Log::Error(reply.Error()); return; }
//   if (reply->status) UpdateServerTime(reply->data);
//   std::string text = engine::JsonUtility::ToJson(*reply);   // {"status":true,"data":5,...}
//
// Records declare their keys with DescribeJson (JsonRecord.h). Rules:
// - Keys match the declared names exactly (case counts); keys the record lacks are skipped;
//   fields without a key keep their defaults; values of the wrong kind are left as the record
//   had them, without an error (see JsonRecord.h).
// - The text must be one JSON object (white space around it allowed). Text that is not JSON, an
//   empty text, or JSON that is not an object (a number, a list, null) is an error result with a
//   message; nothing throws out.
// - ToJson writes the declared fields in order, compact ({"a":1,"b":[2]}) or, with prettyPrint,
//   indented by four blanks; floats in their shortest form that reads back as the same float.
//   NaN and infinities are written as null (JSON has no form for them).
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "engine/core/Result.h"

namespace engine {

namespace detail {
// Parses text as one JSON object; on failure sets error.
bool ParseJsonObject(std::string_view text, JsonIn& out, std::string& error) noexcept;
// The text of a JSON value, compact or indented by four blanks; invalid UTF-8 becomes U+FFFD.
std::string DumpJson(const JsonOut& value, bool prettyPrint);
}  // namespace detail

class JsonUtility {
 public:
  // A T read from the JSON object in text: missing keys keep T's defaults.
  template <class T>
  static Result<T> FromJson(std::string_view text) {
    static_assert(detail::JsonDescribed<T>, "FromJson<T>: T declares its JSON form with DescribeJson");
    try {
      detail::JsonIn j;
      std::string error;
      if (!detail::ParseJsonObject(text, j, error)) return Result<T>::Failure(std::move(error));
      T value{};
      detail::JsonCodec<T>::Read(value, j);
      return Result<T>(std::move(value));
    } catch (const std::exception& e) {
      return Result<T>::Failure(std::string("JSON parse error: ") + e.what());
    }
  }

  // Reads the JSON object in text over an existing value: only the keys present change it.
  // Returns an empty text on success, otherwise the error (value is then unchanged).
  template <class T>
  static std::string FromJsonOverwrite(std::string_view text, T& value) {
    static_assert(detail::JsonDescribed<T>, "FromJsonOverwrite: T declares its JSON form with DescribeJson");
    try {
      detail::JsonIn j;
      std::string error;
      if (!detail::ParseJsonObject(text, j, error)) return error;
      T copy = value;
      detail::JsonCodec<T>::Read(copy, j);
      value = std::move(copy);
      return {};
    } catch (const std::exception& e) {
      return std::string("JSON parse error: ") + e.what();
    }
  }

  // The JSON text of a record.
  template <class T>
  static std::string ToJson(const T& value, bool prettyPrint = false) {
    static_assert(detail::JsonDescribed<T>, "ToJson: T declares its JSON form with DescribeJson");
    return detail::DumpJson(detail::JsonCodec<T>::Write(value), prettyPrint);
  }
};

}  // namespace engine
