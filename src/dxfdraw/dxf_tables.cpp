/*
 * Turns the lines of a layer list into the layers and linetypes of a drawing and writes them as
 * the TABLES section of a DXF file. tables_of sorts the lines into layers and spare linetypes;
 * write_dxf_tables then adds the annotation layers, gathers the linetypes that the layers need and
 * writes both tables. What it gathers are pointers and views into the dxf_tables passed in, so
 * that object must stay unchanged until the writing is done. Names are compared in upper case but
 * written as they were given.
 */
#include "dxfdraw/dxf_tables.hpp"

#include <cstdlib>
#include <initializer_list>
#include <unordered_set>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/layer_table.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

constexpr std::string_view continuous = "CONTINUOUS";

// A standard linetype: its picture and its dashes in paper units (a dash
// positive, a gap negative, a dot 0).
struct standard_linetype {
  std::string_view name;
  std::string_view picture;
  // The table below is initialised at namespace scope, which keeps the arrays behind these lists
  // alive; a list filled in from a function's temporary would dangle.
  std::initializer_list<double> dashes;
};

// clang-format off
const standard_linetype standard_linetypes[] = {
    {"CONTINUOUS", "Solid line", {}},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __", {.5, -.25}},
    {"HIDDEN", "Hidden _ _ _ _ _ _ _ _ _ _ _ _", {.25, -.125}},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____", {1.25, -.25, .25, -.25}},
    {"PHANTOM", "Phantom ____ _ _ ____ _ _ ____", {1.25, -.25, .25, -.25, .25, -.25}},
    {"DOT", "Dot . . . . . . . . . . . . . .", {0, -.25}},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __", {.5, -.25, 0, -.25}},
    {"BORDER", "Border __ __ . __ __ . __ __ .", {.5, -.25, .5, -.25, 0, -.25}},
    {"DIVIDE", "Divide __ . . __ . . __ . . __", {.5, -.25, 0, -.25, 0, -.25}},
};
// clang-format on

// The layers of the point annotations, in the colours of their texts.
const dxf_layer annotation_layers[] = {
    {"PNT", "7", ""}, {"NUM", "14", ""}, {"PNTNOTE", "10", ""}, {"SPOTSHOTS", "1", ""}};

// Strips spaces only, not tabs, and gives a view into the argument: "  A B " has its first
// character at 2 and its last at 4, so 3 characters, "A B", remain.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool blank(std::string_view text) { return trimmed(text).empty(); }

bool has_control(std::string_view text) {
  // Without the cast a byte above 127 would be negative where char is signed, and accented letters
  // would count as control characters.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

// Blanks around the name and its case do not matter here, so the ten-column text "dashed    "
// finds DASHED. An unknown name falls back to the first row, which must therefore stay CONTINUOUS.
const standard_linetype& pattern_of(std::string_view name) {
  const std::string upper = textio::upper_case(trimmed(name));
  for (const standard_linetype& t : standard_linetypes)
    if (t.name == upper) return t;
  return standard_linetypes[0];
}

// The layer's colour in the table: a colour number 1 to 255 as it stands,
// any other text the default, 7.
std::int16_t colour_number(std::string_view text) {
  const std::string_view t = trimmed(text);
  // At most three digits get past this test, so atoi meets no sign or trailing text and cannot
  // overflow.
  if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string_view::npos)
    return 7;
  const int n = std::atoi(std::string(t).c_str());
  // "03" gives 3; "0", "000" and "256" to "999" are out of range and give 7.
  return static_cast<std::int16_t>(n >= 1 && n <= 255 ? n : 7);
}

// Every layer the drawing defines: the list's, then those of the
// annotations that the list does not name. Names of a table are one name
// whatever their case.
std::vector<const dxf_layer*> all_layers(const dxf_tables& tables) {
  // The pointers lead into tables.layers and the fixed array, so adding to tables.layers while
  // they are in use would invalidate them.
  std::vector<const dxf_layer*> layers;
  std::unordered_set<std::string> named;
  for (const dxf_layer& l : tables.layers) {
    layers.push_back(&l);
    named.insert(textio::upper_case(l.name));
  }
  for (const dxf_layer& fixed : annotation_layers)
    if (named.count(fixed.name) == 0) layers.push_back(&fixed);
  return layers;
}

// The linetype a layer is drawn in: its own, or CONTINUOUS.
std::string_view linetype_of(const dxf_layer& layer) {
  return names_linetype(layer.linetype_text) ? std::string_view(layer.linetype_text) : continuous;
}

// Gathers the linetypes to define, without repeats: CONTINUOUS, then those of the layers, then the
// spare ones. The views point into the strings of the layers and tables.
std::vector<std::string_view> all_linetypes(const dxf_tables& tables,
                                            const std::vector<const dxf_layer*>& layers) {
  std::vector<std::string_view> names;
  std::unordered_set<std::string> known;
  // The first spelling of a name is the one kept. Blanks count in the comparison, so "DASHED" and
  // "DASHED    " become two entries with the same pattern, and an entity finds its linetype under
  // either text.
  auto add = [&](std::string_view name) {
    if (known.insert(textio::upper_case(name)).second) names.push_back(name);
  };
  add(continuous);
  for (const dxf_layer* l : layers) add(linetype_of(*l));
  for (const std::string& name : tables.linetypes)
    if (names_linetype(name)) add(name);
  return names;
}

// The entry bears the name as given, while its picture and dashes come from the standard pattern.
// DASHED at scale 50 has a length of 25 + 12.5 = 37.5 and the elements 25 and -12.5; CONTINUOUS
// has length 0 and no elements.
void write_linetype(dxf_groups& out, std::string_view name, double scale) {
  const standard_linetype& t = pattern_of(name);
  double length = 0;
  // Gaps are stored as negative numbers, so their absolute values are summed; a plain sum would
  // take them off the length.
  for (double d : t.dashes) length += std::abs(d) * scale;
  out.text(0, "LTYPE");
  out.text(2, name);
  out.number(70, std::int16_t{0});
  out.text(3, t.picture);
  out.number(72, std::int16_t{65});  // aligned: 'A'
  out.number(73, static_cast<std::int16_t>(t.dashes.size()));
  out.number(40, length);
  for (double d : t.dashes) out.number(49, d * scale);
}

void write_layer(dxf_groups& out, const dxf_layer& layer) {
  out.text(0, "LAYER");
  out.text(2, layer.name);
  out.number(70, std::int16_t{0});
  out.number(62, colour_number(layer.colour_text));
  out.text(6, linetype_of(layer));
}

void begin_table(dxf_groups& out, std::string_view name, std::size_t entries) {
  out.text(0, "TABLE");
  out.text(2, name);
  // The count is a 16-bit group, so a larger one is capped at 32767 instead of wrapping to a
  // negative number.
  out.number(70, static_cast<std::int16_t>(std::min<std::size_t>(entries, 32767)));
}

}  // namespace

// Blanks are allowed, even alone; names_linetype rules out a text of blanks itself.
bool is_table_name(std::string_view text) {
  return !text.empty() && !has_control(text) &&
         text.find_first_of("<>/\\\":;?*|=`") == std::string_view::npos;
}

// A key that upper-casing would change, such as "Curb", makes no layer.
bool makes_layer(const layers_line& line) {
  return is_table_name(line.key) && textio::upper_case(line.key) == line.key;
}

bool names_linetype(std::string_view linetype_text) {
  return !blank(linetype_text) && is_table_name(linetype_text);
}

// A factor of 0 would shrink the dashes to nothing, and a negative one would swap dashes and gaps.
double pattern_scale_of(std::int16_t scale) { return scale > 0 ? double(scale) : 1.0; }

dxf_tables tables_of(std::span<const layers_line> lines, std::int16_t scale) {
  dxf_tables tables;
  tables.pattern_scale = pattern_scale_of(scale);
  std::unordered_set<std::string> known;
  for (const layers_line& line : lines) {
    if (!makes_layer(line)) {
      // The line gives no layer, but its linetype may still be named by an entity, so it is kept
      // for the LTYPE table.
      if (names_linetype(line.linetype_text)) tables.linetypes.push_back(line.linetype_text);
      continue;
    }
    // A repeated key is dropped with its whole line, its linetype included.
    if (known.insert(line.key).second)
      tables.layers.push_back({line.key, line.colour_text, line.linetype_text});
  }
  return tables;
}

dxf_tables tables_of_layers_file(textio::disk& disk, std::int16_t scale) {
  return tables_of(readable_layers_lines(disk, layers_file_name), scale);
}

void write_dxf_tables(textio::output_file& file, const dxf_tables& tables) {
  textio::output_file_sink sink(file);
  write_dxf_tables(sink, tables);
}

void write_dxf_tables(textio::byte_sink& file, const dxf_tables& tables) {
  // The layers come first because the linetypes are gathered from them. Both lists are complete
  // before any output, as each table opens with its number of entries.
  const std::vector<const dxf_layer*> layers = all_layers(tables);
  const std::vector<std::string_view> linetypes = all_linetypes(tables, layers);
  dxf_groups out;
  out.text(0, "SECTION");
  out.text(2, "TABLES");
  // LTYPE goes before LAYER, so that a linetype is already defined when a layer refers to it by
  // name.
  begin_table(out, "LTYPE", linetypes.size());
  for (std::string_view name : linetypes) {
    write_linetype(out, name, tables.pattern_scale);
    out.write_to(file);
  }
  out.text(0, "ENDTAB");
  begin_table(out, "LAYER", layers.size());
  for (const dxf_layer* l : layers) {
    write_layer(out, *l);
    out.write_to(file);
  }
  out.text(0, "ENDTAB");
  out.text(0, "ENDSEC");
  out.write_to(file);
}

}  // namespace quorvel::dxfdraw
