// GeoPackage and ESRI Shapefile, written through GDAL (gdal_library.hpp):
// one 3D point feature a point, in the coordinate system of the points
// (--crs, or --to-crs, into which the stream puts them first), which the
// file holds (a GeoPackage's gpkg_spatial_ref_sys, a Shapefile's .prj),
// with four fields:
//
//   number       the point's number, a whole number
//   elevation    its elevation, null when it has none (its z is then 0)
//   description  the file's own description of the point ("descript" in a
//                Shapefile, whose field names have ten letters at most)
//   id           the file's id of the point as written ("STN1", "0101")
//
// Texts are UTF-8 (a Shapefile's .cpg says so). A Shapefile's text field
// holds 254 bytes, its number 18 characters: a point beyond is refused
// rather than cut.
//
// GDAL writes the files under temporary names beside their targets, which
// take their places together once GDAL has closed them without a failure
// (textio/output_set.hpp): a failure, a refusal or a signal before then
// leaves every old file as it was. So a GeoPackage is written in one
// transaction without SQLite's journal and its waits for the device: it is
// a temporary until it is whole, and is on the device before it replaces a
// file.

#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "formats/coordinate_transform.hpp"
#include "formats/gdal_library.hpp"
#include "formats/kinds.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "textio/output_set.hpp"

namespace quorvel::formats {

namespace {

enum field { number_field, elevation_field, description_field, id_field };

struct gis_format {
  const char* kind;             // its row's name
  const char* driver;           // GDAL's name of its driver
  std::string_view human_name;  // "GeoPackage"
  const char* description_field;
  CSLConstList layer_options;
  bool transaction;  // the features written in one
  // Fields of a fixed width (a Shapefile's): each field's width to begin
  // with, and its widest, which it is made once a value needs it (a
  // rewrite of what is written, once); none: any. Narrow fields keep a
  // large file small and quick to write; GDAL's RESIZE, which makes them
  // as narrow as their widest value at the end, would take three times as
  // long as the writing. A number field is 18 wide at most: a wider one is
  // read back as a real (GDAL's rule), and its digits lost.
  std::array<int, 4> first_width{}, widest{};
};

constexpr const char* no_options[] = {nullptr};
constexpr const char* shapefile_options[] = {"ENCODING=UTF-8", nullptr};
constexpr gis_format geopackage{"gpkg", "GPKG", "GeoPackage", "description", no_options, true};
constexpr gis_format shapefile{"shp",           "ESRI Shapefile",  "ESRI Shapefile",
                               "descript",      shapefile_options, false,
                               {11, 0, 80, 80}, {18, 0, 254, 254}};

// What GDAL says while it works for one writer, on whichever thread that
// is: the first failure kept (and the system's error then, which tells a
// full disk), nothing printed.
struct gdal_failure {
  std::string words;
  int error_number = 0;
};

class hearing_gdal {
 public:
  hearing_gdal(const gdal_functions& gdal, gdal_failure& failure) : gdal_(gdal) {
    gdal.push_error_handler(&heard, &failure);
  }
  ~hearing_gdal() { gdal_.pop_error_handler(); }
  hearing_gdal(const hearing_gdal&) = delete;
  hearing_gdal& operator=(const hearing_gdal&) = delete;

 private:
  static void CPL_STDCALL heard(CPLErr level, CPLErrorNum, const char* message) {
    const int error_number = errno;
    if (level != CE_Failure && level != CE_Fatal) return;
    std::string problem;
    const gdal_functions* gdal = gdal_library(problem);
    auto* failure = static_cast<gdal_failure*>(gdal->error_handler_data());
    if (failure == nullptr || !failure->words.empty()) return;
    failure->words = message && *message ? message : "GDAL failed";
    failure->error_number = error_number;
  }

  const gdal_functions& gdal_;
};

// GDAL's own settings for this thread while a dataset is made, then as they
// were.
class thread_settings {
 public:
  thread_settings(const gdal_functions& gdal, std::initializer_list<const char*> pairs)
      : gdal_(gdal) {
    for (auto it = pairs.begin(); it != pairs.end(); it += 2) {
      const char* was = gdal.thread_config_option(*it, nullptr);
      kept_.push_back({*it, was != nullptr, was ? was : ""});
      gdal.set_thread_config_option(*it, *(it + 1));
    }
  }
  ~thread_settings() {
    for (const kept& k : kept_)
      gdal_.set_thread_config_option(k.key, k.set ? k.value.c_str() : nullptr);
  }
  thread_settings(const thread_settings&) = delete;
  thread_settings& operator=(const thread_settings&) = delete;

 private:
  struct kept {
    const char* key;
    bool set;
    std::string value;
  };
  const gdal_functions& gdal_;
  std::vector<kept> kept_;
};

struct srs_release {
  const gdal_functions* gdal;
  void operator()(OGRSpatialReferenceH srs) const { gdal->srs_release(srs); }
};
using owned_srs = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, srs_release>;

// A dataset of GDAL's and its one feature, closed however the writer ends
// (before its temporaries go), what GDAL says then unheard.
struct open_dataset {
  const gdal_functions& gdal;
  GDALDatasetH dataset = nullptr;
  OGRFeatureH feature = nullptr;
  explicit open_dataset(const gdal_functions& g) : gdal(g) {}
  open_dataset(const open_dataset&) = delete;
  open_dataset& operator=(const open_dataset&) = delete;
  ~open_dataset() {
    gdal_failure unheard;
    hearing_gdal hearing(gdal, unheard);
    close();
  }
  void close() {
    if (feature) gdal.feature_destroy(std::exchange(feature, nullptr));
    if (dataset) gdal.close(std::exchange(dataset, nullptr));
  }
};

// The sink of the options' check: nothing to write.
class checked_only final : public point_sink {
 public:
  void take(std::span<point>, const stream_facts&) override {}
  void finish(const stream_facts&) override {}
};

class gis_sink final : public point_sink {
 public:
  gis_sink(const gdal_functions& gdal, const gis_format& format, const file_output& out,
           OGRSpatialReferenceH srs)
      : gdal_(gdal),
        format_(format),
        files_(*out.disk, out.files),
        output_(out.files.front()),
        open_(gdal) {
    hearing_gdal hearing(gdal_, failure_);
    // A GeoPackage's spatial index is made as it closes, from every feature:
    // SQLite's cache of 64 MB (rather than 2) takes a third off that.
    const thread_settings settings(gdal_, {"OGR_SQLITE_JOURNAL", "OFF", "OGR_SQLITE_SYNCHRONOUS",
                                           "OFF", "OGR_SQLITE_CACHE", "64"});
    GDALDriverH driver = gdal_.get_driver_by_name(format_.driver);
    if (!driver)
      fail_with(textio::file_step::create, std::string("GDAL has no driver ") + format_.driver);
    GDALDatasetH& dataset = open_.dataset;
    dataset = gdal_.create(driver, files_.temporary(0).c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset) failed(textio::file_step::create);
    const std::string layer = std::filesystem::path(output_).stem().string();
    layer_ = gdal_.create_layer(dataset, layer.c_str(), srs, wkbPoint25D, format_.layer_options);
    if (!layer_) failed(textio::file_step::create);
    width_ = format_.first_width;
    add_field(number_field, "number", OFTInteger64);
    add_field(elevation_field, "elevation", OFTReal);
    add_field(description_field, format_.description_field, OFTString);
    add_field(id_field, "id", OFTString);
    feature_ = open_.feature = gdal_.feature_create(gdal_.layer_definition(layer_));
    if (!feature_) failed(textio::file_step::create);
    gdal_.feature_set_geometry(feature_, gdal_.geometry_create(wkbPoint25D));
    point_ = gdal_.feature_geometry(feature_);
    if (!point_) failed(textio::file_step::create);
    if (format_.transaction) {
      if (gdal_.start_transaction(dataset, FALSE) != OGRERR_NONE) failed(textio::file_step::create);
      in_transaction_ = true;
    }
  }

  void take(std::span<point> block, const stream_facts&) override {
    hearing_gdal hearing(gdal_, failure_);
    for (const point& p : block) {
      long long number = 0;
      const char* end = p.number.data() + p.number.size();
      if (auto [stop, error] = std::from_chars(p.number.data(), end, number);
          error != std::errc() || stop != end)
        throw write_refusal("point number " + p.number + " is beyond the whole numbers of " +
                            std::string(format_.human_name));
      fit(number_field, p, p.number.size(), "number");
      gdal_.feature_set_integer64(feature_, number_field, number);
      const bool elevated = has_elevation(p);
      if (elevated)
        gdal_.feature_set_double(feature_, elevation_field, p.elevation);
      else
        gdal_.feature_set_null(feature_, elevation_field);
      set_text(description_field, p, p.description, "description");
      set_text(id_field, p, p.id, "id");
      gdal_.geometry_set_point(point_, 0, p.easting, p.northing, elevated ? p.elevation : 0);
      gdal_.feature_set_fid(feature_, OGRNullFID);
      if (gdal_.create_feature(layer_, feature_) != OGRERR_NONE || !failure_.words.empty())
        failed(textio::file_step::write);
    }
  }

  void finish(const stream_facts&) override {
    {
      hearing_gdal hearing(gdal_, failure_);
      if (in_transaction_ && gdal_.commit_transaction(open_.dataset) != OGRERR_NONE)
        failed(textio::file_step::write);
      in_transaction_ = false;
      // Closing writes what GDAL holds back (a GeoPackage's spatial index,
      // a Shapefile's resized fields) and says whether it could.
      feature_ = nullptr;
      open_.close();
      if (!failure_.words.empty()) failed(textio::file_step::write);
    }
    files_.commit();
  }

 private:
  void add_field(field f, const char* name, OGRFieldType type) {
    names_[f] = name;
    types_[f] = type;
    OGRFieldDefnH definition = gdal_.field_create(name, type);
    if (width_[f] > 0) gdal_.field_set_width(definition, width_[f]);
    const OGRErr made = gdal_.create_field(layer_, definition, TRUE);
    gdal_.field_destroy(definition);
    if (made != OGRERR_NONE) failed(textio::file_step::create);
  }

  // The field as wide as a value of that many bytes needs: made its widest
  // once, or the point refused beyond it.
  void fit(field f, const point& p, std::size_t bytes, std::string_view what) {
    if (width_[f] == 0 || bytes <= static_cast<std::size_t>(width_[f])) return;
    if (bytes > static_cast<std::size_t>(format_.widest[f]))
      throw write_refusal(
          std::string(format_.human_name) + " holds " + std::to_string(format_.widest[f]) +
          " bytes of a " + (types_[f] == OFTString ? "text" : "number") + ": the " +
          std::string(what) + " of point " + p.number + " has " + std::to_string(bytes));
    width_[f] = format_.widest[f];
    OGRFieldDefnH definition = gdal_.field_create(names_[f], types_[f]);
    gdal_.field_set_width(definition, width_[f]);
    const OGRErr altered = gdal_.alter_field(layer_, f, definition, ALTER_WIDTH_PRECISION_FLAG);
    gdal_.field_destroy(definition);
    if (altered != OGRERR_NONE) failed(textio::file_step::write);
  }

  void set_text(field f, const point& p, std::string_view value, std::string_view what) {
    text_.clear();
    append_utf8(text_, value);
    fit(f, p, text_.size(), what);
    gdal_.feature_set_string(feature_, f, text_.c_str());
  }

  [[noreturn]] void fail_with(textio::file_step step, std::string words, int error = 0) {
    // The system's words where it said why (a full disk), else GDAL's.
    const bool told = error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO;
    textio::fail(
        told ? textio::error_from_errno(error, output_, step)
             : textio::file_error{output_, step, textio::file_cause::system, std::move(words)});
  }
  [[noreturn]] void failed(textio::file_step step) {
    fail_with(step, failure_.words.empty() ? "GDAL failed" : failure_.words, failure_.error_number);
  }

  const gdal_functions& gdal_;
  const gis_format& format_;
  textio::output_set files_;  // the temporaries go once the dataset is closed
  std::string output_;
  gdal_failure failure_;
  open_dataset open_;  // not finished: closed, then the temporaries go (files_)
  OGRLayerH layer_ = nullptr;
  OGRFeatureH feature_ = nullptr;  // open_'s
  std::array<int, 4> width_{};     // of each field now; 0: any
  std::array<const char*, 4> names_{};
  std::array<OGRFieldType, 4> types_{};
  OGRGeometryH point_ = nullptr;  // the feature's own
  bool in_transaction_ = false;
  std::string text_;
};

writer_made gis_writer(const file_output& out, const write_options& options,
                       const gis_format& format) {
  const std::string human(format.human_name);
  // The system the points are written in, which the file holds.
  const std::string& crs = options.to_crs.empty() ? options.crs : options.to_crs;
  if (trimmed(crs).empty())
    return core::usage_failure(human +
                               " holds the coordinate system of its points: name it with --crs");
  // A Shapefile's readers find its companions from the name of its .shp.
  if (!out.files.empty())
    if (std::string problem = output_name_problem(*kind_named(format.kind), out.files.front());
        !problem.empty())
      return core::usage_failure(problem);
  // PROJ first: GDAL would read a file or a URL named as a system.
  if (core::failure failure; !is_known_crs(crs, failure)) return failure;
  // The options checked, GDAL is not needed yet.
  if (!out.disk) return {std::make_unique<checked_only>()};
  if (!out.disk->fs().holds_system_paths())
    textio::fail({out.files.front(), textio::file_step::create, textio::file_cause::system,
                  "GDAL writes only the system's own files"});
  std::string problem;
  const gdal_functions* gdal = gdal_library(problem);
  if (!gdal)
    textio::fail({out.files.front(), textio::file_step::write, textio::file_cause::system,
                  "GDAL cannot be loaded (" + problem + ")"});
  gdal_failure heard;
  hearing_gdal hearing(*gdal, heard);
  owned_srs srs(gdal->srs_create(nullptr), srs_release{gdal});
  if (!srs || gdal->srs_set_from_user_input(srs.get(), crs.c_str()) != OGRERR_NONE)
    return core::usage_failure(crs + " is no coordinate system that GDAL knows");
  // Easting and northing, longitude and latitude, whatever the system's
  // own order: as the stream gives them.
  gdal->srs_set_axis_mapping_strategy(srs.get(), OAMS_TRADITIONAL_GIS_ORDER);
  return {std::make_unique<gis_sink>(*gdal, format, out, srs.get())};
}

}  // namespace

writer_made geopackage_writer(const file_output& out, const write_options& options) {
  return gis_writer(out, options, geopackage);
}

writer_made shapefile_writer(const file_output& out, const write_options& options) {
  return gis_writer(out, options, shapefile);
}

}  // namespace quorvel::formats
