#pragma once
// Coordinates from one system to another through PROJ, a block of points at
// a time (proj_trans_generic): a projected system's easting and northing go
// in as PROJ's visualisation order has them (easting first), whatever the
// system's own axis order, and come out so; a geographic system's as
// longitude and latitude. Each transform has a PROJ context of its own, so
// that conversions in other threads share nothing.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/formats.hpp"
#include "formats/kinds.hpp"
#include "formats/point_stream.hpp"

namespace quorvel::formats {

struct proj_functions;

class coordinate_transform {
 public:
  // The transform between the systems, or nullptr with why in failure: a
  // usage failure for a system PROJ does not know ("EPSG:99 is no
  // coordinate system that PROJ knows").
  static std::unique_ptr<coordinate_transform> between(const std::string& from,
                                                       const std::string& to,
                                                       core::failure& failure);
  ~coordinate_transform();
  coordinate_transform(const coordinate_transform&) = delete;
  coordinate_transform& operator=(const coordinate_transform&) = delete;

  // The points' eastings and northings to x and y in the other system
  // (longitude and latitude in degrees for a geographic one); the index of
  // the first point that has no place there, if any.
  std::optional<std::size_t> apply(std::span<const point>, std::vector<double>& x,
                                   std::vector<double>& y);
  bool gives_degrees() const { return degrees_; }
  const std::string& target() const { return to_; }

 private:
  coordinate_transform() = default;

  const proj_functions* proj_ = nullptr;
  void* context_ = nullptr;
  void* transform_ = nullptr;
  bool degrees_ = false;
  std::string to_;
};

// Whether PROJ knows the coordinate system ("EPSG:2232", a WKT, a PROJ
// string), none of which is a file to read or a place on the network; why
// not in failure when not.
bool is_known_crs(const std::string& crs, core::failure& failure);

// A stage that puts the points in the system of the transform: their
// northings and eastings replaced (by latitudes and longitudes in a
// geographic system, to 1E-9 degrees; computed numbers in another), a point
// that has no place there refused as "point 7 " + no_place. Owns the stage
// it hands them to.
std::unique_ptr<point_sink> transform_stage(std::unique_ptr<point_sink> next,
                                            std::unique_ptr<coordinate_transform>,
                                            std::string no_place);

// The writer with the points put in the system of to_crs (write_options)
// first.
writer_made transformed(writer_made writer, const write_options&);

}  // namespace quorvel::formats
