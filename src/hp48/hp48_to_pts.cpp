#include "hp48/hp48_to_pts.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "hp48/hp48_names.hpp"
#include "hp48/listing_objects.hpp"
#include "hp48/point_order.hpp"
#include "platform/dos_names.hpp"
#include "core/routes.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_format.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::hp48 {

namespace {

using textio::line_end;

// The listing stays open to the end, so that an output that is the listing
// itself is refused when it is created.
constexpr int source_file = 1;
constexpr int cut_file = 2;
constexpr int output_file = 3;
constexpr std::string_view cut_file_name = "ordersrc2";
constexpr std::string_view index_file_name = "index.num";

constexpr std::string_view intro_lines[] = {
    "",
    "                   Input file needs to be an HP48 directory",
    "                 listing of named list objects, consisting of",
    "                 a northing, easting, elevation & description.",
    "                        Ex:  P1 { 5000 5000 100 CLRD }",
    "                     Output will be formatted as P,N,E,Z,D",
    "                     and, if desired, renumbered starting",
    "                       with user specified point number.",
    "",
};

// A work file of the conversion is removed at its end, but never when the
// name is that of the listing itself (a listing called "index.num" stays).
void remove_work_file(program_state& state, std::string_view name,
                      const std::optional<std::filesystem::path>& source) {
  auto existing = platform::find_existing(name);
  if (!existing) return;
  std::error_code ec;
  if (source && std::filesystem::equivalent(*existing, *source, ec)) return;
  try {
    textio::delete_file(state, name);
  } catch (const textio::basic_error&) {
    // A work file that cannot be removed is left where it is.
  }
}

// The output file in order: the progress line of each number reached, then
// each line written and shown.
void write_ordered_points(program_state& state, std::string_view output,
                          const std::vector<listed_point>& points) {
  textio::open_file(state, output, output_file, textio::file_mode::output);
  textio::set_colours(state, 6, 2);
  for (const listed_point& p : points) {
    textio::locate(state, 20, 30);
    textio::print(state, {"Reordering - ", p.number, line_end});
  }
  textio::set_colours(state, 0, 3);
  for (const listed_point& p : points) {
    textio::print_to_file(state, output_file, {p.line, line_end});
    textio::print_line(state, p.line);
  }
  textio::close_file(state, output_file);
}

void show_report(program_state& state, std::string_view source, std::string_view output,
                 const order_report& r) {
  textio::print(state, {line_end});
  textio::print(state, {"    Done translating ", source, " to ", output, line_end});
  textio::print(state, {line_end});
  textio::print(state, {"   ", textio::format_number(r.count), " points.", line_end});
  textio::print(state, {line_end});
  textio::print(state, {"    Smallest point no. = ", textio::format_number(r.smallest), line_end});
  textio::print(state, {"    Largest point no. = ", textio::format_number(r.largest), line_end});
  for (int i = 0; i < 5; ++i) textio::print(state, {line_end});
  textio::print(state, {"                                 Hit any key ...", line_end});
}

}  // namespace

next_step convert_hp48_to_pts(program_state& state) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : intro_lines) textio::print_line(state, line);
  textio::set_colours(state, 0, 3);
  textio::close_all_files(state);

  std::string source = textio::ask_text(state, "    Filename? ");
  if (source.empty()) return core::back_to_main_menu(state);
  numbering numbers;
  float beginning = textio::ask_single(state, "    (Optional) Beg. point number? ");
  if (beginning > 0) {
    numbers.renumber = true;
    numbers.counter = beginning - 1.0f;
  }
  std::string output = pts_name_for_listing(source);

  // The header goes to the work file as it is read: a listing of fewer than
  // two lines leaves it behind.
  std::string cut_text, last_line;
  try {
    textio::open_file(state, source, source_file, textio::file_mode::input);
    textio::open_file(state, cut_file_name, cut_file, textio::file_mode::output);
    for (int i = 0; i < 2; ++i) {
      last_line = textio::read_line(state, source_file);
      textio::print_to_file(state, cut_file, {last_line, line_end});
      cut_text.append(last_line).append("\r\n");
    }
  } catch (const textio::basic_error& e) {
    return core::close_and_report(state, source, e);
  }
  auto source_path = platform::find_existing(source);
  std::vector<listed_point> points;
  try {
    cut_listing_objects(state, source_file, cut_text, std::move(last_line));
    textio::close_file(state, cut_file);
    // The cut listing is read back from memory, field by field, exactly as
    // the work file on disk would read.
    textio::open_text(state, cut_file_name, cut_file, std::move(cut_text));
    points = read_listed_points(state, cut_file, numbers);
    textio::close_file(state, cut_file);
    order_points(points);
    write_ordered_points(state, output, points);
    textio::close_all_files(state);
  } catch (const textio::basic_error& e) {
    // An output that cannot be written: the armed route, without work files.
    textio::close_all_files_nothrow(state);
    remove_work_file(state, cut_file_name, source_path);
    return core::report_file_failure(state, source, e);
  }
  remove_work_file(state, index_file_name, source_path);
  remove_work_file(state, reorder_copy_name(output), source_path);
  remove_work_file(state, cut_file_name, source_path);

  show_report(state, source, output, report_for(points));
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

}  // namespace quorvel::hp48
