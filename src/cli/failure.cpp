/*
 * Turns failures into exit statuses and into single message lines for a terminal. say joins the
 * steps: failure_text chooses the wording, then printable escapes the whole text, so names and
 * quoted file contents pass through the same filter. The small builders above them make the file
 * errors that the command line finds itself.
 */
#include "cli/failure.hpp"

#include <algorithm>
#include <ostream>

namespace quorvel::cli {

int exit_status(const failure& f) { return f.usage ? status_usage : status_file_failed; }

textio::file_error already_there(std::string_view output) {
  return {std::string(output), textio::file_step::create, textio::file_cause::name_taken,
          "--overwrite replaces it"};
}

textio::file_error out_of_memory_reading(std::string_view source) {
  return {std::string(source), textio::file_step::read, textio::file_cause::no_memory};
}

textio::file_error standard_output_failure() {
  return {"standard output", textio::file_step::write, textio::file_cause::system};
}

// Without a file error the message is used alone. Running out of memory while reading has a
// sentence of its own; other file errors read as name, colon, words.
std::string failure_text(const failure& f) {
  if (!f.file) return f.message;
  if (f.file->cause == textio::file_cause::no_memory && f.file->step == textio::file_step::read)
    return "not enough memory to read " + f.file->file;
  return f.file->file + ": " + core::failure_words(f);
}

void say(std::ostream& err, const failure& f) {
  err << "quorvel: " << printable(failure_text(f)) << '\n';
}

namespace {

// The length of the UTF-8 character at the start of text, 0 when it is
// none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF); its
// code point in c.
std::size_t utf8_length(std::string_view text, char32_t& c) {
  // The cast matters: a plain char may be signed, and bytes from 0x80 up would then compare as
  // negative. The text must not be empty, since byte 0 is read at once.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (n == 0 || lead >= 0xF8 || text.size() < n) return 0;
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For C3 A9, 3 shifted left by 6 plus 0x29 gives U+00E9.
  c = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length, the smallest code point that needs it. C0 80 decodes to 0, below 0x80, and
  // is refused as overlong.
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

void escape_byte(std::string& out, unsigned char b) {
  switch (b) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  out += '\\';
  // Three digits are always written, so a digit that follows in the text cannot be taken into the
  // escape: 0x9B becomes \233.
  out += static_cast<char>('0' + (b >> 6));
  out += static_cast<char>('0' + ((b >> 3) & 7));
  out += static_cast<char>('0' + (b & 7));
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text.front());
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F)
        escape_byte(out, b);
      else if (b == '\\')
        out += "\\\\";
      else
        out += static_cast<char>(b);
      text.remove_prefix(1);
      continue;
    }
    char32_t c = 0;
    const std::size_t n = utf8_length(text, c);
    // The C1 controls (U+0080 to U+009F) act as escapes on many terminals.
    if (n == 0 || c <= 0x9F) {
      // A bad sequence loses one byte and decoding resumes at the next; a C1 control is escaped
      // whole, so U+0085 gives \302\205. The max keeps the loop advancing when n is 0.
      for (std::size_t i = 0; i < std::max<std::size_t>(n, 1); ++i)
        escape_byte(out, static_cast<unsigned char>(text[i]));
      text.remove_prefix(std::max<std::size_t>(n, 1));
      continue;
    }
    out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

}  // namespace quorvel::cli
