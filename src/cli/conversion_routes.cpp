/*
 * Decides how a file gets from one kind to another and which files come out. route_between takes
 * the menu's own operation for a pair with PTS on one side where there is one, and the reader and
 * writer otherwise; an empty route means that the pair cannot be converted, and no_route_reason
 * words it. plan_outputs gives each output a work name and a real name, and run_menu_route starts
 * a menu operation with the planned work name. check_write_options builds a writer merely to learn
 * whether the options suit the kind.
 */
#include "cli/conversion_routes.hpp"

#include <filesystem>

#include "dxfimport/import_files.hpp"
#include "formats/coordinate_transform.hpp"
#include "textio/byte_sink.hpp"

namespace quorvel::cli {

namespace {

using path = std::filesystem::path;

// The name without its extension: "site.2024.sdr" -> "site.2024".
std::string without_extension(std::string_view name) {
  return path(name).replace_extension().string();
}
// The menu's stem: the name cut before its first "." ("a.b.pts" -> "a").
std::string before_first_dot(std::string_view name) {
  // Without a dot, find gives npos and substr keeps the whole name.
  return std::string(name.substr(0, name.find('.')));
}

}  // namespace

route route_between(const kind& from, const kind& to, const convert_options& options) {
  // A transform goes through the stream, whatever the pair.
  const bool streamed = !options.write.to_crs.empty();
  if (!streamed && to.name == "pts" && from.menu_import) {
    const formats::menu_operation& m = *from.menu_import;
    // An import that brings no naming function is the one that makes companion files; plan_outputs
    // then names them all itself.
    return {&from, &to, &m, m.output_name, m.output_name == nullptr, m.appends};
  }
  if (!streamed && from.name == "pts" && to.menu_export) {
    const formats::menu_operation& m = *to.menu_export;
    return {&from, &to, &m, m.output_name, false, m.appends};
  }
  // Reached by pairs without a menu operation and by those that a transform keeps from using one.
  if (!from.read || !to.written()) return {};
  // The name the menu gives a file of the kind where it makes one.
  if (to.name == "pts" && from.menu_import)
    return {&from, &to, nullptr, from.menu_import->output_name};
  if (to.menu_export) return {&from, &to, nullptr, to.menu_export->output_name};
  return {&from, &to, nullptr, nullptr};
}

// Meant for a pair that route_between refused: when the source kind can be read, the target must
// be the one that cannot be written.
std::string no_route_reason(const kind& from, const kind& to) {
  if (!from.read) return std::string(from.human_name) + " is written, not read";
  return std::string(to.human_name) + " is read, not written";
}

conversion_plan plan_outputs(const route& r, const plan_request& q) {
  const std::string source_file = q.source_name == "-" ? std::string("standard-input")
                                                       : path(q.source_name).filename().string();
  conversion_plan plan;
  if (!r.makes_companions) {
    const std::string named =
        r.default_name ? r.default_name(source_file)
                       : without_extension(source_file) + std::string(r.to->extensions.front());
    // Source "in/site.2024.sdr", folder "pts" and a first extension ".pts", without a naming
    // function, give named "site.2024.pts", real "pts/site.2024.pts" and the work name
    // "out/site.2024.pts". The source's own folder plays no part.
    const std::string real = q.output ? *q.output : (path(q.folder) / named).string();
    // Standard output has no file name, so the work file takes the derived one.
    const std::string work = real == "-" ? named : path(real).filename().string();
    plan.outputs.push_back({"out/" + work, real, !r.appends && real != "-"});
    // A kind's companions beside it (a Shapefile's .shx, .dbf, ...).
    if (real != "-")
      for (const std::string& companion : formats::output_files(*r.to, real))
        if (companion != real)
          plan.outputs.push_back({"out/" + path(companion).filename().string(), companion, true});
    return plan;
  }
  // The DXF import's target T: OUTPUT without its extension, or the
  // drawing's name cut before its first "."; T.PTS, T.TXT and 1T.DXF.
  const bool named = q.output && *q.output != "-";
  // OUTPUT "maps/site.pts" gives the target "maps/site"; without one, drawing "plan.a.dxf" and
  // folder "out" give "out/plan".
  const path target =
      named ? path(*q.output).replace_extension() : path(q.folder) / before_first_dot(source_file);
  plan.target = target.filename().string();
  const dxfimport::import_names names = dxfimport::import_names_of(source_file, plan.target);
  const path folder = target.parent_path();
  const std::string pts = named && path(*q.output).has_extension() ? *q.output
                          : q.output && *q.output == "-"           ? std::string("-")
                                                                   : (folder / names.pts).string();
  // Standard output has room for one file, so "-" leaves out the companions just as points_only
  // does.
  if (!q.options.points_only && pts != "-") {
    plan.outputs.push_back({names.drawing, (folder / names.drawing).string(), true});
    plan.outputs.push_back({names.column, (folder / names.column).string(), true});
  }
  plan.outputs.push_back({names.pts, pts, pts != "-"});  // put in place last, as the import does
  return plan;
}

std::optional<failure> check_write_options(const kind& to, const convert_options& options,
                                           std::string_view source_shown) {
  if (!to.written()) return std::nullopt;
  textio::string_sink nowhere;
  // transformed takes part so that the coordinate system options are tried as well, not just the
  // kind's own.
  const formats::writer_made made = formats::transformed(
      to.write_files ? to.write_files({}, options.write) : to.write(nowhere, options.write),
      options.write);
  // Other failures are passed over here; only a usage problem is reported. The failure is read
  // only when there is no writer.
  if (made.writer || !made.failure->usage) return std::nullopt;
  return core::named_after(*made.failure, source_shown);
}

std::optional<failure> run_menu_route(const route& r, work_folder& work,
                                      std::string_view source_shown, const conversion_plan& plan,
                                      const convert_options& options, core::job_listener& listener,
                                      formats::menu_tally* tally) {
  // front() is there to take, as plan_outputs puts at least one output into each plan.
  const formats::menu_job job{work.disk,   work.source,  source_shown,  plan.outputs.front().work,
                              plan.target, options.read, options.write, listener,
                              tally};
  return r.menu->run(job);
}

}  // namespace quorvel::cli
