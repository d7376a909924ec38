// Arbitrary bytes read as PTS by the formats' reader, whole and in pieces
// its size picks: see formats_check.hpp for what must hold.

#include "formats_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::formats;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const read_result r = read_pts(bytes, {});
  fuzzing::check_reading(bytes, r);
  fuzzing::check_streamed("pts", static_cast<std::uint8_t>(size), bytes, {}, r);
  return 0;
}
