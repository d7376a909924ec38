#pragma once
// A conversion's work done in a folder in memory of its own. The source is
// put there as "in/NAME"; the job makes its outputs there ("out/NAME", or
// the DXF import's beside its target) and its work files wherever it makes
// them; then only the outputs are written where the user wants them,
// through the file objects of the real disk, every guarantee of theirs
// holding (written whole under a temporary name, never over an open source).
//
// So the menu's work files (test0, dump0, ordersrc2, srcbak.bak, ...) never
// reach the user's folder, conversions that run at once share none, a
// source from standard input and an output to standard output are files
// like any other, and a job that appends (the field imports) makes a new
// file.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/failure.hpp"
#include "platform/memory_file_system.hpp"
#include "textio/disk.hpp"

namespace quorvel::cli {

struct work_folder {
  work_folder() {
    fs.add_folder("in");
    fs.add_folder("out");
  }
  platform::memory_file_system fs;
  textio::disk disk{fs};
  std::string source;  // the source's name here: "in/site.sdr"
};

void place_source(work_folder&, std::string_view file_name, std::string_view bytes);
// The source under the very name it was given, its folders made: for the
// jobs that show the name (the plot's count line, the stakeout's header).
void place_source_as_named(work_folder&, std::string_view name, std::string_view bytes);
// The folders of a path, made in the work folder.
void make_folders_for(work_folder&, std::string_view path);

// One output: where the job makes it, and where it goes ("-": standard
// output).
struct output_place {
  std::string work;
  std::string real;
};

// The outputs that the job made, written to the real disk in order, each
// put in place after all are written: the first failure ends it (those put
// in place stay, as the job's own commits would), the others keep their old
// files. An output for standard output is written to out once all others
// are in place.
std::optional<failure> write_outputs(const work_folder&, textio::disk& real,
                                     std::span<const output_place>, std::ostream& out);

}  // namespace quorvel::cli
