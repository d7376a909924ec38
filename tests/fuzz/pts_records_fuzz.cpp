// PTS records of arbitrary bytes read through to the end in each reader's
// precisions: the first byte picks the record kind (the converters' texts,
// the stakeout's search, the plot, the drafting) and whether a record that
// cannot be read ends the reading, as in the converters, or is skipped, as
// the plot and the search skip it. Every read, taken or refused, moves the
// reading on, so that a skipping loop ends; a refusal is ends_too_soon or
// bad_record at a line of the text. The search and the line count read the
// same text whole.

#include <array>
#include <cmath>

#include "memory_disk.hpp"
#include "points/pts_file.hpp"
#include "textio/text_files.hpp"

namespace {

using namespace quorvel;
using fuzzing::check;

template <typename Record>
void read_through(textio::input_text& in, bool skipping, long lines) {
  Record rec;
  while (!in.at_end()) {
    const std::size_t before = in.position();
    try {
      points::read_record(in, rec);
    } catch (const textio::file_failure& f) {
      const textio::file_error& e = f.error();
      check(e.cause == textio::file_cause::ends_too_soon ||
            e.cause == textio::file_cause::bad_record);
      check(e.file == "fuzz.pts" && e.line >= 1 && e.line <= lines);
      if (!skipping) return;
    }
    check(in.position() > before || in.at_end());
    check(in.position() <= in.text().size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view bytes = fuzzing::text_of(data + 1, size - 1);
  textio::input_text in = textio::text_in_memory("fuzz.pts", std::string(bytes));
  const long lines = fuzzing::line_count(in.text());
  const bool skipping = pick & 0x80;
  switch (pick % 5) {
    case 0: read_through<points::text_record>(in, skipping, lines); break;
    case 1: read_through<points::search_record>(in, skipping, lines); break;
    case 2: read_through<points::plot_record>(in, skipping, lines); break;
    case 3: read_through<points::drafting_record>(in, skipping, lines); break;
    default: {
      const float counted = points::count_records(in);
      check(counted >= 0 && counted <= static_cast<float>(lines));
      check(in.at_end());
      const std::array<float, 3> numbers{1, static_cast<float>(pick), -0.5f};
      std::array<points::point_coordinates, 3> found{};
      points::search_points(in, numbers, found);
      for (const points::point_coordinates& c : found)
        check(!std::isnan(c.northing) && !std::isnan(c.easting));
    }
  }
  return 0;
}
