// A file of arbitrary bytes read as records: lines and fields of every kind,
// in an order the bytes choose, until the end of the file. A read either
// takes characters or fails with the program's error, so a reader loop
// always reaches the end.

#include <cstddef>
#include <cstdint>
#include <string>

#include "textio/file_error.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace {

using namespace quorvel;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the order of the reads, the rest is the file.
  if (size == 0) return 0;
  const unsigned order = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  textio::input_text in = textio::text_in_memory("fuzz.pts", text);
  check(in.text().size() <= 2 * text.size());

  std::size_t step = 0;
  while (!in.at_end()) {
    const std::size_t before = in.position();
    try {
      switch ((order >> (2 * (step % 4))) & 7u) {
        case 0: in.read_line(); break;
        case 1: textio::read_text_field(in); break;
        case 2: textio::read_double_field(in); break;
        case 3: textio::read_single_field(in); break;
        case 4: textio::read_integer_field(in); break;
        default: {
          // A whole record, as the point files are read.
          textio::read_single_field(in);
          textio::read_double_field(in);
          textio::read_double_field(in);
          textio::read_double_field(in);
          textio::read_text_field(in);
        }
      }
      check(in.position() > before);
    } catch (const textio::file_failure& f) {
      // A field that runs into the end of the file is an error there; a
      // number that does not fit has still been taken.
      const textio::file_cause cause = f.error().cause;
      check(cause == textio::file_cause::ends_too_soon || cause == textio::file_cause::bad_record);
      check(f.error().line >= 1);
      if (in.position() == before) check(cause == textio::file_cause::ends_too_soon);
    }
    check(in.position() <= in.text().size());
    ++step;
    // Blanks before the end of the file are not a field: the last read
    // stops there with input past end.
    if (in.position() == before) break;
  }
  return 0;
}
