/*
 * Checks the code table that --linework names, then loads the layer tables and line codes that the
 * DXF writer's options point at. The check runs on its own and keeps nothing; read_drawing_layers
 * reads the table again and fills the caller's drawing_layers, which give_drawing_layers then
 * lends out by address. An empty optional means success throughout.
 */
#include "cli/drawing_layers.hpp"

#include <ostream>

#include "dxfdraw/layer_table.hpp"
#include "formats/kinds.hpp"
#include "textio/text_case.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

// Both an unset and an empty linework give the Layers.Dat name. The fallback is static because a
// reference to it is returned.
const std::string& linework_options::code_table() const {
  static const std::string layers_file(dxfdraw::layers_file_name);
  return linework && !linework->empty() ? *linework : layers_file;
}

std::optional<failure> check_code_table(textio::disk& real, const linework_options& o,
                                        std::ostream& err) {
  if (!o.linework) return std::nullopt;
  const std::string& name = o.code_table();
  try {
    std::string bytes = textio::read_binary(real, name);
    const formats::source_kind found = formats::kind_of_source(name, bytes);
    // A kind suggested by the name is not enough to refuse the file: its identify must also accept
    // the bytes.
    if (found.found && found.found->identify && found.found->identify(bytes))
      return usage_failure("convert: --linework " + name + ": is a " +
                           std::string(found.found->human_name) +
                           ", not a code table: give the code table right after --linework, or "
                           "--linework after the names");
    for (const dxfdraw::layers_line& line : dxfdraw::layers_lines_of(name, std::move(bytes))) {
      // Lines without a key are passed over silently, and a bad key only prints a warning, so the
      // batch goes on.
      if (line.key.empty() || dxfdraw::makes_layer(line)) continue;
      err << "quorvel: " << name << ": \"" << line.key << "\" is no code: ";
      if (textio::upper_case(line.key) != line.key)
        err << "codes are written in upper case\n";
      else
        err << "a layer's name has no control character nor < > / \\ \" : ; ? * | = `\n";
    }
  } catch (const textio::file_failure& f) {
    // "quorvel convert job.gsi --linework job.dxf": the output taken for the
    // code table.
    if (f.error().cause == textio::file_cause::missing && !formats::kinds_of_name(name).empty())
      return usage_failure("convert: --linework " + name +
                           ": there is no such code table; a drawing's name goes before "
                           "--linework, or give --linework=CODES");
    return file_failed(f.error());
  }
  return std::nullopt;
}

std::optional<failure> read_drawing_layers(textio::disk& real, const linework_options& o,
                                           std::int16_t scale, drawing_layers& layers) {
  if (!o.linework) {
    layers.tables = dxfdraw::tables_of_layers_file(real, scale);
    return std::nullopt;
  }
  try {
    // Tables and codes are built from one reading of the lines, so they cannot disagree about the
    // file.
    const std::vector<dxfdraw::layers_line> lines =
        dxfdraw::read_layers_lines(real, o.code_table());
    layers.tables = dxfdraw::tables_of(lines, scale);
    layers.codes = dxfdraw::code_table(lines);
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  return std::nullopt;
}

void give_drawing_layers(formats::dxf_options& dxf, const linework_options& o,
                         const drawing_layers& layers) {
  // Only addresses are stored here, so layers must stay alive and in place while dxf is used.
  dxf.tables = &layers.tables;
  // Null, rather than an empty code table, tells the writer that no --linework was given.
  dxf.lines = o.linework ? &layers.codes : nullptr;
  dxf.flat_lines = o.flat_lines;
  dxf.points_with_elevation = o.points_with_elevation;
}

}  // namespace quorvel::cli
