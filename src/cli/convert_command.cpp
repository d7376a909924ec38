/*
 * Converts the sources of one request, on one or more threads, and gathers the failures of each
 * with one exit status for the run. convert_files checks the request and reads the drawing layers
 * once, then convert_all lets its threads take source after source and call convert_source. That
 * settles kinds, route and output names, claims the outputs, and then either streams the points or
 * hands the source to convert_by_menu. The threads share a batch, whose set of claims is under a
 * mutex, while each source has its own slot of failures and needs no lock.
 */
#include "cli/convert_command.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "cli/forwarding_file_system.hpp"
#include "cli/indexed_file_system.hpp"
#include "cli/progress.hpp"
#include "cli/reading_summary.hpp"
#include "cli/source_file.hpp"
#include "cli/stream_conversion.hpp"
#include "cli/stream_source.hpp"
#include "cli/work_folder.hpp"
#include "platform/dos_names.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

namespace {

// What the conversions of one run share.
struct batch {
  // The references are to arguments and locals of convert_all, so a batch must not outlive that
  // call.
  environment& env;
  const convert_request& request;
  platform::file_system& fs;
  progress_bar& bar;
  platform::clock_reading now;
  std::filesystem::path folder;  // the current one, asked once
  // Guards claims alone. The other members are set before the threads start.
  std::mutex claims_mutex;
  std::set<std::string> claims;  // the outputs taken, as one name whatever its case

  // False when another source of this run has this output already.
  bool claim(const std::string& output) {
    // Names are made absolute, normalised and upper case before they are compared: in /work,
    // "out/../a.pts" and "A.PTS" both become "/WORK/A.PTS". This is done on the text alone, so
    // links are not followed. A claim is not given back when its source fails later.
    const std::filesystem::path named(output);
    const std::string key = platform::upper_case_name(
        (named.is_absolute() ? named : folder / named).lexically_normal().string());
    std::lock_guard lock(claims_mutex);
    return claims.insert(key).second;
  }
};

std::string two_digits(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", v % 100);
  return text;
}

bool has_extension(std::string_view name, std::string_view extension) {
  // The length is tested first because the subtraction is unsigned and would wrap for a name
  // shorter than the extension.
  return name.size() >= extension.size() &&
         platform::same_name_ignoring_case(name.substr(name.size() - extension.size()), extension);
}

// The kind to write: --to, else OUTPUT's extension, else PTS from any
// other kind (or from a PTS file of another extension: a .txt, an .asc).
const kind* target_kind(const convert_request& request, const kind& from, std::string_view source,
                        const std::optional<std::string>& output) {
  // Null means that the user must name the kind. The steps go from the most explicit wish to the
  // default, and the first that answers wins.
  if (request.to) return request.to;
  // An extension that no written kind has does not fail here; the choice falls through to the
  // defaults below.
  if (output && *output != "-")
    for (const kind* k : formats::kinds_of_name(*output))
      if (k->written()) return k;
  if (request.options.drawing.any()) return formats::kind_named("dxf");  // --linework draws
  // PTS as the default target makes no sense for a source that is PTS already: site.pts gives
  // null, while points read from site.txt with no OUTPUT go to PTS.
  if (from.name == "pts" && (output || source == "-" || has_extension(source, ".pts")))
    return nullptr;
  return formats::kind_named("pts");
}

// What a kind written by name is: "GeoPackage is a file written by name".
std::string written_by_name(const kind& to) {
  std::string what = std::string(to.human_name);
  if (to.companions.empty()) return what + " is a file written by its name";
  what += " is a set of files written by their names (" + std::string(to.extensions.front());
  for (std::string_view e : to.companions) what += " " + std::string(e);
  return what + ")";
}

// The names of the work folder as the user knows them.
void name_as_the_user(failure& f, const work_folder& work, std::string_view source_shown,
                      const conversion_plan& plan) {
  // A failure without a file part has nothing to translate.
  if (!f.file) return;
  std::map<std::string, std::string> names{{work.source, std::string(source_shown)}};
  for (const output_place& o : plan.outputs)
    names[o.work] = o.real == "-" ? std::string("standard output") : o.real;
  // A name is replaced when it equals a work name as a whole; one inside a longer text stays as it
  // is.
  for (std::string* name : {&f.file->file, &f.file->detail})
    if (auto it = names.find(*name); it != names.end()) *name = it->second;
}

// The menu's operation of the pair, on the source read whole.
std::vector<failure> convert_by_menu(batch& b, std::size_t index, const route& r,
                                     std::unique_ptr<stream_source> source, textio::disk& real,
                                     const std::string& shown, conversion_plan& plan) {
  // Returns an empty list for success. It may return two failures, one of the job and one of
  // putting its outputs in place.
  const std::string& name = b.request.sources[index];
  const bool from_input = name == "-";
  source_file read;
  read.name = from_input ? "" : name;
  read.shown = shown;
  read.file_name =
      from_input ? std::string("standard-input") : std::filesystem::path(name).filename().string();
  std::optional<std::filesystem::path> real_path;
  if (!from_input) {
    // The cast is unchecked. It holds because convert_source makes a file_source for any name
    // other than "-".
    const auto& file = static_cast<const file_source&>(*source);
    // Path and identity are taken over now, since the stream they come from is closed before the
    // job runs.
    real_path = file.path();
    read.identity = file.identity();
  }
  try {
    // A file is read whole in one step, into memory of its size (a large
    // drawing's in huge pages), not a block at a time and copied.
    read.bytes =
        from_input ? formats::read_rest(*source) : textio::read_binary(real, real_path->string());
  } catch (const textio::file_failure& f) {
    return {file_failed(f.error())};
  }
  source.reset();  // the job opens it again, through its work folder
  work_folder work(b.fs, b.request.overwrite);
  if (auto f = route_outputs(work, real, read, plan.outputs)) return {*f};
  // The bytes are moved into the work folder to spare a second copy of a large source, so
  // read.bytes must not be used after this line; the names in read still serve write_outputs.
  place_source(work, read.file_name, std::move(read.bytes), real_path, read.identity);
  file_progress_listener told(b.bar, index);
  std::vector<failure> failures;
  formats::menu_tally tally;  // what the SDR33 import tells of its reading
  // The tally is judged just when the job itself succeeded and told one, so a failed job is not
  // reported a second time for its skipped records.
  if (auto f = run_menu_route(r, work, shown, plan, b.request.options, told, &tally))
    failures.push_back(std::move(*f));
  else if (tally.told)
    if (auto g = reading_failure(shown, tally.points, tally.report, b.request.options.strict))
      failures.push_back(std::move(*g));
  // Called after a failed job too, with the last argument false, so that write_outputs knows how
  // the job ended.
  if (auto f = write_outputs(work, real, read, plan.outputs, b.env.out, failures.empty()))
    failures.push_back(*f);
  // Comes after both steps that can fail, so that failures of either show the user's names instead
  // of those of the work folder.
  for (failure& f : failures) name_as_the_user(f, work, shown, plan);
  if (failures.empty() && tally.told && !b.request.quiet)
    b.bar.tell(reading_summary(shown, tally.points, tally.report));
  return failures;
}

// An early return gives one failure and an empty list means converted. What can be refused by
// names and kinds is refused first, before an output is claimed or a point converted.
std::vector<failure> convert_source(batch& b, std::size_t index) {
  const convert_request& request = b.request;
  const std::string& name = request.sources[index];
  const bool from_input = name == "-";
  textio::disk real(b.fs);
  real.set_replaces_files(request.overwrite);  // a file that appears meanwhile stays
  std::unique_ptr<stream_source> source;
  const std::string shown = from_input ? std::string("standard input") : name;
  std::string_view head;
  // Opening the source and reading its first bytes can both fail, and both end as this source's
  // failure while the batch goes on.
  try {
    if (from_input)
      source = std::make_unique<input_source>(b.env.in);
    else
      source = std::make_unique<file_source>(textio::open_blocks(real, name));
    head = source->head();
  } catch (const textio::file_failure& f) {
    return {file_failed(f.error())};
  }

  // A kind given with --from is taken without a look at the content. Otherwise name and first
  // bytes decide; "standard input" has no extension to go by.
  const kind* from = request.from;
  if (!from) {
    formats::source_kind found = formats::kind_of_source(shown, head);
    if (!found.found) return {usage_failure(found.problem)};
    from = found.found;
  }
  std::optional<std::string> output = request.output;
  // Set before target_kind is asked, so that it sees standard output as a named OUTPUT. Points
  // piped in as PTS therefore need --to.
  if (from_input && !output) output = "-";
  const kind* to = target_kind(request, *from, name, output);
  if (!to) return {usage_failure(shown + ": name the kind to write with --to")};
  // check_request has refused this for a kind named with --to; here it catches one that came from
  // OUTPUT's extension, such as --linework with -o site.csv.
  if (request.options.drawing.any() && to->name != "dxf")
    return {usage_failure(shown + ": --linework, --2d and --3d draw DXF, not " +
                          std::string(to->human_name))};
  const route r = route_between(*from, *to, request.options);
  if (!r.ok())
    return {usage_failure(shown + ": no conversion from " + std::string(from->human_name) + " to " +
                          std::string(to->human_name) + ": " + no_route_reason(*from, *to))};

  conversion_plan plan = plan_outputs(r, {name, output, request.folder, request.options, *to});
  if (std::string problem = formats::output_name_problem(*to, plan.outputs.front().real);
      !problem.empty())
    return {usage_failure(shown + ": " + problem)};
  if (to->write_files && plan.outputs.front().real == "-")
    return {usage_failure(shown + ": " + written_by_name(*to) +
                          ", which standard output cannot take: name it with -o")};
  for (output_place& o : plan.outputs) {
    if (o.real == "-") continue;
    // Claimed before the disk is looked at. With a/site.sdr and b/site.sdr both going to site.pts,
    // the second is reported as an output named twice, even if the first has already written it,
    // and --overwrite does not let one replace the other.
    if (!b.claim(o.real))
      return {file_failed({o.real, textio::file_step::create, textio::file_cause::output_twice})};
    const bool exists = platform::find_existing(b.fs, o.real).has_value();
    if (exists && !request.overwrite) return {file_failed(already_there(o.real))};
    // A job that appends makes a file that is not there in its place.
    if (r.appends && !exists) o.in_place = true;
  }
  // The source is moved away here, so the stream route below is reached just when there is no menu
  // operation.
  if (r.menu) return convert_by_menu(b, index, r, std::move(source), real, shown, plan);

  // A copy, because the request is shared by the threads and the source name differs for each
  // file.
  convert_options options = request.options;
  options.write.source_name = shown;
  // One clock reading, taken at the start, gives every output of the run the same date and time.
  const platform::clock_reading& now = b.now;
  options.write.date =
      std::to_string(now.year) + "-" + two_digits(now.month) + "-" + two_digits(now.day);
  options.write.time =
      two_digits(now.hour) + ":" + two_digits(now.minute) + ":" + two_digits(now.second);
  file_progress_listener told(b.bar, index);
  // Given the locals by name, which live until the call returns. The output's own name is passed,
  // since this way needs no work folder.
  stream_result result = run_stream_route(
      {*from, *to, *source, shown, real, plan.outputs.front().real, b.env.out, options, told});
  if (result.failed) return {std::move(*result.failed)};
  if (!request.quiet) b.bar.tell(reading_summary(shown, result.points, result.report));
  return {};
}

// Finds what is wrong with the request by itself, without touching a file, and reports the first
// problem. The order matters: sources.front() below relies on the empty list having been refused.
std::optional<failure> check_request(const convert_request& request) {
  const auto& sources = request.sources;
  if (sources.empty()) return usage_failure("convert: name a source");
  if (request.output && request.output->empty())
    return usage_failure("convert: the OUTPUT name is empty");
  if (sources.size() > 1 && std::count(sources.begin(), sources.end(), "-") > 0)
    return usage_failure("convert: standard input (-) is a source alone");
  if (sources.size() > 1 && request.output)
    return usage_failure("convert: one OUTPUT for one source; -d names the folder of many");
  if (request.from && !request.from->read)
    return usage_failure("convert: " + std::string(request.from->human_name) +
                         " is written, not read");
  if (request.to && !request.to->written())
    return usage_failure("convert: " + std::string(request.to->human_name) +
                         " is read, not written");
  if (request.options.drawing.any() && request.to && request.to->name != "dxf")
    return usage_failure("convert: --linework, --2d and --3d draw DXF, not " +
                         std::string(request.to->human_name));
  // Without --to the kind to write is not known until each source is looked at, so the options are
  // not checked here. The first source stands for all of them in the message.
  if (request.to) {
    const std::string shown = sources.front() == "-" ? "standard input" : sources.front();
    return check_write_options(*request.to, request.options, shown);
  }
  return std::nullopt;
}

// The folder of -d, checked once for the whole batch.
std::optional<failure> check_folder(platform::file_system& fs, const std::string& folder) {
  // The current folder needs no look-up, in any of these spellings.
  if (folder.empty() || folder == "." || folder == "./") return std::nullopt;
  const platform::file_status st = fs.status(folder);
  if (!st.known) {
    // ENOTDIR means that a part of the path is a file; to the user the folder is missing in either
    // case. Other errors keep their own cause.
    if (st.error_number == ENOENT || st.error_number == ENOTDIR)
      return file_failed({folder, textio::file_step::read, textio::file_cause::missing});
    return file_failed(textio::error_from_errno(st.error_number, folder, textio::file_step::read));
  }
  if (!st.is_folder())
    return file_failed({folder, textio::file_step::write, textio::file_cause::not_a_folder});
  // A file system that cannot tell a folder's own permission answers EISDIR.
  if (int err = fs.check_writable(folder); err && err != EISDIR)
    return file_failed(textio::error_from_errno(err, folder, textio::file_step::write));
  return std::nullopt;
}

void say_summary(environment& env, const convert_request& request, const batch_outcome& outcome) {
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < outcome.failures.size(); ++i)
    if (!outcome.failures[i].empty()) failed.push_back(request.sources[i]);
  const std::size_t total = request.sources.size();
  env.err << "quorvel: " << total - failed.size() << " of " << total << " files converted";
  for (std::size_t i = 0; i < failed.size(); ++i)
    env.err << (i == 0 ? "; not converted: " : ", ") << printable(failed[i]);
  env.err << '\n';
}

// The conversions of the request with the layers of their drawings.
batch_outcome convert_all(environment&, const convert_request&);

}  // namespace

batch_outcome convert_files(environment& env, const convert_request& given) {
  // Every drawing of the batch defines the same layers, read once.
  textio::disk real(env.fs);
  // Each check runs if the ones before it found nothing, so a wrong request is refused before a
  // table or layer file is opened.
  std::optional<failure> refusal = check_request(given);
  if (!refusal) refusal = check_code_table(real, given.options.drawing, env.err);
  drawing_layers layers;
  if (!refusal)
    refusal =
        read_drawing_layers(real, given.options.drawing, given.options.write.dxf.scale, layers);
  if (refusal) {
    batch_outcome outcome;
    // The same refusal is set for each source, so the outcome has one entry per source as after a
    // real run, but it is said once. With no source at all the list is empty and the status alone
    // tells of it.
    outcome.failures.assign(given.sources.size(), {*refusal});
    say(env.err, *refusal);
    outcome.status = exit_status(*refusal);
    return outcome;
  }
  // The layers go into a copy; the caller's request stays as given.
  convert_request request = given;
  give_drawing_layers(request.options.write.dxf, request.options.drawing, layers);
  return convert_all(env, request);
}

namespace {

batch_outcome convert_all(environment& env, const convert_request& request) {
  batch_outcome outcome;
  const std::size_t count = request.sources.size();
  outcome.failures.resize(count);
  // Ends the run before a thread has started: said once, and put in the slot of each source.
  auto fail_all = [&](const failure& f) {
    say(env.err, f);
    for (auto& failures : outcome.failures) failures = {f};
    outcome.status = exit_status(f);
    return outcome;
  };
  // Asked a second time because the write options now carry the layers, which the first check did
  // not see.
  if (auto f = check_request(request)) return fail_all(*f);
  if (auto f = check_folder(env.fs, request.folder)) return fail_all(*f);
  // At least one thread, and no more than there are sources: --jobs 0 gives 1, and 8 jobs for 3
  // sources give 3. The count is not 0 here, as check_request refuses an empty list.
  const std::size_t threads = std::min<std::size_t>(std::max(request.jobs, 1u), count);
  // The system's file system serves every thread as it is; one in memory
  // takes its calls one at a time.
  serialized_file_system serialized(env.fs);
  // The wrapper costs a lock for each call, so it is used just when several threads would meet in
  // a file system that cannot take them.
  platform::file_system& shared = threads > 1 && !env.fs.safe_for_threads()
                                      ? static_cast<platform::file_system&>(serialized)
                                      : env.fs;
  indexed_file_system indexed(shared);
  progress_bar bar(env, env.err_is_terminal && !request.quiet, count);
  std::error_code ec;
  // With an error code, a current folder that cannot be found gives an empty path instead of an
  // exception; claims then compare relative names as they are.
  batch b{env, request, indexed, bar, env.clock(), std::filesystem::current_path(ec), {}, {}};
  // The atomic step hands each index to a single thread. The slots were made by the resize above,
  // so the threads write to separate elements and the vector does not move.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      // An exception that left the thread's function would end the whole program. bad_alloc
      // derives from std::exception and so has to be caught first.
      try {
        outcome.failures[i] = convert_source(b, i);
      } catch (const std::bad_alloc&) {  // this file alone fails
        outcome.failures[i] = {file_failed(out_of_memory_reading(request.sources[i]))};
      } catch (const std::exception& e) {
        outcome.failures[i] = {refused(request.sources[i] + ": " + e.what())};
      }
      // Messages come in the order in which files finish, whereas outcome.failures keeps the order
      // of the sources.
      for (const failure& f : outcome.failures[i]) bar.say(f);
      bar.file_done(i);
    }
  };
  // A single job runs on the calling thread.
  if (threads <= 1) {
    work();
  } else {
    // The jthreads join when this block closes, so the lines below see finished results. What work
    // captures by reference is declared outside the block and outlives them.
    std::vector<std::jthread> running;
    for (std::size_t t = 0; t < threads; ++t) running.emplace_back(work);
  }
  bar.finish();
  // The highest status among the failures becomes that of the run.
  for (const auto& failures : outcome.failures)
    for (const failure& f : failures) outcome.status = std::max(outcome.status, exit_status(f));
  if (count > 1 && !request.quiet) say_summary(env, request, outcome);
  return outcome;
}

}  // namespace

}  // namespace quorvel::cli
