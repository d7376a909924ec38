/*
 * Parses the arguments with CLI11 into one parsed struct, then runs the chosen command with the
 * request found in it. The add_ functions bind each option to a field by reference, so the struct
 * has to stay in place until the parse is over. Many options land directly in a request; the
 * convert texts that need translating wait in parsed until finish_convert turns them into kinds,
 * flags and enum values. Problems with the arguments, found by CLI11 or by finish_convert, end in
 * the usage status before a command is run.
 */
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <ostream>

#include "cli/convert_command.hpp"
#include "cli/failure.hpp"
#include "cli/formats_command.hpp"
#include "cli/plot_command.hpp"
#include "cli/polar_command.hpp"
#include "cli/stakeout_command.hpp"
#include "cli/version.hpp"
#include "platform/dos_names.hpp"

namespace quorvel::cli {

namespace {

// What each command's options are parsed into.
struct parsed {
  std::vector<std::string> names;  // convert: SOURCE... [OUTPUT]
  // Kept as text, where empty means not given; finish_convert relies on that to leave a default
  // alone or to clear a _given flag.
  std::string from, to, units, angle_unit, order, first_number, duplicates;
  std::optional<std::string> output;  // -o
  // 0 means not given: the option's check lets in 4 and 16 alone, so it cannot be typed.
  int layout = 0;
  int scale = 50;
  convert_request convert;
  plot_request plot;
  stakeout_request stakeout;
  std::vector<std::string> points;
  std::vector<std::string> polar;
};

// A kind of the table that reads (or writes); the choices are listed once,
// in the help's table of kinds, not again after each option.
CLI::Validator kind_check(bool read) {
  // CLI11 takes an empty result as accepted and other text as the error to show. The flag is
  // captured by value because the validator outlives this call.
  return CLI::Validator(
      [read](std::string& name) -> std::string {
        const formats::format_kind* k = formats::kind_named(name);
        // An unknown name and a known kind that lacks the wanted direction are refused with the
        // same words.
        if (k && (read ? k->read != nullptr : k->written())) return {};
        return name + " is no kind that is " + (read ? "read" : "written") +
               ": 'quorvel formats' lists them";
      },
      "");
}

std::string convert_description() {
  std::string read, written;
  for (const formats::format_kind& k : formats::format_kinds()) {
    if (k.read) read += (read.empty() ? "" : ", ") + std::string(k.name);
    if (k.written()) written += (written.empty() ? "" : ", ") + std::string(k.name);
  }
  return "Convert survey files from one kind to another, in one step: each kind read to each "
         "kind written, as the table of kinds below says. The kinds come from --from and --to, "
         "else the extensions, else the content. With two names, no -o and no -d, the second "
         "is the OUTPUT when no file has its name yet.";
}

void add_convert(CLI::App& app, parsed& p) {
  CLI::App* c = app.add_subcommand("convert", convert_description());
  c->footer("Kinds:\n" + kinds_listing());
  // Takes every plain name, as the parser cannot tell whether the last one is an OUTPUT;
  // split_names decides that after the parse.
  c->add_option("SOURCE", p.names, "the files to convert, - for standard input; then OUTPUT")
      ->required();
  c->add_option("-o,--output", p.output, "the output of one source, - for standard output");
  // The check runs during the parse, so the lookup of the same name in finish_convert finds a kind
  // that can be read.
  c->add_option("--from", p.from, "the kind of the sources")->check(kind_check(true));
  c->add_option("--to", p.to, "the kind to write (PTS unless OUTPUT's extension says)")
      ->check(kind_check(false));
  c->add_option("-d,--directory", p.convert.folder, "where the outputs go (the current folder)");
  c->add_option("-j,--jobs", p.convert.jobs, "conversions run at once")->check(CLI::Range(1, 256));
  c->add_flag("--overwrite", p.convert.overwrite, "replace existing outputs");
  c->add_flag("-q,--quiet", p.convert.quiet, "no progress bar, no summary");
  // The range is that of std::int16_t, so the cast in finish_convert loses nothing.
  c->add_option("--scale", p.scale, "DXF: the drawing scale of the texts (50)")
      ->check(CLI::Range(-32768, 32767));
  // Read as text and checked by read_first_number, which refuses forms such as "1.5" or "1e3" that
  // a floating-point option would accept.
  c->add_option("--first-number", p.first_number,
                "DXF import: the first point's number (1); HP48 listing: renumber from it");
  c->add_flag("--points-only", p.convert.options.points_only,
              "DXF import: the PTS file alone, without the column file and numbering drawing");
  c->add_option("--layout", p.layout,
                "SDR33: 4 or 16 characters, over what its header says (4 without one)")
      ->check(CLI::IsMember({4, 16}));
  c->add_option("--angle-unit", p.angle_unit,
                "SDR33: over what its header says (degrees without one)")
      ->check(CLI::IsMember({"degrees", "gons", "mils"}));
  c->add_option("--coordinate-order", p.order, "SDR33: over what its header says (NE without one)")
      ->check(CLI::IsMember({"NE", "EN"}));
  c->add_option("--duplicates", p.duplicates,
                "raw data: repeated shots of a point; mean: one per setup, their mean, the first "
                "value kept from another setup (the default); first; all")
      ->check(CLI::IsMember({"first", "mean", "all"}));
  c->add_flag("--strict", p.convert.options.strict,
              "a record skipped or a setup without coordinates or orientation fails the file");
  c->add_flag("--keep-ids", p.convert.options.write.keep_ids,
              "point ids that are no numbers in their own column, not in the description");
  c->add_option("--columns", p.convert.options.write.columns,
                "CSV: the order of P N E Z D (PNEZD)");
  c->add_flag("--header", p.convert.options.write.header, "CSV: a first line naming the columns");
  c->add_option("--units", p.units, "LandXML: the unit of the coordinates (as the source says)")
      ->check(CLI::IsMember({"metre", "foot", "us-foot"}));
  c->add_option("--crs", p.convert.options.write.crs,
                "the coordinate system of the points, EPSG:2232 say: GeoJSON and KML need it");
  c->add_option("--to-crs", p.convert.options.write.to_crs,
                "the coordinate system to write the points in (any kind but GeoJSON and KML)");
  linework_options& drawing = p.convert.options.drawing;
  // CODES may be left out, so --linework alone is valid. A plain name right after it is taken as
  // CODES, which means that a SOURCE has to stand elsewhere on the line.
  c->add_option("--linework", drawing.linework,
                "DXF: lines joining the points of each code of the code table CODES (Layers.Dat), "
                "in the form of Layers.Dat; CODES follows --linework right away")
      ->expected(0, 1)
      ->type_name("[CODES]");
  c->add_flag("--2d", drawing.flat_lines, "DXF: the lines flat, not at the points' elevations");
  c->add_flag("--3d", drawing.points_with_elevation, "DXF: the POINTs at their elevations");
}

void add_plot(CLI::App& app, parsed& p) {
  CLI::App* c = app.add_subcommand(
      "plot", "The screen plot's picture of a PTS file as a PNG, as the viewer's p key saves it.");
  c->add_option("SOURCE", p.plot.source, "the PTS file, - for standard input")->required();
  c->add_option("-o,--output", p.plot.output, "the picture (SOURCE's name with .png)");
  c->add_flag("--lines", p.plot.lines, "join the points in file order");
  CLI::Option* fit = c->add_flag("--fit", p.plot.fit,
                                 "the view that shows every point (the default when the first "
                                 "point's view hides most of them)");
  // Zoom and both pans each exclude --fit, so giving one of them beside it is a parse error;
  // --ratio goes with either way of choosing the view.
  c->add_option("--zoom", p.plot.zoom, "screen units per file unit (1)")->excludes(fit);
  c->add_option("--pan-x", p.plot.pan_x, "added to every easting (10)")->excludes(fit);
  c->add_option("--pan-y", p.plot.pan_y, "added to every northing (0)")->excludes(fit);
  c->add_option("--ratio", p.plot.ratio, "the vertical scale to the horizontal (0.75)");
  c->add_flag("--overwrite", p.plot.overwrite, "replace an existing picture");
}

void add_stakeout(CLI::App& app, parsed& p) {
  CLI::App* c = app.add_subcommand(
      "stakeout", "Radial stakeout from a PTS file: the report blocks, appended as the menu does.");
  c->add_option("SOURCE", p.stakeout.source, "the PTS file, - for standard input")->required();
  c->add_option("--station", p.stakeout.station, "the occupied point")->required();
  c->add_option("--backsight", p.stakeout.backsight, "the backsight point")->required();
  // The delimiter splits "10,11,20-23" into "10", "11" and "20-23"; the range is handed on as one
  // text, not expanded here.
  c->add_option("--points", p.points, "the foresights, 10,11,20-23 (every other point)")
      ->delimiter(',');
  c->add_option("-o,--output", p.stakeout.report, "the report, - for standard output (RSO.sav)");
  c->add_flag("--overwrite", p.stakeout.overwrite, "replace a report that holds lines");
}

void add_polar(CLI::App& app, parsed& p) {
  CLI::App* c = app.add_subcommand(
      "polar", "Rectangular to polar: latitude and departure to azimuth, bearing and distance.");
  // Exactly two values are required, which is why run_command_line can use p.polar[0] and
  // p.polar[1] without looking at the size.
  c->add_option("LATITUDE DEPARTURE", p.polar,
                "the north and east components (-- before a "
                "negative one that looks like an option)")
      ->expected(2)
      ->required();
}

// SOURCE... [OUTPUT]: with two names, no -o and no -d, the second is the
// output when it is "-", or when no file has its name yet and --to is not
// given or is its extension's kind; one that exists is refused, as a glob
// that gave two names would otherwise replace a source.
std::optional<std::string> split_names(parsed& p, platform::file_system& fs) {
  convert_request& r = p.convert;
  // Every name counts as a source until the second one turns out to be the output and is taken off
  // the end again.
  r.sources = p.names;
  if (p.output) {
    r.output = p.output;
    return std::nullopt;
  }
  if (p.names.size() != 2 || !r.folder.empty()) return std::nullopt;
  const std::string& second = p.names[1];
  // Tested before the kinds are compared, so an existing second name is refused whatever --to
  // says.
  if (second != "-" && platform::find_existing(fs, second))
    return second + " exists: give -o " + second +
           " --overwrite to replace it, or list it as a source with -d";
  const std::vector<const formats::format_kind*> of_name = formats::kinds_of_name(second);
  // A new name whose extension belongs only to kinds other than --to's stays a source. One whose
  // extension no kind has is taken as the output even with --to.
  const bool is_output = second == "-" || of_name.empty() || !r.to ||
                         std::find(of_name.begin(), of_name.end(), r.to) != of_name.end();
  if (!is_output) return std::nullopt;
  r.output = second;
  r.sources.pop_back();
  return std::nullopt;
}

// --first-number: a whole number from 1.
std::optional<std::string> read_first_number(const std::string& text, std::optional<double>& to) {
  if (text.empty()) return std::nullopt;
  // A leading "+" is skipped: "+12" leaves two digits and gives 12, while "+" alone leaves none
  // and is refused. At most 15 digits are let through, so the value is below 10^15 and a double
  // holds it exactly.
  std::size_t digits = text[0] == '+' ? 1 : 0;
  const bool whole = text.size() > digits && text.size() - digits <= 15 &&
                     text.find_first_not_of("0123456789", digits) == std::string::npos;
  // std::stod sees nothing but 1 to 15 digits here, so it cannot throw. "0" passes as whole and is
  // refused by the test for values below 1.
  const double value = whole ? std::stod(text.substr(digits)) : 0;
  if (!whole || value < 1) return "convert: --first-number " + text + " is no whole number from 1";
  to = value;
  return std::nullopt;
}

// Completes the convert request from the texts in parsed. A returned text is a usage problem to
// show; nothing returned means that the request is ready to run.
std::optional<std::string> finish_convert(parsed& p, platform::file_system& fs) {
  convert_request& r = p.convert;
  convert_options& o = r.options;
  // Without the option the kind stays unset, which split_names reads as no wish about the output's
  // kind.
  if (!p.from.empty()) r.from = formats::kind_named(p.from);
  if (!p.to.empty()) r.to = formats::kind_named(p.to);
  // A scale of 0 is accepted by the option's range but replaced by 50, the value used without
  // --scale.
  o.write.dxf.scale = static_cast<std::int16_t>(p.scale == 0 ? 50 : p.scale);
  fieldimport::sdr33_layout& sdr33 = o.read.sdr33_start;
  // The _given flags keep a value from the command line apart from a mere default, as only the
  // former is to go over what the file's header says.
  sdr33.width_given = p.layout != 0;
  if (p.layout) sdr33.width = p.layout;
  sdr33.angle_unit_given = !p.angle_unit.empty();
  if (!p.angle_unit.empty())
    sdr33.angle_unit = p.angle_unit == "degrees" ? '1' : p.angle_unit == "gons" ? '2' : '4';
  sdr33.order_given = !p.order.empty();
  sdr33.easting_first = p.order == "EN";
  // "mean" matches neither test, so it leaves the rule that the request started with, just as no
  // --duplicates does.
  if (p.duplicates == "first") o.read.duplicates = points::repeat_rule::first;
  if (p.duplicates == "all") o.read.duplicates = points::repeat_rule::all;
  // --columns and --header are bound to the write options alone; copying them makes the same
  // choice hold for reading.
  o.read.columns = o.write.columns;
  o.read.header = o.write.header;
  const std::map<std::string, formats::linear_unit> units{
      {"metre", formats::linear_unit::metre},
      {"foot", formats::linear_unit::foot},
      {"us-foot", formats::linear_unit::us_survey_foot}};
  o.write.unit_given = !p.units.empty();
  // at() finds its key, as the option's check lets in just the three names of the map.
  if (o.write.unit_given) o.write.unit = units.at(p.units);
  if (auto problem = read_first_number(p.first_number, o.read.first_number)) return problem;
  // Comes last because split_names compares the second name's kinds with r.to, which is set above.
  return split_names(p, fs);
}

int usage_error(environment& env, const std::string& words) {
  env.err << "quorvel: " << printable(words) << "\nTry 'quorvel --help' for more information.\n";
  return status_usage;
}

}  // namespace

int run_command_line(const std::vector<std::string>& arguments, environment& env) {
  CLI::App app{
      "Quorvel: survey point files converted, plotted and staked out from the command "
      "line; without arguments, the menu in the terminal.",
      "quorvel"};
  app.footer("Exit status: 0 done, 1 a file could not be converted, 2 a usage error.");
  bool version = false;
  app.add_flag("--version", version, "the version and the revision it was built from");
  parsed p;
  add_convert(app, p);
  add_plot(app, p);
  add_stakeout(app, p);
  add_polar(app, p);
  CLI::App* listing =
      app.add_subcommand("formats", "Every kind of file, its extensions, read or written.");
  // No command at all is let through the parse so that --version can stand alone; the missing
  // command is reported further down.
  app.require_subcommand(0, 1);

  // CLI11 takes arguments from the back of the vector it is given and uses it up, so it gets a
  // reversed copy.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& help) {
    // A call for help is a ParseError too, so it has to be caught before the general handler,
    // which would report it as a usage error.
    return app.exit(help, env.out, env.err);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help, env.out, env.err);
  } catch (const CLI::ParseError& e) {
    // CLI11's own exit codes are not passed on: each parse error gives the one usage status.
    return usage_error(env, e.what());
  }
  // Looked at before the command, so "--version formats" prints the version and lists nothing.
  if (version) {
    env.out << version_text() << '\n';
    return status_done;
  }
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (chosen.empty())
    return usage_error(env, "name a command: convert, plot, stakeout, polar or formats");
  const std::string command = chosen.front()->get_name();
  if (command == "convert") {
    if (auto problem = finish_convert(p, env.fs)) {
      say(env.err, usage_failure(*problem));
      return status_usage;
    }
    return convert_files(env, p.convert).status;
  }
  if (command == "plot") return run_plot(env, p.plot);
  if (command == "stakeout") {
    // Without --points the request is left as it was built, which stands for every other point.
    if (!p.points.empty()) p.stakeout.points = p.points;
    return run_stakeout(env, p.stakeout);
  }
  if (command == "polar") return run_polar(env, p.polar[0], p.polar[1]);
  if (chosen.front() == listing) return run_formats_listing(env);
  return usage_error(env, "name a command");
}

}  // namespace quorvel::cli
