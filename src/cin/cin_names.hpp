#pragma once
// The names that the CIN converters form from the typed name: up to and
// including its first ".", then the new extension; without a ".", the
// extension alone.
//
//   ("job.pts", "CIN") -> "job.CIN"     ("a.b.pts", "CIN") -> "a.CIN"
//   ("JOB", "PTS")     -> "PTS"

#include <string>
#include <string_view>

namespace quorvel::cin {

std::string name_with_extension(std::string_view typed_name, std::string_view extension);

}  // namespace quorvel::cin
