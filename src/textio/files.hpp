#pragma once
// Files by number, in the five modes of the DOS file system, with the
// guarantees that keep a user's files whole:
//
// - An output is never its own source: opening for output, append or record
//   refuses (same_file) a file that is, as the file system sees it (device
//   and inode: other case, symbolic and hard links), a file open for input.
//   Keep the source open while its output is created.
// - Every write, flush and close is checked; a failure throws basic_error
//   with the file's name and what happened (disk_full, device_io, ...).
// - An output (mode output) is written beside its target under a temporary
//   name and renamed over it when it is closed; a file whose write, flush or
//   close failed is never put in place (the temporary is removed, the old
//   file stays). A file that this program has itself just written and that
//   nobody changed since (a scratch file cut again and again) is written
//   over in place instead: it holds nothing of the user's. A source that fails to read does not stop its partial
//   output: closing puts what was written in place.
// - Appending keeps every byte the file had: a failed write takes the file
//   back to what it held, and a trailing Ctrl-Z is overwritten only by the
//   first bytes written, never by the opening alone.
//
// Text read in input mode stops at a Ctrl-Z; NUL characters are dropped. A
// text file that holds no carriage return at all (written by a Linux tool) is
// read as if each line feed were a carriage return and line feed. Written
// lines always end with carriage return and line feed.

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textio/disk.hpp"
#include "textio/errors.hpp"

namespace quorvel::textio {

struct io_state;

enum class file_mode { input, output, append, random, binary };


// An open system file, and the temporary an output is written to. Closing
// is done and checked by close_file; this only lets go of what an abandoned
// slot still holds (the temporary is removed: it never replaces a file).
struct file_closer {
  int fd = -1;
  std::filesystem::path temporary;  // output: the file written until it is closed
  file_closer() = default;
  explicit file_closer(int f) : fd(f) {}
  file_closer(file_closer&& o) noexcept;
  file_closer& operator=(file_closer&& o) noexcept;
  file_closer(const file_closer&) = delete;
  file_closer& operator=(const file_closer&) = delete;
  ~file_closer();
  void let_go() noexcept;
};

struct file_slot {
  std::string name;              // as given to open_file
  std::filesystem::path path;    // where it is on disk (output: the target)
  file_identity identity;        // of the file on disk (output: of the file it replaces)
  file_mode mode = file_mode::input;
  std::string text;              // input: the readable text, whole; random, binary: the image
  std::size_t position = 0;      // input: next character; binary: next byte
  file_closer stream;            // output, append, random, binary
  int column = 0;                // output: characters of code 32 or more since the last CR
  int record_length = 128;       // random
  bool at_end = false;           // binary: a read ran past the end

  // Writing (output, append).
  std::string pending;              // written, not yet handed to the system
  std::uintmax_t written = 0;       // bytes handed to the system
  std::uintmax_t append_from = 0;   // append: where the new bytes start (a Ctrl-Z cut)
  std::string append_tail;          // append: the bytes from append_from to the old end
  bool append_touched = false;      // append: the file on disk has been changed
  std::uintmax_t old_size = 0;      // output in place: the size the file had
  bool in_place = false;            // output: over a file this program has just written
  bool failed = false;              // a write, flush or close failed: never put in place
  std::string copy;                 // output: what was written, for a read back at once
  bool copy_whole = true;           // false when the copy was given up (a large file)
};

// Fault injection for tests: the Nth checked write, flush or close (counted
// together, from 1) fails as the system would with error_number; with
// persist, every later one fails too (a disk that stays full).
struct fault_plan {
  long fail_at = 0;  // 0: nothing fails
  int error_number = ENOSPC;
  bool persist = false;
  long operations = 0;  // checked operations so far
  bool fired() const { return fail_at > 0 && operations >= fail_at; }
};

struct file_table {
  std::map<int, file_slot> open;      // by file number, 1 to 255
  fault_plan faults;                  // tests only
  std::vector<written_text> recent;   // the last few outputs closed, newest last
};

// Opening fails with file_not_found (input of a missing file), with
// file_already_open (the number in use, or the name open under another
// number for output or append), with same_file (output, append or record
// of a file open for input), or as the system refused it; the error names
// the file and says why ("is a folder", "cannot be created: permission
// denied").
void open_file(io_state&, std::string_view name, int number, file_mode mode,
               int record_length = 128);
// A text held in memory, read as a file of that name opened for input: a
// work file that never needs to reach the disk.
void open_text(io_state&, std::string_view name, int number, std::string text);

// Closing writes out what is pending and releases the number; a number not
// open: nothing. It throws basic_error when the file could not be completed
// on disk (the flush, the close or the rename failed); the number is
// released all the same. A failure already thrown by a write is not thrown
// again: the file is just dropped.
void close_file(io_state&, int number);
// Closes every file, then throws the first failure, as close_file.
void close_all_files(io_state&);
// Closes every file and never throws: for the ways out after a failure and
// the main menu's entry. Gives the first failure, if any.
std::optional<basic_error> close_all_files_nothrow(io_state&) noexcept;

// The files written so far become the user's: none is written over in place
// or served from memory any more. The main menu's entry does it, so that an
// operation's outputs are replaced only whole by the next one.
void forget_written_files(io_state&);

file_slot& file_for(io_state&, int number);  // throws bad_file_name when not open

std::string read_line(io_state&, int number);
bool at_end_of_file(io_state&, int number);

// Record files hold their image in memory: a read is a copy (zeros beyond
// the end), a write goes to the disk at once. Records from 1.
std::string read_record(io_state&, int number, long record);
void write_record(io_state&, int number, long record, std::string_view bytes);

// Binary files: the next n bytes (zeros past the end, which sets at_end),
// the next 16-bit integer (least significant byte first).
std::string read_bytes(io_state&, int number, std::size_t n);
std::int16_t read_word(io_state&, int number);
std::uintmax_t file_length(io_state&, int number);

// Deletes exactly the named file (no wildcards: a name comes from typed
// text). Fails with file_not_found when it does not exist, with
// file_already_open when it is open.
void delete_file(io_state&, std::string_view name);

// Raw output to a file of mode output or append, keeping its column.
void write_to_file(io_state&, int number, std::string_view text);

// The identity of the file open under the number (unknown for a text held in
// memory).
file_identity identity_of(io_state&, int number);

}  // namespace quorvel::textio
