#include "fieldimport/crd_to_pts.hpp"

#include "fieldimport/conversion_files.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::fieldimport {

namespace {

constexpr std::string_view work_files[] = {"test0", "dump0"};
const std::string no_name = "NONAME";

// The header is skipped up to the first point line; a source without one
// is read past its end, a failure.
std::string first_point_line(program_state& state, scratch_file& test0) {
  for (;;) {
    std::string line = textio::read_line(state, source_file);
    if (cut_field(state, test0, line, {1, 2}) == "@D") return line;
  }
}

// Every line after the first point line is read as one text field: its
// leading blanks are gone before its columns are counted.
void copy_points(program_state& state, scratch_file& test0, scratch_file& dump0,
                 pts_output& out) {
  std::string point_line = first_point_line(state, test0);
  for (;;) {
    std::string elevation = cut_field(state, dump0, point_line, {73, 7});
    std::string easting = cut_field(state, dump0, point_line, {60, 12});
    std::string northing = cut_field(state, dump0, point_line, {48, 12});
    std::string number = cut_field(state, dump0, point_line, {12, 4});
    if (textio::at_end_of_file(state, source_file)) return;

    std::string next = textio::read_text_field(state, source_file);
    constexpr piece parts[] = {{12, 32}, {1, 2}, {12, 2}, {14, 32}};
    std::string cuts[4];  // description, point line test, shift test, shifted description
    cut_field(state, dump0, next, parts, cuts);
    const bool next_is_point = cuts[1] == "@D";
    const std::string& description = next_is_point ? no_name : cuts[2] == ".X" ? cuts[3] : cuts[0];
    add_text_line(out, number + ',' + northing + ',' + easting + ',' + elevation + ',' + description);

    if (next_is_point) {
      point_line = std::move(next);
      continue;
    }
    if (textio::at_end_of_file(state, source_file)) return;
    point_line = textio::read_text_field(state, source_file);
  }
}

next_step convert(program_state& state, conversion_names& names) {
  if (!ask_conversion_files(state, crd_texts, work_files, names)) return next_step::main_menu;
  state.crd_source_name = names.source;
  show_translating_screen(state, names);
  scratch_file test0{.name = "test0"}, dump0{.name = "dump0"};
  scratch_file* const scratch[] = {&test0, &dump0};
  pts_output out = open_conversion_files(state, names, scratch);
  try {
    copy_points(state, test0, dump0, out);
    finish_conversion_files(state, out, scratch);
  } catch (const textio::basic_error&) {
    keep_what_was_done(state, out, scratch);
    throw;
  }
  return show_done_screen(state, names);
}

}  // namespace

next_step convert_crd_to_pts(program_state& state) {
  return run_conversion(state, [&](conversion_names& names) { return convert(state, names); });
}

}  // namespace quorvel::fieldimport
