// Layers.Dat of arbitrary bytes and a layer name typed as arbitrary
// characters: the bytes up to the first NUL are the typed line (each taken
// as a key of the line editor would type it), the rest is Layers.Dat,
// which is missing when the typed line is empty. The typed line is split
// as the layer prompt splits an answer and upper-cased, then looked up.
// Whatever the bytes: the look-up ends; a match is a line whose key is the
// name, with the colour and linetype texts of its columns; and a LINE drawn
// on that layer reads back as DXF groups, the layer's name in group 8 and
// a colour group only for a colour text that is not all blank; the
// drawing's tables, made from the same Layers.Dat, define the LINE's
// linetype and, for a line that matched, its layer (when the name is one
// that a table may hold).

#include <set>
#include <vector>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/layer_table.hpp"
#include "dxfimport/dxf_groups.hpp"
#include "memory_disk.hpp"
#include "textio/errors.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"
#include "textio/text_files.hpp"

namespace {

using namespace quorvel;
using fuzzing::check;

// The typed name as the prompt takes it, or nothing for an answer refused.
std::optional<std::string> typed_name(std::string_view keys) {
  std::string line;
  for (char c : keys)
    if (static_cast<unsigned char>(c) >= 32 && c != 127 && line.size() < 255) line += c;
  std::vector<textio::field_value> values;
  try {
    if (!textio::split_answer(line, {textio::field_kind::text}, values)) return std::nullopt;
  } catch (const textio::basic_error&) {
    return std::nullopt;
  }
  check(values.size() == 1);
  return textio::upper_case(std::get<std::string>(values[0]));
}

bool has_line_end(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }
bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// The LINE's groups read back from the drawing, and the names its tables
// define (as CAD programs compare them, in any case).
void check_drawn(const std::string& drawing, const dxfdraw::layer_entry& layer, bool matched) {
  dxfimport::group_cursor cursor = dxfimport::start_groups(drawing);
  dxfimport::dxf_group group;
  bool in_line = false, layer_seen = false, colour_seen = false, name_next = false;
  std::string entry, linetype;
  std::set<std::string> linetypes, layers;
  for (;;) {
    const dxfimport::group_status s = dxfimport::next_group(cursor, group);
    if (s == dxfimport::group_status::end) break;
    check(s == dxfimport::group_status::read);
    if (group.code == 0) {
      in_line = group.value == "LINE";
      entry = group.value;
      name_next = entry == "LTYPE" || entry == "LAYER";
      continue;
    }
    if (name_next && group.code == 2) {
      (entry == "LTYPE" ? linetypes : layers).insert(textio::upper_case(group.value));
      name_next = false;
    }
    if (!in_line) continue;
    if (group.code == 8) layer_seen = group.value == layer.name;
    if (group.code == 62) colour_seen = group.value == layer.colour_text;
    if (group.code == 6) linetype = textio::upper_case(group.value);
  }
  check(layer_seen);
  check(colour_seen == !all_blank(layer.colour_text));
  check(linetype.empty() || linetypes.count(linetype) == 1);
  if (matched && dxfdraw::is_table_name(layer.name)) check(layers.count(layer.name) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzzing::text_of(data, size);
  const std::size_t nul = std::min(bytes.find('\0'), bytes.size());
  const std::optional<std::string> name = typed_name(bytes.substr(0, nul));
  if (!name) return 0;
  fuzzing::memory_disk m;
  const std::string_view layers = nul < bytes.size() ? bytes.substr(nul + 1) : std::string_view{};
  if (nul > 0) m.fs.add_file("LAYERS.DAT", layers);

  dxfdraw::layers_line found;
  dxfdraw::layer_lookup result{};
  try {
    result = dxfdraw::look_up_layer(m.disk, *name, found);
  } catch (const textio::file_failure& f) {
    check(nul == 0 && f.error().cause == textio::file_cause::missing);
    check(f.error().file == dxfdraw::layers_file_name);
    return 0;
  }
  m.check_after({}, {}, layers);
  if (result == dxfdraw::layer_lookup::no_match) return 0;
  if (result == dxfdraw::layer_lookup::matched) {
    check(found.key == *name);
    check(found.colour_text.size() <= 2 && found.linetype_text.size() <= 10);
  }
  const dxfdraw::layer_entry layer{*name, found.colour_text, found.linetype_text};
  if (has_line_end(layer.colour_text) || has_line_end(layer.linetype_text)) return 0;

  textio::output_file out = textio::create_output(m.disk, "T.DXF");
  dxfdraw::write_dxf_header(out, dxfdraw::tables_of_layers_file(m.disk, 50));
  dxfdraw::write_dxf_line(out, layer, 4000, 5000, 4010.5, 5020.25);
  dxfdraw::write_dxf_end(out);
  out.commit();
  check_drawn(m.contents("T.DXF"), layer, result == dxfdraw::layer_lookup::matched);
  return 0;
}
