// Reading the sample configuration files next to these tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Result.h"
#include "engine/platform/Files.h"
#include "engine/xml/XmlSerializer.h"

namespace globe::testing {

inline std::string FixturePath(const std::string& name) { return std::string(GLOBE_TEST_DIR) + "/fixtures/" + name; }

inline std::string ReadFixture(const std::string& name) {
  engine::Result<std::string> text = engine::ReadFile(FixturePath(name));
  EXPECT_TRUE(text) << "missing fixture " << name;
  return text.ValueOr("");
}

// The record read from a fixture; the test fails with the reader's error when it does not read.
template <class T>
T ReadRecord(const std::string& name) {
  engine::Result<T> r = engine::XmlSerializer::Deserialize<T>(ReadFixture(name));
  EXPECT_TRUE(r) << name << ": " << r.Error();
  return r ? std::move(*r) : T{};
}

}  // namespace globe::testing
