// Points as delimited values, the columns in an order of the letters P
// (number), N, E, Z (elevation), D (description), each once:
//
//   PNEZD:  101,5000.1235,4000,100.5,CURB           (CR LF after each line)
//   NEZ with a header:  Northing,Easting,Elevation
//
// The writer quotes a field holding a comma, a semicolon, a tab, a quote or
// a line end, its quotes doubled; an elevation field is empty when the
// point has none.
//
// The reader finds by itself what the file says of itself:
//   - the delimiter, from the first line: a tab or ";" where the line has
//     more of them than of ","; with either, "5000,12" is a decimal comma;
//   - a header line: one whose fields are no numbers and name the northing
//     and the easting; its names decide the columns, in any order and case:
//       Point, P, ID           the point's id
//       N, Northing, Y         E, Easting, X
//       Z, Elevation, Elev     D, Description, Desc, Code
//     (a Code beside a Description is the point's code), other names are
//     columns left out. --header takes the first line as the header whatever
//     it holds; the columns option gives the order of a file without one.
// Fields quoted or not, a quoted field across lines, blank lines skipped,
// more fields than columns allowed; a row whose northing and easting are
// empty is skipped and counted ("a row without coordinates"); a number that
// is no number stops the reading at its line.

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "CSV";
constexpr std::string_view empty_row = "a row without coordinates";

bool valid_columns(std::string_view columns) {
  if (columns.empty()) return false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (std::string_view("PNEZD").find(columns[i]) == std::string_view::npos) return false;
    if (columns.find(columns[i], i + 1) != std::string_view::npos) return false;
  }
  return true;
}

std::string_view column_name(char letter) {
  switch (letter) {
    case 'P': return "Point";
    case 'N': return "Northing";
    case 'E': return "Easting";
    case 'Z': return "Elevation";
    default: return "Description";
  }
}

// A field that holds a delimiter a reader may take (a semicolon or a tab
// decides the delimiter where a line has more of them than commas), a quote
// or a line end, or that begins or ends with a blank.
bool needs_quotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == ';' || c == '\t' || c == '"' || c == '\r' || c == '\n') return true;
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

void append_field(std::string& out, std::string_view text) {
  if (!needs_quotes(text)) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// One record's fields, quoted fields across lines joined by line feeds. A
// line without quotes gives its fields in place.
class record_reader {
 public:
  explicit record_reader(byte_source& source) : lines_(source) {}

  // The next record that is not blank; false at the end.
  bool next() {
    for (;;) {
      text_line line;
      if (!lines_.next(line)) return false;
      const char lead = line.text.empty() ? ' ' : line.text.front();
      if ((lead == ' ' || lead == '\t') && is_blank(line.text)) continue;
      if (line.text.empty()) continue;
      if (!delimiter_) delimiter_ = delimiter_of(line.text);
      first_line_ = line.number;
      if (line.text.find('"') == std::string_view::npos)
        split(line.text);
      else
        cut(line);
      return true;
    }
  }
  std::size_t line() const { return first_line_; }
  char delimiter() const { return delimiter_; }
  std::span<const std::string_view> fields() const { return std::span(views_).first(count_); }

 private:
  // Tabs or semicolons where the line has more of them than of commas.
  static char delimiter_of(std::string_view line) {
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      commas += c == ',';
      semicolons += c == ';';
      tabs += c == '\t';
    }
    if (tabs > commas && tabs >= semicolons) return '\t';
    if (semicolons > commas) return ';';
    return ',';
  }

  void add(std::string_view field) {
    if (count_ == views_.size()) views_.emplace_back();
    views_[count_++] = field;
  }

  void split(std::string_view text) {
    count_ = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    for (;;) {
      const void* found = std::memchr(at, delimiter_, static_cast<std::size_t>(end - at));
      const char* stop = found ? static_cast<const char*>(found) : end;
      add(std::string_view(at, static_cast<std::size_t>(stop - at)));
      if (!found) return;
      at = stop + 1;
    }
  }

  std::string& owned(std::size_t i) {
    if (i >= owned_.size()) owned_.resize(i + 1);
    return owned_[i];
  }

  void cut(text_line line) {
    std::size_t n = 0;
    std::string* f = &owned(n++);
    f->clear();
    bool quoted = false, was_quoted = false;
    for (;;) {
      const std::string_view text = line.text;
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
          if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            *f += '"';
            ++i;
          } else if (c == '"') {
            quoted = false;
          } else {
            *f += c;
          }
        } else if (c == '"' && !was_quoted && is_blank(*f)) {
          f->clear();
          quoted = was_quoted = true;
        } else if (c == delimiter_) {
          f = &owned(n++);
          f->clear();
          was_quoted = false;
        } else {
          *f += c;
        }
      }
      if (!quoted) break;
      // A quoted field goes on on the next line.
      if (!lines_.next(line)) break;
      *f += '\n';
    }
    count_ = 0;
    for (std::size_t i = 0; i < n; ++i) add(owned_[i]);
  }

  line_reader lines_;
  std::vector<std::string_view> views_;
  std::vector<std::string> owned_;
  std::size_t count_ = 0, first_line_ = 0;
  char delimiter_ = 0;
};

// What each column of a file holds.
enum class role { id, northing, easting, elevation, description, code, none };

std::optional<role> role_named(std::string_view name) {
  std::string n(trimmed(name));
  for (char& c : n) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  static const std::pair<std::string_view, role> names[] = {
      {"point", role::id},
      {"p", role::id},
      {"id", role::id},
      {"n", role::northing},
      {"northing", role::northing},
      {"y", role::northing},
      {"e", role::easting},
      {"easting", role::easting},
      {"x", role::easting},
      {"z", role::elevation},
      {"elevation", role::elevation},
      {"elev", role::elevation},
      {"d", role::description},
      {"description", role::description},
      {"desc", role::description},
      {"code", role::code},
  };
  for (const auto& [text, r] : names)
    if (n == text) return r;
  return std::nullopt;
}

std::vector<role> roles_of_letters(std::string_view columns) {
  std::vector<role> roles;
  for (char c : columns)
    roles.push_back(c == 'P'   ? role::id
                    : c == 'N' ? role::northing
                    : c == 'E' ? role::easting
                    : c == 'Z' ? role::elevation
                               : role::description);
  return roles;
}

// The columns a header names; nothing when it names no northing and easting.
std::optional<std::vector<role>> roles_of_header(std::span<const std::string_view> fields) {
  std::vector<role> roles;
  bool northing = false, easting = false, description = false;
  for (const std::string_view f : fields) {
    if (read_decimal(f, ',')) return std::nullopt;  // a number: a row, not a header
    const role r = role_named(f).value_or(role::none);
    northing = northing || r == role::northing;
    easting = easting || r == role::easting;
    description = description || r == role::description;
    roles.push_back(r);
  }
  if (!northing || !easting) return std::nullopt;
  // A Code column is the description unless the file has one besides.
  if (!description)
    for (role& r : roles)
      if (r == role::code) r = role::description;
  return roles;
}

std::string letters_of(std::span<const role> roles) {
  std::string letters;
  for (role r : roles) {
    switch (r) {
      case role::id: letters += 'P'; break;
      case role::northing: letters += 'N'; break;
      case role::easting: letters += 'E'; break;
      case role::elevation: letters += 'Z'; break;
      case role::description: letters += 'D'; break;
      default: letters += '-'; break;
    }
  }
  return letters;
}

class csv_sink final : public point_sink {
 public:
  csv_sink(textio::byte_sink& sink, const write_options& options) : out_(sink), options_(options) {
    if (!options.header) return;
    for (std::size_t i = 0; i < options.columns.size(); ++i) {
      if (i) out_.text += ',';
      out_.text.append(column_name(options.columns[i]));
    }
    out_.text.append("\r\n");
  }

  void take(std::span<point> block, const stream_facts&) override {
    const std::string_view columns = options_.columns;
    std::string& out = out_.text;
    for (const point& p : block) {
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ',';
        switch (columns[i]) {
          case 'P': append_field(out, point_column(p, options_)); break;
          case 'N': append_coordinate(out, p.northing, p.decimals.northing); break;
          case 'E': append_coordinate(out, p.easting, p.decimals.easting); break;
          case 'Z':
            if (has_elevation(p)) append_elevation(out, p.elevation, p.decimals.elevation);
            break;
          default:
            description_.clear();
            append_description_column(description_, p, options_);
            append_field(out, description_);
            break;
        }
      }
      out.append("\r\n");
      out_.hand_on_if_full();
    }
  }
  void finish(const stream_facts&) override { out_.hand_on(); }

 private:
  text_out out_;
  const write_options& options_;
  std::string description_;
};

}  // namespace

bool is_csv(std::string_view first_bytes) {
  memory_source source(first_bytes.substr(0, 4096));
  record_reader records(source);
  if (!records.next()) return false;
  const std::span<const std::string_view> fields = records.fields();
  if (fields.size() < 2) return false;
  if (roles_of_header(fields)) return true;
  std::size_t numbers = 0;
  for (const std::string_view f : fields)
    numbers += read_decimal(f, records.delimiter() == ',' ? '.' : ',').has_value();
  return numbers >= 2;
}

std::optional<core::failure> stream_csv(byte_source& source, const read_options& options,
                                        point_stream& out) {
  const std::string_view columns = options.columns;
  if (!valid_columns(columns) || columns.find('N') == std::string_view::npos ||
      columns.find('E') == std::string_view::npos)
    return core::usage_failure("cannot be read as CSV of the columns \"" + std::string(columns) +
                               "\": the letters P N E Z D each once, N and E among them");
  std::vector<role> roles = roles_of_letters(columns);
  record_reader records(source);
  bool first = true;
  std::string why;
  while (records.next()) {
    const std::span<const std::string_view> fields = records.fields();
    if (std::exchange(first, false)) {
      std::optional<std::vector<role>> named = roles_of_header(fields);
      if (named) roles = std::move(*named);
      if (named || options.header) continue;
    }
    const char decimal_point = records.delimiter() == ',' ? '.' : ',';
    std::string_view id, description, code;
    std::optional<decimal_number> n, e, z;
    bool no_coordinates = true, cut_short = false;
    for (std::size_t i = 0; i < roles.size(); ++i) {
      const bool present = i < fields.size();
      const std::string_view f = present ? fields[i] : std::string_view();
      const role r = roles[i];
      if (r == role::northing || r == role::easting || r == role::elevation) {
        if (r != role::elevation) {
          no_coordinates = no_coordinates && is_blank(f);
          cut_short = cut_short || !present;
        }
        if (is_blank(f)) continue;
        std::optional<decimal_number> v = read_decimal(f, decimal_point);
        if (!v) {
          if (auto problem = why_no_number(f)) return refused_at(kind, records.line(), *problem);
          why = "has no number where the columns " + letters_of(roles) + " want one";
          return refused_at(kind, records.line(), why);
        }
        (r == role::northing ? n : r == role::easting ? e : z) = v;
      } else if (r == role::id) {
        id = trimmed(f);
      } else if (r == role::description) {
        description = f;
      } else if (r == role::code) {
        code = f;
      }
    }
    if (no_coordinates && !cut_short) {
      out.report.skip(records.line(), empty_row);
      continue;
    }
    if (!n || !e) {
      why = "has no number where the columns " + letters_of(roles) + " want one";
      return refused_at(kind, records.line(), why);
    }
    point& p = out.next();
    p.id.assign(id);
    set_place(p, *n, *e, z);
    p.code.assign(code);
    p.description.assign(description);
  }
  return std::nullopt;
}

read_result read_csv(std::string_view bytes, const read_options& options) {
  return read_through(stream_csv, bytes, options);
}

writer_made csv_writer(textio::byte_sink& sink, const write_options& options) {
  if (!valid_columns(options.columns))
    return core::usage_failure("the CSV columns \"" + options.columns +
                               "\" are not the letters P N E Z D, each at most once");
  return {std::make_unique<csv_sink>(sink, options)};
}

write_result write_csv(std::span<const point> points, const write_options& options) {
  return write_through(csv_writer, points, options);
}

}  // namespace quorvel::formats
