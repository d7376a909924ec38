#include "fieldimport/scratch_cut.hpp"

#include <cstdint>

#include "textio/errors.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::fieldimport {

namespace {

using textio::basic_error;
using textio::error_kind;

constexpr std::string_view line_end = "\r\n";

void start_use(scratch_file& scratch) {
  if (!scratch.source.empty())
    textio::fail({std::string(scratch.name), textio::file_step::create,
                  textio::file_cause::same_file, scratch.source});
  scratch.used = true;
  scratch.content.clear();
}

std::string_view columns_of(std::string_view line, piece p) {
  if (p.start < 1 || p.length < 0) throw basic_error(error_kind::illegal_function_call);
  auto first = static_cast<std::size_t>(p.start - 1);
  if (first >= line.size()) return {};
  return line.substr(first, static_cast<std::size_t>(p.length));
}

// A piece without a comma, a quote or a line end reads back as one text
// field: blanks and tabs at its start dropped, blanks at its end.
bool reads_back_plainly(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n' || c == '\0' || c == '\x1a') return false;
  return true;
}

std::string_view plain_field(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Reads the scratch text back by the file rules, field after field. A text
// that does not read back fails as the reading of the file did.
template <class Read>
void read_back(const scratch_file& scratch, Read&& read) {
  textio::input_text file = textio::text_in_memory(scratch.name, scratch.content);
  try {
    read(file);
  } catch (const textio::file_failure& f) {
    const textio::file_error& e = f.error();
    if (e.cause == textio::file_cause::ends_too_soon) throw basic_error(error_kind::input_past_end);
    throw basic_error(e.detail == "has a number too large" ? error_kind::overflow
                                                           : error_kind::type_mismatch);
  }
}

bool has_leading_blank(const std::string& fixed) { return fixed.size() == 14 && fixed[0] == ' '; }

// The number a "#########.####" field led by a blank reads back as: its
// digits as a whole number divided by 10^4, which rounds as the reading of
// the decimal text does (both are the double nearest to it). A zero goes by
// the text, for its sign.
double read_back_fixed(const std::string& fixed) {
  std::int64_t digits = 0;
  bool negative = false;
  for (char c : fixed) {
    if (c >= '0' && c <= '9')
      digits = digits * 10 + (c - '0');
    else if (c == '-')
      negative = true;
  }
  if (digits == 0) return textio::parse_number(fixed);
  double value = static_cast<double>(digits) / 10000.0;
  return negative ? -value : value;
}

}  // namespace

void cut_field(scratch_file& scratch, std::string_view line, std::span<const piece> pieces,
               std::span<std::string> texts) {
  start_use(scratch);
  bool plain = true;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view text = columns_of(line, pieces[i]);
    scratch.content.append(text);
    scratch.content.append(line_end);
    if (plain && reads_back_plainly(text))
      texts[i].assign(plain_field(text));
    else
      plain = false;
  }
  if (plain) return;
  read_back(scratch, [&](textio::input_text& file) {
    for (std::string& text : texts) text = textio::read_text_field(file);
  });
}

std::string cut_field(scratch_file& scratch, std::string_view line, piece one) {
  std::string text;
  cut_field(scratch, line, std::span<const piece>(&one, 1), std::span<std::string>(&text, 1));
  return text;
}

void round_coordinates(scratch_file& scratch, double& northing, double& easting, float& elevation) {
  start_use(scratch);
  std::string n = textio::format_fixed(northing, textio::pts_picture);
  std::string e = textio::format_fixed(easting, textio::pts_picture);
  std::string z = textio::format_fixed(elevation, textio::pts_picture);
  scratch.content.append(n).append(e).append(z).append(line_end);
  // Each field led by a blank is read back apart from the one before it.
  if (has_leading_blank(n) && has_leading_blank(e) && has_leading_blank(z)) {
    northing = read_back_fixed(n);
    easting = read_back_fixed(e);
    elevation = textio::to_single(read_back_fixed(z));
    return;
  }
  read_back(scratch, [&](textio::input_text& file) {
    double rounded_n = textio::read_double_field(file);
    double rounded_e = textio::read_double_field(file);
    float rounded_z = textio::read_single_field(file);
    northing = rounded_n;
    easting = rounded_e;
    elevation = rounded_z;
  });
}

void save_scratch_file(textio::disk& disk, const scratch_file& scratch) {
  if (!scratch.used) return;
  textio::output_file file = textio::create_output(disk, scratch.name);
  file.write(scratch.content);
  file.commit();
}

}  // namespace quorvel::fieldimport
