#pragma once
// What every writer shares: the point's number column and description as
// the keep_ids choice presents them, number texts, and text made UTF-8 for
// the formats that must be.

#include <string>
#include <string_view>

#include "formats/formats.hpp"

namespace quorvel::formats {

// The number, or with keep_ids the id as the file wrote it.
std::string_view point_column(const point&, const write_options&);
// The description; without keep_ids a named id leads it: "STN1 CURB".
std::string description_column(const point&, const write_options&);

// The shortest text that reads back as the same value: 5000.1235, 100.5, -9.999.
std::string number_text(double);
std::string number_text(float);

// Valid UTF-8 as it is; any other byte read as Latin-1 (0xB0 -> "°").
std::string utf8_text(std::string_view);

write_result written(std::string text);
write_result write_failed(write_failure, std::string message);

}  // namespace quorvel::formats
