#pragma once
// The names that the HP48 converters form from the typed source name: from
// its own name, so that the output goes in the current folder.
//
//   "job.h48" -> "job.pts"            "job.pts"      -> "JOB.H48"
//   "a.b.c"   -> "a.pts"              "longfilename" -> "LONGFILE.H48"
//   "../x/site.h48" -> "site.pts"     "/srv/jobs/site.pts" -> "SITE.H48"

#include <string>
#include <string_view>

namespace quorvel::hp48 {

// The own name up to (not including) its first "."; without a ".", its
// first 8 characters.
std::string name_stem(std::string_view name);

// The PTS file made from a listing: the stem in the case typed, ".pts".
std::string pts_name_for_listing(std::string_view listing_name);

// The listing made from a PTS file: the stem in upper case, ".H48".
std::string listing_name_for_pts(std::string_view pts_name);

// The reordering's copy of the output: the output name up to and including
// its first ".", then "non" (JOB.pts -> JOB.non).
std::string reorder_copy_name(std::string_view output_name);

}  // namespace quorvel::hp48
