#pragma once
// What a conversion of field data says when it ends: one line on standard
// error (unless -q), and the reasons it fails although its file was read.
//
//   job.rw5: 105 points from 3 setups; skipped 2 records: line 14 (BP, a GPS
//   base), line 40 (OF)
//   site.gsi: 320 points from 1 setup; 23 repeated shots averaged; the shots
//   from line 1 have neither coordinates nor orientation: reduced at 0, 0, 0
//   on their circle
//
// A reading that gives no point fails, saying what it skipped:
//   gps.rw5: holds no point; skipped 1 record: line 3 (BP, a GPS base)
// and with --strict so does one that skipped a record or reduced a setup
// it could not place:
//   job.rw5: --strict: skipped 2 records: line 14 (BP, a GPS base), line 40 (OF)

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/failure.hpp"
#include "formats/formats.hpp"

namespace quorvel::cli {

// The summary line, without "quorvel: ".
std::string reading_summary(std::string_view source, std::size_t points,
                            const formats::read_report&);

// The failure of a reading that was read: no point, or (strict) anything
// skipped or unplaced. None when it is to be written.
std::optional<failure> reading_failure(std::string_view source, std::size_t points,
                                       const formats::read_report&, bool strict);

}  // namespace quorvel::cli
