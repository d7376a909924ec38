#pragma once
// A source of the command line read whole: a file, held open on the real
// disk so that no output can be it, or standard input ("-").

#include <optional>
#include <string>
#include <string_view>

#include "cli/environment.hpp"
#include "cli/failure.hpp"
#include "textio/disk.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

struct source_file {
  std::string shown;      // as messages name it: "site.pts", "standard input"
  std::string file_name;  // without its folder, for the work folder: "site.pts"
  textio::input_text held;
  std::string from_input;  // standard input's bytes
  std::string_view bytes;
};

std::string read_all(std::istream&);
std::optional<failure> read_source(environment&, textio::disk& real, const std::string& name,
                                   source_file&);

}  // namespace quorvel::cli
