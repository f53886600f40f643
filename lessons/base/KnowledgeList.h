// KnowledgeList: a lesson's knowledge list ("data.xml" of its configuration group), bound by key.
//
//   struct Knowledge {            // the lesson's own item record: only the fields it reads
//     std::string ID, Code, Title, Introduce;
//     static void DescribeXml(engine::XmlRecord<Knowledge>& x) {
//       x.Element("ID", &Knowledge::ID).Element("Code", &Knowledge::Code)
//        .Element("Title", &Knowledge::Title).Element("Introduce", &Knowledge::Introduce);
//     }
//   };
//   globe::KnowledgeList<Knowledge> list{&Knowledge::Code};
//   StartCoroutine(list.Load("ThreeMajorReligionsConfig/", [this] { OnKnowledgeReady(); }));
//   if (const Knowledge* k = list.Find(detailCode)) ...
//
// Every file has one shape: root "KnowledgeSet", one "KnowledgeItems" wrapper, one "Knowledge"
// element per item with one text element per field. Lessons differ only in which fields they
// declare and which field is the key, so the document record KnowledgeSetLumavo<Item> and the
// binder are written once for any item record that declares its element names (XmlRecord.h).
// Undeclared elements, elements whose name differs only in case among them, are skipped.
//
// Binding keeps the items in a map from key to item (pointItemDict). Keys are meant to be
// unique; a file that repeats one keeps the first item and logs one warning per repeat, so the
// lesson shows what the author wrote first rather than whatever came last. An item whose key is
// empty (its key element absent or blank) is skipped: no button with an empty code may match it.
//
// Loading goes through UtilitiesCorvel::InitXmlConfig, so a missing file, a failed load, a text
// that is not well-formed, a wrong root or a document with a DTD is logged there and `ready`
// never runs: the table stays empty. A "KnowledgeSet" without items binds an empty table and
// `ready` runs. The task belongs to the component that starts it and stops with it; the binder
// must outlive the task (keep it a member of that component).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "engine/xml/XmlRecord.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

// The knowledge list document of items of record Item.
template <class Item>
struct KnowledgeSetLumavo {
  std::vector<Item> KnowledgeItems;
  static void DescribeXml(engine::XmlRecord<KnowledgeSetLumavo>& x) {
    x.Root("KnowledgeSet").Array("KnowledgeItems", "Knowledge", &KnowledgeSetLumavo::KnowledgeItems);
  }
};

template <class Item>
class KnowledgeList {
 public:
  using Set = KnowledgeSetLumavo<Item>;
  using KeyField = std::string Item::*;
  // The file every lesson reads from its configuration group.
  static constexpr const char* kFileName = "data.xml";

  explicit KnowledgeList(KeyField key) : key_(key) {}

  // Task: loads group + "data.xml", binds it, then runs ready (not at all when the load fails).
  engine::Task Load(std::string group, std::function<void()> ready = {}) {
    std::string address = group + kFileName;
    return UtilitiesCorvel::InitXmlConfig<Set>(
        std::move(group), kFileName,
        [this, address, ready = std::move(ready)](const std::optional<Set>& set) {
          if (!set) {
            engine::Log::Warning(engine::Format("Knowledge list '{0}' is empty", address));
            return;
          }
          Bind(*set, address);
          if (ready) ready();
        });
  }

  // Adds the items of set in file order under their keys (source names the file in log lines).
  void Bind(const Set& set, const std::string& source = {}) {
    for (const Item& item : set.KnowledgeItems) {
      const std::string& key = item.*key_;
      if (key.empty()) continue;
      if (!pointItemDict.try_emplace(key, item).second)
        engine::Log::Warning(
            engine::Format("Knowledge list '{0}': key '{1}' appears again; the first item is kept", source, key));
    }
  }

  // The item of key, or null.
  const Item* Find(std::string_view key) const {
    auto it = pointItemDict.find(std::string(key));
    return it == pointItemDict.end() ? nullptr : &it->second;
  }
  size_t size() const { return pointItemDict.size(); }
  bool empty() const { return pointItemDict.empty(); }

  std::unordered_map<std::string, Item> pointItemDict;

 private:
  KeyField key_;
};

}  // namespace globe
