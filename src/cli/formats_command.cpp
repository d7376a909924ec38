#include "cli/formats_command.hpp"

#include <ostream>
#include <string>

#include "cli/kinds.hpp"

namespace quorvel::cli {

namespace {

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text + "  ";
}

}  // namespace

int run_formats_listing(environment& env) {
  env.out << padded("KIND", 8) << padded("READ/WRITE", 10) << padded("EXTENSIONS", 16) << "WHAT\n";
  for (const kind& k : kinds()) {
    std::string extensions;
    for (std::string_view e : k.extensions)
      extensions += (extensions.empty() ? "" : " ") + std::string(e);
    const char* use = k.read && k.written ? "both" : k.read ? "read" : "write";
    env.out << padded(std::string(k.name), 8) << padded(use, 10) << padded(extensions, 16)
            << k.human_name << '\n';
  }
  return status_done;
}

}  // namespace quorvel::cli
