#include "hp48/hp48_names.hpp"

#include "platform/dos_names.hpp"

namespace quorvel::hp48 {

std::string name_stem(std::string_view typed) {
  const std::string_view name = platform::own_name(typed);
  auto dot = name.find('.');
  return std::string(dot == std::string_view::npos ? name.substr(0, 8) : name.substr(0, dot));
}

std::string pts_name_for_listing(std::string_view listing_name) {
  return name_stem(listing_name) + ".pts";
}

std::string listing_name_for_pts(std::string_view pts_name) {
  return platform::upper_case_name(name_stem(pts_name)) + ".H48";
}

std::string reorder_copy_name(std::string_view output_name) {
  // Without a ".", "JOB" becomes "JOBnon".
  auto dot = output_name.find('.');
  std::string_view head =
      dot == std::string_view::npos ? output_name : output_name.substr(0, dot + 1);
  return std::string(head) + "non";
}

}  // namespace quorvel::hp48
