#pragma once
// What every writer shares: the point's number column and description as
// the keep_ids choice presents them, number texts with the digits of their
// source, text made UTF-8 for the formats that must be, and the buffer that
// hands a writer's bytes to its sink in large pieces.

#include <string>
#include <string_view>

#include "formats/formats.hpp"
#include "formats/kinds.hpp"
#include "textio/byte_sink.hpp"

namespace quorvel::formats {

// The number, or with keep_ids the id as the file wrote it.
std::string_view point_column(const point&, const write_options&);
// The description; without keep_ids a named id leads it: "STN1 CURB".
std::string description_column(const point&, const write_options&);
void append_description_column(std::string& out, const point&, const write_options&);

// A number with the digits its source wrote (5000.120 to 3 decimals:
// "5000.120"); a computed one as computed numbers are kept, in its shortest
// text: a coordinate to four decimals, an elevation in single precision.
void append_coordinate(std::string& out, double value, std::int8_t decimals);
void append_elevation(std::string& out, double value, std::int8_t decimals);

// Valid UTF-8 as it is; any other byte read as Latin-1 (0xB0 -> "°");
// control characters as blanks.
std::string utf8_text(std::string_view);
void append_utf8(std::string& out, std::string_view);

// A writer's text, handed to the sink a large piece at a time.
class text_out {
 public:
  explicit text_out(textio::byte_sink& sink) : sink_(sink) { text.reserve(limit + 4096); }
  std::string text;  // appended to by the writer
  void hand_on_if_full() {
    if (text.size() >= limit) hand_on();
  }
  void hand_on();

 private:
  static constexpr std::size_t limit = 1 << 18;
  textio::byte_sink& sink_;
};

write_result written(std::string text);
write_result write_failed(core::failure);

// A writer of the table run over points in memory: the text, or its failure.
write_result write_through(write_function*, std::span<const point>, const write_options&);

}  // namespace quorvel::formats
