// Both CIN converters' readers on arbitrary bytes over a disk in memory:
// the first byte picks the direction (a CIN file's Store lines to PTS, or a
// PTS file's records to Store lines), whether there is an old output, and
// may make the disk small. Whatever the bytes: memory_disk's rules; a
// finished or cut-short new output is whole lines, a CIN one opening with
// its units line; a failed write, or a source cut short over an old output,
// leaves the old output; and every PTS line made from a CIN file is cut
// back from the Store line it makes.

#include "cin/cin_lines.hpp"
#include "cin/cin_to_pts_job.hpp"
#include "cin/pts_to_cin_job.hpp"
#include "memory_disk.hpp"

namespace {

using namespace quorvel;
using fuzzing::check;

constexpr std::string_view old_output = "OLD\r\n";

// Each PTS line told: its five items written as a Store line cut back to it.
class store_round_trip : public core::line_listener {
 public:
  void line_written(std::string_view line) override {
    std::string_view items[5];
    std::size_t n = 0;
    for (std::size_t start = 0; n < 5; ++n) {
      const std::size_t comma = n < 4 ? line.find(',', start) : line.size();
      check(comma != std::string_view::npos);
      items[n] = line.substr(start, comma - start);
      start = comma + 1;
    }
    // Items that a Store line cannot carry: blanks inside, a "*" in the
    // description, more than the 80 characters read after the number.
    std::size_t after_number = 5;
    for (std::size_t i = 0; i < 5; ++i) {
      if (i < 4 && (items[i].empty() || items[i].find(' ') != std::string_view::npos)) return;
      if (i > 0) after_number += items[i].size();
    }
    if (items[4].find('*') != std::string_view::npos || after_number > 80) return;
    const std::string store = cin::store_line(items[0], items[1], items[2], items[3], items[4]);
    check(cin::pts_line_from_store(store) == std::string(line));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view source = fuzzing::text_of(data + 1, size - 1);
  fuzzing::memory_disk m;
  const bool replaces = !(pick & 0x20);
  m.put("job.src", source, "job.out", replaces ? old_output : "", pick);
  const bool to_pts = pick & 0x80;
  store_round_trip listener;
  core::line_listener quiet;
  const core::record_conversion_result r =
      to_pts ? cin::write_pts_from_cin(m.disk, "job.src", "job.out", listener)
             : cin::write_cin_file(m.disk, "job.src", "job.out", quiet);
  m.check_after(r.failure, {"job.src", "job.out"}, source);
  const std::string out = m.contents("job.out");
  if (r.failure && (r.failure->step != textio::file_step::read || replaces)) {
    check(out == (replaces ? old_output : ""));
    return 0;
  }
  if (r.failure && r.failure->line <= (to_pts ? 1 : 0)) return 0;
  check(out.empty() || out.ends_with("\r\n"));
  if (!to_pts) check(out.starts_with(" Set Units Feet\r\n"));
  check(r.points >= 0);
  return 0;
}
