/*
 * Forms an output name by cutting the typed one after its first dot and adding the new extension.
 */
#include "cin/cin_names.hpp"

#include "platform/dos_names.hpp"

namespace quorvel::cin {

std::string name_with_extension(std::string_view typed, std::string_view extension) {
  const std::string_view typed_name = platform::own_name(typed);
  auto dot = typed_name.find('.');
  std::string name;
  if (dot != std::string_view::npos) name = typed_name.substr(0, dot + 1);
  name += extension;
  return name;
}

}  // namespace quorvel::cin
