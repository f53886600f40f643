/*
 * Turns catalogue text into lookup tables and expands a label or address into the entries it
 * needs. Parse checks each asset on its own first, then checks dependencies and labels against the
 * full table. Resolve relies on that: it follows dependency names without testing whether they
 * exist. The pointers handed out by Find, Label and Resolve point into the catalogue's own maps,
 * so they must not outlive it.
 */
#include "engine/content/Catalogue.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Lower-cases the digits in place while checking, so "AB..." is stored as "ab...". The conversion
// comes first because the test below accepts only lower-case letters.
bool IsHex64(std::string& s) {
  if (s.size() != 64) return false;
  for (char& c : s) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

// Judges the text alone and never looks at the disk. "a/b.xml" passes; "a//b", "a/" and "a/../b"
// fail on a segment, while "a..b" passes because only a whole segment of dots is refused.
bool Catalogue::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '~') return false;
  if (path.find('\\') != std::string::npos || path.find(':') != std::string::npos) return false;
  // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed values they
  // would be negative and fall below 0x20.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F) return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

Result<Catalogue> Catalogue::Parse(const std::string& text) {
  auto fail = [](const std::string& why) { return Result<Catalogue>::Failure("Invalid content catalogue: " + why); };
  // With exceptions turned off, a syntax error yields a discarded value, which the next line turns
  // into an ordinary failure.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not JSON");
  if (!j.is_object()) return fail("the root is not an object");
  // contains() has to come before the subscript, which would insert a null member for a missing
  // key. The integer test also refuses 1.0.
  if (!j.contains("format") || !j["format"].is_number_integer() || j["format"].get<int64_t>() != 1)
    return fail("\"format\" must be 1");
  if (!j.contains("version") || !j["version"].is_string()) return fail("\"version\" must be a string");
  if (!j.contains("assets") || !j["assets"].is_object()) return fail("\"assets\" must be an object");

  Catalogue c;
  c.version_ = j["version"].get<std::string>();
  for (auto& [address, e] : j["assets"].items()) {
    std::string where = "asset \"" + address + "\": ";
    if (address.empty()) return fail("an asset has an empty address");
    if (!e.is_object()) return fail(where + "not an object");
    CatalogueEntry entry;
    entry.address = address;
    if (!e.contains("file") || !e["file"].is_string()) return fail(where + "\"file\" must be a string");
    entry.file = e["file"].get<std::string>();
    if (!IsSafeRelativePath(entry.file)) return fail(where + "\"file\" is not a plain relative path: " + entry.file);
    if (!e.contains("size") || !e["size"].is_number_integer() || e["size"].get<int64_t>() < 0)
      return fail(where + "\"size\" must be a non-negative integer");
    entry.size = e["size"].get<int64_t>();
    if (!e.contains("sha256") || !e["sha256"].is_string()) return fail(where + "\"sha256\" must be a string");
    entry.sha256 = e["sha256"].get<std::string>();
    if (!IsHex64(entry.sha256)) return fail(where + "\"sha256\" must be 64 hexadecimal digits");
    if (!e.contains("type") || !e["type"].is_string() || e["type"].get<std::string>().empty())
      return fail(where + "\"type\" must be a non-empty string");
    entry.type = e["type"].get<std::string>();
    if (e.contains("dependencies")) {
      if (!e["dependencies"].is_array()) return fail(where + "\"dependencies\" must be an array");
      for (auto& d : e["dependencies"]) {
        if (!d.is_string()) return fail(where + "a dependency is not a string");
        entry.dependencies.push_back(d.get<std::string>());
      }
    }
    c.entries_.emplace(address, std::move(entry));
  }
  // Needs a second pass, since an asset may depend on one listed after it. Cycles are accepted
  // here and left to Resolve.
  for (auto& [address, entry] : c.entries_)
    for (auto& d : entry.dependencies)
      if (!c.entries_.count(d)) return fail("asset \"" + address + "\": unknown dependency \"" + d + "\"");

  if (j.contains("labels")) {
    if (!j["labels"].is_object()) return fail("\"labels\" must be an object");
    for (auto& [label, list] : j["labels"].items()) {
      if (!list.is_array()) return fail("label \"" + label + "\": not an array");
      std::vector<std::string> addresses;
      for (auto& a : list) {
        if (!a.is_string()) return fail("label \"" + label + "\": an address is not a string");
        std::string address = a.get<std::string>();
        if (!c.entries_.count(address)) return fail("label \"" + label + "\": unknown address \"" + address + "\"");
        addresses.push_back(std::move(address));
      }
      // An empty list is kept as a label; Resolve then gives nothing for it unless the key is also
      // an address.
      c.labels_.emplace(label, std::move(addresses));
    }
  }
  return c;
}

const CatalogueEntry* Catalogue::Find(const std::string& address) const {
  auto it = entries_.find(address);
  return it == entries_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* Catalogue::Label(const std::string& label) const {
  auto it = labels_.find(label);
  return it == labels_.end() ? nullptr : &it->second;
}

// With a label listing A and B, where A depends on C, the result is A, C, B. When a key is both
// label and address, the label's addresses come first.
std::optional<std::vector<const CatalogueEntry*>> Catalogue::Resolve(const std::string& key) const {
  std::vector<std::string> roots;
  if (const auto* l = Label(key)) roots = *l;
  if (Find(key)) roots.push_back(key);
  if (roots.empty()) return std::nullopt;
  std::vector<const CatalogueEntry*> out;
  std::set<std::string> seen;
  // Depth-first in list order; `seen` also stops dependency cycles.
  std::vector<std::string> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    std::string a = std::move(stack.back());
    stack.pop_back();
    // An address is marked when popped, not when pushed, so it can be on the stack twice; the
    // second copy is dropped here.
    if (!seen.insert(a).second) continue;
    const CatalogueEntry* e = Find(a);
    // Never null: the roots and dependencies were all checked against the entries, by Parse or by
    // the Find above.
    out.push_back(e);
    // Pushed in reverse so that the first dependency is popped first.
    for (auto it = e->dependencies.rbegin(); it != e->dependencies.rend(); ++it)
      if (!seen.count(*it)) stack.push_back(*it);
  }
  return out;
}

}  // namespace engine
