// Arbitrary bytes read as rw5: see formats_check.hpp for what must hold.

#include "formats_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::formats;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::check_reading(bytes, read_rw5(bytes, {}));
  return 0;
}
