/*
 * Builds the wording of a file failure in layers. An errno becomes a cause, reason_words turns
 * cause and step into a phrase, reason_after_name adds the joint and failure_sentence puts the
 * name in front. A thrown file_failure carries that sentence as its what() text, and also the
 * file_error itself, so a catcher can still read the fields.
 */
#include "textio/file_error.hpp"

#include <cerrno>
#include <cstring>

namespace quorvel::textio {

namespace {

std::string_view step_words(file_step step) {
  switch (step) {
    case file_step::read: return "cannot be read";
    case file_step::create: return "cannot be created";
    case file_step::write: return "cannot be written";
    case file_step::open: return "cannot be opened";
    case file_step::replace: return "cannot be replaced";
    case file_step::remove: return "cannot be deleted";
  }
  return "cannot be used";
}

std::string system_text(int err) {
  // Copied at once, since a later strerror call may overwrite the buffer; the capital is lowered
  // because the text follows a colon.
  std::string text = std::strerror(err);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// Zero or less means no known line and adds nothing, so callers can append the result
// unconditionally.
std::string at_line(long line) { return line > 0 ? " at line " + std::to_string(line) : ""; }

}  // namespace

file_error error_from_errno(int err, std::string_view file, file_step step) {
  file_error e{std::string(file), step, file_cause::system};
  switch (err) {
    case EISDIR: e.cause = file_cause::folder; break;
    case EACCES:
    case EPERM: e.cause = file_cause::permission; break;
    case EROFS: e.cause = file_cause::read_only; break;
    // The cause missing is never set here: ENOENT at step create reads "cannot be created: the
    // folder does not exist".
    case ENOENT:
    case ENOTDIR: e.cause = file_cause::no_folder; break;
    case ENOSPC:
    case EDQUOT: e.cause = file_cause::disk_full; break;
    case EFBIG: e.cause = file_cause::too_large; break;
    case EIO: e.cause = file_cause::device_error; break;
    case ENAMETOOLONG: e.cause = file_cause::name_too_long; break;
    case EEXIST: e.cause = file_cause::name_taken; break;
    case ENOMEM: e.cause = file_cause::no_memory; break;
    // Only an errno without a cause of its own needs the system's text; the others get fixed words
    // in reason_words.
    default: e.detail = system_text(err); break;
  }
  return e;
}

std::string reason_words(const file_error& e) {
  std::string doing(step_words(e.step));
  switch (e.cause) {
    case file_cause::missing: return "does not exist";
    case file_cause::folder: return "is a folder";
    case file_cause::not_a_folder: return "is not a folder";
    case file_cause::not_a_file: return "is not a file";
    case file_cause::same_file: return "is the same file as the source " + e.detail;
    case file_cause::already_open: return "is already open";
    case file_cause::output_twice: return "is the output of another source too";
    case file_cause::permission: return doing + ": permission denied";
    case file_cause::read_only: return doing + ": read-only file system";
    case file_cause::no_folder: return doing + ": the folder does not exist";
    case file_cause::disk_full: return doing + ": disk full";
    case file_cause::too_large: return doing + ": too large for the file-size limit";
    case file_cause::device_error: return doing + ": device I/O error";
    case file_cause::name_too_long: return doing + ": name too long";
    case file_cause::name_taken:
      return e.detail.empty() ? "already exists" : "already exists; " + e.detail;
    case file_cause::no_memory: return doing + ": not enough memory";
    case file_cause::bad_name: return e.detail.empty() ? "is not a name a file can have" : e.detail;
    case file_cause::ambiguous: return "matches " + e.detail + ": type the name as it is";
    case file_cause::ends_too_soon: return "ends too soon" + at_line(e.line);
    case file_cause::empty: return "is empty";
    case file_cause::not_of_kind:
      return "is not a " + e.detail + " file: line " + std::to_string(e.line) + " " + e.rule;
    case file_cause::bad_record:
      // With a rule, detail names the offending value and the line stands between the two. Without
      // one, detail is the whole complaint and the line, if known, ends it.
      if (!e.rule.empty()) return e.detail + at_line(e.line) + " " + e.rule;
      return (e.detail.empty() ? std::string("has a record that cannot be read") : e.detail) +
             at_line(e.line);
    case file_cause::system: return e.detail.empty() ? doing : doing + ": " + e.detail;
  }
  return doing;
}

std::string reason_after_name(const file_error& e) {
  return (e.rule.empty() ? " " : ": ") + reason_words(e);
}

std::string failure_sentence(const file_error& e) { return e.file + reason_after_name(e); }

std::string names_listed(std::span<const std::string> names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The joint goes before each name but the first: of three names, i = 1 gets ", " and i = 2
    // gets " and ". No names give an empty string.
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

// The base class is initialised first, so the sentence is built before e is moved into error_.
file_failure::file_failure(file_error e)
    : std::runtime_error(failure_sentence(e)), error_(std::move(e)) {}

void fail(file_error e) { throw file_failure(std::move(e)); }

}  // namespace quorvel::textio
