#include "cli/convert_command.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "cli/forwarding_file_system.hpp"
#include "cli/progress.hpp"
#include "cli/source_file.hpp"
#include "cli/work_folder.hpp"
#include "platform/dos_names.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

namespace {

// What the conversions of one run share.
struct batch {
  environment& env;
  const convert_request& request;
  platform::file_system& fs;
  progress_bar& bar;
  platform::clock_reading now;
  std::mutex claims_mutex;
  std::set<std::string> claims;  // the outputs taken, as one name whatever its case

  // False when another source of this run has this output already.
  bool claim(const std::string& output) {
    std::error_code ec;
    const std::string key = platform::upper_case_name(
        std::filesystem::absolute(output, ec).lexically_normal().string());
    std::lock_guard lock(claims_mutex);
    return claims.insert(key).second;
  }
};

// The kind to write: --to, else OUTPUT's extension, else PTS from any
// other kind.
const kind* target_kind(const convert_request& request, const kind& from,
                        const std::optional<std::string>& output) {
  if (request.to) return request.to;
  if (output && *output != "-")
    for (const kind* k : kinds_of_name(*output))
      if (k->written) return k;
  return from.name == "pts" ? nullptr : kind_named("pts");
}

// The names of the work folder as the user knows them.
void name_as_the_user(failure& f, const work_folder& work, std::string_view source_shown,
                      const conversion_plan& plan) {
  if (!f.file) return;
  std::map<std::string, std::string> names{{work.source, std::string(source_shown)}};
  for (const output_place& o : plan.outputs)
    names[o.work] = o.real == "-" ? std::string("standard output") : o.real;
  for (std::string* name : {&f.file->file, &f.file->detail})
    if (auto it = names.find(*name); it != names.end()) *name = it->second;
}

std::vector<failure> convert_source(batch& b, std::size_t index) {
  const convert_request& request = b.request;
  const std::string& source = request.sources[index];
  textio::disk real(b.fs);
  source_file read;
  if (auto f = read_source(b.env, real, source, read)) return {*f};
  const bool from_input = source == "-";
  const std::string& shown = read.shown;
  std::string_view bytes = read.bytes;

  const kind* from = request.from;
  if (!from) {
    source_kind found = kind_of_source(shown, bytes);
    if (!found.found) return {refused(found.problem, status_usage)};
    from = found.found;
  }
  std::optional<std::string> output = request.output;
  if (from_input && !output) output = "-";
  const kind* to = target_kind(request, *from, output);
  if (!to) return {refused(shown + ": name the kind to write with --to", status_usage)};
  const route r = route_between(*from, *to);
  if (!r.ok())
    return {refused(shown + ": no conversion from " + std::string(from->human_name) + " to " +
                        std::string(to->human_name),
                    status_usage)};

  conversion_plan plan = plan_outputs(r, {source, output, request.folder, request.options, *to});
  for (output_place& o : plan.outputs) {
    if (o.real == "-") continue;
    if (!b.claim(o.real)) return {refused(o.real + ": is the output of another source too")};
    const bool exists = platform::find_existing(b.fs, o.real).has_value();
    if (exists && !request.overwrite)
      return {refused(o.real + ": already exists; --overwrite replaces it")};
    // A job that appends makes a file that is not there in its place.
    if (r.appends && !exists) o.in_place = true;
  }

  work_folder work(b.fs);
  std::optional<std::filesystem::path> real_path;
  if (!from_input) real_path = platform::find_existing(b.fs, source);
  bytes = place_source(work, read.file_name, std::move(read.bytes), real_path);
  route_outputs(work, plan.outputs);
  file_progress_listener told(b.bar, index);
  std::vector<failure> failures;
  std::string summary;
  if (auto f =
          r.run({*from, *to, work, shown, bytes, plan, request.options, told, b.now, &summary}))
    failures.push_back(std::move(*f));
  if (auto f = write_outputs(work, real, read, plan.outputs, b.env.out)) failures.push_back(*f);
  for (failure& f : failures) name_as_the_user(f, work, shown, plan);
  if (failures.empty() && !summary.empty() && !request.quiet) b.bar.tell(summary);
  return failures;
}

std::optional<failure> check_request(const convert_request& request) {
  const auto& sources = request.sources;
  if (sources.empty()) return refused("convert: name a source", status_usage);
  if (request.output && request.output->empty())
    return refused("convert: the OUTPUT name is empty", status_usage);
  if (sources.size() > 1 && std::count(sources.begin(), sources.end(), "-") > 0)
    return refused("convert: standard input (-) is a source alone", status_usage);
  if (sources.size() > 1 && request.output)
    return refused("convert: one OUTPUT for one source; -d names the folder of many", status_usage);
  if (request.from && !request.from->read)
    return refused("convert: " + std::string(request.from->human_name) + " is written, not read",
                   status_usage);
  if (request.to && !request.to->written)
    return refused("convert: " + std::string(request.to->human_name) + " is read, not written",
                   status_usage);
  if (request.to) {
    const std::string shown = sources.front() == "-" ? "standard input" : sources.front();
    return check_write_options(*request.to, request.options, shown);
  }
  return std::nullopt;
}

void say_summary(environment& env, const convert_request& request, const batch_outcome& outcome) {
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < outcome.failures.size(); ++i)
    if (!outcome.failures[i].empty()) failed.push_back(request.sources[i]);
  const std::size_t total = request.sources.size();
  env.err << "quorvel: " << total - failed.size() << " of " << total << " files converted";
  for (std::size_t i = 0; i < failed.size(); ++i)
    env.err << (i == 0 ? "; not converted: " : ", ") << failed[i];
  env.err << '\n';
}

}  // namespace

batch_outcome convert_files(environment& env, const convert_request& request) {
  batch_outcome outcome;
  if (auto f = check_request(request)) {
    say(env.err, *f);
    outcome.status = f->status;
    return outcome;
  }
  const std::size_t count = request.sources.size();
  const std::size_t threads = std::min<std::size_t>(std::max(request.jobs, 1u), count);
  serialized_file_system shared(env.fs);
  progress_bar bar(env, env.err_is_terminal && !request.quiet, count);
  batch b{env, request,     threads > 1 ? static_cast<platform::file_system&>(shared) : env.fs,
          bar, env.clock(), {},
          {}};
  outcome.failures.resize(count);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      try {
        outcome.failures[i] = convert_source(b, i);
      } catch (const std::exception& e) {  // out of memory, say: this file alone fails
        outcome.failures[i] = {refused(request.sources[i] + ": " + e.what())};
      }
      for (const failure& f : outcome.failures[i]) bar.say(f);
      bar.file_done(i);
    }
  };
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::jthread> running;
    for (std::size_t t = 0; t < threads; ++t) running.emplace_back(work);
  }
  bar.finish();
  for (const auto& failures : outcome.failures)
    for (const failure& f : failures) outcome.status = std::max(outcome.status, f.status);
  if (count > 1 && !request.quiet) say_summary(env, request, outcome);
  return outcome;
}

}  // namespace quorvel::cli
