/*
 * Keeps the fruit classes in one map by name, so registering a name again replaces its class and
 * error messages list the names in sorted order.
 */
#include "play/level/LevelClasses.h"

#include <map>

namespace grainfall {

namespace {
std::map<std::string, LevelClass>& Table() {
  static std::map<std::string, LevelClass> table;
  return table;
}
}  // namespace

void LevelClasses::Register(LevelClass levelClass) {
  // Copied first, since the move below takes the name along with the rest.
  std::string name = levelClass.name;
  Table()[name] = std::move(levelClass);
}

const LevelClass* LevelClasses::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::string LevelClasses::NamesList() {
  std::string list;
  for (const auto& [name, _] : Table()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace grainfall
