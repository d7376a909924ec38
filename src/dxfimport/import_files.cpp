#include "dxfimport/import_files.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "dxfdraw/dxf_output.hpp"
#include "textio/files.hpp"
#include "textio/number_format.hpp"
#include "textio/print.hpp"

namespace quorvel::dxfimport {

namespace {

using textio::line_end;

constexpr int pts_file = 1;
constexpr int column_file = 2;
constexpr int drawing_file = 3;
// Lines are handed to the file layer in blocks of about this size.
constexpr std::size_t block_size = 1 << 16;
constexpr std::size_t zone_width = 14;

// A number as format_number gives it, leading blanks removed.
template <typename Number>
void append_number(std::string& line, Number value) {
  char text[textio::max_number_text];
  std::size_t n = textio::format_number_to(text, value), first = 0;
  while (first < n && text[first] == ' ') ++first;
  line.append(text + first, n - first);
}

// The width of a point number as format_number writes it: the sign
// position and the digits (every 16-bit number is exact in single).
int number_width(int number) {
  int width = 2;
  for (int rest = number < 0 ? -number : number; rest >= 10; rest /= 10) ++width;
  return width;
}

// The northing and easting of each created point as format_number gives
// them, made once for both coordinate files: texts 2k and 2k + 1 of the
// arena belong to the k-th point.
struct coordinate_texts {
  std::string arena;
  std::vector<std::size_t> ends;
  std::string_view text(std::size_t i) const {
    std::size_t from = i == 0 ? 0 : ends[i - 1];
    return std::string_view(arena).substr(from, ends[i] - from);
  }
};

coordinate_texts format_coordinates(std::span<const found_point> points,
                                    std::span<const std::size_t> kept) {
  coordinate_texts t;
  t.arena.reserve(kept.size() * 24);
  t.ends.reserve(kept.size() * 2);
  char text[textio::max_number_text];
  for (std::size_t index : kept) {
    for (double value : {points[index].northing, points[index].easting}) {
      t.arena.append(text, textio::format_number_to(text, value));
      t.ends.push_back(t.arena.size());
    }
  }
  return t;
}

std::string_view without_leading_blanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// The progress line on row 11: "Creating points 1 to 7".
void show_creating(program_state& state, int first_number, int number) {
  textio::locate(state, 11, 2);
  textio::set_colours(state, 10, 3);
  textio::print(state, {"Creating points", textio::single(float(first_number)), "to",
                        textio::single(float(number)), line_end});
}

void write_pts_file(program_state& state, const import_names& names,
                    const coordinate_texts& texts, std::size_t count, int first_number) {
  textio::open_file(state, names.pts, pts_file, textio::file_mode::output);
  std::string block;
  block.reserve(block_size + 128);
  int number = first_number;
  for (std::size_t k = 0; k < count; ++k) {
    append_number(block, std::int16_t(number));
    block += ',';
    block += without_leading_blanks(texts.text(2 * k));
    block += ',';
    block += without_leading_blanks(texts.text(2 * k + 1));
    block += ",0,DXF\r\n";
    if (block.size() >= block_size) {
      textio::write_to_file(state, pts_file, block);
      block.clear();
    }
    // The screen is shown at the next key wait, so of the lines of one
    // width only the last is ever seen: it alone is printed, which leaves
    // the screen exactly as printing every line does.
    if (k + 1 == count || number_width(number) != number_width(number + 1))
      show_creating(state, first_number, number);
    state.dxf_import.point_number = std::int16_t(number);
    state.dxf_import.points_created += 1;
    ++number;
  }
  textio::write_to_file(state, pts_file, block);
}

// A number as a print item (format_number and a blank), then the blanks to
// the next print zone of 14 columns, as print_to_file lays them out: a line
// of the column file holds nothing but such items.
void append_item(std::string& block, std::size_t line_start, std::string_view number,
                 bool zone_after) {
  block += number;
  block += ' ';
  if (zone_after) block.append(zone_width - (block.size() - line_start) % zone_width, ' ');
}

void write_column_file(program_state& state, const import_names& names,
                       const coordinate_texts& texts, std::size_t count, int first_number) {
  textio::open_file(state, names.column, column_file, textio::file_mode::output);
  std::string block;
  block.reserve(block_size + 128);
  char text[textio::max_number_text];
  int number = first_number;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t line_start = block.size();
    std::string_view number_text(text, textio::format_number_to(text, std::int16_t(number++)));
    append_item(block, line_start, number_text, true);
    append_item(block, line_start, texts.text(2 * k), true);
    append_item(block, line_start, texts.text(2 * k + 1), false);
    block += "\r\n";
    if (block.size() >= block_size) {
      textio::write_to_file(state, column_file, block);
      block.clear();
    }
  }
  textio::write_to_file(state, column_file, block);
}

void write_numbering_drawing(program_state& state, const import_names& names,
                             std::span<const found_point> points,
                             std::span<const std::size_t> kept, int first_number,
                             std::int16_t text_height) {
  textio::open_file(state, names.drawing, drawing_file, textio::file_mode::output);
  dxfdraw::write_dxf_header(state, drawing_file);
  int number = first_number;
  for (std::size_t index : kept) {
    const found_point& p = points[index];
    dxfdraw::write_number_label(state, drawing_file, std::int16_t(number++), p.northing,
                                p.easting, text_height);
  }
  dxfdraw::write_dxf_end(state, drawing_file);
}

}  // namespace

import_names names_for(std::string_view source_answer, std::string_view target) {
  import_names names;
  names.source = std::string(source_answer) + ".DXF";
  names.pts = std::string(target) + ".PTS";
  names.column = std::string(target) + ".TXT";
  names.drawing = "1" + std::string(target.substr(0, 7)) + ".DXF";
  return names;
}

void create_points(program_state& state, const import_names& names,
                   std::span<const found_point> points, std::span<const std::size_t> kept,
                   int first_number, std::int16_t text_height, std::string& writing) {
  const coordinate_texts texts = format_coordinates(points, kept);
  writing = names.pts;
  write_pts_file(state, names, texts, kept.size(), first_number);
  writing = names.column;
  write_column_file(state, names, texts, kept.size(), first_number);
  writing = names.drawing;
  write_numbering_drawing(state, names, points, kept, first_number, text_height);
  // Each file takes the place of the older one when it is closed; the PTS
  // file, the one the surveyor goes on with, comes last, so that a failure
  // never leaves it new beside older companions.
  const std::pair<int, const std::string*> closing[] = {
      {drawing_file, &names.drawing}, {column_file, &names.column}, {pts_file, &names.pts}};
  for (const auto& [number, name] : closing) {
    writing = *name;
    textio::close_file(state, number);
  }
  writing.clear();
}

void abandon_outputs(program_state& state) {
  for (int number : {pts_file, column_file, drawing_file}) state.files.open.erase(number);
}

}  // namespace quorvel::dxfimport
