#pragma once
// A conversion's work done in a folder of its own (work_file_system.hpp):
// the source is seen there as "in/NAME", the outputs are made as
// "out/NAME" (the DXF import's beside its target), and the job's work files
// (test0, dump0, ordersrc2, JOB.non, ...) stay in memory. So they never
// reach the user's folder, conversions that run at once share none, and a
// source from standard input is a file like any other.
//
// An output is written in place on the real file system, through the file
// objects, every guarantee of theirs holding (written whole under a
// temporary name, never over an open source), and put in its place only
// once the whole conversion is done: a conversion that fails leaves no
// output of its own, new or replaced. One that would be appended to (the
// field imports add their points to an existing file, which --overwrite
// replaces), or that goes to standard output, is made in memory and written
// once the job is done: a new file, as the command line never appends.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/failure.hpp"
#include "cli/source_file.hpp"
#include "cli/work_file_system.hpp"
#include "platform/memory_file_system.hpp"
#include "textio/disk.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

struct work_folder {
  // replacing: an output may take the place of a file that is there
  // (--overwrite); without, its name must be free when it is put in place.
  explicit work_folder(platform::file_system& real, bool replacing = false) : fs(real, memory) {
    memory.add_folder("in");
    memory.add_folder("out");
    fs.set_replacing(replacing);
  }
  work_folder(const work_folder&) = delete;
  work_folder& operator=(const work_folder&) = delete;

  platform::memory_file_system memory;
  work_file_system fs;
  textio::disk disk{fs};
  std::string source;          // the source's name here: "in/site.sdr"
  textio::held_input holding;  // the real source, which no output may be
};

// The source read from the real file system (found there at real_path) as
// "in/FILE_NAME", its bytes handed over and the file held as an open input
// by its identity; from standard input, a file in memory. Gives the bytes,
// to read until the job reads them.
std::string_view place_source(work_folder&, std::string_view file_name, std::string&& bytes,
                              const std::optional<std::filesystem::path>& real_path,
                              textio::file_identity identity = {});
// The source in memory under the very name it was given, its folders made:
// for the jobs that show the name (the plot's count line, the stakeout's
// header).
void place_source_as_named(work_folder&, std::string_view name, std::string_view bytes);
// The folders of a path, made in memory.
void make_folders_for(work_folder&, std::string_view path);

// One output: where the job makes it, where it goes ("-": standard output),
// and whether it is written there in place or made in memory first.
struct output_place {
  std::string work;
  std::string real;
  bool in_place = false;
};

// Routes the outputs written in place to their real names. Before anything
// is written, an output that is the source (its name, another case of it, a
// link or another name of its file) is refused as "the same file as" it.
std::optional<failure> route_outputs(work_folder&, textio::disk& real, const source_file&,
                                     std::span<const output_place>);

// After the job: when it is done, the outputs it wrote put in their places,
// then those it made in memory written to the real disk in order, each put
// in place after all are written: the first failure ends it (those put in
// place stay), the others keep their old files; none may be the source.
// One for standard output is written to out last. When the job failed,
// nothing: every old file stays as it was, no new one is made.
std::optional<failure> write_outputs(work_folder&, textio::disk& real, const source_file&,
                                     std::span<const output_place>, std::ostream& out,
                                     bool job_done = true);

}  // namespace quorvel::cli
