// DataBaseCorvel<T>: the envelope of every reply of the system's own web service.
//
//   {"status": true, "data": 1718000000, "code": 200, "timestamp": 1718000000123}
//
//   auto reply = engine::JsonUtility::FromJson<DataBaseCorvel<int64_t>>(body);
//   if (reply && reply->status) Use(reply->data);
//
// Read with the engine's JSON utility: keys match the field names exactly, keys the record lacks
// are skipped, and a key that is missing leaves its field at the default below, so a reply without
// "status" reads as not accepted. T is any type the JSON utility reads (the server time is a
// 64-bit integer; records declare their own DescribeJson).
#pragma once

#include <cstdint>

#include "engine/json/JsonRecord.h"

namespace globe {

template <class T>
struct DataBaseCorvel {
  bool status = false;    // the service accepted the request
  T data{};               // the payload
  int32_t code = 0;       // the service's result code
  int64_t timestamp = 0;  // the service's time stamp

  static void DescribeJson(engine::JsonRecord<DataBaseCorvel>& j) {
    j.Field("status", &DataBaseCorvel::status)
        .Field("data", &DataBaseCorvel::data)
        .Field("code", &DataBaseCorvel::code)
        .Field("timestamp", &DataBaseCorvel::timestamp);
  }
};

}  // namespace globe
