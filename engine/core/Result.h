// Result<T>: a value or the text of why there is none; the one error shape of every reader of
// outside data (records, scene and template files, the catalogue, packages, host lines, replies,
// files).
//
// Outside data may be wrong in any way; a reader never throws out, it hands back either the value
// or an error text that names what and where:
//
//   engine::Result<ItemSet> set = engine::XmlSerializer::Deserialize<ItemSet>(text);
//   if (!set) { engine::Log::Error(set.Error()); return; }
//   Use(*set);
//
// Result<void> is the same for an operation that gives nothing back (a file write): `return {};`
// on success, `return Result<void>::Failure(text);` otherwise.
//
// Diagnostics. A loader that carries on past bad parts (scene and template files: an unknown
// field is reported and the rest still loads) reports many problems; it hands them over with its
// value (or before its failure), and Diagnostics() gives them all in order. A failure's own text
// is the last entry of the list, so an empty Diagnostics() means nothing at all was wrong.
//
// A small stand-in for C++23's std::expected<T, std::string>, which this compiler lacks.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The problems a loader reported, in order, each a whole text naming file and place.
using Diagnostics = std::vector<std::string>;

namespace detail {

// What every Result has: the failure's text and the list of reported problems.
class ResultReport {
 public:
  // The failure's text; empty on success.
  const std::string& Error() const { return error_; }
  // Every problem reported, in order (a failure's own text last).
  const engine::Diagnostics& Diagnostics() const { return diagnostics_; }

 protected:
  // Called after SetDiagnostics: the failure's text goes last.
  void SetError(std::string error) {
    diagnostics_.push_back(error);
    error_ = std::move(error);
  }
  void SetDiagnostics(engine::Diagnostics problems) { diagnostics_ = std::move(problems); }

 private:
  std::string error_;
  engine::Diagnostics diagnostics_;
};

}  // namespace detail

template <class T>
class Result : public detail::ResultReport {
 public:
  // A success holding value (implicit, so a function returning Result<T> can `return value;`).
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  // A success holding value, with the problems reported on the way to it.
  Result(T value, engine::Diagnostics problems) : value_(std::move(value)) { SetDiagnostics(std::move(problems)); }
  // A failure with its text (and the problems reported before it).
  static Result Failure(std::string error, engine::Diagnostics before = {}) {
    Result r;
    r.SetDiagnostics(std::move(before));
    r.SetError(std::move(error));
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
  T&& operator*() && { return std::move(*this).Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // The value on success, otherwise fallback.
  T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }

 private:
  Result() = default;
  std::optional<T> value_;
};

template <>
class Result<void> : public detail::ResultReport {
 public:
  // Success.
  Result() = default;
  static Result Failure(std::string error) {
    Result r;
    r.SetError(std::move(error));
    r.failed_ = true;
    return r;
  }

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }

 private:
  bool failed_ = false;
};

}  // namespace engine
