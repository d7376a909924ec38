/*
 * Loads GDAL at run time and hands out a table of pointers to its functions. The first call of
 * gdal_library runs open_gdal, which opens the library, looks each function up by name and
 * registers the drivers. The outcome, a full table or the reason there is none, stays in one
 * static that later calls only read.
 */
#include "formats/gdal_library.hpp"

#include "formats/loaded_library.hpp"

#ifndef QUORVEL_GDAL_LIBRARY
// A build may define another name, such as "libgdal.so.32"; the same text opens the library and
// begins the message about a missing function.
#define QUORVEL_GDAL_LIBRARY "libgdal.so"
#endif

namespace quorvel::formats {

namespace {

loaded_library<gdal_functions> open_gdal() {
  loaded_library<gdal_functions> o;
  void* library = open_library(QUORVEL_GDAL_LIBRARY, o.problem);
  // ok is not set on this path: gdal_library returns nullptr here only because ok starts out
  // false.
  if (library == nullptr) return o;
  gdal_functions& f = o.functions;
  // Needed once, so kept out of the table. decltype takes the type from GDAL's header without
  // making the program link to the function.
  decltype(&::GDALAllRegister) register_all = nullptr;
  // The chain stops at the first name not found and leaves the later pointers unfilled, so the
  // table may be used only when ok is true. A member added to gdal_functions needs its line here,
  // with the name matching its type: the compiler cannot compare the two.
  o.ok = find_function(library, "GDALAllRegister", register_all) &&
         find_function(library, "GDALGetDriverByName", f.get_driver_by_name) &&
         find_function(library, "GDALCreate", f.create) &&
         find_function(library, "GDALClose", f.close) &&
         find_function(library, "GDALDatasetCreateLayer", f.create_layer) &&
         find_function(library, "GDALDatasetStartTransaction", f.start_transaction) &&
         find_function(library, "GDALDatasetCommitTransaction", f.commit_transaction) &&
         find_function(library, "OGR_L_GetLayerDefn", f.layer_definition) &&
         find_function(library, "OGR_L_CreateField", f.create_field) &&
         find_function(library, "OGR_L_CreateFeature", f.create_feature) &&
         find_function(library, "OGR_L_AlterFieldDefn", f.alter_field) &&
         find_function(library, "OGR_Fld_Create", f.field_create) &&
         find_function(library, "OGR_Fld_SetWidth", f.field_set_width) &&
         find_function(library, "OGR_Fld_Destroy", f.field_destroy) &&
         find_function(library, "OGR_F_Create", f.feature_create) &&
         find_function(library, "OGR_F_Destroy", f.feature_destroy) &&
         find_function(library, "OGR_F_SetFID", f.feature_set_fid) &&
         find_function(library, "OGR_F_SetFieldInteger64", f.feature_set_integer64) &&
         find_function(library, "OGR_F_SetFieldDouble", f.feature_set_double) &&
         find_function(library, "OGR_F_SetFieldString", f.feature_set_string) &&
         find_function(library, "OGR_F_SetFieldNull", f.feature_set_null) &&
         find_function(library, "OGR_F_SetGeometryDirectly", f.feature_set_geometry) &&
         find_function(library, "OGR_F_GetGeometryRef", f.feature_geometry) &&
         find_function(library, "OGR_G_CreateGeometry", f.geometry_create) &&
         find_function(library, "OGR_G_SetPoint", f.geometry_set_point) &&
         find_function(library, "OSRNewSpatialReference", f.srs_create) &&
         find_function(library, "OSRSetFromUserInput", f.srs_set_from_user_input) &&
         find_function(library, "OSRSetAxisMappingStrategy", f.srs_set_axis_mapping_strategy) &&
         find_function(library, "OSRRelease", f.srs_release) &&
         find_function(library, "CPLPushErrorHandlerEx", f.push_error_handler) &&
         find_function(library, "CPLPopErrorHandler", f.pop_error_handler) &&
         find_function(library, "CPLGetErrorHandlerUserData", f.error_handler_data) &&
         find_function(library, "CPLGetThreadLocalConfigOption", f.thread_config_option) &&
         find_function(library, "CPLSetThreadLocalConfigOption", f.set_thread_config_option);
  if (!o.ok) {
    o.problem = std::string(QUORVEL_GDAL_LIBRARY) + " lacks a function of GDAL";
    return o;
  }
  // Quietly: a plugin that cannot be loaded would say so on standard error.
  f.push_error_handler([](CPLErr, CPLErrorNum, const char*) {}, nullptr);
  register_all();
  // Pairs with the push above; without it this thread's later GDAL messages would be swallowed
  // too.
  f.pop_error_handler();
  return o;
}

}  // namespace

const gdal_functions* gdal_library(std::string& problem) {
  // Threads that arrive together wait while one of them runs open_gdal. A failure is kept as well:
  // later calls repeat its problem and do not try again.
  static const loaded_library<gdal_functions> library =
      open_gdal();  // kept open for the program's life
  problem = library.problem;
  // Points into the static, so callers may hold it, as the GIS writers do, and must not free it.
  return library.ok ? &library.functions : nullptr;
}

}  // namespace quorvel::formats
