/*
 * Checks a template name while the level data is read, so a wrong one is reported before a fruit
 * loads it.
 */
#include "fruits/FruitData.h"

#include "core/Resources.h"

namespace grainfall {

std::string FruitData::TemplateName(const engine::DataReader& e, const char* field, std::string_view fallback) {
  const std::string name = e.StringOr(field, fallback);
  if (Resources::Load(name) == nullptr)
    e.Fail(std::string("`") + field + "` must name a template of the game (got \"" + name + "\")");
  return name;
}

}  // namespace grainfall
