#pragma once
// The kinds of file the command line reads and writes, in one table: the
// menu's (PTS, SDR33, .crd, CIN, HP48 listings, DXF drawings) and the
// formats library's (formats/formats.hpp), each with its extensions and a
// test of its first bytes where it has one.
//
// A source's kind is the one --from names; else its extension's, unless that
// kind's test refuses the bytes and another kind's accepts them, or several
// kinds share the extension (".raw": SDR33 and Nikon), when the content
// decides; a name of no known extension is told by content alone:
//
//   "job.sdr"  "08KI1   5000 ..."        sdr33   (the extension)
//   "dump"     "00NMSDR33 V04-04.02 ..."  sdr33   (the content)
//   "a.raw"    "CO,Nikon RAW data ..."    nikon   (a shared extension: the content)
//   "b.sdr"    "CO,Nikon RAW data ..."    nikon   (refused by SDR33's test, taken by Nikon's)
//   "c.dat"    "1,5000,5000,100,CP"       none: --from must say

#include <span>
#include <string>
#include <string_view>

#include "formats/formats.hpp"

namespace quorvel::cli {

struct kind {
  std::string_view name;                           // "sdr33": what --from and --to take
  std::string_view human_name;                     // "SDR33 raw data": what messages call it
  std::span<const std::string_view> extensions;    // ".sdr", lower case; the first for outputs
  formats::identify_function* identify = nullptr;  // none: not told by content
  bool read = false, written = false;
  const formats::format_kind* format = nullptr;  // the formats library's kind, if it is one
};

std::span<const kind> kinds();
const kind* kind_named(std::string_view name);
// The kinds of a file name's extension, in table order; ignoring case.
std::vector<const kind*> kinds_of_name(std::string_view file_name);

struct source_kind {
  const kind* found = nullptr;
  std::string problem;  // none found: why ("cannot tell ... name it with --from")
};
source_kind kind_of_source(std::string_view shown_name, std::string_view bytes);

}  // namespace quorvel::cli
