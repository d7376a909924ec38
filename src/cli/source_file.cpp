/*
 * Loads a source whole into memory and later keeps an output from landing on it. read_source fills
 * in the names and bytes and, for a file, the identity taken as it is read;
 * refuse_source_as_output relies on those fields, so it has to come after a successful read.
 * Failures come back as values: the exception textio throws for a file is turned into one here.
 */
#include "cli/source_file.hpp"

#include <filesystem>
#include <istream>

#include "platform/dos_names.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

std::string read_all(std::istream& in) {
  std::string bytes;
  char block[1 << 16];
  // The last block is usually short, which fails the read although bytes came, so gcount has its
  // say too: 70000 bytes arrive as 65536, then 4464, then 0, which ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0)
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<failure> read_source(environment& env, textio::disk& real, const std::string& name,
                                   source_file& source) {
  if (name == "-") {
    source.shown = "standard input";
    source.file_name = "standard-input";
    source.bytes = read_all(env.in);
    return std::nullopt;
  }
  source.name = source.shown = name;
  source.file_name = std::filesystem::path(name).filename().string();
  try {
    source.bytes = textio::read_binary(real, name, source.identity);
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  return std::nullopt;
}

std::optional<failure> refuse_source_as_output(textio::disk& real, const source_file& source,
                                               const std::string& output) {
  if (source.name.empty() || output == "-") return std::nullopt;
  platform::file_status st;
  // Identities are compared as well, so that a second name of the file read is caught.
  const bool is_source = textio::same_file(real, source.name, output) ||
                         (source.identity.known && platform::find_existing(real.fs(), output, st) &&
                          textio::identity_from(st) == source.identity);
  if (!is_source) return std::nullopt;
  return file_failed(
      {output, textio::file_step::create, textio::file_cause::same_file, source.name});
}

}  // namespace quorvel::cli
