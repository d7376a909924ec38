#pragma once
// A job's run over a disk in memory, for the fuzz targets of the file
// readers: the input put there under a name, the job run, and what must hold
// after any run, whatever the bytes: no file left open, no temporary left
// behind, a failure that names one of the job's files and, for a record
// that cannot be read, a line of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/memory_file_system.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::fuzzing {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Lines of a text as a reader counts them: each CR, each LF and the last.
inline long line_count(std::string_view bytes) {
  return 1 + static_cast<long>(std::count_if(bytes.begin(), bytes.end(),
                                             [](char c) { return c == '\r' || c == '\n'; }));
}

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

struct memory_disk {
  platform::memory_file_system fs;
  textio::disk disk{fs};

  std::string contents(std::string_view name) const { return fs.contents(name).value_or(""); }

  // A job's source and the old output it replaces or appends to (none when
  // empty); with bit 0x40 of pick set, a disk with little room beyond them
  // (pick's low six bits, in 64 bytes).
  void put(std::string_view source_name, std::string_view source, std::string_view output_name,
           std::string_view old_output, unsigned pick) {
    fs.add_file(source_name, source);
    if (!old_output.empty()) fs.add_file(output_name, old_output);
    if (pick & 0x40) fs.set_capacity(source.size() + old_output.size() + 64 * (pick & 0x3F));
  }

  // After the job: nothing open, no temporary (".NAME.42.tmp") left, and
  // a failure told of one of the names.
  void check_after(const std::optional<textio::file_error>& failure,
                   std::initializer_list<std::string_view> names, std::string_view source_bytes) {
    check(disk.open_files().empty());
    check(fs.open_handles() == 0);
    for (const std::string& name : fs.all_names()) check(!name.ends_with(".tmp"));
    if (!failure) return;
    check(std::find(names.begin(), names.end(), failure->file) != names.end());
    if (failure->cause == textio::file_cause::bad_record ||
        failure->cause == textio::file_cause::ends_too_soon)
      check(failure->line >= 0 && failure->line <= line_count(source_bytes) + 1);
  }
};

}  // namespace quorvel::fuzzing
