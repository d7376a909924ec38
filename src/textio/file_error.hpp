#pragma once
// The one error value of the program's files: which file, what was being
// done to it and why it failed. Every screen and message words it through
// reason_words, so a failure reads the same wherever it is told:
//
//   {"JOB.H48", file_step::write, file_cause::disk_full}  "cannot be written: disk full"
//   {"dd", file_step::read, file_cause::folder}            "is a folder"
//   {"out.pts", file_step::create, file_cause::same_file, "site.pts"}
//                                                          "is the same file as the source
//                                                          site.pts"
//   {"hi.pts", file_step::read, file_cause::ends_too_soon, "", 4}
//                                                          "ends too soon at line 4"
//   {"CASE.PTS", file_step::read, file_cause::ambiguous, "Case.pts and case.pts"}
//                         "matches Case.pts and case.pts: type the name as it is"
//   {"hi.pts", file_step::read, file_cause::bad_record, "point number 40000", 3,
//    "is more than 32767"}                   "point number 40000 at line 3 is more than 32767"
//                                            (after the name: "hi.pts: point number ...")
//   {"e.cin", file_step::read, file_cause::empty}                          "is empty"
//
// It travels as a value (job results) or, from deep inside a reading or a
// writing, in a file_failure thrown to the one catch of the job.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel::textio {

enum class file_step {
  read,     // reading an input ("cannot be read")
  create,   // making a new file ("cannot be created")
  write,    // writing, flushing or closing an output ("cannot be written")
  open,     // opening a file to read and write ("cannot be opened")
  replace,  // putting a finished output in place of the old file ("cannot be replaced")
  remove,   // deleting ("cannot be deleted")
};

enum class file_cause {
  missing,        // "does not exist"
  folder,         // "is a folder"
  not_a_folder,   // a name that was to be a folder: "is not a folder"
  not_a_file,     // a device, a pipe: "is not a file"
  same_file,      // an output that is an open input: "is the same file as the source X"
  already_open,   // a second output of one file: "is already open"
  output_twice,   // a second output of one file in one command: "is the output of another source
                  // too"
  permission,     // "permission denied"
  read_only,      // "read-only file system"
  no_folder,      // the name's folder is missing: "the folder does not exist"
  disk_full,      // ENOSPC, EDQUOT: "disk full"
  too_large,      // EFBIG: "too large for the file-size limit" (ulimit -f)
  device_error,   // EIO: "device I/O error"
  name_too_long,  // "name too long"
  name_taken,     // "already exists"; detail, when given, says what would replace it
  no_memory,      // ENOMEM: "not enough memory"
  bad_name,       // an empty name, or one with a NUL; detail, when given, says why
  ambiguous,      // several names match it but for case: detail names them
  ends_too_soon,  // the text ends before the record does
  empty,          // the text ends before its first record: "is empty"
  not_of_kind,    // a reader's refusal of a file: detail names the kind, line and rule say why
                  // ("is not a Leica GSI file: line 3 is no GSI block")
  bad_record,     // a record that cannot be read, or a file without the records asked for:
                  // detail says why ("holds no point record")
  system,         // any other refusal of the system: detail is its text, when there is one
};

struct file_error {
  std::string file;  // the name as given
  file_step step = file_step::read;
  file_cause cause = file_cause::missing;
  std::string detail{};  // same_file: the source's name; bad_record, bad_name, name_taken,
                         // system: what happened
  long line = 0;         // ends_too_soon, bad_record: the line of the file, from 1; 0 unknown
  // bad_record: the rule that the value named by detail breaks, said after
  // its line; the reason is then a sentence of its own after the name.
  std::string rule{};
  // The file that the output of the failed work would have replaced, kept
  // as it was ("site.pts is kept as it was."); empty when there was none.
  std::string kept_file{};
  bool operator==(const file_error&) const = default;
};

// The error of a system call that failed with errno err.
file_error error_from_errno(int err, std::string_view file, file_step step);

// What happened, as the words after the file's name, without a full stop.
std::string reason_words(const file_error&);
// The reason as it follows the file's name: " cannot be written: disk
// full", or ": point number 40000 at line 3 is more than 32767".
std::string reason_after_name(const file_error&);
// The name and its reason: "JOB.H48 cannot be written: disk full".
std::string failure_sentence(const file_error&);

// Names as a sentence lists them: "a.pts", "a.pts and b.pts", "a, b and c".
std::string names_listed(std::span<const std::string> names);

// A failure found deep inside a reading or a writing, thrown to the job's
// one catch, which makes it the job's result.
class file_failure : public std::runtime_error {
 public:
  explicit file_failure(file_error e);
  const file_error& error() const { return error_; }

 private:
  file_error error_;
};

[[noreturn]] void fail(file_error e);

}  // namespace quorvel::textio
