#pragma once
// The names that the CIN converters form from the typed name: its own name
// (the output goes in the current folder) up to and including its first
// ".", then the new extension; without a ".", the extension alone.
//
//   ("job.pts", "CIN") -> "job.CIN"     ("a.b.pts", "CIN") -> "a.CIN"
//   ("JOB", "PTS")     -> "PTS"         ("/srv/jobs/site.pts", "CIN") -> "site.CIN"

#include <string>
#include <string_view>

namespace quorvel::cin {

std::string name_with_extension(std::string_view typed_name, std::string_view extension);

}  // namespace quorvel::cin
