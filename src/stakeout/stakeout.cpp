#include "stakeout/stakeout.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "dialog/heeding_listener.hpp"
#include "dialog/routes.hpp"
#include "stakeout/screen_copy.hpp"
#include "stakeout/stakeout_job.hpp"
#include "stakeout/stakeout_report.hpp"
#include "textio/clock_text.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::stakeout {

namespace {

using textio::line_end;

constexpr std::string_view default_save_name = "RSO.sav";

// The places of the dialog; a "start again" is a move to another place.
enum class stage {
  set_up,           // reset, the PTS file, the save file, the header
  new_set_up,       // the occupied point
  backsight,        // the backsight point, with the occupied one
  foresight,        // one foresight
  after_occupied,   // end prompt after an empty occupied answer
  after_backsight,  // ... after an empty backsight answer
  after_foresight,  // ... after an empty foresight answer
  leave,
};

struct session {
  stakeout_files files;
  std::string occupied_text;
  station at;  // the last station set up
};

// A save file or screen copy that could not be written: its name and what
// happened ("RSO.sav cannot be written: disk full.").
void report_unwritable(dialog::program_state& state, const textio::file_error& e) {
  textio::print(state, {e.file, dialog::failure_words(e), line_end});
}

// Every block on the screen as it is made, and what became of it.
class show_on_screen : public dialog::heeding<stakeout_listener> {
 public:
  explicit show_on_screen(dialog::program_state& state) : heeding(state.machine), state_(state) {}
  void block_made(const set_up_block& b) override { show_block(state_, b); }
  void block_made(const foresight_block& b) override { show_block(state_, b); }
  void block_not_saved(const textio::file_error& e) override { report_unwritable(state_, e); }
  void not_in_file(float number) override {
    textio::print(state_, {number, " not in file.", line_end});
  }

 private:
  dialog::program_state& state_;
};

// The PTS file that cannot be read: " doesn't exist.", or what happened
// when it does exist (" is a folder.").
stage missing_pts_file(dialog::program_state& state, std::string_view name,
                       const textio::file_error& e) {
  textio::print(
      state,
      {name, dialog::said_as_missing(e) ? std::string(" doesn't exist.") : dialog::failure_words(e),
       line_end});
  return stage::set_up;
}

// Where a step leads: on to the next foresight, or, for a point not in
// the file, to on_missing. The PTS file failing and coordinates too large
// to compute with are said, and the set-up starts again.
stage after_step(dialog::program_state& state, const session& s, const stake_result& r,
                 stage on_missing) {
  switch (r.end) {
    case stake_end::staked: break;
    case stake_end::pts_unreadable: return missing_pts_file(state, s.files.pts_name, *r.failure);
    case stake_end::cannot_compute:
      textio::print(state, {textio::error_message(r.computation), line_end});
      return stage::set_up;
    case stake_end::occupied_missing: return stage::new_set_up;
    case stake_end::backsight_missing:
    case stake_end::foresight_missing: return on_missing;
  }
  return stage::foresight;
}

// A point number as typed; "12A" is 12. A number beyond single precision (or
// a bad type mark) is said with its error and gives false.
bool typed_point_number(dialog::program_state& state, const std::string& text, typed_point& point) {
  try {
    point = {text, textio::to_single(textio::parse_number(text))};
    return true;
  } catch (const textio::basic_error& e) {
    textio::print(state, {textio::error_message(e.kind()), line_end});
    return false;
  }
}

// Asks until a save file is taken, and appends the header to it, dated now. An empty
// answer is "RSO.sav", which is always appended to; another name that
// already holds more than one line is refused. Once a save file could not
// be written, an empty answer leaves for the main menu (nothing).
std::optional<std::string> choose_save_file(dialog::program_state& state, header_block& header) {
  bool could_not_write = false;
  for (;;) {
    textio::print_line(state, "Save work to file - enter a filename ");
    std::string name = textio::ask_text(state, "(extension optional): ");
    if (name.empty() && could_not_write) return std::nullopt;
    if (name.empty()) {
      name = default_save_name;
      textio::print_line(state, "Current data will be appended to 'RSO.sav'");
    }
    // A file not there yet has no line; the header makes it.
    line_count existing = count_lines(state.disk, name);
    if (existing.failure && existing.failure->cause != textio::file_cause::missing) {
      report_unwritable(state, *existing.failure);
      could_not_write = true;
      continue;
    }
    // Case matters here: "rso.sav" is another user's name, and is refused.
    if (existing.lines > 1 && name != default_save_name) {
      textio::print(state, {"File ", name, " already exists!", line_end});
      continue;
    }
    header.save_name = name;
    const platform::clock_reading now = platform::now(state.machine);
    header.date = textio::current_date_text(now);
    header.time = textio::current_time_text(now);
    if (auto failure = begin_report(state.disk, header)) {
      report_unwritable(state, *failure);
      could_not_write = true;
      continue;
    }
    return name;
  }
}

stage set_up(dialog::program_state& state, session& s) {
  s = session{};
  textio::print_line(state, "Enter the name of your .pts file,");
  std::string name = textio::ask_text(state, "(include the extension): ");
  if (name.empty()) return stage::leave;
  line_count records = count_lines(state.disk, name);
  if (records.failure) return missing_pts_file(state, name, *records.failure);
  state.current_pts_name = name;
  s.files.pts_name = name;
  textio::print(state, {"File ", name, " found --- ", records.lines, " records", line_end});
  textio::print(state, {line_end});

  header_block header{name, "", "", ""};
  std::optional<std::string> save_name = choose_save_file(state, header);
  if (!save_name) return stage::leave;
  s.files.report_name = *save_name;
  textio::clear_screen(state);
  show_block(state, header);
  return stage::new_set_up;
}

stage ask_occupied(dialog::program_state& state, session& s) {
  textio::print_line(state, tilde_rule);
  s.occupied_text = textio::ask_text(state, " Occupied point number? ");
  return s.occupied_text.empty() ? stage::after_occupied : stage::backsight;
}

stage ask_backsight(dialog::program_state& state, session& s) {
  std::string backsight_text = textio::ask_text(state, "Backsight point number? ");
  if (backsight_text.empty()) return stage::after_backsight;
  typed_point occupied, backsight;
  if (!typed_point_number(state, s.occupied_text, occupied)) return stage::new_set_up;
  if (!typed_point_number(state, backsight_text, backsight)) return stage::backsight;

  show_on_screen screen(state);
  stake_result r = set_up_station(state.disk, s.files, occupied, backsight, state.pi, s.at, screen);
  if (r.end == stake_end::staked) state.backsight_azimuth = s.at.backsight_azimuth;
  return after_step(state, s, r, stage::backsight);
}

stage ask_foresight(dialog::program_state& state, session& s) {
  textio::set_colours(state, 0, state.machine.screen.text.bg);
  textio::print(state, {line_end});
  std::string foresight_text = textio::ask_text(state, "Foresight point number? ");
  if (foresight_text.empty()) return stage::after_foresight;
  typed_point foresight;
  if (!typed_point_number(state, foresight_text, foresight)) return stage::foresight;

  show_on_screen screen(state);
  stake_result r = stake_out_point(state.disk, s.files, s.at, foresight, state.pi, screen);
  return after_step(state, s, r, stage::foresight);
}

constexpr std::string_view end_prompt_text =
    "[Enter] for new setup  [P][Enter] to print screen  [Q][Enter] to quit";

// An end prompt: Enter goes on_empty, "q" leaves, anything else goes
// on_other; "p" first appends a copy of the screen to screen.prn.
stage end_prompt(dialog::program_state& state, std::string_view prompt, stage on_empty,
                 stage on_other) {
  std::string answer = textio::lower_case(textio::ask_text(state, prompt));
  if (answer.empty()) return on_empty;
  if (answer == "q") return stage::leave;
  if (answer == "p") {
    if (auto failure =
            append_screen_copy(state.disk, state.machine.screen.text, screen_copy_name)) {
      report_unwritable(state, *failure);
    } else {
      textio::print(state, {"Screen copied to ", screen_copy_name, line_end});
    }
  }
  return on_other;
}

stage run_stage(dialog::program_state& state, session& s, stage at) {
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

dialog::next_step stakeout(dialog::program_state& state) {
  textio::set_colours(state, 0, 3);
  session s;
  stage at = stage::set_up;
  while (at != stage::leave) at = run_stage(state, s, at);
  return dialog::next_step::main_menu;
}

}  // namespace quorvel::stakeout
