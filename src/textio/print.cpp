/*
 * Turns a list of print pieces into output, one after another, on the console or in an output
 * file. Both loops first offer a piece to with_item_text, which hands over the text of strings and
 * numbers and gives false for separators, so only those reach the zone and line-end branches. The
 * console moves an item that does not fit to the next row; a file has no row width, so its items
 * are written as they come.
 */
#include "textio/print.hpp"

#include <algorithm>
#include <string>

#include "platform/display.hpp"
#include "textio/io_state.hpp"
#include "textio/number_format.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {

namespace {

constexpr int zone_width = 14;

// The text of a text or number item: a number as format_printed.
template <typename F>
bool with_item_text(const print_piece& piece, F&& use) {
  // One byte beyond the longest number, for the blank appended below.
  char buffer[max_number_text + 1];
  if (auto* text = std::get_if<std::string_view>(&piece)) {
    use(*text);
    return true;
  }
  std::size_t n;
  if (auto* s = std::get_if<float>(&piece))
    n = format_number_to(buffer, *s);
  else if (auto* d = std::get_if<double>(&piece))
    n = format_number_to(buffer, *d);
  else if (auto* i = std::get_if<std::int16_t>(&piece))
    n = format_number_to(buffer, *i);
  else
    return false;
  buffer[n++] = ' ';
  // The view points into the local buffer, so use must finish with it before returning.
  use(std::string_view(buffer, n));
  return true;
}

// The item goes to the next row when it does not fit on this one. Its text
// is decoded once, and a text of ASCII alone not at all.
void console_item(platform::text_screen& s, std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::u32string decoded;
  if (!ascii) decoded = platform::decode_text(text);
  const auto width = static_cast<int>(ascii ? text.size() : decoded.size());
  // At the start of a fresh row an item stays even when too wide, since a line end would only
  // leave an empty row.
  bool in_first_column = s.column == 1 && !s.past_end;
  if (width > platform::columns_left(s) && !in_first_column) platform::line_end(s);
  if (ascii)
    platform::put_ascii(s, text);
  else
    platform::put_chars(s, decoded);
}

void console_zone(platform::text_screen& s) {
  int c = s.past_end ? platform::text_columns : s.column - 1;
  // From column 5, c is 4 and 10 blanks follow; on a zone boundary a full 14 do.
  int blanks = zone_width - c % zone_width;
  // The zone after the blanks must fit whole, otherwise the next row starts instead.
  if (platform::columns_left(s) < blanks + zone_width) {
    platform::line_end(s);
    return;
  }
  for (int i = 0; i < blanks; ++i) platform::put_char(s, U' ');
}

}  // namespace

void print(io_state& state, std::initializer_list<print_piece> pieces) {
  platform::text_screen& s = state.machine.screen.text;
  for (const print_piece& piece : pieces) {
    if (with_item_text(piece, [&](std::string_view t) { console_item(s, t); })) continue;
    if (std::holds_alternative<zone_separator>(piece))
      console_zone(s);
    else
      platform::line_end(s);
  }
}

void print_to_file(output_file& out, std::initializer_list<print_piece> pieces) {
  for (const print_piece& piece : pieces) {
    if (with_item_text(piece, [&](std::string_view t) { out.write(t); })) continue;
    if (std::holds_alternative<zone_separator>(piece)) {
      // Never 0: at column 28 it gives 14.
      int blanks = zone_width - out.column() % zone_width;
      out.write(std::string(static_cast<std::size_t>(blanks), ' '));
    } else {
      // The carriage return sets the file's column back to 0, so zones count from the new line.
      out.write("\r\n");
    }
  }
}

void print_line(io_state& state, std::string_view text) { print(state, {text, line_end}); }

void set_colours(io_state& state, int fg, int bg) {
  platform::set_colours(state.machine.screen.text, fg, bg);
}

void clear_screen(io_state& state) { platform::clear_screen(state.machine.screen); }

void locate(io_state& state, int row, int column) {
  platform::locate(state.machine.screen.text, row, column);
}

}  // namespace quorvel::textio
