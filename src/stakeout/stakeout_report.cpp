/*
 * Writes the stakeout's report blocks to the save file and to the screen from one layout, so both
 * carry the same text. Each write_block overload lays out one kind of block and sends its pieces
 * through put, which picks the destination by file number. The file is opened and closed for each
 * block, so no report file stays open while the dialog waits for input. The set-up and foresight
 * blocks are appended and shown in one call; the header has separate calls, because the dialog may
 * have to try another save file before it shows anything.
 */
#include "stakeout/stakeout_report.hpp"

#include <initializer_list>

#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_format.hpp"
#include "textio/print.hpp"

namespace quorvel::stakeout {

namespace {

using textio::line_end;
using textio::print_piece;

// Where a block goes: an open file, or the screen when the number is 0.
constexpr int to_screen = 0;

// Number 0 is taken by the screen, so a report file must be opened under another number.
void put(program_state& state, int file, std::initializer_list<print_piece> pieces) {
  if (file == to_screen) {
    textio::print(state, pieces);
  } else {
    textio::print_to_file(state, file, pieces);
  }
}

void write_block(program_state& state, int file, const header_block& b) {
  put(state, file, {tilde_rule, line_end});
  put(state, file, {"Q u o r v e l    R a d i a l    S t a k e o u t ", line_end});
  put(state, file, {line_end});
  put(state, file, {"Source File: ", b.pts_name, " ", b.date, " ", b.time, line_end});
  put(state, file, {"Stakeout File: ", b.save_name, line_end});
  put(state, file, {tilde_rule, line_end});
}

void write_block(program_state& state, int file, const set_up_block& b) {
  put(state, file, {tilde_rule, line_end});
  // The point is printed as typed, while the search used the parsed number: "12A" appears as "12A"
  // beside the coordinates of point 12.
  put(state, file, {"Transit @ ", b.occupied_text, ":  N=", b.occupied.northing, " E=",
                    b.occupied.easting, line_end});
  put(state, file, {"Backsight ", b.backsight_text, ":  N=", b.backsight.northing, " E=",
                    b.backsight.easting, line_end});
  put(state, file, {b.direction_line, line_end});
  put(state, file, {tilde_rule, line_end});
}

void write_block(program_state& state, int file, const foresight_block& b) {
  put(state, file, {line_end});
  put(state, file, {"Foresight ", b.foresight_text, ":  N=", b.foresight.northing, " E=",
                    b.foresight.easting, line_end});
  // The angle is already in packed DD.MMSS form, so 10.5 degrees arrives as 10.30 and is shown as
  // 10.3.
  put(state, file, {"ARt: ", textio::format_number(b.angle_right), line_end});
  put(state, file, {b.direction_line, line_end});
}

// A block that fails to go whole to the file leaves the file as it was.
template <class Block>
void append(program_state& state, std::string_view save_name, const Block& block) {
  try {
    textio::open_file(state, save_name, report_file_number, textio::file_mode::append);
    write_block(state, report_file_number, block);
    textio::close_file(state, report_file_number);
  } catch (const textio::basic_error&) {
    try {
      textio::close_file(state, report_file_number);
    } catch (const textio::basic_error&) {
      // The failure that ended the block is the one to tell.
    }
    // The inner handler has ended by now, so this rethrows the error that stopped the block, not
    // one from the second close.
    throw;
  }
}

template <class Block>
std::optional<textio::basic_error> append_then_show(program_state& state,
                                                    std::string_view save_name,
                                                    const Block& block) {
  std::optional<textio::basic_error> failure;
  try {
    append(state, save_name, block);
  } catch (const textio::basic_error& e) {
    // The error is copied because e ends with its handler, while the caller reports it after the
    // block is on the screen.
    failure = e;
  }
  // Runs after a failed append too, so the user still sees the computed result when the save file
  // cannot take it.
  write_block(state, to_screen, block);
  return failure;
}

}  // namespace

std::optional<textio::basic_error> append_and_show(program_state& state,
                                                   std::string_view save_name,
                                                   const set_up_block& b) {
  return append_then_show(state, save_name, b);
}

std::optional<textio::basic_error> append_and_show(program_state& state,
                                                   std::string_view save_name,
                                                   const foresight_block& b) {
  return append_then_show(state, save_name, b);
}

void append_block(program_state& state, std::string_view save_name, const header_block& b) {
  append(state, save_name, b);
}

void show_block(program_state& state, const header_block& b) {
  write_block(state, to_screen, b);
}

}  // namespace quorvel::stakeout
