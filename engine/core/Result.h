// Result<T>: a value or the text of why there is none.
//
// The record readers (XML and JSON) read outside data, which may be wrong in any way; they never
// throw out, they hand back either the record or an error text that names what and where:
//
//   engine::Result<ItemSet> set = engine::XmlSerializer::Deserialize<ItemSet>(text);
//   if (!set) { engine::Log::Error(set.Error()); return; }
//   Use(*set);
//
// A small stand-in for C++23's std::expected<T, std::string>, which this compiler lacks.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
 public:
  // A success holding value (implicit, so a function returning Result<T> can `return value;`).
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  // A failure with its text.
  static Result Failure(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; only on success (asserted).
  T& Value() & { assert(Ok()); return *value_; }
  const T& Value() const& { assert(Ok()); return *value_; }
  T&& Value() && { assert(Ok()); return std::move(*value_); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // The value on success, otherwise fallback.
  T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }

  // The failure's text; empty on success.
  const std::string& Error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
