// HP48 directory listings of arbitrary bytes made into PTS files over a disk
// in memory, numbered by their names or from a beginning number the first
// byte picks, on a disk it may make small. Whatever the bytes:
// memory_disk's rules; the points come in order of number, each once; a
// written output holds one line for each; a failure leaves the old output.

#include <cmath>

#include "hp48/hp48_to_pts_job.hpp"
#include "memory_disk.hpp"

namespace {

using namespace quorvel;
using fuzzing::check;

constexpr std::string_view old_output = "OLD\r\n";

class order_watch : public hp48::pts_listener {
 public:
  void reordering(float number) override {
    check(!std::isnan(number));
    check(numbers == 0 || number > last);
    last = number;
    ++numbers;
  }
  void line_written(std::string_view) override { ++lines; }
  float last = 0;
  long numbers = 0, lines = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view source = fuzzing::text_of(data + 1, size - 1);
  fuzzing::memory_disk m;
  m.put("job.h48", source, "job.pts", old_output, pick);
  const float beginning = (pick & 0x80) ? static_cast<float>(pick & 0x3F) - 1 : 0;
  order_watch watch;
  const hp48::pts_result r =
      hp48::write_pts_from_listing(m.disk, "job.h48", "job.pts", beginning, watch);
  m.check_after(r.failure, {"job.h48", "job.pts", "ordersrc2", "index.num", "job.non"}, source);
  const std::string out = m.contents("job.pts");
  if (r.failure) {
    // A listing empty or cut short in its header leaves the work file with
    // what was read.
    check(out == old_output);
    check(!m.fs.contents("ordersrc2") || r.failure->cause == textio::file_cause::ends_too_soon ||
          r.failure->cause == textio::file_cause::empty);
    return 0;
  }
  for (const char* work : {"ordersrc2", "index.num", "job.non"}) check(!m.fs.contents(work));
  check(watch.lines == watch.numbers);
  check(r.report.count == static_cast<float>(watch.numbers));
  long line_ends = 0;
  for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2))
    ++line_ends;
  check(line_ends >= watch.lines);
  return 0;
}
