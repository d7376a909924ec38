#include "textio/read_fields.hpp"

#include "platform/machine.hpp"
#include "textio/errors.hpp"
#include "textio/io_state.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"
#include "textio/print.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {

namespace {

bool is_answer_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

void skip_answer_blanks(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && is_answer_blank(line[pos])) ++pos;
}

// A number in the precision of its field.
field_value convert_number(double value, field_kind kind) {
  // to_integer and to_single throw overflow for a value out of range. Text never gets here, as
  // split_answer handles it first, so the default is double.
  switch (kind) {
    case field_kind::integer: return to_integer(value);
    case field_kind::single: return to_single(value);
    default: return value;
  }
}

// Leaves pos at the comma or just behind the closing quote, without taking the comma; split_answer
// checks what follows. An opening quote without a partner takes the rest of the line.
std::string typed_text_field(std::string_view line, std::size_t& pos) {
  skip_answer_blanks(line, pos);
  if (pos < line.size() && line[pos] == '"') {
    auto close = line.find('"', pos + 1);
    auto end = close == std::string_view::npos ? line.size() : close;
    std::string text(line.substr(pos + 1, end - pos - 1));
    pos = close == std::string_view::npos ? line.size() : close + 1;
    return text;
  }
  auto comma = line.find(',', pos);
  auto end = comma == std::string_view::npos ? line.size() : comma;
  std::string text(line.substr(pos, end - pos));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  pos = end;
  return text;
}

// The characters of a file field and what ended it.
enum class field_end { comma, carriage_return, blank, quote, end_of_file };

// Both members are references into the file slot, so moving pos here is what makes the next read
// go on from there.
struct file_cursor {
  const std::string& text;
  std::size_t& pos;
  bool at_end() const { return pos >= text.size(); }
  char peek() const { return text[pos]; }
  // A carriage return right after a line feed belongs to the field.
  bool cr_after_lf() const { return pos > 0 && text[pos - 1] == '\n'; }
};

void skip_file_blanks(file_cursor& c) {
  while (!c.at_end() && c.peek() == ' ') ++c.pos;
}

// After the field: a comma is taken, a carriage return with its line feed.
void consume_after(file_cursor& c, field_end how) {
  // The field ended before its separator was reached, so blanks and the comma or line end behind
  // them count as one separator: in "12 ,5" the comma is taken and the next field is 5. In "12 34"
  // nothing more is taken and 34 is the next field.
  if (how == field_end::blank || how == field_end::quote) {
    skip_file_blanks(c);
    if (c.at_end()) return;
    if (c.peek() == ',') {
      ++c.pos;
      return;
    }
    if (c.peek() != '\r') return;
    how = field_end::carriage_return;
    ++c.pos;
  }
  // The line feed is optional, so a carriage return alone also ends a record.
  if (how == field_end::carriage_return && !c.at_end() && c.peek() == '\n') ++c.pos;
}

// Collects a field up to a comma, a carriage return or the end; with
// stop_at_blank also up to a blank. Line feeds are kept only when asked.
field_end collect(file_cursor& c, std::string& out, bool stop_at_blank, bool keep_line_feeds) {
  while (!c.at_end()) {
    char ch = c.peek();
    if (ch == ',') {
      ++c.pos;
      return field_end::comma;
    }
    // Directly after a line feed the carriage return is dropped below instead of ending the field.
    // In "a\r\n\r\nb" the empty line therefore gives no field of its own, and the read after "a"
    // gives "b".
    if (ch == '\r' && !c.cr_after_lf()) {
      ++c.pos;
      return field_end::carriage_return;
    }
    // The blank stays in place, for consume_after to skip together with what follows it.
    if (ch == ' ' && stop_at_blank) return field_end::blank;
    ++c.pos;
    if (ch == '\r') continue;
    if (ch == '\n' && !keep_line_feeds) continue;
    out += ch;
  }
  return field_end::end_of_file;
}

file_cursor begin_field(input_text& in) {
  file_cursor c{in.text(), in.reading_position()};
  skip_file_blanks(c);
  if (c.at_end()) fail(in.error_here(file_cause::ends_too_soon));
  return c;
}

// A field whose characters need no dropping is read where it stands, as
// collect would have taken it: it runs up to the end, a comma, a carriage
// return after a character of its own, or (with stop_at_blank) a blank, and
// holds no line feed. Gives the end and what ended it; false for any other
// field, which collect then reads.
//   "5000.25,4000\r\n" -> "5000.25", ended by the comma.
bool plain_field(const file_cursor& c, bool stop_at_blank, std::string_view& field,
                 field_end& how) {
  const std::string& t = c.text;
  const std::size_t start = c.pos;
  std::size_t end = start;
  for (; end < t.size(); ++end) {
    const char ch = t[end];
    if (ch == ',' || ch == '\r' || ch == '\n' || (ch == ' ' && stop_at_blank)) break;
  }
  if (end == t.size()) {
    how = field_end::end_of_file;
  } else if (t[end] == ',') {
    how = field_end::comma;
  } else if (t[end] == ' ') {
    // Only reached with stop_at_blank; otherwise the loop runs over blanks.
    how = field_end::blank;
  } else if (t[end] == '\r' && end > start) {
    // With a character of the field before it, the carriage return cannot follow a line feed,
    // because a line feed would have stopped the loop. As the first character it might, so that
    // case is left to collect.
    how = field_end::carriage_return;
  } else {
    return false;
  }
  field = std::string_view(t).substr(start, end - start);
  return true;
}

// Where the reading goes on after a plain field.
std::size_t after_plain_field(std::size_t start, std::string_view field, field_end how) {
  const std::size_t end = start + field.size();
  // Matches where collect stops: behind a comma or carriage return, but on a blank or at the end.
  return how == field_end::comma || how == field_end::carriage_return ? end + 1 : end;
}

double number_at(file_cursor c, bool shortcuts) {
  std::string_view field;
  field_end how;
  if (shortcuts && plain_field(c, true, field, how)) {
    c.pos = after_plain_field(c.pos, field, how);
    const double value = parse_number(field);
    consume_after(c, how);
    return value;
  }
  std::string collected;
  how = collect(c, collected, true, true);
  double value = shortcuts ? parse_number(collected) : parse_number_prefix_in_full(collected).value;
  consume_after(c, how);
  return value;
}

std::string text_at(file_cursor c, bool shortcuts) {
  std::string text;
  field_end how;
  if (c.peek() == '"') {
    ++c.pos;
    auto close = c.text.find('"', c.pos);
    auto end = close == std::string::npos ? c.text.size() : close;
    text.assign(c.text, c.pos, end - c.pos);
    c.pos = close == std::string::npos ? end : close + 1;
    how = close == std::string::npos ? field_end::end_of_file : field_end::quote;
  } else if (std::string_view field; shortcuts && plain_field(c, false, field, how)) {
    c.pos = after_plain_field(c.pos, field, how);
    const std::size_t first = field.find_first_not_of(" \t");
    field.remove_prefix(first == std::string_view::npos ? field.size() : first);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    text.assign(field);
  } else {
    how = collect(c, text, false, false);
    std::size_t first = text.find_first_not_of(" \t\n");
    text.erase(0, first == std::string::npos ? text.size() : first);
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  consume_after(c, how);
  return text;
}

// The line where a field that starts at start stands: its first character
// that is no blank.
long field_line(const input_text& in, std::size_t start) {
  const std::string& t = in.text();
  while (start < t.size() && t[start] == ' ') ++start;
  return in.line_at(start);
}

// A number of a file that cannot be read is a record that cannot be read,
// at the line where the field stands.
template <class Read>
auto read_file_number(input_text& in, Read&& read) {
  const std::size_t start = in.position();
  try {
    return read();
  } catch (const basic_error& e) {
    file_error error = in.error_here(file_cause::bad_record, e.kind() == error_kind::overflow
                                                                 ? "has a number too large"
                                                                 : "has a field that is no number");
    error.line = field_line(in, start);
    fail(std::move(error));
  }
}

// "number 40000", "is more than 32767": a whole number beyond 16 bits.
[[noreturn]] void fail_beyond_integer(const input_text& in, std::size_t start, double value) {
  std::string number = format_number(value);
  if (!number.empty() && number.front() == ' ') number.erase(0, 1);
  file_error error = in.error_here(file_cause::bad_record, "number " + number);
  error.line = field_line(in, start);
  error.rule = value < 0 ? "is less than -32768" : "is more than 32767";
  fail(std::move(error));
}

}  // namespace

std::string read_text_field(input_text& in) { return text_at(begin_field(in), true); }

std::int16_t read_integer_field(input_text& in) {
  const std::size_t start = in.position();
  const double value = read_file_number(in, [&] { return number_at(begin_field(in), true); });
  try {
    return to_integer(value);
  } catch (const basic_error&) {
    fail_beyond_integer(in, start, value);
  }
}

float read_single_field(input_text& in) {
  return read_file_number(in, [&] { return to_single(number_at(begin_field(in), true)); });
}

double read_double_field(input_text& in) {
  return read_file_number(in, [&] { return number_at(begin_field(in), true); });
}

std::string read_text_field_in_full(input_text& in) { return text_at(begin_field(in), false); }

double read_double_field_in_full(input_text& in) {
  return read_file_number(in, [&] { return number_at(begin_field(in), false); });
}

// After a false result or an exception, values can hold the fields converted so far, so use it
// only when the result is true.
bool split_answer(std::string_view line, std::initializer_list<field_kind> kinds,
                  std::vector<field_value>& values) {
  values.clear();
  std::size_t pos = 0, index = 0;
  for (field_kind kind : kinds) {
    if (kind == field_kind::text) {
      values.emplace_back(typed_text_field(line, pos));
    } else {
      // consumed counts from the start of the substring, hence the addition. An empty field
      // consumes no digits and gives 0: "5,,7" for three integers is 5, 0, 7.
      auto parsed = parse_number_prefix(line.substr(pos));
      pos += parsed.consumed;
      values.push_back(convert_number(parsed.value, kind));
    }
    skip_answer_blanks(line, pos);
    // A comma is required between fields but not after the last: "12x" stops at the x and is
    // refused, as is "1,2" for a single field.
    if (++index < kinds.size()) {
      if (pos >= line.size() || line[pos] != ',') return false;
      ++pos;
    }
  }
  return pos >= line.size();
}

std::vector<field_value> read_fields(io_state& state, std::string_view prompt, bool question_mark,
                                     std::initializer_list<field_kind> kinds) {
  std::vector<field_value> values;
  for (;;) {
    print(state, {prompt});
    if (question_mark) print(state, {"? "});
    std::string line = platform::edit_line(state.machine);
    // Only errors from splitting the answer lead to another try; those from printing or line
    // editing go to the caller. An overflow shows its message and then the same redo line as an
    // answer that does not fit.
    try {
      if (split_answer(line, kinds, values)) return values;
    } catch (const basic_error& e) {
      print(state, {line_end, error_message(e.kind())});
    }
    print(state, {line_end, "Redo from start", line_end});
  }
}

std::string ask_text(io_state& state, std::string_view prompt, bool question_mark) {
  // One kind gives exactly one value, of the type that belongs to it, so neither the index nor
  // std::get can fail. The other ask functions rely on the same pairing in convert_number.
  return std::get<std::string>(read_fields(state, prompt, question_mark, {field_kind::text})[0]);
}

std::int16_t ask_integer(io_state& state, std::string_view prompt, bool question_mark) {
  return std::get<std::int16_t>(
      read_fields(state, prompt, question_mark, {field_kind::integer})[0]);
}

float ask_single(io_state& state, std::string_view prompt, bool question_mark) {
  return std::get<float>(read_fields(state, prompt, question_mark, {field_kind::single})[0]);
}

double ask_double(io_state& state, std::string_view prompt, bool question_mark) {
  return std::get<double>(read_fields(state, prompt, question_mark, {field_kind::double_})[0]);
}

}  // namespace quorvel::textio
