/*
 * Keeps one process-wide table of types under two indexes, registered name and C++ type, and
 * answers lookups from it. The name map owns each TypeInfo; the type map holds plain pointers to
 * the same objects. A base is stored as a C++ type and looked up at each step, so the walks over a
 * type's bases stop at the first one that isn't registered.
 */
#include "engine/scene/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {
namespace {

struct Types {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byCpp;
};

// Built on first call, so a registration made from another source file's static initialiser finds
// the maps ready.
Types& T() {
  static Types t;
  return t;
}

}  // namespace

const char* MethodArgKindName(MethodArg::Kind k) {
  switch (k) {
    case MethodArg::Kind::None: return "void";
    case MethodArg::Kind::String: return "string";
    case MethodArg::Kind::Int: return "int";
    case MethodArg::Kind::Float: return "float";
    case MethodArg::Kind::Bool: return "bool";
    case MethodArg::Kind::Object: return "Object";
  }
  return "void";
}

const TypeInfo* TypeInfo::base() const {
  if (baseCpp == typeid(void)) return nullptr;
  return TypeRegistry::Of(baseCpp);
}

// The type itself is searched before its bases, so a derived field hides a base field of the same
// name; AllFields lists both.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == &other) return true;
  return false;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& t = T();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Of(std::type_index type) {
  auto& t = T();
  auto it = t.byCpp.find(type);
  return it == t.byCpp.end() ? nullptr : it->second;
}

// typeid sees the object's exact dynamic class: if that class is unregistered the result is null,
// even when its base is registered.
const TypeInfo* TypeRegistry::Of(const Object& obj) { return Of(std::type_index(typeid(obj))); }

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : T().byName) out.push_back(t.get());
  return out;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  auto& t = T();
  // Checked in every build: a library registered twice, or two types under one name, would
  // otherwise make scene files build the wrong type.
  if (t.byName.count(info.name)) {
    std::fprintf(stderr, "two component types registered under the name '%s'\n", info.name.c_str());
    std::abort();
  }
  // The heap allocation gives the TypeInfo a fixed address, which RegisterType relies on when it
  // adds fields and methods through the returned reference.
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo* raw = owned.get();
  t.byCpp[raw->cpp] = raw;
  t.byName[raw->name] = std::move(owned);
  return *raw;
}

}  // namespace engine
