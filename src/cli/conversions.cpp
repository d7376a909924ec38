/*
 * Turns one source, already in the work folder or in memory, into its outputs there. route_between
 * picks the function that does it, either a row of menu_routes or run_formats, and plan_outputs
 * gives each output two names: the work name that the function writes and the real name it is
 * meant for. The function gets both through a conversion_context and answers nullopt for success
 * or a failure to show. The plan must come from the same route that is run, because the functions
 * take their output names from it unchecked.
 */
#include "cli/conversions.hpp"

#include "cli/reading_summary.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "cin/cin_names.hpp"
#include "cin/cin_to_pts_job.hpp"
#include "cin/pts_to_cin_job.hpp"
#include "dxfdraw/drafting_job.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_to_pts_job.hpp"
#include "fieldimport/crd_to_pts_job.hpp"
#include "fieldimport/sdr33_to_pts_job.hpp"
#include "hp48/hp48_names.hpp"
#include "hp48/hp48_to_pts_job.hpp"
#include "hp48/pts_to_hp48_job.hpp"
#include "textio/errors.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

namespace {

// A job's listener that passes its progress on.
template <class Listener>
class passing_progress : public Listener {
 public:
  // Keeps a reference, so the listener passed in must outlive the job. Progress alone is
  // forwarded; anything else a job tells its Listener stays with that base class.
  explicit passing_progress(core::job_listener& to) : to_(to) {}
  void progress(std::uint64_t done, std::uint64_t total) override { to_.progress(done, total); }

 private:
  core::job_listener& to_;
};

// Fits a job's optional file error to what a route returns: no error stays nullopt, which callers
// take as success.
std::optional<failure> failed_if(const std::optional<textio::file_error>& e) {
  if (e) return file_failed(*e);
  return std::nullopt;
}

// front() needs a plan with at least one output. The routes that call this are planned by the
// branch of plan_outputs that makes exactly one; the DXF import works from plan.target instead.
const std::string& only_output(const conversion_context& c) { return c.plan.outputs.front().work; }

// The menu's imports and exports ------------------------------------------

std::optional<failure> run_sdr33(const conversion_context& c) {
  // Made anew for each call, as is the azimuth, so nothing set while one dump is read carries over
  // to the next.
  fieldimport::sdr33_values values;  // as when the program starts
  double backsight_azimuth = 0;
  passing_progress<fieldimport::conversion_listener> told(c.listener);
  // 4 * atan(1) is pi in double precision, handed to the job as an argument.
  const fieldimport::sdr33_result r = fieldimport::convert_sdr33_file(
      c.work.disk, {c.work.source, only_output(c)}, values, backsight_azimuth, 4 * std::atan(1.0),
      told, c.options.sdr33_start);
  if (r.failure) {
    failure f = file_failed(*r.failure);
    // When the job says which option is at fault, its name is added to the rule, so that the
    // message tells the user what to change.
    if (!r.fault_option.empty()) f.file->rule += "; " + std::string(r.fault_option) + " names it";
    return f;
  }
  // A file without a single record is no failure to the job, so it is refused here, before the
  // points are weighed.
  if (r.records_found == 0) return refused(std::string(c.source_shown) + ": holds no SDR33 record");
  const formats::read_report report = sdr33_report(r);
  const std::size_t points = std::size_t(r.points);
  // The summary is filled after this check, so a reading that fails, under strict or otherwise,
  // leaves the caller's string untouched.
  if (auto f = reading_failure(c.source_shown, points, report, c.options.strict)) return f;
  if (c.summary) *c.summary = reading_summary(c.source_shown, points, report);
  return std::nullopt;
}

std::optional<failure> run_crd(const conversion_context& c) {
  passing_progress<fieldimport::conversion_listener> told(c.listener);
  return failed_if(
      fieldimport::convert_crd_file(c.work.disk, {c.work.source, only_output(c)}, told).failure);
}

std::optional<failure> run_cin_to_pts(const conversion_context& c) {
  passing_progress<cin::conversion_listener> told(c.listener);
  return failed_if(
      cin::write_pts_from_cin(c.work.disk, c.work.source, only_output(c), told).failure);
}

std::optional<failure> run_pts_to_cin(const conversion_context& c) {
  passing_progress<cin::conversion_listener> told(c.listener);
  return failed_if(cin::write_cin_file(c.work.disk, c.work.source, only_output(c), told).failure);
}

// --first-number in the precision the dialog reads it in; nothing when it
// is beyond it.
template <class Number>
std::optional<Number> first_number(const conversion_context& c, Number (*convert)(double)) {
  // Two different answers: 0 when the option is absent, nullopt when the number given does not
  // fit. With 40000 and to_integer, the conversion throws, the catch gives nullopt, and the caller
  // reports the range -32768 to 32767.
  if (!c.options.first_number) return Number(0);
  try {
    return convert(*c.options.first_number);
  } catch (const textio::basic_error&) {
    return std::nullopt;
  }
}

// Needs first_number to be set. That holds because the template above gives nullopt just when a
// given number could not be converted.
failure first_number_beyond(const conversion_context& c, std::string_view range) {
  std::string given = textio::format_number(*c.options.first_number);
  // Cuts the blanks that may lead the formatted number, so that one space stands between the
  // option and its value in the message.
  given.erase(0, given.find_first_not_of(' '));
  return refused("convert: --first-number " + given + " is beyond the point numbers of " +
                     std::string(c.from.human_name) + " (" + std::string(range) + ")",
                 status_usage);
}

std::optional<failure> run_hp48_to_pts(const conversion_context& c) {
  passing_progress<hp48::pts_listener> told(c.listener);
  const std::optional<float> first = first_number(c, textio::to_single);
  if (!first) return first_number_beyond(c, "single precision");
  const float beginning = *first;
  return failed_if(
      hp48::write_pts_from_listing(c.work.disk, c.work.source, only_output(c), beginning, told)
          .failure);
}

std::optional<failure> run_pts_to_hp48(const conversion_context& c) {
  passing_progress<hp48::listing_listener> told(c.listener);
  return failed_if(
      hp48::write_hp48_listing(c.work.disk, c.work.source, only_output(c), told).failure);
}

std::optional<failure> run_dxf_to_pts(const conversion_context& c) {
  dxfimport::dxf_import_values values;
  values.text_height = dxfdraw::text_height_for_scale(c.options.scale);
  const std::optional<std::int16_t> first = first_number(c, textio::to_integer);
  if (!first) return first_number_beyond(c, "-32768 to 32767");
  // Both a missing option and an explicit 0 arrive here as 0 and start the numbering at 1; -5 or
  // 200 pass as they are.
  const std::int16_t beginning =
      *first == 0 ? std::int16_t(1) : *first;  // 0: as the dialog takes it
  passing_progress<dxfimport::import_listener> told(c.listener);
  // The job gets the target T and not a file name. The plan's work names come from import_names_of
  // with the same T, which is how the files are found again afterwards.
  const dxfimport::import_result r = dxfimport::import_dxf_points(
      c.work.disk, c.work.source, {c.plan.target, beginning}, values, told);
  if (r.failure) return file_failed(*r.failure);
  // An import that ends without error but takes no point is refused, so that an empty PTS file is
  // not passed off as a conversion.
  if (r.points == 0)
    return refused(std::string(c.source_shown) +
                   ": holds no point that the DXF import takes (a POINT, the start of a LINE, "
                   "the centre of a CIRCLE, in the model space)");
  return std::nullopt;
}

std::optional<failure> run_pts_to_dxf(const conversion_context& c) {
  dxfdraw::annotation_result r = dxfdraw::annotate_points(
      c.work.disk, {c.work.source, only_output(c), dxfdraw::text_height_for_scale(c.options.scale)},
      c.listener);
  if (r.failure) return file_failed(*r.failure);
  try {
    // The drawing is still open after annotate_points and has to be ended here. The two report
    // differently: annotate_points returns its failure, end_drawing throws it, hence the try.
    dxfdraw::end_drawing(r.drawing);
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  return std::nullopt;
}

// The formats library ---------------------------------------------------------

std::string two_digits(int v) {
  // The remainder keeps the text within two digits and the small buffer: 7 gives "07". The year of
  // a date does not go through here, as 2024 would become "24".
  char text[8];
  std::snprintf(text, sizeof text, "%02d", v % 100);
  return text;
}

// These three come from the options and not from the points, which is why check_write_options can
// find them with no source read, and why they end with the usage status.
bool usage_failure(formats::write_failure f) {
  return f == formats::write_failure::bad_columns || f == formats::write_failure::missing_crs ||
         f == formats::write_failure::unknown_crs;
}

// Reads from source_bytes, not from the work folder's copy as the menu's jobs do, and holds all
// points in memory between reader and writer.
std::optional<failure> run_formats(const conversion_context& c) {
  const formats::read_result points = c.from.format->read(c.source_bytes, c.options.read);
  if (!points.ok()) return refused(std::string(c.source_shown) + ": " + points.error->message);
  if (auto f =
          reading_failure(c.source_shown, points.points.size(), points.report, c.options.strict))
    return f;
  formats::write_options options = c.options.write;
  options.source_name = std::string(c.source_shown);
  // The source's own unit is kept unless --units named one, so the coordinates are not relabelled
  // by a default.
  if (!c.options.unit_given) options.unit = points.unit;
  // Padded by hand to a fixed width: year 2024, month 3 and day 7 give "2024-03-07".
  options.date =
      std::to_string(c.now.year) + "-" + two_digits(c.now.month) + "-" + two_digits(c.now.day);
  options.time =
      two_digits(c.now.hour) + ":" + two_digits(c.now.minute) + ":" + two_digits(c.now.second);
  const formats::write_result written = c.to.format->write(points.points, options);
  // An option at fault ends with the usage status, anything else the writer reports with that of a
  // failed file.
  if (!written.ok())
    return refused(written.message,
                   usage_failure(written.failure) ? status_usage : status_file_failed);
  try {
    // A file_failure thrown while creating, writing or committing becomes the route's failure. The
    // summary comes after the commit, so it is not told of an output that was not finished.
    textio::output_file out = textio::create_output(c.work.disk, only_output(c));
    out.write(written.text);
    out.commit();
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  if (c.summary) *c.summary = reading_summary(c.source_shown, points.points.size(), points.report);
  return std::nullopt;
}

// The names ------------------------------------------------------------------

using path = std::filesystem::path;

// The name without its extension: "site.2024.sdr" -> "site.2024".
std::string without_extension(std::string_view name) {
  // A name whose only dot is its first character, such as ".sdr", has no extension for
  // std::filesystem and stays whole.
  return path(name).replace_extension().string();
}
// The menu's stem: the name cut before its first "." ("a.b.pts" -> "a").
std::string before_first_dot(std::string_view name) {
  // Without a dot, find gives npos and the whole name is kept; a name that begins with a dot gives
  // an empty stem.
  return std::string(name.substr(0, name.find('.')));
}

std::string pts_after_last_dot(std::string_view name, const kind&) {
  return without_extension(name) + ".pts";
}
std::string hp48_listing_name(std::string_view name, const kind&) {
  return hp48::listing_name_for_pts(name);
}
std::string pts_of_listing(std::string_view name, const kind&) {
  return hp48::pts_name_for_listing(name);
}
std::string cin_name(std::string_view name, const kind&) {
  return cin::name_with_extension(name, "CIN");
}
std::string pts_of_cin(std::string_view name, const kind&) {
  return cin::name_with_extension(name, "PTS");
}
// The drafting's NAME.DXF: the name cut before its first ".".
std::string drawing_name(std::string_view name, const kind&) {
  return before_first_dot(name) + ".DXF";
}
// No dot is added, so the kind's first extension must bring its own, and the kind must have at
// least one.
std::string in_kind_extension(std::string_view name, const kind& to) {
  return without_extension(name) + std::string(to.extensions.front());
}

// A null default_name marks the DXF import: route_between turns it into makes_companions, and
// plan_outputs then names the files itself without calling it.
struct menu_route {
  std::string_view from, to;
  std::string (*default_name)(std::string_view, const kind&);
  std::optional<failure> (*run)(const conversion_context&);
  bool appends = false;
};

constexpr menu_route menu_routes[] = {
    {"sdr33", "pts", pts_after_last_dot, run_sdr33, true},
    {"crd", "pts", pts_after_last_dot, run_crd, true},
    {"cin", "pts", pts_of_cin, run_cin_to_pts},
    {"pts", "cin", cin_name, run_pts_to_cin},
    {"hp48", "pts", pts_of_listing, run_hp48_to_pts},
    {"pts", "hp48", hp48_listing_name, run_pts_to_hp48},
    {"dxf", "pts", nullptr, run_dxf_to_pts},
    {"pts", "dxf", drawing_name, run_pts_to_dxf},
};

}  // namespace

// The table is searched first, so a menu's job wins over the formats library for the same pair.
// The route keeps the addresses of both kinds, which must outlive it.
route route_between(const kind& from, const kind& to) {
  for (const menu_route& r : menu_routes)
    if (r.from == from.name && r.to == to.name)
      return {&from, &to, r.default_name, r.run, r.default_name == nullptr, r.appends};
  // Kinds are compared here by address, so both must be the shared objects and not copies. The
  // empty route has no run function, and ok() tells it by that.
  if (&from == &to || !from.format || !to.format || !from.format->read || !to.format->write)
    return {};
  return {&from, &to, in_kind_extension, run_formats};
}

conversion_plan plan_outputs(const route& r, const plan_request& q) {
  const std::string source_file = q.source_name == "-" ? std::string("standard-input")
                                                       : path(q.source_name).filename().string();
  conversion_plan plan;
  if (!r.makes_companions) {
    const std::string named = r.default_name(source_file, *r.to);
    // An empty folder adds nothing to the name: "site.csv" stays "site.csv", and with -d results
    // it becomes "results/site.csv".
    const std::string real = q.output ? *q.output : (path(q.folder) / named).string();
    // The work name takes the file name the user chose, without its folder. Standard output has no
    // name, so the default one serves inside the work folder.
    const std::string work = real == "-" ? named : path(real).filename().string();
    // The last value is off for standard output and for an appending route; convert_source decides
    // the latter once it knows whether the output exists.
    plan.outputs.push_back({"out/" + work, real, !r.appends && real != "-"});
    return plan;
  }
  // The DXF import's target T: OUTPUT without its extension, or the
  // drawing's name cut before its first "."; T.PTS, T.TXT and 1T.DXF.
  const bool named = q.output && *q.output != "-";
  // With -o maps/road.pts, T is maps/road. Without OUTPUT, or with "-", plan.a.dxf gives "plan" in
  // the folder of -d.
  const path target =
      named ? path(*q.output).replace_extension() : path(q.folder) / before_first_dot(source_file);
  plan.target = target.filename().string();
  const dxfimport::import_names names = dxfimport::import_names_of(source_file, plan.target);
  const path folder = target.parent_path();
  // An OUTPUT with an extension is kept exactly as typed, whatever that extension is; one without
  // gets the import's own PTS name beside the companions.
  const std::string pts = named && path(*q.output).has_extension() ? *q.output
                          : q.output && *q.output == "-"           ? std::string("-")
                                                                   : (folder / names.pts).string();
  if (!q.options.points_only && pts != "-") {
    plan.outputs.push_back({names.drawing, (folder / names.drawing).string(), true});
    plan.outputs.push_back({names.column, (folder / names.column).string(), true});
  }
  plan.outputs.push_back({names.pts, pts, pts != "-"});  // put in place last, as the import does
  return plan;
}

std::optional<failure> check_write_options(const kind& to, const convert_options& options,
                                           std::string_view source_shown) {
  if (!to.format || !to.format->write) return std::nullopt;
  formats::write_options o = options.write;
  o.source_name = std::string(source_shown);
  // Writes an empty list of points just to hear what the writer says of its options. The text is
  // thrown away, so date and time need not be set, and a failure that is not about the options is
  // let pass.
  const formats::write_result r = to.format->write({}, o);
  if (r.ok() || !usage_failure(r.failure)) return std::nullopt;
  return refused(r.message, status_usage);
}

}  // namespace quorvel::cli
