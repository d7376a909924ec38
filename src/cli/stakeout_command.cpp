#include "cli/stakeout_command.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>

#include "cli/failure.hpp"
#include "cli/source_file.hpp"
#include "cli/work_folder.hpp"
#include "points/pts_file.hpp"
#include "stakeout/stakeout_job.hpp"
#include "textio/clock_text.hpp"
#include "textio/errors.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::cli {

namespace {

// "site.pts: has no point 9"
textio::file_error no_point(std::string_view source, std::string_view point) {
  return {std::string(source), textio::file_step::read, textio::file_cause::bad_record,
          "has no point " + std::string(point)};
}

// A point number as the menu takes one typed: "12A" is 12.
std::optional<stakeout::typed_point> typed(const std::string& text) {
  try {
    return stakeout::typed_point{text, textio::to_single(textio::parse_number(text))};
  } catch (const textio::basic_error&) {
    return std::nullopt;
  }
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The foresights asked for: each number, "20-23" for 20, 21, 22 and 23.
std::optional<failure> foresights_asked(const std::vector<std::string>& asked,
                                        std::vector<stakeout::typed_point>& out) {
  for (const std::string& text : asked) {
    const std::size_t dash = text.find('-', 1);
    if (dash != std::string::npos) {
      auto first = typed(text.substr(0, dash)), last = typed(text.substr(dash + 1));
      if (!first || !last || first->number != std::floor(first->number) ||
          last->number < first->number || last->number - first->number > 100000)
        return usage_failure("stakeout: " + text + " is no run of point numbers");
      for (float n = first->number; n <= last->number; ++n)
        out.push_back({trimmed(textio::format_number(n)), n});
      continue;
    }
    auto point = typed(text);
    if (!point) return usage_failure("stakeout: " + text + " is no point number");
    out.push_back(*point);
  }
  return std::nullopt;
}

// Every point of the file in file order, once, but the station and the
// backsight.
std::vector<stakeout::typed_point> every_other_point(std::string_view bytes,
                                                     const stakeout::typed_point& station,
                                                     const stakeout::typed_point& backsight) {
  std::vector<stakeout::typed_point> out;
  std::vector<float> seen{station.number, backsight.number};
  textio::input_text in = textio::text_in_memory("points", std::string(bytes));
  points::search_record rec;
  while (!in.at_end()) {
    if (!points::try_read_record(in, rec)) continue;
    if (std::find(seen.begin(), seen.end(), rec.number) != seen.end()) continue;
    seen.push_back(rec.number);
    out.push_back({trimmed(textio::format_number(rec.number)), rec.number});
  }
  return out;
}

// The foresights asked for that the file lacks, as the stakeout tells one
// (the last record of the number has a northing of 0, or there is none),
// each said: looked up before anything is staked, so that a run that fails
// appends nothing.
std::vector<failure> foresights_missing(std::string_view bytes, std::string_view source,
                                        const std::vector<stakeout::typed_point>& foresights) {
  std::map<float, double> northings;  // the last record of each number wins
  textio::input_text in = textio::text_in_memory("points", std::string(bytes));
  points::search_record rec;
  while (!in.at_end())
    if (points::try_read_record(in, rec)) northings[rec.number] = rec.northing;
  std::vector<failure> missing;
  for (const stakeout::typed_point& point : foresights) {
    const auto found = northings.find(point.number);
    if (found == northings.end() || found->second == 0)
      missing.push_back(file_failed(no_point(source, point.text)));
  }
  return missing;
}

struct report_run {
  report_run(environment& e, const stakeout_request& r) : env(e), request(r) {}
  environment& env;
  const stakeout_request& request;
  textio::disk real{env.fs};
  source_file source;
  work_folder work{env.fs};
  bool replaces = false;  // overwrite of a report that holds lines
};

// Why a step of the stakeout ended without its block.
failure step_failure(const stakeout::stake_result& r, const report_run& run,
                     const std::string& point) {
  using stakeout::stake_end;
  const std::string& source = run.source.shown;
  switch (r.end) {
    case stake_end::pts_unreadable: {
      textio::file_error e = *r.failure;
      if (e.file == run.work.source) e.file = source;
      return file_failed(e);
    }
    case stake_end::cannot_compute:
      return refused("stakeout: point " + point + ": " +
                     std::string(textio::error_message(r.computation)));
    default: return file_failed(no_point(source, point));
  }
}

// The report named is appended to, as the menu appends to RSO.sav, unless
// replaced: naming it is the answer that the menu's question waits for.
std::optional<failure> check_report(report_run& run) {
  const std::string& name = run.request.report;
  if (name == "-") return std::nullopt;
  const stakeout::line_count existing = stakeout::count_lines(run.real, name);
  if (existing.failure && existing.failure->cause != textio::file_cause::missing)
    return file_failed(*existing.failure);
  if (existing.lines > 1 && run.request.overwrite) run.replaces = true;
  return std::nullopt;
}

// The report made in the work folder appended to the real one (or
// replacing it, or on standard output).
std::optional<failure> deliver_report(report_run& run) {
  const std::string& name = run.request.report;
  const std::optional<std::string> made = run.work.memory.contents(name);
  if (!made) return std::nullopt;
  if (name == "-") {
    const output_place place{name, name};
    return write_outputs(run.work, run.real, run.source, {&place, 1}, run.env.out);
  }
  if (auto refused = refuse_source_as_output(run.real, run.source, name)) return refused;
  try {
    textio::output_file out =
        run.replaces ? textio::create_output(run.real, name) : textio::open_append(run.real, name);
    out.write(*made);
    out.commit();
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  return std::nullopt;
}

std::vector<failure> stake_out(report_run& run) {
  const stakeout_request& request = run.request;
  auto station = typed(request.station), backsight = typed(request.backsight);
  if (!station) return {usage_failure("stakeout: " + request.station + " is no point number")};
  if (!backsight) return {usage_failure("stakeout: " + request.backsight + " is no point number")};
  std::vector<stakeout::typed_point> foresights;
  if (request.points) {
    if (auto f = foresights_asked(*request.points, foresights)) return {*f};
  }
  if (auto f = read_source(run.env, run.real, request.source, run.source)) return {*f};
  if (auto f = refuse_source_as_output(run.real, run.source, request.report)) return {*f};
  if (auto f = check_report(run)) return {*f};
  if (!request.points) foresights = every_other_point(run.source.bytes, *station, *backsight);
  if (request.points) {
    std::vector<failure> missing =
        foresights_missing(run.source.bytes, run.source.shown, foresights);
    if (!missing.empty()) return missing;
  }

  // Both under the names the header shows: a report that is the source is
  // appended to it here, as the menu does, and refused on the disk.
  place_source_as_named(run.work, request.source, run.source.bytes);
  make_folders_for(run.work, request.report);

  const platform::clock_reading now = run.env.clock();
  stakeout::header_block header{request.source, request.report, textio::current_date_text(now),
                                textio::current_time_text(now)};
  const stakeout::stakeout_files files{run.work.source, request.report};
  const double pi = 4 * std::atan(1.0);
  stakeout::stakeout_listener quiet;
  if (auto f = stakeout::begin_report(run.work.disk, header)) return {file_failed(*f)};
  stakeout::station at;
  const stakeout::stake_result set_up =
      stakeout::set_up_station(run.work.disk, files, *station, *backsight, pi, at, quiet);
  if (set_up.end != stakeout::stake_end::staked) {
    const bool backsight_missing = set_up.end == stakeout::stake_end::backsight_missing;
    return {step_failure(set_up, run, backsight_missing ? request.backsight : request.station)};
  }
  std::vector<failure> failures;
  for (const stakeout::typed_point& point : foresights) {
    const stakeout::stake_result r =
        stakeout::stake_out_point(run.work.disk, files, at, point, pi, quiet);
    if (r.end == stakeout::stake_end::staked) continue;
    failures.push_back(step_failure(r, run, point.text));
    if (r.end == stakeout::stake_end::pts_unreadable) return failures;
  }
  if (auto f = deliver_report(run)) failures.push_back(*f);
  return failures;
}

}  // namespace

int run_stakeout(environment& env, const stakeout_request& request) {
  report_run run(env, request);
  int status = status_done;
  std::vector<failure> failures;
  try {
    failures = stake_out(run);
  } catch (const std::bad_alloc&) {
    failures = {file_failed(out_of_memory_reading(request.source))};
  }
  for (const failure& f : failures) {
    say(env.err, f);
    status = std::max(status, exit_status(f));
  }
  return status;
}

}  // namespace quorvel::cli
