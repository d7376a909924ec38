#pragma once
// File names as DOS saw them: not case-sensitive. "site.DXF" typed or formed
// by the program finds the user's "Site.dxf", and "GRUNDSTÜCK SÜD.PTS" the
// user's "Grundstück Süd.pts": names of UTF-8 are compared by Unicode case
// folding (glib's), so "STRASSE.pts" finds "Straße.pts"; a name of bytes
// that are not UTF-8 is matched exactly.
//
// A name costs one look-up when it exists as typed; the folder is scanned
// for a match ignoring case only when it does not. The exact name wins;
// where only several other-case names match ("Case.pts" and "case.pts" for
// "CASE.PTS"), none is taken: the caller is told which.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace quorvel::platform {

// What a name leads to: the exact name when it exists (a dangling link
// included), otherwise the one folder entry whose name matches it ignoring
// case; nothing when none exists, or when several match (then in
// candidates, in byte order). status is what was found, its links followed.
struct name_match {
  std::optional<std::filesystem::path> found;
  file_status status;
  std::vector<std::string> candidates;  // several names matched: none was taken
};
name_match match_name(file_system&, std::string_view name);

// The same, a name that matches several taken as none.
std::optional<std::filesystem::path> find_existing(file_system&, std::string_view name,
                                                   file_status& status);
std::optional<std::filesystem::path> find_existing(file_system&, std::string_view name);

// The file's own name in a name as typed: what follows its last "/"
// ("../other/site.pts" -> "site.pts", "/srv/jobs/" -> "").
std::string_view own_name(std::string_view typed);
// Whether the own name leaves a base name before its extension, as DOS
// names must have: not "", ".", ".." or ".pts".
bool has_base_name(std::string_view typed);

// Names compared ignoring case: by Unicode case folding when both are UTF-8,
// byte for byte otherwise.
bool same_name_ignoring_case(std::string_view a, std::string_view b);
// The form in which names are compared ignoring case: two names are the
// same ignoring case when their keys are equal.
std::string name_key(std::string_view name);
// A name in upper case by the same rule ("Grundstück Süd" -> "GRUNDSTÜCK
// SÜD"); a name that is not UTF-8 has its ASCII letters raised alone.
std::string upper_case_name(std::string_view name);

}  // namespace quorvel::platform
