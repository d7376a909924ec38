#pragma once
// The drawing read whole into memory by one block read, and who it is on
// disk, so that no output is ever written over it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::dxfimport {

inline constexpr std::string_view source_missing = " does not exist.";

struct source_text {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  unsigned long long device = 0, inode = 0;
  std::string_view text() const { return {bytes.get(), size}; }
};

// Reads the named file (its name matched ignoring case). Gives what went
// wrong, to follow the name in a message (" does not exist.", " is a
// folder."), or nothing when the text is read. Only a regular file is read:
// a pipe or a device could hang the program.
std::optional<std::string> read_source(std::string_view name, source_text& out);

// Whether the name (matched ignoring case) is the source itself, through a
// link or under another name.
bool is_the_source(const source_text&, std::string_view name);

}  // namespace quorvel::dxfimport
