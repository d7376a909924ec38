#pragma once
// The files of a job as owning objects, with the guarantees that keep a
// user's files whole:
//
// - An output is never its own source: creating or appending to a file that
//   is, as the file system sees it (device and inode: another case, a
//   symbolic or a hard link), an input open on the same disk is refused
//   (file_cause::same_file). Keep the source open while its output is made.
// - Every write, flush and close is checked; a failure throws file_failure
//   with the file's name, the step and the cause.
// - An output is written beside its name under a temporary name and put in
//   its place by commit(). An output destroyed without commit() is discarded:
//   the temporary goes, the old file stays. The name is replaced as a name:
//   a symbolic link there is replaced by the new file, its target untouched
//   (a device or a pipe is written as it stands, through a link too). A name
//   that was free when the output was made is taken only if it still is: a
//   file that appeared meanwhile stays, and commit() fails (name_taken).
//   A replaced file's owner, group and permissions (without set-user-ID,
//   set-group-ID and sticky bits) go to the new one where the process may
//   give them. A file that this program has just written itself and that
//   nobody changed since (a work file cut again and again) is written over
//   in place instead: it holds nothing of the user's.
// - Appending keeps every byte the file had: an append file destroyed
//   without commit(), or whose write failed, takes the file back to what it
//   held (a file it created is removed); a trailing Ctrl-Z is overwritten
//   only by the first bytes written, never by the opening alone.
//
// Text read from an input stops at a Ctrl-Z; NUL characters are dropped. A
// text that holds no carriage return at all (written by a Linux tool) is
// read as if each line feed were a carriage return and line feed. Written
// lines end with carriage return and line feed (the writer gives them).
//
//   textio::input_text source = textio::open_input(disk, "site.pts");
//   textio::output_file out = textio::create_output(disk, "SITE.H48");
//   while (!source.at_end()) out.write(source.read_line() + "\r\n");
//   out.commit();  // SITE.H48 now holds the copy; before this, the old one

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::textio {

class input_text {
 public:
  input_text() = default;
  input_text(input_text&&) noexcept;
  input_text& operator=(input_text&&) noexcept;
  ~input_text();

  const std::string& name() const { return name_; }
  file_identity identity() const { return identity_; }
  // The readable text, whole, and where the reading stands in it.
  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  void set_position(std::size_t p) { position_ = p; }
  // Where the reading stands, for the field readers, which move it on.
  std::size_t& reading_position() { return position_; }
  bool at_end() const { return position_ >= text_.size(); }

  // The next line, without its line end. Past the end: file_failure
  // (ends_too_soon; empty when the text holds nothing).
  std::string read_line();
  // The line a place of the text is on, from 1.
  long line_at(std::size_t offset) const;
  // The error of a record that cannot be read where the reading stands; a
  // text that ends too soon before it holds anything is empty.
  file_error error_here(file_cause cause, std::string detail = {}) const;

 private:
  friend input_text open_input(disk&, std::string_view);
  friend input_text open_bytes(disk&, std::string_view);
  friend input_text text_in_memory(std::string_view, std::string);

  std::string name_;
  std::string text_;
  std::size_t position_ = 0;
  mutable std::size_t counted_to_ = 0;  // line_at: the lines before this place are
  mutable long counted_line_ = 1;       // counted, this one the line it is on
  file_identity identity_;
  disk* disk_ = nullptr;
  std::unique_ptr<open_entry> entry_;
};

// Opens a file to read (its name matched ignoring case). Fails with missing,
// folder, not_a_file (a device or a pipe, which could be read for ever) or
// as the system refused it.
input_text open_input(disk&, std::string_view name);
// The same input with the bytes exactly as the file holds them: nothing cut
// at a Ctrl-Z, no NUL dropped, no line end changed. For a reader with rules
// of its own, such as a drawing's, which takes either line end as it comes.
input_text open_bytes(disk&, std::string_view name);
// A text held in memory, read as an input of that name: a work file that
// never needs to reach the disk.
input_text text_in_memory(std::string_view name, std::string text);

class output_file {
 public:
  output_file() = default;
  output_file(output_file&&) noexcept;
  output_file& operator=(output_file&&) noexcept;
  ~output_file();  // without commit(): discarded

  const std::string& name() const { return name_; }
  // The name as the file system has it: the user's other case of it.
  std::string name_on_disk() const { return target_.string(); }
  bool is_open() const { return handle_ >= 0; }
  // Writes the text as it stands (no line end added).
  void write(std::string_view text);
  // Characters of code 32 or more since the last carriage return.
  int column() const { return column_; }
  std::uintmax_t length() const;
  // Whether it takes the place of a file that holds something (through a
  // link at its name too): such a file is kept as it was when the output
  // is given up (core::end_output_after).
  bool replaces_content() const { return replaces_content_; }
  // Writes what is pending and puts the file in place; the object is then
  // closed. Throws file_failure when that fails, after which the old file
  // is as it was.
  void commit();
  // Gives the file up: as the destructor does. Never fails.
  void discard() noexcept;

 private:
  friend output_file create_output(disk&, std::string_view);
  friend output_file open_append(disk&, std::string_view);
  enum class kind { replace, in_place, append };

  void flush();
  [[noreturn]] void fail_write(int err, file_step step);
  void restore_appended() noexcept;
  void release() noexcept;

  std::string name_;
  kind kind_ = kind::replace;
  disk* disk_ = nullptr;
  std::unique_ptr<open_entry> entry_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;  // replace: the file written until commit()
  platform::file_handle handle_ = -1;
  std::string pending_;         // written, not yet handed to the system
  std::uintmax_t written_ = 0;  // bytes handed to the system
  int column_ = 0;
  bool failed_ = false;
  std::optional<file_error> failure_;  // the failure thrown, for a later commit()
  // in place: the size the file had; append: where the new bytes start.
  std::uintmax_t old_size_ = 0;
  // replace: something stands at the name (else the name must stay free),
  // and it is a file that holds something.
  bool replaces_ = false, replaces_content_ = false;
  std::string append_tail_;      // append: the bytes from the Ctrl-Z cut to the old end
  bool append_touched_ = false;  // append: the file on disk has been changed
  bool append_created_ = false;  // append: the file did not exist before
  std::string copy_;             // what was written, for a read back at once
  bool copy_whole_ = true;       // false when the copy was given up (a large file)
};

// An output that replaces the file of the name when committed. Fails with
// folder, same_file, already_open, or as the system refused it ("cannot be
// created: permission denied"); in a folder that cannot be written the
// output is refused, never written in place.
output_file create_output(disk&, std::string_view name);
// An output appended to the file of the name, made when missing.
output_file open_append(disk&, std::string_view name);

// The name of an output's temporary beside the file named leaf, with the
// file system's random tag: ".JOB.H48.k3x9q2mf7a1c.tmp" (the name cut at
// 200 characters, so that the temporary's name is still allowed).
std::string temporary_name_of(std::string_view leaf, std::string_view tag);
// Whether the name is a temporary of the file named target_leaf, or of a
// case variant of it: ".site.pts.k3x9q2mf7a1c.tmp", ".SITE.pts.42.tmp".
bool is_temporary_name_of(std::string_view name, std::string_view target_leaf);

// The whole of a file, as bytes (a picture): missing, folder, not_a_file or
// as the system refused it.
std::string read_binary(disk&, std::string_view name);
// The same, with the identity of the file read.
std::string read_binary(disk&, std::string_view name, file_identity& identity);

// A source read some other way than through input_text (whole, as bytes,
// block by block) held as an open input of a disk by its identity, for as
// long as this lives: no output made on that disk may then be it (through
// a link or another name either), as with any open input.
class held_input {
 public:
  held_input() = default;
  held_input(disk&, std::string_view name, file_identity);
  held_input(held_input&&) noexcept;
  held_input& operator=(held_input&&) noexcept;
  ~held_input();

 private:
  disk* disk_ = nullptr;
  std::unique_ptr<open_entry> entry_;
};

// Deletes exactly the named file (matched ignoring case). Fails when it is
// missing, open or cannot be removed.
void delete_file(disk&, std::string_view name);

// The files of the user's that writing these outputs from the source would
// replace, by the names they have on disk: each output that exists (its name
// matched ignoring case), is a plain file, holds something, and is neither
// the source nor a file this program put in place on this disk and nobody
// changed since. None when the source is no file to read, as the writing
// then fails before it starts.
//   files_to_replace(d, {"site.PTS", "site.TXT"}, "site.DXF")  ->  {"site.pts"}
std::vector<std::string> files_to_replace(disk&, std::span<const std::string> outputs,
                                          std::string_view source);

// Whether two names lead to one file: the same name ignoring case, or two
// names of one existing file.
bool same_file(disk&, std::string_view a, std::string_view b);

}  // namespace quorvel::textio
