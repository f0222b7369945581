/*
 * Keeps the templates in one map by name, built on first use so that registration does not depend
 * on static initialisation order.
 */
#include "core/Resources.h"

#include <map>

namespace grainfall {

namespace {
std::map<std::string, engine::Template>& Table() {
  static std::map<std::string, engine::Template> table;
  return table;
}
}  // namespace

void Resources::Register(const std::string& name, engine::Template t) {
  // Makes the template's own name match its key.
  t.name = name;
  Table()[name] = std::move(t);
}

const engine::Template* Resources::Load(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

void Resources::Clear() { Table().clear(); }

}  // namespace grainfall
