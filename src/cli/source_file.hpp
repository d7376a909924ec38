#pragma once
// A source of the command line read whole: a file, or standard input ("-").

#include <optional>
#include <string>

#include "cli/environment.hpp"
#include "cli/failure.hpp"
#include "textio/disk.hpp"

namespace quorvel::cli {

struct source_file {
  std::string name;       // as given; "" for standard input
  std::string shown;      // as messages name it: "site.pts", "standard input"
  std::string file_name;  // without its folder, for the work folder: "site.pts"
  std::string bytes;
  textio::file_identity identity;  // of the file read; unknown for standard input
};

std::string read_all(std::istream&);
std::optional<failure> read_source(environment&, textio::disk& real, const std::string& name,
                                   source_file&);

// No output may be the source (its name, another case of it, a link to it
// or another name of its file): refused as the file objects refuse one.
std::optional<failure> refuse_source_as_output(textio::disk& real, const source_file&,
                                               const std::string& output);

}  // namespace quorvel::cli
