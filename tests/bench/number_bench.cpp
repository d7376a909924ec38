// The number forms run once per number of every converted file.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace {

using namespace quorvel::textio;

// Eight values, matching the % 8 of the loops below. They mix short decimals with 1/3, which has
// no finite decimal or binary form, a negative number and a small one.
const double coordinates[] = {5000.25,  4000.1234, 123456.789, 0.5,
                              -17.0625, 1.0 / 3.0, 98765.4321, 1e-3};

void format_double(benchmark::State& state) {
  char text[max_number_text];
  std::size_t i = 0;
  for (auto _ : state) {
    // The text is written through a pointer, so ClobberMemory makes the compiler treat the buffer
    // as read, and the writes cannot be dropped.
    benchmark::DoNotOptimize(format_number_to(text, coordinates[i++ % 8]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(format_double);

void format_single(benchmark::State& state) {
  char text[max_number_text];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_number_to(text, static_cast<float>(coordinates[i++ % 8])));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(format_single);

void format_integer(benchmark::State& state) {
  char text[max_number_text];
  // Runs on past 32767 to -32768, so negative numbers and all lengths from one digit to five take
  // their turn.
  std::int16_t v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_number_to(text, v++));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(format_integer);

// A near tie takes the exact expansion: the slow path.
void digit_form_near_tie(benchmark::State& state) {
  // This is exactly 5.9604644775390625E-8: 17 digits ending in 5, so that rounding to 16 falls on
  // a tie.
  const double value = 0x1p-24;
  for (auto _ : state) benchmark::DoNotOptimize(make_digit_form(value));
}
BENCHMARK(digit_form_near_tie);

void format_fixed_pts(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(format_fixed(coordinates[i++ % 8], pts_picture));
}
BENCHMARK(format_fixed_pts);

void parse_field(benchmark::State& state) {
  // Eight forms for the % 8 below, among them a leading blank, an exponent, the &H prefix and a
  // blank inside the text.
  const std::string_view fields[] = {"5000.2500", " 4000.1234", "101",   "-17.0625",
                                     "1.5E3",     "&H1F",       "12 34", "98765.4321"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(parse_number_prefix(fields[i++ % 8]));
}
BENCHMARK(parse_field);

}  // namespace
