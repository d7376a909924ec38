#pragma once
// Print items with their separators, to the console or to a file.
//
//   print(state, {single(5000), "X", line_end})  ->  " 5000 X" and a line end
//   print_to_file(out, {std::int16_t(12), zone, 5000.125, zone, 4000.5, line_end})
//     -> " 12 " + 10 blanks + " 5000.125 " + 4 blanks + " 4000.5 " CR LF
//
// Items are joined unless a zone separator stands between them. A number is
// written as format_printed of its value in its precision (float is single,
// double is double, std::int16_t is integer).

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace quorvel::textio {

struct io_state;
class output_file;

struct zone_separator {};
struct end_separator {};
inline constexpr zone_separator zone{};
inline constexpr end_separator line_end{};

using print_piece =
    std::variant<std::string_view, float, double, std::int16_t, zone_separator, end_separator>;

inline float single(float v) { return v; }

void print(io_state&, std::initializer_list<print_piece> pieces);
void print_to_file(output_file&, std::initializer_list<print_piece> pieces);

// Shorthands: a text and a line end; colours; the cursor.
void print_line(io_state&, std::string_view text);
void set_colours(io_state&, int fg, int bg);
void clear_screen(io_state&);
void locate(io_state&, int row, int column);

}  // namespace quorvel::textio
