#include "formats/gdal_library.hpp"

#include <dlfcn.h>

#ifndef QUORVEL_GDAL_LIBRARY
#define QUORVEL_GDAL_LIBRARY "libgdal.so"
#endif

namespace quorvel::formats {

namespace {

struct opened {
  gdal_functions functions{};
  bool ok = false;
  std::string problem;
};

template <class Function>
bool find(void* library, const char* name, Function& f) {
  f = reinterpret_cast<Function>(::dlsym(library, name));
  return f != nullptr;
}

opened open_gdal() {
  opened o;
  void* library = ::dlopen(QUORVEL_GDAL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    o.problem = ::dlerror();
    return o;
  }
  gdal_functions& f = o.functions;
  decltype(&::GDALAllRegister) register_all = nullptr;
  o.ok = find(library, "GDALAllRegister", register_all) &&
         find(library, "GDALGetDriverByName", f.get_driver_by_name) &&
         find(library, "GDALCreate", f.create) && find(library, "GDALClose", f.close) &&
         find(library, "GDALDatasetCreateLayer", f.create_layer) &&
         find(library, "GDALDatasetStartTransaction", f.start_transaction) &&
         find(library, "GDALDatasetCommitTransaction", f.commit_transaction) &&
         find(library, "OGR_L_GetLayerDefn", f.layer_definition) &&
         find(library, "OGR_L_CreateField", f.create_field) &&
         find(library, "OGR_L_CreateFeature", f.create_feature) &&
         find(library, "OGR_L_AlterFieldDefn", f.alter_field) &&
         find(library, "OGR_Fld_Create", f.field_create) &&
         find(library, "OGR_Fld_SetWidth", f.field_set_width) &&
         find(library, "OGR_Fld_Destroy", f.field_destroy) &&
         find(library, "OGR_F_Create", f.feature_create) &&
         find(library, "OGR_F_Destroy", f.feature_destroy) &&
         find(library, "OGR_F_SetFID", f.feature_set_fid) &&
         find(library, "OGR_F_SetFieldInteger64", f.feature_set_integer64) &&
         find(library, "OGR_F_SetFieldDouble", f.feature_set_double) &&
         find(library, "OGR_F_SetFieldString", f.feature_set_string) &&
         find(library, "OGR_F_SetFieldNull", f.feature_set_null) &&
         find(library, "OGR_F_SetGeometryDirectly", f.feature_set_geometry) &&
         find(library, "OGR_F_GetGeometryRef", f.feature_geometry) &&
         find(library, "OGR_G_CreateGeometry", f.geometry_create) &&
         find(library, "OGR_G_SetPoint", f.geometry_set_point) &&
         find(library, "OSRNewSpatialReference", f.srs_create) &&
         find(library, "OSRSetFromUserInput", f.srs_set_from_user_input) &&
         find(library, "OSRSetAxisMappingStrategy", f.srs_set_axis_mapping_strategy) &&
         find(library, "OSRRelease", f.srs_release) &&
         find(library, "CPLPushErrorHandlerEx", f.push_error_handler) &&
         find(library, "CPLPopErrorHandler", f.pop_error_handler) &&
         find(library, "CPLGetErrorHandlerUserData", f.error_handler_data) &&
         find(library, "CPLGetThreadLocalConfigOption", f.thread_config_option) &&
         find(library, "CPLSetThreadLocalConfigOption", f.set_thread_config_option);
  if (!o.ok) {
    o.problem = std::string(QUORVEL_GDAL_LIBRARY) + " lacks a function of GDAL";
    return o;
  }
  // Quietly: a plugin that cannot be loaded would say so on standard error.
  f.push_error_handler([](CPLErr, CPLErrorNum, const char*) {}, nullptr);
  register_all();
  f.pop_error_handler();
  return o;
}

}  // namespace

const gdal_functions* gdal_library(std::string& problem) {
  static const opened library = open_gdal();  // kept open for the program's life
  problem = library.problem;
  return library.ok ? &library.functions : nullptr;
}

}  // namespace quorvel::formats
