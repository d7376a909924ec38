// SDR33 dumps of arbitrary bytes converted to PTS lines over a disk in
// memory, in both layouts: the first byte's low bits put a header before
// the bytes (none: the 4-character layout; "00" with SDR33: the
// 16-character one, in degrees, gons or mils, northing or easting first),
// its high bits may make the disk small, and the station kept from a run
// before is one of a few. See field_conversion.hpp for what must hold.

#include <cmath>
#include <string>

#include "field_conversion.hpp"
#include "fieldimport/sdr33_to_pts_job.hpp"

namespace {

using namespace quorvel;

// "00NMSDR33 V04-04.02" with the angle unit in column 41 and the coordinate
// order in column 45.
std::string header_line(char unit, char order) {
  std::string line = "00NMSDR33 V04-04.02    01-Jan-98 00:00";
  line.resize(40, ' ');
  line += unit;
  line += "111";
  line += order;
  line += "\r\n";
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  std::string source;
  switch (pick % 8) {
    case 0: break;
    case 1: source = header_line('1', '1'); break;
    case 2: source = header_line('2', '2'); break;
    case 3: source = header_line('4', '1'); break;
    case 4: source = "00NMSDR2X\r\n"; break;
    default: source = header_line('1', '2');
  }
  source.append(fuzzing::text_of(data + 1, size - 1));
  fieldimport::sdr33_values values;
  if (pick & 0x80) values = {5000, 4000, 100, 1.5f, 1.2f, 90};
  double azimuth = 0;
  const double pi = 4 * std::atan(1.0);
  fieldimport::field_conversion_listener listener;
  fuzzing::run_field_conversion(pick >> 1, source, [&](textio::disk& disk, const auto& names) {
    return fieldimport::convert_sdr33_file(disk, names, values, azimuth, pi, listener);
  });
  return 0;
}
