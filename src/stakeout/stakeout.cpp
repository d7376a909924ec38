#include "stakeout/stakeout.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "core/routes.hpp"
#include "points/pts_file.hpp"
#include "stakeout/direction.hpp"
#include "stakeout/screen_copy.hpp"
#include "stakeout/stakeout_report.hpp"
#include "textio/clock_text.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_parse.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::stakeout {

namespace {

using textio::line_end;

constexpr int pts_file_number = 1;
constexpr int screen_copy_file_number = 3;
constexpr std::string_view default_save_name = "RSO.sav";

constexpr std::string_view end_prompt_text =
    "[Enter] for new setup  [P][Enter] to print screen  [Q][Enter] to quit";

// The places of the dialog; a "start again" is a move to another place.
enum class stage {
  set_up,            // reset, the PTS file, the save file, the header
  new_set_up,        // the occupied point
  backsight,         // the backsight point, with the occupied one
  foresight,         // one foresight
  after_occupied,    // end prompt after an empty occupied answer
  after_backsight,   // ... after an empty backsight answer
  after_foresight,   // ... after an empty foresight answer
  leave,
};

struct session {
  std::string pts_name, save_name;
  std::string occupied_text;
  float occupied_number = 0;
  points::point_coordinates occupied;
};

// A save file or screen copy that could not be written: its name and what
// happened ("RSO.sav cannot be written: disk full.").
void report_unwritable(program_state& state, const textio::basic_error& e, std::string_view name) {
  std::string file = e.file_name().empty() ? std::string(name) : e.file_name();
  textio::print(state, {file, core::failure_words(e), line_end});
}

// The PTS file that cannot be opened: " doesn't exist.", or what happened
// when it does exist (" is a folder.").
stage missing_pts_file(program_state& state, std::string_view name, const textio::basic_error& e) {
  bool missing = e.kind() == textio::error_kind::file_not_found || e.reason().empty();
  textio::print(state, {name, missing ? std::string(" doesn't exist.") : core::failure_words(e),
                        line_end});
  return stage::set_up;
}

// A point number as typed; "12A" is 12. A number beyond single precision (or
// a bad type mark) is said with its error and gives false.
bool typed_point_number(program_state& state, const std::string& text, float& number) {
  try {
    number = textio::to_single(textio::parse_number(text));
    return true;
  } catch (const textio::basic_error& e) {
    textio::print(state, {textio::error_message(e.kind()), line_end});
    return false;
  }
}

void report_not_in_file(program_state& state, float number) {
  textio::print(state, {number, " not in file.", line_end});
}

// Asks until a save file is taken, and appends the header to it, dated now. An empty
// answer is "RSO.sav", which is always appended to; another name that
// already holds more than one line is refused. Once a save file could not
// be written, an empty answer leaves for the main menu (nothing).
std::optional<std::string> choose_save_file(program_state& state, header_block& header) {
  bool could_not_write = false;
  for (;;) {
    textio::print_line(state, "Save work to file - enter a filename ");
    std::string name = textio::ask_text(state, "(extension optional): ");
    if (name.empty() && could_not_write) return std::nullopt;
    if (name.empty()) {
      name = default_save_name;
      textio::print_line(state, "Current data will be appended to 'RSO.sav'");
    }
    float lines = 0;
    try {
      textio::open_file(state, name, report_file_number, textio::file_mode::append);
      textio::close_file(state, report_file_number);
      lines = points::count_records(state, name, report_file_number);
    } catch (const textio::basic_error& e) {
      textio::close_all_files_nothrow(state);
      report_unwritable(state, e, name);
      could_not_write = true;
      continue;
    }
    // Case matters here: "rso.sav" is another user's name, and is refused.
    if (lines > 1 && name != default_save_name) {
      textio::print(state, {"File ", name, " already exists!", line_end});
      continue;
    }
    header.save_name = name;
    header.date = textio::current_date_text(state);
    header.time = textio::current_time_text(state);
    try {
      append_block(state, name, header);
    } catch (const textio::basic_error& e) {
      report_unwritable(state, e, name);
      could_not_write = true;
      continue;
    }
    return name;
  }
}

stage set_up(program_state& state, session& s) {
  s = session{};
  textio::print_line(state, "Enter the name of your .pts file,");
  std::string name = textio::ask_text(state, "(include the extension): ");
  if (name.empty()) return stage::leave;
  float records = 0;
  try {
    records = points::count_records(state, name, pts_file_number);
  } catch (const textio::basic_error& e) {
    return missing_pts_file(state, name, e);
  }
  state.current_pts_name = name;
  s.pts_name = name;
  textio::print(state, {"File ", name, " found --- ", records, " records", line_end});
  textio::print(state, {line_end});

  header_block header{name, "", "", ""};
  std::optional<std::string> save_name = choose_save_file(state, header);
  if (!save_name) return stage::leave;
  s.save_name = *save_name;
  textio::clear_screen(state);
  show_block(state, header);
  return stage::new_set_up;
}

stage ask_occupied(program_state& state, session& s) {
  textio::print_line(state, tilde_rule);
  s.occupied_text = textio::ask_text(state, " Occupied point number? ");
  return s.occupied_text.empty() ? stage::after_occupied : stage::backsight;
}

stage ask_backsight(program_state& state, session& s) {
  std::string backsight_text = textio::ask_text(state, "Backsight point number? ");
  if (backsight_text.empty()) return stage::after_backsight;
  float backsight_number = 0;
  if (!typed_point_number(state, s.occupied_text, s.occupied_number)) return stage::new_set_up;
  if (!typed_point_number(state, backsight_text, backsight_number)) return stage::backsight;

  const float numbers[] = {s.occupied_number, backsight_number};
  points::point_coordinates found[2];
  try {
    points::search_points(state, s.pts_name, numbers, found, pts_file_number);
  } catch (const textio::basic_error& e) {
    return missing_pts_file(state, s.pts_name, e);
  }
  s.occupied = found[0];
  const points::point_coordinates& backsight = found[1];
  // A northing of 0 is the mark of a point not found.
  if (s.occupied.northing == 0) {
    report_not_in_file(state, s.occupied_number);
    return stage::new_set_up;
  }
  if (backsight.northing == 0) {
    report_not_in_file(state, backsight_number);
    return stage::backsight;
  }

  direction d = compute_direction(state, backsight.northing - s.occupied.northing,
                                  backsight.easting - s.occupied.easting);
  state.backsight_azimuth = d.azimuth;
  set_up_block block{s.occupied_text, s.occupied, backsight_text, backsight, d.line};
  if (auto failure = append_and_show(state, s.save_name, block))
    report_unwritable(state, *failure, s.save_name);
  return stage::foresight;
}

stage ask_foresight(program_state& state, session& s) {
  textio::set_colours(state, 0, state.machine.screen.text.bg);
  textio::print(state, {line_end});
  std::string foresight_text = textio::ask_text(state, "Foresight point number? ");
  if (foresight_text.empty()) return stage::after_foresight;
  float foresight_number = 0;
  if (!typed_point_number(state, foresight_text, foresight_number)) return stage::foresight;

  const float numbers[] = {foresight_number};
  points::point_coordinates found[1];
  try {
    points::search_points(state, s.pts_name, numbers, found, pts_file_number);
  } catch (const textio::basic_error& e) {
    return missing_pts_file(state, s.pts_name, e);
  }
  const points::point_coordinates& foresight = found[0];
  if (foresight.northing == 0) {
    report_not_in_file(state, foresight_number);
    return stage::foresight;
  }

  direction d = compute_direction(state, foresight.northing - s.occupied.northing,
                                  foresight.easting - s.occupied.easting);
  double angle_right = d.azimuth - state.backsight_azimuth;
  if (angle_right < 0) angle_right += 360;
  foresight_block block{foresight_text, foresight, degrees_to_dms(angle_right), d.line};
  if (auto failure = append_and_show(state, s.save_name, block))
    report_unwritable(state, *failure, s.save_name);
  return stage::foresight;
}

// An end prompt: Enter goes on_empty, "q" leaves, anything else goes
// on_other; "p" first appends a copy of the screen to screen.prn.
stage end_prompt(program_state& state, std::string_view prompt, stage on_empty, stage on_other) {
  std::string answer = textio::lower_case(textio::ask_text(state, prompt));
  if (answer.empty()) return on_empty;
  if (answer == "q") return stage::leave;
  if (answer == "p") {
    try {
      append_screen_copy(state, screen_copy_name, screen_copy_file_number);
      textio::print(state, {"Screen copied to ", screen_copy_name, line_end});
    } catch (const textio::basic_error& e) {
      report_unwritable(state, e, screen_copy_name);
    }
  }
  return on_other;
}

stage run_stage(program_state& state, session& s, stage at) {
  // The prompts after a backsight or foresight end with one blank more.
  const std::string end_prompt_blank = std::string(end_prompt_text) + " ";
  switch (at) {
    case stage::set_up: return set_up(state, s);
    case stage::new_set_up: return ask_occupied(state, s);
    case stage::backsight: return ask_backsight(state, s);
    case stage::foresight: return ask_foresight(state, s);
    case stage::after_occupied:
      return end_prompt(state, end_prompt_text, stage::new_set_up, stage::after_backsight);
    case stage::after_backsight:
      return end_prompt(state, end_prompt_blank, stage::backsight, stage::after_foresight);
    case stage::after_foresight:
      return end_prompt(state, end_prompt_blank, stage::new_set_up, stage::set_up);
    case stage::leave: break;
  }
  return stage::leave;
}

}  // namespace

next_step stakeout(program_state& state) {
  textio::set_colours(state, 0, 3);
  session s;
  stage at = stage::set_up;
  while (at != stage::leave) {
    try {
      at = run_stage(state, s, at);
    } catch (const textio::basic_error& e) {
      // Coordinates too large to compute with: said, and the set-up again.
      textio::close_all_files_nothrow(state);
      textio::print(state, {textio::error_message(e.kind()), line_end});
      at = stage::set_up;
    }
  }
  return next_step::main_menu;
}

}  // namespace quorvel::stakeout
