/*
 * Builds one table of file kinds and answers from it by name, by extension and by content.
 * kind_of_source joins the last two: it gathers the kinds that share the file name's extension,
 * runs the tests on the first bytes, and lets the content overrule the name or break a tie. The
 * table's order matters, since told_by_content takes the first kind whose test accepts. Kinds are
 * handed out as pointers into the table, which is built once and kept.
 */
#include "cli/kinds.hpp"

#include <algorithm>
#include <vector>

#include "platform/dos_names.hpp"

namespace quorvel::cli {

namespace {

// The first line that holds more than control characters and blanks: the
// SDR33 dumps of some instruments begin with an STX line.
std::string_view first_text_line(std::string_view bytes) {
  // The cast matters where char is signed: a byte above 127 would turn negative and be skipped as
  // a blank. STX, CR, LF and then 00NM gives a start of 3.
  std::size_t start = 0;
  while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) <= ' ') ++start;
  std::string_view rest = bytes.substr(start);
  return rest.substr(0, rest.find_first_of("\r\n"));
}

// A dump begins with its 00 header, or with one of the records that start a
// dump without one.
bool is_sdr33(std::string_view first_bytes) {
  constexpr std::string_view starts[] = {"00NM", "10NM", "08KI", "02TP", "02SO",
                                         "07TP", "03NM", "03SO", "09F1"};
  const std::string_view line = first_text_line(first_bytes);
  for (std::string_view s : starts)
    if (line.starts_with(s)) return true;
  return false;
}

// The lines of a text, one at a time, blanks around them dropped.
std::string_view next_trimmed_line(std::string_view& rest) {
  const std::size_t end = std::min(rest.find('\n'), rest.size());
  std::string_view line = rest.substr(0, end);
  // A last line without a newline has end at the size; the min keeps remove_prefix from going past
  // it, and rest becomes empty.
  rest.remove_prefix(std::min(end + 1, rest.size()));
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Group 0 SECTION, or the sentinel of a binary drawing (which the import
// refuses with its own words).
bool is_dxf(std::string_view first_bytes) {
  if (first_bytes.starts_with("AutoCAD Binary DXF")) return true;
  std::string_view rest = first_bytes;
  // The left call runs first and moves rest past the 0 line, so the right call reads the second
  // line.
  return next_trimmed_line(rest) == "0" && next_trimmed_line(rest) == "SECTION";
}

bool is_hp48(std::string_view first_bytes) {
  return first_text_line(first_bytes).starts_with("%%HP:");
}

bool is_cin(std::string_view first_bytes) {
  const std::string_view line = first_text_line(first_bytes);
  return line.starts_with("Set Units") || line.starts_with("Store ");
}

// Point lines "@D" after a header of any lines.
bool is_crd(std::string_view first_bytes) {
  return first_bytes.starts_with("@D ") || first_bytes.find("\n@D ") != std::string_view::npos;
}

constexpr std::string_view pts_extensions[] = {".pts"};
constexpr std::string_view sdr33_extensions[] = {".sdr", ".raw"};
constexpr std::string_view crd_extensions[] = {".crd"};
constexpr std::string_view cin_extensions[] = {".cin"};
constexpr std::string_view hp48_extensions[] = {".h48"};
constexpr std::string_view dxf_extensions[] = {".dxf"};

std::vector<kind> make_table() {
  std::vector<kind> table = {
      {"pts", "PTS point file", pts_extensions, nullptr, true, true, formats::kind_named("pts")},
      {"sdr33", "Sokkia SDR33 raw data", sdr33_extensions, is_sdr33, true, false, nullptr},
      {"crd", "Tamberlyn .crd coordinate file", crd_extensions, is_crd, true, false, nullptr},
      {"cin", "CDOT WinCOGO CIN file", cin_extensions, is_cin, true, true, nullptr},
      {"hp48", "HP48 directory listing", hp48_extensions, is_hp48, true, true, nullptr},
      {"dxf", "DXF drawing", dxf_extensions, is_dxf, true, true, nullptr},
  };
  for (const formats::format_kind& f : formats::format_kinds()) {
    // The table already has its own pts row, tied to this format; a second would make .pts a
    // shared extension.
    if (f.name == "pts") continue;
    table.push_back({f.name, f.human_name, f.extensions, f.identify, f.read != nullptr,
                     f.write != nullptr, &f});
  }
  return table;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  // Checked first: with a shorter text the unsigned difference would wrap and substr would throw.
  return end.size() <= text.size() &&
         platform::same_name_ignoring_case(text.substr(text.size() - end.size()), end);
}

const kind* told_by_content(std::string_view first_bytes) {
  for (const kind& k : kinds())
    if (k.identify && k.identify(first_bytes)) return &k;
  return nullptr;
}

}  // namespace

std::span<const kind> kinds() {
  static const std::vector<kind> table = make_table();
  return table;
}

const kind* kind_named(std::string_view name) {
  for (const kind& k : kinds())
    if (k.name == name) return &k;
  return nullptr;
}

std::vector<const kind*> kinds_of_name(std::string_view file_name) {
  std::vector<const kind*> found;
  for (const kind& k : kinds())
    for (std::string_view extension : k.extensions)
      if (ends_with_ignoring_case(file_name, extension)) {
        found.push_back(&k);
        // One match is enough; a kind listed twice would look like a shared extension to
        // kind_of_source.
        break;
      }
  return found;
}

source_kind kind_of_source(std::string_view shown_name, std::string_view bytes) {
  // The tests see at most 4096 bytes, so a mark further in, such as a late "@D " line, is not
  // found.
  const std::string_view first_bytes = bytes.substr(0, 4096);
  const std::vector<const kind*> by_name = kinds_of_name(shown_name);
  const kind* by_content = told_by_content(first_bytes);
  if (by_name.size() == 1) {
    const kind* named = by_name.front();
    // A kind without a test, such as pts, cannot refuse. When the named kind refuses but no other
    // accepts, the name still decides.
    const bool refused = named->identify && !named->identify(first_bytes);
    if (refused && by_content) return {by_content, {}};
    return {named, {}};
  }
  // The kinds sharing the extension are tried before the whole table's answer, so an earlier row
  // that also accepts the bytes does not win over them.
  for (const kind* k : by_name)
    if (k->identify && k->identify(first_bytes)) return {k, {}};
  if (by_content) return {by_content, {}};
  std::string problem = std::string(shown_name) + ": cannot tell what kind of file it is";
  if (by_name.size() > 1) {
    problem += " (";
    for (std::size_t i = 0; i < by_name.size(); ++i)
      problem += std::string(i ? " or " : "") + std::string(by_name[i]->human_name);
    problem += ")";
  }
  return {nullptr, problem + ": name its kind with --from"};
}

}  // namespace quorvel::cli
