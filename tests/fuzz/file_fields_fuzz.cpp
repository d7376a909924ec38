// A file of arbitrary bytes read as records: lines and fields of every kind,
// in an order the bytes choose, until the end of the file. A read either
// takes characters or fails with the program's error, so a reader loop
// always reaches the end.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/program_state.hpp"
#include "platform/file_system.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/read_fields.hpp"

namespace {

using namespace quorvel;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int file_number = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the order of the reads, the rest is the file.
  if (size == 0) return 0;
  const unsigned order = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  platform::real_file_system disk;
  program_state state{disk};
  textio::open_text(state, "fuzz.pts", file_number, text);
  textio::file_slot& slot = textio::file_for(state, file_number);
  check(slot.text.size() <= 2 * text.size());

  std::size_t step = 0;
  while (!textio::at_end_of_file(state, file_number)) {
    const std::size_t before = slot.position;
    try {
      switch ((order >> (2 * (step % 4))) & 7u) {
        case 0: textio::read_line(state, file_number); break;
        case 1: textio::read_text_field(state, file_number); break;
        case 2: textio::read_double_field(state, file_number); break;
        case 3: textio::read_single_field(state, file_number); break;
        case 4: textio::read_integer_field(state, file_number); break;
        default: {
          // A whole record, as the point files are read.
          textio::read_single_field(state, file_number);
          textio::read_double_field(state, file_number);
          textio::read_double_field(state, file_number);
          textio::read_double_field(state, file_number);
          textio::read_text_field(state, file_number);
        }
      }
      check(slot.position > before);
    } catch (const textio::basic_error& e) {
      // A field that runs into the end of the file is an error there; a
      // number that does not fit has still been taken.
      check(e.kind() == textio::error_kind::input_past_end ||
            e.kind() == textio::error_kind::overflow ||
            e.kind() == textio::error_kind::type_mismatch);
      if (slot.position == before) check(e.kind() == textio::error_kind::input_past_end);
    }
    check(slot.position <= slot.text.size());
    ++step;
    // Blanks before the end of the file are not a field: the last read
    // stops there with input past end.
    if (slot.position == before) break;
  }
  textio::close_all_files(state);
  return 0;
}
