#include "title/lzw_codec.hpp"

#include <array>
#include <cstdint>

namespace quorvel::title {

namespace {

constexpr int table_size = 4096;
constexpr int max_code_bits = 12;
constexpr int no_code = -1;

// Codes from the sub-blocks, least significant bit first; the bits of a
// byte beyond one code stay buffered for the next.
struct code_reader {
  byte_cursor& in;
  std::uint32_t bits = 0;
  int bit_count = 0;
  std::size_t block_left = 0;  // bytes of the current sub-block not yet taken

  // An empty sub-block ends the data, as the end of the file does.
  bool next_byte(std::uint8_t& b) {
    if (block_left == 0) {
      std::uint8_t length = 0;
      if (!in.take(length) || length == 0) return false;
      block_left = length;
    }
    if (!in.take(b)) return false;
    --block_left;
    return true;
  }

  bool read(int size, int& code) {
    while (bit_count < size) {
      std::uint8_t b = 0;
      if (!next_byte(b)) return false;
      bits |= std::uint32_t{b} << bit_count;
      bit_count += 8;
    }
    code = static_cast<int>(bits & ((std::uint32_t{1} << size) - 1));
    bits >>= size;
    bit_count -= size;
    return true;
  }
};

struct string_table {
  std::array<std::uint16_t, table_size> prefix{};
  std::array<std::uint8_t, table_size> suffix{};
  std::array<std::uint8_t, table_size> stack{};
};

}  // namespace

lzw_status decode_lzw(byte_cursor& data, int minimum_code_size, pixel_writer& out) {
  if (minimum_code_size < 0 || minimum_code_size >= max_code_bits) return lzw_status::bad_code_size;
  const int clear_code = 1 << minimum_code_size;
  const int end_code = clear_code + 1;
  const int first_free = clear_code + 2;
  const int first_size = minimum_code_size + 1;

  string_table t;
  code_reader codes{data};
  int next_free = first_free;
  int code_size = first_size;
  int mask = (1 << code_size) - 1;
  int old_code = no_code;  // none right after a clear code (or at the start)
  std::uint8_t first_char = 0;

  for (;;) {
    int code = 0;
    if (!codes.read(code_size, code)) return lzw_status::out_of_data;
    if (code == end_code) return lzw_status::end_code;
    if (code == clear_code) {
      next_free = first_free;
      code_size = first_size;
      mask = (1 << code_size) - 1;
      old_code = no_code;
      continue;
    }
    if (code > next_free) return lzw_status::bad_code;

    if (old_code == no_code) {
      // The first code of a table must be a single pixel: there is no
      // string yet to extend.
      if (code >= clear_code) return lzw_status::bad_code;
      first_char = static_cast<std::uint8_t>(code);
      write_pixel(out, first_char);
      old_code = code;
      if (out.finished) return lzw_status::picture_finished;
      continue;
    }

    // Walk the string back to its first pixel, stacking the rest.
    std::size_t depth = 0;
    int work = code;
    if (code == next_free) {
      t.stack[depth++] = first_char;
      work = old_code;
    }
    while (work >= first_free) {
      if (depth == t.stack.size()) return lzw_status::bad_code;
      t.stack[depth++] = t.suffix[static_cast<std::size_t>(work)];
      work = t.prefix[static_cast<std::size_t>(work)];
    }
    if (work >= clear_code) return lzw_status::bad_code;
    first_char = static_cast<std::uint8_t>(work);
    write_pixel(out, first_char);
    while (depth > 0) write_pixel(out, t.stack[--depth]);

    // At 4096 entries the table stops growing until the next clear code.
    if (next_free < table_size) {
      t.prefix[static_cast<std::size_t>(next_free)] = static_cast<std::uint16_t>(old_code);
      t.suffix[static_cast<std::size_t>(next_free)] = first_char;
      ++next_free;
      if (next_free > mask && code_size < max_code_bits) {
        ++code_size;
        mask = 2 * mask + 1;
      }
    }
    old_code = code;
    if (out.finished) return lzw_status::picture_finished;
  }
}

}  // namespace quorvel::title
