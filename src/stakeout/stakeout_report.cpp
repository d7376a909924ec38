/*
 * Lays out the three report blocks once and sends them to either a file or the screen. Each
 * put_block overload builds its lines through a callable, to_file or to_screen, and the public
 * write_block and show_block functions only choose which one. A change to a put_block therefore
 * alters the report and the display together.
 */
#include "stakeout/stakeout_report.hpp"

#include <initializer_list>

#include "textio/number_format.hpp"
#include "textio/print.hpp"

namespace quorvel::stakeout {

namespace {

using textio::line_end;
using textio::print_piece;

// Where a block goes: a file, or the screen.
struct to_file {
  // A reference, so the copy of to_file that put_block takes by value still writes to the caller's
  // file.
  textio::output_file& out;
  void operator()(std::initializer_list<print_piece> pieces) { textio::print_to_file(out, pieces); }
};
struct to_screen {
  textio::io_state& state;
  void operator()(std::initializer_list<print_piece> pieces) { textio::print(state, pieces); }
};

template <class Put>
void put_block(Put put, const header_block& b) {
  put({tilde_rule, line_end});
  put({"Q u o r v e l    R a d i a l    S t a k e o u t ", line_end});
  put({line_end});
  put({"Source File: ", b.pts_name, " ", b.date, " ", b.time, line_end});
  put({"Stakeout File: ", b.save_name, line_end});
  put({tilde_rule, line_end});
}

template <class Put>
void put_block(Put put, const set_up_block& b) {
  put({tilde_rule, line_end});
  // No blank is needed after "N=": a printed number brings its own sign place and a trailing
  // blank, so 5000 gives "N= 5000  E=".
  put({"Transit @ ", b.occupied_text, ":  N=", b.occupied.northing, " E=", b.occupied.easting,
       line_end});
  put({"Backsight ", b.backsight_text, ":  N=", b.backsight.northing, " E=", b.backsight.easting,
       line_end});
  put({b.direction_line, line_end});
  put({tilde_rule, line_end});
}

template <class Put>
void put_block(Put put, const foresight_block& b) {
  // The empty line sets each foresight apart from the block before it, as it has no tilde rule of
  // its own.
  put({line_end});
  put({"Foresight ", b.foresight_text, ":  N=", b.foresight.northing, " E=", b.foresight.easting,
       line_end});
  put({"ARt: ", textio::format_number(b.angle_right), line_end});
  put({b.direction_line, line_end});
}

}  // namespace

void write_block(textio::output_file& out, const header_block& b) { put_block(to_file{out}, b); }
void write_block(textio::output_file& out, const set_up_block& b) { put_block(to_file{out}, b); }
void write_block(textio::output_file& out, const foresight_block& b) { put_block(to_file{out}, b); }

void show_block(textio::io_state& s, const header_block& b) { put_block(to_screen{s}, b); }
void show_block(textio::io_state& s, const set_up_block& b) { put_block(to_screen{s}, b); }
void show_block(textio::io_state& s, const foresight_block& b) { put_block(to_screen{s}, b); }

}  // namespace quorvel::stakeout
