/*
 * Carries a conversion's source into the work folder and its results out again. The source is
 * placed and the in-place outputs are routed before the job runs; write_outputs then settles what
 * the job left, first the outputs waiting in the file system, then those made in memory. Nothing
 * returned from routing or writing means success.
 */
#include "cli/work_folder.hpp"

#include <filesystem>
#include <ostream>
#include <vector>

#include "textio/text_files.hpp"

namespace quorvel::cli {

std::string_view place_source(work_folder& work, std::string_view file_name, std::string&& bytes,
                              const std::optional<std::filesystem::path>& real_path,
                              textio::file_identity identity) {
  work.source = "in/" + std::string(file_name);
  if (!real_path) {
    work.memory.add_file(work.source, bytes);
    // The view looks into the caller's own string here, which must outlive it.
    return bytes;
  }
  work.fs.route_source(work.source, *real_path, std::move(bytes));
  // Whatever route reads it, and however, the source is open meanwhile.
  if (identity.known) work.holding = textio::held_input(work.disk, work.source, identity);
  // The bytes now belong to work.fs, so the view holds only until the job's first reading takes
  // them.
  return work.fs.source_bytes();
}

void make_folders_for(work_folder& work, std::string_view path) {
  std::filesystem::path folder;
  // Parents come before children: "a/b/site.sdr" adds "a", then "a/b". A root "/" stays in the
  // path but is not added itself; a bare file name adds nothing.
  for (const auto& part : std::filesystem::path(path).lexically_normal().parent_path()) {
    folder /= part;
    if (part != "/") work.memory.add_folder(folder.string());
  }
}

void place_source_as_named(work_folder& work, std::string_view name, std::string_view bytes) {
  make_folders_for(work, name);
  work.source = std::string(name);
  work.memory.add_file(work.source, bytes);
}

std::optional<failure> route_outputs(work_folder& work, textio::disk& real,
                                     const source_file& source,
                                     std::span<const output_place> outputs) {
  // Every output is checked before the first is routed, so a refusal leaves no route behind.
  for (const output_place& place : outputs)
    if (auto refused = refuse_source_as_output(real, source, place.real)) return refused;
  for (const output_place& place : outputs)
    if (place.in_place) work.fs.route_output(place.work, place.real);
  return std::nullopt;
}

std::optional<failure> write_outputs(work_folder& work, textio::disk& real,
                                     const source_file& source,
                                     std::span<const output_place> outputs, std::ostream& out,
                                     bool job_done) {
  if (!job_done) {
    work.fs.drop_outputs();
    return std::nullopt;
  }
  if (auto e = work.fs.put_outputs_in_place()) return file_failed(*e);
  std::vector<textio::output_file> files;
  std::optional<std::string> for_out;
  try {
    for (const output_place& place : outputs) {
      if (place.in_place) continue;  // the job wrote it there
      std::optional<std::string> bytes = work.memory.contents(place.work);
      if (!bytes) continue;  // not made: the job failed before it
      if (place.real == "-") {
        // Kept until the files are committed, so a failure among them leaves standard output
        // untouched.
        for_out = std::move(bytes);
        continue;
      }
      if (auto refused = refuse_source_as_output(real, source, place.real)) return refused;
      files.push_back(textio::create_output(real, place.real));
      files.back().write(*bytes);
    }
    // Committed only after every file is written: a failed write puts none of these in place.
    for (textio::output_file& f : files) f.commit();
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  if (for_out) {
    out.write(for_out->data(), static_cast<std::streamsize>(for_out->size()));
    out.flush();
    if (!out) return file_failed(standard_output_failure());
  }
  return std::nullopt;
}

}  // namespace quorvel::cli
