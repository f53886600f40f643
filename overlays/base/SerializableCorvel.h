// SerializableDictionaryCorvel and SerializableListCorvel: a map and a list that scene data can
// hold. The serializer stores plain lists, so each mirrors itself into its lists before it is
// written (OnBeforeSerialize) and rebuilds itself from them once it has been read
// (OnAfterDeserialize); see the struct hooks in engine/scene/FieldCodec.h.
//
//   "prices": {"keys": ["apple", "pear"], "values": [3, 5]}
//   "names":  {"itemList": ["a", "b"]}
//
// The map keeps its entries in the order they were added, which is the order written and read.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/Codecs.h"

namespace globe {

template <typename TKey, typename TValue>
class SerializableDictionaryCorvel {
 public:
  using Entry = std::pair<TKey, TValue>;

  // Adds a new key; a key already there is an argument error and changes nothing.
  void Add(const TKey& key, TValue value) {
    if (Find(key)) throw engine::ArgumentError("An item with the same key has already been added.");
    entries_.emplace_back(key, std::move(value));
  }
  // The value of key, added with a default value when absent.
  TValue& operator[](const TKey& key) {
    if (TValue* v = Find(key)) return *v;
    entries_.emplace_back(key, TValue{});
    return entries_.back().second;
  }
  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
  bool TryGetValue(const TKey& key, TValue& out) const {
    const TValue* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  bool Remove(const TKey& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (auto& [k, v] : entries_) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  void OnAfterDeserialize() {
    entries_.clear();
    if (keys.size() != values.size())
      throw engine::ArgumentError(engine::Format(
          "there are {0} keys and {1} values after deserialization. Make sure that both key and value types are "
          "serializable.",
          keys.size(), values.size()));
    for (size_t i = 0; i < keys.size(); ++i) Add(keys[i], values[i]);
  }

  static void Reflect(engine::StructBuilder<SerializableDictionaryCorvel>& s) {
    s.Field("keys", &SerializableDictionaryCorvel::keys).Field("values", &SerializableDictionaryCorvel::values);
  }

 private:
  TValue* Find(const TKey& key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const TValue* Find(const TKey& key) const { return const_cast<SerializableDictionaryCorvel*>(this)->Find(key); }

  std::vector<TKey> keys;
  std::vector<TValue> values;
  std::vector<Entry> entries_;
};

template <typename T>
class SerializableListCorvel : public std::vector<T> {
 public:
  void OnBeforeSerialize() { itemList.assign(this->begin(), this->end()); }
  void OnAfterDeserialize() { this->assign(itemList.begin(), itemList.end()); }

  static void Reflect(engine::StructBuilder<SerializableListCorvel>& s) {
    s.Field("itemList", &SerializableListCorvel::itemList);
  }

 private:
  std::vector<T> itemList;
};

}  // namespace globe
