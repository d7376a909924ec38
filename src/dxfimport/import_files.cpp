#include "dxfimport/import_files.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_to_pts_job.hpp"
#include "textio/number_format.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfimport {

namespace {

// Lines are handed to the file layer in blocks of about a megabyte, the
// size it writes at once: each goes to the system as it comes, copied once.
constexpr std::size_t block_size = 1 << 20;
constexpr std::size_t zone_width = 14;

// A point number as format_number gives an integer, with its sign
// position: " 12", "-5", " 40000" (the command line's go past 32767).
std::string_view number_text(char (&text)[24], long number) {
  unsigned long magnitude =
      number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  char* p = text + sizeof text;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--p = number < 0 ? '-' : ' ';
  return std::string_view(p, static_cast<std::size_t>(text + sizeof text - p));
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

void write_pts_file(textio::output_file& out, std::string& block, const coordinate_texts& texts,
                    std::size_t count, long first_number, import_listener& listener) {
  block.clear();
  long number = first_number;
  char text[24];
  for (std::size_t k = 0; k < count; ++k) {
    block += without_leading_blanks(number_text(text, number));
    block += ',';
    block += without_leading_blanks(texts.text(2 * k));
    block += ',';
    block += without_leading_blanks(texts.text(2 * k + 1));
    block += ",0,DXF\r\n";
    if (block.size() >= block_size) {
      out.write(block);
      block.clear();
    }
    listener.point_created(number, k + 1, count);
    ++number;
  }
  out.write(block);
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

void write_column_file(textio::output_file& out, std::string& block, const coordinate_texts& texts,
                       std::size_t count, long first_number) {
  block.clear();
  char text[24];
  long number = first_number;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t line_start = block.size();
    append_item(block, line_start, number_text(text, number++), true);
    append_item(block, line_start, texts.text(2 * k), true);
    append_item(block, line_start, texts.text(2 * k + 1), false);
    block += "\r\n";
    if (block.size() >= block_size) {
      out.write(block);
      block.clear();
    }
  }
  out.write(block);
}

void write_numbering_drawing(textio::output_file& out, std::span<const found_point> points,
                             std::span<const std::size_t> kept, const numbering& n) {
  dxfdraw::write_dxf_header(out, n.tables != nullptr ? *n.tables : dxfdraw::dxf_tables{});
  long number = n.first_number;
  dxfdraw::dxf_groups labels;
  labels.reserve(block_size + 1024);
  for (std::size_t index : kept) {
    const found_point& p = points[index];
    dxfdraw::add_number_label(labels, number++, p.northing, p.easting, n.text_height);
    if (labels.size() >= block_size) labels.write_to(out);
  }
  labels.write_to(out);
  dxfdraw::write_dxf_end(out);
}

}  // namespace

import_names names_for(std::string_view source_answer, std::string_view target) {
  return import_names_of(std::string(source_answer) + ".DXF", target);
}

import_names import_names_of(std::string_view source, std::string_view target) {
  import_names names;
  names.source = std::string(source);
  names.pts = std::string(target) + ".PTS";
  names.column = std::string(target) + ".TXT";
  names.drawing = "1" + std::string(target.substr(0, 7)) + ".DXF";
  return names;
}

void create_points(textio::disk& disk, const import_names& names,
                   std::span<const found_point> points, std::span<const std::size_t> kept,
                   const numbering& n, import_listener& listener) {
  const coordinate_texts texts = format_coordinates(points, kept);
  std::string block;  // of the PTS file, then of the column file
  block.reserve(block_size + 128);
  textio::output_file pts = textio::create_output(disk, names.pts);
  write_pts_file(pts, block, texts, kept.size(), n.first_number, listener);
  textio::output_file column = textio::create_output(disk, names.column);
  write_column_file(column, block, texts, kept.size(), n.first_number);
  textio::output_file drawing = textio::create_output(disk, names.drawing);
  write_numbering_drawing(drawing, points, kept, n);
  // The PTS file, the one the surveyor goes on with, is put in place last,
  // so that a failure never leaves it new beside older companions; a
  // failure drops the outputs not yet in place.
  drawing.commit();
  column.commit();
  pts.commit();
}

}  // namespace quorvel::dxfimport
