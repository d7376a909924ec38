// Arbitrary bytes read as tcr705: see formats_check.hpp for what must hold,
// whole and in pieces.

#include "formats_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::formats;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const read_result whole = read_bytes(*kind_named("tcr705"), bytes);
  fuzzing::check_reading(bytes, whole);
  fuzzing::check_streamed("tcr705", data[0], bytes, {}, whole);
  return 0;
}
