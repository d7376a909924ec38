#pragma once
// PROJ, opened when the first point is transformed rather than when the
// program starts: libproj and the libraries it brings (curl, TLS, TIFF,
// SQLite) take some ten milliseconds to load, longer than the whole of most
// command lines that never transform a point (`quorvel --version` included).

#include <proj.h>

#include <string>

namespace quorvel::formats {

struct proj_functions {
  decltype(&::proj_context_create) context_create;
  decltype(&::proj_context_destroy) context_destroy;
  decltype(&::proj_log_level) log_level;
  decltype(&::proj_create) create;
  decltype(&::proj_is_crs) is_crs;
  decltype(&::proj_create_crs_to_crs) create_crs_to_crs;
  decltype(&::proj_normalize_for_visualization) normalize_for_visualization;
  decltype(&::proj_trans_generic) trans_generic;
  decltype(&::proj_degree_output) degree_output;
  decltype(&::proj_destroy) destroy;
};

// The functions of the library, opened once for every thread; nullptr when
// it cannot be opened, with why in problem.
const proj_functions* proj_library(std::string& problem);

}  // namespace quorvel::formats
