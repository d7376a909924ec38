/*
 * Builds the table of file kinds as one string from the format_kinds registry and prints it.
 * Options and companion files go on extra lines indented to the last column.
 */
#include "cli/formats_command.hpp"

#include <ostream>
#include <string>

#include "formats/kinds.hpp"

namespace quorvel::cli {

namespace {

// Widens but never cuts: a longer text pushes the later columns right. Two blanks always follow,
// so width 8 takes 10 columns.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text + "  ";
}

}  // namespace

std::string kinds_listing() {
  std::string out =
      padded("KIND", 8) + padded("READ/WRITE", 10) + padded("EXTENSIONS", 16) + "WHAT\n";
  for (const formats::format_kind& k : formats::format_kinds()) {
    std::string extensions;
    for (std::string_view e : k.extensions)
      extensions += (extensions.empty() ? "" : " ") + std::string(e);
    // A kind that is not read is shown as "write" without asking written().
    const char* use = k.read && k.written() ? "both" : k.read ? "read" : "write";
    out += padded(std::string(k.name), 8) + padded(use, 10) + padded(extensions, 16) +
           std::string(k.human_name) + "\n";
    // Sums the three widths and their gaps, 40 columns, and must change with the padded calls
    // above.
    const std::string indent(8 + 2 + 10 + 2 + 16 + 2, ' ');
    if (!k.options.empty()) {
      out += indent + "options:";
      for (std::string_view o : k.options) out += " " + std::string(o);
      out += "\n";
    }
    if (!k.companions.empty()) {
      out += indent + "beside it:";
      for (std::string_view c : k.companions) out += " " + std::string(c);
      out += "\n";
    }
  }
  return out;
}

int run_formats_listing(environment& env) {
  env.out << kinds_listing();
  return status_done;
}

}  // namespace quorvel::cli
