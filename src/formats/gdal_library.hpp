#pragma once
// GDAL, opened when a writer first needs it rather than when the program
// starts: libgdal and the libraries it brings (some forty: PROJ, GEOS,
// SQLite, netCDF, HDF5, Poppler, ...) take some forty milliseconds to load,
// longer than most whole command lines, which never write through it.
// Its drivers are registered once, when it is opened.

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <string>

namespace quorvel::formats {

struct gdal_functions {
  decltype(&::GDALGetDriverByName) get_driver_by_name;
  decltype(&::GDALCreate) create;
  decltype(&::GDALClose) close;
  decltype(&::GDALDatasetCreateLayer) create_layer;
  decltype(&::GDALDatasetStartTransaction) start_transaction;
  decltype(&::GDALDatasetCommitTransaction) commit_transaction;
  decltype(&::OGR_L_GetLayerDefn) layer_definition;
  decltype(&::OGR_L_CreateField) create_field;
  decltype(&::OGR_L_CreateFeature) create_feature;
  decltype(&::OGR_L_AlterFieldDefn) alter_field;
  decltype(&::OGR_Fld_Create) field_create;
  decltype(&::OGR_Fld_SetWidth) field_set_width;
  decltype(&::OGR_Fld_Destroy) field_destroy;
  decltype(&::OGR_F_Create) feature_create;
  decltype(&::OGR_F_Destroy) feature_destroy;
  decltype(&::OGR_F_SetFID) feature_set_fid;
  decltype(&::OGR_F_SetFieldInteger64) feature_set_integer64;
  decltype(&::OGR_F_SetFieldDouble) feature_set_double;
  decltype(&::OGR_F_SetFieldString) feature_set_string;
  decltype(&::OGR_F_SetFieldNull) feature_set_null;
  decltype(&::OGR_F_SetGeometryDirectly) feature_set_geometry;
  decltype(&::OGR_F_GetGeometryRef) feature_geometry;
  decltype(&::OGR_G_CreateGeometry) geometry_create;
  decltype(&::OGR_G_SetPoint) geometry_set_point;
  decltype(&::OSRNewSpatialReference) srs_create;
  decltype(&::OSRSetFromUserInput) srs_set_from_user_input;
  decltype(&::OSRSetAxisMappingStrategy) srs_set_axis_mapping_strategy;
  decltype(&::OSRRelease) srs_release;
  decltype(&::CPLPushErrorHandlerEx) push_error_handler;
  decltype(&::CPLPopErrorHandler) pop_error_handler;
  decltype(&::CPLGetErrorHandlerUserData) error_handler_data;
  decltype(&::CPLGetThreadLocalConfigOption) thread_config_option;
  decltype(&::CPLSetThreadLocalConfigOption) set_thread_config_option;
};

// The functions of the library, opened once for every thread; nullptr when
// it cannot be opened, with why in problem ("libgdal.so.32: cannot open
// shared object file: No such file or directory").
const gdal_functions* gdal_library(std::string& problem);

}  // namespace quorvel::formats
