// Engine error types.
//
// The original runtime reports programmer-facing failures as exceptions (argument errors, null
// references, invalid operations). The system's code raises these in the same places; the engine
// catches every exception at its boundaries (hooks, handlers, task steps), logs it and goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Base of every exception the engine or the system's code raises on purpose.
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& what) : std::runtime_error(what) {}
  // The runtime's exception class name, used as the prefix of logged exceptions.
  virtual const char* TypeName() const noexcept { return "Exception"; }
};

// A caller passed a value that the operation cannot accept ("raise an argument error").
class ArgumentError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "ArgumentException"; }
};

// An object was used after it was destroyed, or an empty reference was dereferenced.
class NullReferenceError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "NullReferenceException"; }
};

// The operation is not valid in the object's current state.
class InvalidOperationError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "InvalidOperationException"; }
};

// Text that should hold a number, date or record did not.
class FormatError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "FormatException"; }
};

// An index or value lay outside the allowed range.
class OutOfRangeError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

// A number or time span does not fit its type.
class OverflowError : public EngineError {
 public:
  using EngineError::EngineError;
  const char* TypeName() const noexcept override { return "OverflowException"; }
};

// "TypeName: message" for any exception, as the log prints it.
std::string DescribeException(const std::exception& e);

}  // namespace engine
