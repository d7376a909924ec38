// Arbitrary bytes read as LandXML, whole and in pieces its size
// picks: see formats_check.hpp for what must hold. What reads as LandXML
// also writes as LandXML and reads back to the same PTS lines.

#include "formats_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::formats;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const read_result r = read_landxml(bytes, {});
  fuzzing::check_reading(bytes, r);
  fuzzing::check_streamed("landxml", static_cast<std::uint8_t>(size), bytes, {}, r);
  if (!r.ok()) return 0;
  const write_result xml = write_landxml(r.points, {});
  fuzzing::check(xml.ok());
  const read_result back = read_landxml(xml.text, {});
  fuzzing::check(back.ok());
  fuzzing::check(write_pts(back.points, {}).text == write_pts(r.points, {}).text);
  return 0;
}
