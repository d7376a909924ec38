/*
 * Moves points from one coordinate system to another with PROJ while they are on their way to a
 * writer. transformed puts a placing_stage before the writer when a target system is asked for;
 * the stage has each block converted by coordinate_transform::apply, overwrites the plane
 * coordinates and passes the block on. between builds the transform and first has is_known_crs
 * check both names. Elevations are left as they are.
 */
#include "formats/coordinate_transform.hpp"

#include <cmath>
#include <filesystem>

#include "formats/proj_library.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

namespace {

// Changes the points in the caller's own block, so the caller sees the new coordinates after the
// call too. x_ and y_ are members only to reuse their storage from block to block.
class placing_stage final : public point_sink {
 public:
  placing_stage(std::unique_ptr<point_sink> next, std::unique_ptr<coordinate_transform> t,
                std::string no_place)
      : next_(std::move(next)), transform_(std::move(t)), no_place_(std::move(no_place)) {}

  void take(std::span<point> block, const stream_facts& facts) override {
    place(block);
    next_->take(block, facts);
  }
  void take_block(std::vector<point>& block, std::size_t used, const stream_facts& facts) override {
    // The vector may hold more elements than are in use; those past used are not converted but go
    // on with the block.
    place(std::span(block).first(used));
    next_->take_block(block, used, facts);
  }
  void finish(const stream_facts& facts) override { next_->finish(facts); }

 private:
  // apply checks the whole block before a coordinate is overwritten, so a refusal leaves this
  // block unchanged and unsent; blocks before it have already gone on. The message reads like
  // "point 12 has no place in EPSG:2056".
  void place(std::span<point> block) {
    if (auto bad = transform_->apply(block, x_, y_))
      throw write_refusal("point " + block[*bad].number + " " + no_place_);
    // Nine decimals of a degree are about 0.1 mm on the ground. The decimals read with the point
    // described the old coordinates and no longer apply.
    const std::int8_t decimals = transform_->gives_degrees() ? 9 : computed;
    for (std::size_t i = 0; i < block.size(); ++i) {
      point& p = block[i];
      p.easting = x_[i];
      p.northing = y_[i];
      p.decimals.easting = p.decimals.northing = decimals;
    }
  }

  std::unique_ptr<point_sink> next_;
  std::unique_ptr<coordinate_transform> transform_;
  std::string no_place_;
  std::vector<double> x_, y_;
};

}  // namespace

// Gives null with failure set when PROJ cannot be loaded, a name is refused or no transformation
// can be made.
std::unique_ptr<coordinate_transform> coordinate_transform::between(const std::string& from,
                                                                    const std::string& to,
                                                                    core::failure& failure) {
  std::string problem;
  const proj_functions* proj = proj_library(problem);
  if (!proj) {
    failure = core::refused("PROJ cannot be loaded: " + problem);
    return nullptr;
  }
  // Each system named as PROJ knows one (not a file, not a mere operation).
  for (const std::string* crs : {&from, &to})
    if (!is_known_crs(*crs, failure)) return nullptr;
  std::unique_ptr<coordinate_transform> t(new coordinate_transform);
  t->proj_ = proj;
  t->to_ = to;
  PJ_CONTEXT* context = proj->context_create();
  // Stored before anything can fail below, so that the destructor frees the context on the early
  // return as well.
  t->context_ = context;
  proj->log_level(context, PJ_LOG_NONE);
  PJ* raw = proj->create_crs_to_crs(context, from.c_str(), to.c_str(), nullptr);
  // Normalizing fixes the axis order as easting or longitude first, whatever order the system
  // itself defines; apply relies on this. It returns a new object, so raw is destroyed separately.
  PJ* visual = raw ? proj->normalize_for_visualization(context, raw) : nullptr;
  if (raw) proj->destroy(raw);
  if (!visual) {
    // Which of the two PROJ does not know.
    PJ* alone = proj->create_crs_to_crs(context, from.c_str(), "EPSG:4326", nullptr);
    if (alone) proj->destroy(alone);
    failure = core::usage_failure((alone ? to : from) + " is no coordinate system that PROJ knows");
    return nullptr;
  }
  t->transform_ = visual;
  t->degrees_ = proj->degree_output(visual, PJ_FWD) != 0;
  return t;
}

namespace {

// A name of the file system (PROJ and GDAL would read the file, and wait
// for ever on a pipe) or a place on the network other than the OGC's names
// of systems, which PROJ reads without going there.
bool names_a_file_or_a_place(const std::string& crs) {
  // Text with "://" is decided here without a look at the disk: an OGC name passes under any
  // scheme, everything else is refused.
  const std::size_t scheme = crs.find("://");
  if (scheme != std::string::npos)
    return !std::string_view(crs).substr(scheme).starts_with("://www.opengis.net/def/");
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link counts as a file. A relative
  // name is looked up in the current directory: a file called "EPSG:4326" there makes that name
  // refused.
  const std::filesystem::file_status st = std::filesystem::symlink_status(crs, ec);
  return std::filesystem::exists(st);
}

}  // namespace

bool is_known_crs(const std::string& crs, core::failure& failure) {
  // Comes before any PROJ call, because creating the object is what would open the file.
  if (crs.empty() || names_a_file_or_a_place(crs)) {
    failure = core::usage_failure(crs + " is no coordinate system that PROJ knows");
    return false;
  }
  std::string problem;
  const proj_functions* proj = proj_library(problem);
  if (!proj) {
    failure = core::refused("PROJ cannot be loaded: " + problem);
    return false;
  }
  PJ_CONTEXT* context = proj->context_create();
  proj->log_level(context, PJ_LOG_NONE);
  PJ* system = proj->create(context, crs.c_str());
  // PROJ also creates objects that are operations: "+proj=utm +zone=32" without "+type=crs" is
  // one, and is refused here.
  const bool known = system != nullptr && proj->is_crs(system);
  if (system) proj->destroy(system);
  proj->context_destroy(context);
  if (!known) {
    failure = core::usage_failure(crs + " is no coordinate system that PROJ knows");
  }
  return known;
}

// The transformation was made in the context and goes first. Either pointer may still be null when
// between gave up early.
coordinate_transform::~coordinate_transform() {
  if (transform_) proj_->destroy(static_cast<PJ*>(transform_));
  if (context_) proj_->context_destroy(static_cast<PJ_CONTEXT*>(context_));
}

// Fills x and y with the converted coordinates and returns the index of the first point that has
// none, or nothing when all have. The points themselves are not changed; after a failure x and y
// are not to be used.
std::optional<std::size_t> coordinate_transform::apply(std::span<const point> points,
                                                       std::vector<double>& x,
                                                       std::vector<double>& y) {
  x.resize(points.size());
  y.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    x[i] = points[i].easting;
    y[i] = points[i].northing;
  }
  // Converts both arrays in place, with a stride of one double. Height and time are passed as
  // absent.
  proj_->trans_generic(static_cast<PJ*>(transform_), PJ_FWD, x.data(), sizeof(double), x.size(),
                       y.data(), sizeof(double), y.size(), nullptr, 0, 0, nullptr, 0, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // PROJ marks a point it cannot convert with HUGE_VAL, which isfinite catches. Degrees are also
    // held to their range: a latitude of 95 is finite but no place.
    const bool placed = std::isfinite(x[i]) && std::isfinite(y[i]) && x[i] != HUGE_VAL &&
                        (!degrees_ || (std::fabs(x[i]) <= 360 && std::fabs(y[i]) <= 90));
    if (!placed) return i;
  }
  return std::nullopt;
}

// A writer that already failed, or one with no target system, comes back untouched, so PROJ is
// loaded only when it is needed.
writer_made transformed(writer_made writer, const write_options& options) {
  if (!writer.writer || options.to_crs.empty()) return writer;
  if (options.crs.empty())
    return core::usage_failure("--to-crs " + options.to_crs +
                               " needs the coordinate system of the points: name it with --crs");
  core::failure failure;
  auto t = coordinate_transform::between(options.crs, options.to_crs, failure);
  if (!t) return failure;
  const std::string no_place = "has no place in " + options.to_crs;
  return transform_stage(std::move(writer.writer), std::move(t), no_place);
}

// The stage class is local to these functions, so this is how other code puts one before a sink
// with a transform and message of its own.
std::unique_ptr<point_sink> transform_stage(std::unique_ptr<point_sink> next,
                                            std::unique_ptr<coordinate_transform> t,
                                            std::string no_place) {
  return std::make_unique<placing_stage>(std::move(next), std::move(t), std::move(no_place));
}

}  // namespace quorvel::formats
