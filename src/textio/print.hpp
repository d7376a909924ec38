#pragma once
// Print items with their separators, to the console or to a file.
//
//   print(state, {single(5000), "X", line_end})  ->  " 5000 X" and a line end
//   print_to_file(state, 2, {std::int16_t(12), zone, 5000.125, zone, 4000.5, line_end})
//     -> " 12 " + 10 blanks + " 5000.125 " + 4 blanks + " 4000.5 " CR LF
//
// Items are joined unless a zone separator stands between them. A number is
// written as format_printed of its value in its precision (float is single,
// double is double, std::int16_t is integer).

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace quorvel {
struct program_state;
}

namespace quorvel::textio {

struct zone_separator {};
struct end_separator {};
inline constexpr zone_separator zone{};
inline constexpr end_separator line_end{};

using print_piece =
    std::variant<std::string_view, float, double, std::int16_t, zone_separator, end_separator>;

inline float single(float v) { return v; }

void print(program_state&, std::initializer_list<print_piece> pieces);
void print_to_file(program_state&, int file_number, std::initializer_list<print_piece> pieces);

// Shorthands: a text and a line end; colours; the cursor.
void print_line(program_state&, std::string_view text);
void set_colours(program_state&, int fg, int bg);
void clear_screen(program_state&);
void locate(program_state&, int row, int column);

}  // namespace quorvel::textio
