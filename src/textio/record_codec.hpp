#pragma once
// The fields of fixed-layout records, little-endian as the files hold them:
// 16-bit integers, doubles, singles and text padded with blanks. A field
// that lies beyond the end of the record reads as zeros.
//
//   std::string r(18, '\0');
//   put_int16(r, 0, 2); put_double(r, 2, 5000.125);   // 02 00 00 00 00 00 20 88 b3 40 ...

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::textio {

namespace record_detail {

template <typename Bits>
void put_bits(std::string& record, std::size_t offset, Bits bits) {
  if (record.size() < offset + sizeof bits) record.resize(offset + sizeof bits, '\0');
  for (std::size_t i = 0; i < sizeof bits; ++i)
    record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

template <typename Bits>
Bits get_bits(std::string_view record, std::size_t offset) {
  Bits bits = 0;
  for (std::size_t i = 0; i < sizeof bits && offset + i < record.size(); ++i)
    bits |= static_cast<Bits>(static_cast<Bits>(static_cast<unsigned char>(record[offset + i]))
                              << (8 * i));
  return bits;
}

}  // namespace record_detail

inline void put_int16(std::string& record, std::size_t offset, std::int16_t value) {
  record_detail::put_bits(record, offset, static_cast<std::uint16_t>(value));
}
inline std::int16_t get_int16(std::string_view record, std::size_t offset) {
  return static_cast<std::int16_t>(record_detail::get_bits<std::uint16_t>(record, offset));
}

inline void put_double(std::string& record, std::size_t offset, double value) {
  record_detail::put_bits(record, offset, std::bit_cast<std::uint64_t>(value));
}
inline double get_double(std::string_view record, std::size_t offset) {
  return std::bit_cast<double>(record_detail::get_bits<std::uint64_t>(record, offset));
}

inline void put_single(std::string& record, std::size_t offset, float value) {
  record_detail::put_bits(record, offset, std::bit_cast<std::uint32_t>(value));
}
inline float get_single(std::string_view record, std::size_t offset) {
  return std::bit_cast<float>(record_detail::get_bits<std::uint32_t>(record, offset));
}

// The first width characters of text, padded on the right with blanks.
inline void put_text(std::string& record, std::size_t offset, std::size_t width,
                     std::string_view text) {
  if (record.size() < offset + width) record.resize(offset + width, '\0');
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  record.replace(offset, width, field);
}
// The width characters at offset, as they stand (padding included).
inline std::string get_text(std::string_view record, std::size_t offset, std::size_t width) {
  std::string field(width, '\0');
  if (offset < record.size()) record.substr(offset, width).copy(field.data(), width);
  return field;
}

}  // namespace quorvel::textio
