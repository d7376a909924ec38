#pragma once
// Files by number, in the five modes of the DOS file system.
//
// Text read in input mode stops at a Ctrl-Z; NUL characters are dropped. A
// text file that holds no carriage return at all (written by a Linux tool) is
// read as if each line feed were a carriage return and line feed. Written
// lines always end with carriage return and line feed.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel::textio {

struct io_state;

enum class file_mode { input, output, append, random, binary };

struct file_closer {
  void operator()(std::FILE* f) const;
};

struct file_slot {
  std::string name;              // as given to open_file
  std::filesystem::path path;    // where it is on disk
  file_mode mode = file_mode::input;
  std::string text;              // input: the readable text, whole
  std::size_t position = 0;      // input: next character; binary: next byte
  std::unique_ptr<std::FILE, file_closer> stream;  // output, append, random, binary
  int column = 0;                // output: characters of code 32 or more since the last CR
  int record_length = 128;       // random
  bool at_end = false;           // binary: a read ran past the end
};

struct file_table {
  std::map<int, file_slot> open;  // by file number, 1 to 255
};

// Opening fails with file_not_found (input of a missing file), with
// file_already_open (the number in use, or the name open under another
// number for output or append), or as the system refused it.
void open_file(io_state&, std::string_view name, int number, file_mode mode,
               int record_length = 128);
// A text held in memory, read as a file of that name opened for input: a
// work file that never needs to reach the disk.
void open_text(io_state&, std::string_view name, int number, std::string text);
void close_file(io_state&, int number);  // a number not open: nothing
void close_all_files(io_state&);
file_slot& file_for(io_state&, int number);  // throws bad_file_name when not open

std::string read_line(io_state&, int number);
bool at_end_of_file(io_state&, int number);

// Record files: records from 1; reading beyond the end gives zeros.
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

}  // namespace quorvel::textio
