/*
 * Runs the drafting dialog: it copies the source to a backup, writes its points as annotations
 * into a DXF drawing while indexing them, then takes point numbers at a prompt and adds lines and
 * arcs. The session holds the names, index and layer of one attempt, while the from point lives in
 * the program state and outlasts it. The index must be filled before the first prompt, because
 * point numbers are looked up in it. A file error finishes the drawing, is reported and starts the
 * dialog again at the source prompt.
 */
#include "dxfdraw/drafting.hpp"

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/restart.hpp"
#include "dxfdraw/curve.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "core/routes.hpp"
#include "dxfdraw/on_file.hpp"
#include "dxfdraw/layer_table.hpp"
#include "platform/dos_names.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

using textio::line_end;

constexpr std::string_view credit_banner = " Quorvel  Pts>DXF  drafting ";

constexpr std::string_view help_box[] = {
    " Specify layer name at any time by ",
    " entering [N] at the point number  ",
    " prompt. Lines are drawn by enter- ",
    "  ing point numbers when prompted. ",
    "   Radius points are specified by  ",
    " preceeding the point number with  ",
    "  a [*].  Quit by entering [Q] at  ",
    "      the point number prompt      ",
};

void show_help_box(program_state& state) {
  textio::set_colours(state, 8, 15);
  int row = 6;
  for (std::string_view line : help_box) {
    textio::locate(state, row++, 2);
    textio::print(state, {line});
  }
  textio::set_colours(state, 0, 3);
}

// Only the first character decides, so "n12" is a command too. The letters match the cases of
// check_point_command and must change together with them; the drafting loop uses this test just to
// choose when the from point is shown.
bool starts_command(std::string_view text) {
  if (text.empty()) return false;
  const char first = textio::upper_case(text[0]);
  return first == 'Q' || first == 'N' || first == '*';
}

void show_from_point(program_state& state, std::string_view point_text) {
  clear_row(state, 17);
  textio::print(state, {" From point:  ", point_text, "     "});
}

void draw_line(program_state& state, drafting_session& s) {
  const index_record* from = get_index_record(s.index, state.drafting.from_text);
  const index_record* to = get_index_record(s.index, s.point_text);
  if (from == nullptr || to == nullptr) return;  // both were checked when typed
  on_file(s.drawing_name(), [&] {
    write_dxf_line(state, drawing_file_number, current_layer(state, s), from->easting,
                   from->northing, to->easting, to->northing);
  });
}

// A source that is srcbak.bak itself is not copied over itself.
bool is_the_backup(std::string_view source_name) {
  const auto source = platform::find_existing(source_name);
  const auto backup = platform::find_existing(backup_name);
  std::error_code ec;
  // The files themselves are compared, not the spelling of their names, so another path to the
  // backup matches too. If either is not found, or the comparison fails, the answer is false and
  // no exception is thrown.
  return source && backup && std::filesystem::equivalent(*source, *backup, ec);
}

next_step normal_end(program_state& state, drafting_session& s) {
  finish_drawing(state, s);
  textio::close_all_files(state);
  return next_step::main_menu;
}

// The drafting loop: A asks for the beginning of a line string, C for the
// next point of it; every point taken becomes the from point (B).
next_step draft(program_state& state, drafting_session& s) {
  bool beginning = true;
  for (;;) {
    if (beginning) {
      textio::locate(state, 19, 1);
      s.point_text = textio::ask_text(state, " Enter beg. point number ");
      // Decided before the check, since a curve replaces point_text with its P.T. text. A command
      // is shown at once, a plain number only after it was found in the index.
      const bool command = starts_command(s.point_text);
      if (command) show_from_point(state, s.point_text);
      const point_command c = check_point_command(state, s);
      if (c == point_command::quit) return normal_end(state, s);
      if (c == point_command::new_layer) continue;
      if (c == point_command::again) {
        clear_row(state, 19);
        continue;
      }
      if (!command) show_from_point(state, s.point_text);
    } else {
      // This prompt needs no locate: each way to it has just cleared row 19, which leaves the
      // cursor there.
      s.point_text = textio::ask_text(state, " Next point number? ");
      const point_command c = check_point_command(state, s);
      if (c == point_command::quit) return normal_end(state, s);
      if (c == point_command::new_layer) {
        // A new layer breaks the line string: the next answer is a beginning point again, and no
        // line joins it to the last one.
        beginning = true;
        continue;
      }
      if (c == point_command::again) {
        clear_row(state, 19);
        continue;
      }
      textio::locate(state, 17, 1);
      textio::print(state, {" From point:  ", state.drafting.from_text, "  "});
      textio::locate(state, 17, 35);
      textio::print(state, {" To point:  ", s.point_text, "  "});
      draw_line(state, s);
    }
    state.drafting.from_text = s.point_text;
    clear_row(state, 19);
    beginning = false;
  }
}

// Steps 1 to 11 and the drawing: false when a name prompt was left empty.
bool start_drawing(program_state& state, drafting_session& s) {
  // Each attempt starts with an empty index, a line count of 0 and no names left from a failed
  // one.
  s = drafting_session{};
  textio::set_colours(state, 4, 2);
  textio::locate(state, 4, 1);
  textio::print(state, {credit_banner});
  textio::set_colours(state, 0, 3);
  clear_row(state, 6);
  textio::print(state, {"Source file ?"});
  clear_row(state, 7);
  s.source_name = textio::ask_text(state, "(include the extension): ");
  if (textio::lower_case(s.source_name).empty()) return false;

  // Comes before the count is printed, as it fills line_count; a source that cannot be read fails
  // here, before a drawing name is asked for.
  copy_source(state, s);
  clear_row(state, 6);
  clear_row(state, 4);
  clear_row(state, 3);  // what a failure before left there
  textio::print(state, {s.source_name, "(", s.line_count, " points)"});

  for (int row = 4; row <= 7; ++row) clear_row(state, row);
  textio::locate(state, 4, 1);
  textio::print(state, {"Name for .DXF file? ", line_end});
  s.dxf_name = textio::ask_text(state, "Do NOT include extension - ");
  if (textio::lower_case(s.dxf_name).empty()) return false;
  // The text from the first dot on is dropped, so "site.dxf" becomes "site" and the target shows
  // as site.DXF.
  if (auto dot = s.dxf_name.find('.'); dot != std::string::npos) s.dxf_name.resize(dot);
  clear_row(state, 4);
  textio::print(state, {"Target: ", s.dxf_name, ".DXF"});

  clear_row(state, 5);
  std::int16_t scale = textio::ask_integer(state, "Drawing scale? ");
  // An answer of 0 means 50, so text_height_for_scale is not given a scale of 0.
  if (scale == 0) scale = 50;
  clear_row(state, 5);
  textio::print(state, {"Drawing scale: ", scale, "  "});
  s.text_height = text_height_for_scale(scale);
  // Since 4 x arctangent(1) is pi, this is about 57.2958 degrees per radian, the factor
  // direction_of applies to its arctangents.
  s.angle_factor = 180 / (4 * std::atan(1.0));

  // Needs the text height set above, and fills the index that the drafting loop searches.
  write_annotated_drawing(state, s);
  return true;
}

next_step drafting_attempt(program_state& state, drafting_session& s) {
  try {
    if (!start_drawing(state, s)) return next_step::main_menu;
    show_help_box(state);
    select_layer(state, s.layer_name);
    return draft(state, s);
  } catch (const textio::basic_error&) {
    // Done before the rethrow, because restart_after_failure closes every file next. A route_exit
    // is not a basic_error and passes by this catch.
    finish_drawing_after_failure(state, s);
    throw;
  }
}

void report_failure(program_state& state, const drafting_session& s,
                    const textio::basic_error& e) {
  // An error that carries no file name is reported under the source's name.
  const std::string_view failed = e.file_name().empty() ? std::string_view(s.source_name)
                                                        : std::string_view(e.file_name());
  const std::string words = core::said_as_missing(e) ? " doesn't exist." : " " + e.reason() + ".";
  clear_row(state, 3);
  textio::print(state, {failed, words, "  Hit any key..."});
  platform::wait_key(state.machine);
}

}  // namespace

next_step run_drafting(program_state& state) {
  // Declared outside the attempts, so that report_failure can still read the source name of the
  // one that failed.
  drafting_session s;
  return core::restart_after_failure(
      state, [&] { return drafting_attempt(state, s); },
      [&](const textio::basic_error& e) { report_failure(state, s, e); });
}

point_command check_point_command(program_state& state, drafting_session& s) {
  const std::string& text = s.point_text;
  // An empty answer has no first character; it takes the default branch and is looked up like a
  // point number.
  switch (text.empty() ? '\0' : textio::upper_case(text[0])) {
    case 'Q': return point_command::quit;
    case 'N': select_layer(state, s.layer_name); return point_command::new_layer;
    case '*': {
      // At most four characters after the star count, so "*12345" looks for 1234, and a bare "*"
      // gives an empty text. It is a copy because construct_curve overwrites point_text, to which
      // text refers.
      const std::string radius_text = text.substr(1, 4);
      return construct_curve(state, s, state.drafting.from_text, radius_text) ==
                     curve_result::drawn
                 ? point_command::curve
                 : point_command::again;
    }
    default:
      if (get_index_record(s.index, text) == nullptr) {
        refuse_answer(state, missing_point_message(s, text));
        return point_command::again;
      }
      accept_answer(state);
      return point_command::point;
  }
}

void copy_source(program_state& state, drafting_session& s) {
  on_file(s.source_name, [&] {
    textio::open_file(state, s.source_name, source_file_number, textio::file_mode::input);
  });
  // The source is read whole before the backup is opened, so a failure halfway through it leaves
  // the former backup as it was.
  std::string copy;
  while (!textio::at_end_of_file(state, source_file_number)) {
    copy += on_file(s.source_name, [&] { return textio::read_line(state, source_file_number); });
    copy += "\r\n";
    s.line_count += 1;
  }
  textio::close_file(state, source_file_number);
  if (is_the_backup(s.source_name)) return;  // drafting from the copy itself
  on_file(backup_name, [&] {
    textio::open_file(state, backup_name, drawing_file_number, textio::file_mode::output);
    textio::write_to_file(state, drawing_file_number, copy);
    // Frees the file number, under which write_annotated_drawing opens the drawing later.
    textio::close_file(state, drawing_file_number);
  });
}

void write_annotated_drawing(program_state& state, drafting_session& s) {
  const std::string drawing = s.drawing_name();
  on_file(s.source_name, [&] {
    textio::open_file(state, s.source_name, source_file_number, textio::file_mode::input);
  });
  // Reads and writes are wrapped separately, so that on_file is given the name of the file each
  // step works on.
  on_file(drawing, [&] {
    textio::open_file(state, drawing, drawing_file_number, textio::file_mode::output);
    // Set before the header is written, so the session already counts the drawing as open if the
    // header fails.
    s.drawing_open = true;
    write_dxf_header(state, drawing_file_number);
  });
  std::string description;  // written whole; the record keeps 20 characters
  while (!textio::at_end_of_file(state, source_file_number)) {
    index_record r = on_file(s.source_name, [&] {
      // Each read moves the file on, so the fields are read in separate statements; as arguments
      // of a single call their order would not be fixed.
      const std::int16_t number = textio::read_integer_field(state, source_file_number);
      const double northing = textio::read_double_field(state, source_file_number);
      const double easting = textio::read_double_field(state, source_file_number);
      const float elevation = textio::read_single_field(state, source_file_number);
      description = textio::read_text_field(state, source_file_number);
      index_record record = make_index_record(number, northing, easting, elevation, description);
      put_index_record(s.index, record);
      return record;
    });
    // Elevations under 0.01, negative ones included, are annotated as 0: both 0.005 and -3 give 0,
    // while 0.01 stays. The indexed record keeps the value read.
    const float spot = r.elevation < 0.01f ? 0.0f : r.elevation;
    on_file(drawing, [&] {
      write_point_annotation(state, drawing_file_number, r.number, r.northing, r.easting, spot,
                             description, s.text_height);
    });
  }
  // Only the source is closed; the drawing stays open for the lines and arcs that the dialog adds.
  textio::close_file(state, source_file_number);
}

}  // namespace quorvel::dxfdraw
