// Arbitrary bytes read as CSV in a column order the first byte picks, with
// or without a header, whole and in pieces: see formats_check.hpp for what
// must hold. What reads as CSV also writes as CSV and reads back to the same
// PTS lines.

#include "formats_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::formats;
  if (size == 0) return 0;
  static const char* const orders[] = {"PNEZD", "PENZD", "NEZ", "ENZDP", "DPNE"};
  read_options options;
  options.columns = orders[data[0] % 5];
  options.header = data[0] & 0x80;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const read_result r = read_csv(bytes, options);
  fuzzing::check_reading(bytes, r);
  fuzzing::check_streamed("csv", data[0], bytes, options, r);
  if (!r.ok()) return 0;
  write_options out;
  out.columns = "PNEZD";
  const write_result csv = write_csv(r.points, out);
  fuzzing::check(csv.ok());
  const read_result back = read_csv(csv.text, {});
  fuzzing::check(back.ok());
  fuzzing::check(write_pts(back.points, {}).text == write_pts(r.points, {}).text);
  return 0;
}
