#include "cli/source_file.hpp"

#include <istream>

#include <filesystem>

namespace quorvel::cli {

std::string read_all(std::istream& in) {
  std::string bytes;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0)
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<failure> read_source(environment& env, textio::disk& real, const std::string& name,
                                   source_file& source) {
  if (name == "-") {
    source.shown = "standard input";
    source.file_name = "standard-input";
    source.from_input = read_all(env.in);
    source.bytes = source.from_input;
    return std::nullopt;
  }
  source.shown = name;
  source.file_name = std::filesystem::path(name).filename().string();
  try {
    source.held = textio::open_bytes(real, name);
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  source.bytes = source.held.text();
  return std::nullopt;
}

}  // namespace quorvel::cli
