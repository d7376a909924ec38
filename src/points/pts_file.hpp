#pragma once
// The PTS point file "p,n,e,z,d": counted by lines, read record by record in
// each reader's precisions, searched by point number.

#include <cstdint>
#include <span>
#include <string>

#include "core/job.hpp"
#include "textio/text_files.hpp"

namespace quorvel::points {

// A record as the stakeout's search holds it.
struct search_record {
  float number = 0;
  double northing = 0, easting = 0, elevation = 0;
  std::string description;
};

// A record as the plot holds it: every number in single precision.
struct plot_record {
  float number = 0, northing = 0, easting = 0, elevation = 0;
  std::string description;
};

// A record as the exchange converters copy it: every field a text. A number's
// field that spells NaN or an infinity ("nan", "-Inf"), or a number too large
// for a double, is refused as a record that cannot be read, as the numbers'
// readers refuse one.
struct text_record {
  std::string number, northing, easting, elevation, description;
};

// A record as the drafting holds it: the number an integer, the
// coordinates double, the elevation single.
struct drafting_record {
  std::int16_t number = 0;
  double northing = 0, easting = 0;
  float elevation = 0;
  std::string description;
};

// Reads the next record of an input into rec, field by field, each field in
// the precision of its member and stored as soon as it is read: a field that
// fails leaves the earlier ones with their new values and the later ones as
// they were, and throws file_failure (ends_too_soon, bad_record).
void read_record(textio::input_text&, text_record& rec);
void read_record(textio::input_text&, search_record& rec);
void read_record(textio::input_text&, plot_record& rec);
void read_record(textio::input_text&, drafting_record& rec);
// The same, giving false instead of throwing.
bool try_read_record(textio::input_text&, search_record& rec);
bool try_read_record(textio::input_text&, plot_record& rec);

// Lines of an input, every line counting, blank ones too; the input is read
// from its start and left at its end, telling the listener its progress.
float count_records(textio::input_text&);
float count_records(textio::input_text&, core::job_listener&);

struct point_coordinates {
  double northing = 0, easting = 0;  // 0 and 0: not found
};

// Reads the whole input from its start and sets found[i] from every record
// whose number equals numbers[i]: the last match wins. Records that fail to
// read are skipped.
void search_points(textio::input_text&, std::span<const float> numbers,
                   std::span<point_coordinates> found);

}  // namespace quorvel::points
