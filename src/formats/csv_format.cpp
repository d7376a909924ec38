// Points as comma-separated values, the columns in an order of the letters
// P (number), N, E, Z (elevation), D (description), each once:
//
//   PNEZD:  101,5000.1235,4000,100.5,CURB           (CR LF after each line)
//   NEZ with a header:  Northing,Easting,Elevation
//
// A field holding a comma, a quote or a line end is quoted, its quotes
// doubled; an elevation field is empty when the point has none. The reader
// takes fields quoted or not, blank lines skipped, more fields than columns
// allowed; a number that is no number stops it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/reading.hpp"
#include "formats/writing.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "CSV";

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

void append_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos && text == trimmed(text)) {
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

struct csv_record {
  std::vector<std::string> fields;
  std::size_t line = 0;
};

// Records of the text, quoted fields across line ends too.
std::vector<csv_record> records_of(std::string_view bytes) {
  if (bytes.ends_with('\x1a')) bytes.remove_suffix(1);  // a DOS end-of-file mark
  std::vector<csv_record> records;
  csv_record r;
  std::string field;
  std::size_t line = 1;
  bool quoted = false, any = false;
  r.line = 1;
  auto end_field = [&] {
    r.fields.push_back(std::move(field));
    field.clear();
  };
  auto end_record = [&] {
    end_field();
    const bool blank = r.fields.size() == 1 && is_blank(r.fields[0]);
    if (!blank) records.push_back(std::move(r));
    r = csv_record{};
    any = false;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      const bool pair = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
      ++line;
      if (quoted) {
        field += c;
        if (pair) field += bytes[++i];
        continue;
      }
      if (pair) ++i;
      end_record();
      r.line = line;
      continue;
    }
    any = true;
    if (quoted) {
      if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && is_blank(field)) {
      field.clear();
      quoted = true;
    } else if (c == ',') {
      end_field();
    } else {
      field += c;
    }
  }
  if (any || !field.empty() || !r.fields.empty()) end_record();
  return records;
}

}  // namespace

read_result read_csv(std::string_view bytes, const read_options& options) {
  const std::string_view columns = options.columns;
  if (!valid_columns(columns) || columns.find('N') == std::string_view::npos ||
      columns.find('E') == std::string_view::npos) {
    read_result r;
    r.error = read_error{0, "cannot be read as CSV of the columns \"" + std::string(columns) +
                                "\": the letters P N E Z D each once, N and E among them"};
    return r;
  }
  const std::string why = "has no number where the columns " + std::string(columns) + " want one";
  point_list list;
  bool first = true;
  for (const csv_record& r : records_of(bytes)) {
    if (std::exchange(first, false) && options.header) continue;
    std::string_view id, description;
    std::optional<double> n, e;
    double z = no_elevation;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string_view f = i < r.fields.size() ? std::string_view(r.fields[i]) : "";
      switch (columns[i]) {
        case 'P': id = trimmed(f); break;
        case 'N': n = read_number(f); break;
        case 'E': e = read_number(f); break;
        case 'Z':
          if (!is_blank(f)) {
            auto v = read_number(f);
            if (!v) return refusal(kind, r.line, why);
            z = *v;
          }
          break;
        default: description = f; break;
      }
    }
    if (!n || !e) return refusal(kind, r.line, why);
    list.add(id, *n, *e, z, description);
  }
  return points_read(std::move(list));
}

write_result write_csv(std::span<const point> points, const write_options& options) {
  const std::string_view columns = options.columns;
  if (!valid_columns(columns))
    return write_failed(write_failure::bad_columns,
                        "the CSV columns \"" + std::string(columns) +
                            "\" are not the letters P N E Z D, each at most once");
  std::string out;
  out.reserve(points.size() * 48);
  if (options.header) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) out += ',';
      out.append(column_name(columns[i]));
    }
    out.append("\r\n");
  }
  for (const point& p : points) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) out += ',';
      switch (columns[i]) {
        case 'P': append_field(out, point_column(p, options)); break;
        case 'N': out.append(number_text(p.northing)); break;
        case 'E': out.append(number_text(p.easting)); break;
        case 'Z':
          if (has_elevation(p)) out.append(number_text(p.elevation));
          break;
        default: append_field(out, description_column(p, options)); break;
      }
    }
    out.append("\r\n");
  }
  return written(std::move(out));
}

}  // namespace quorvel::formats
