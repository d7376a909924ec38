/*
 * Loads PROJ at run time and hands out a table of its functions: open_proj opens the library and
 * looks each function up by name, and proj_library runs it on the first call and keeps the outcome
 * for later ones.
 */
#include "formats/proj_library.hpp"

#include "formats/loaded_library.hpp"

#ifndef QUORVEL_PROJ_LIBRARY
#define QUORVEL_PROJ_LIBRARY "libproj.so"
#endif

namespace quorvel::formats {

namespace {

loaded_library<proj_functions> open_proj() {
  loaded_library<proj_functions> o;
  void* library = open_library(QUORVEL_PROJ_LIBRARY, o.problem);
  if (library == nullptr) return o;
  proj_functions& f = o.functions;
  // The chain stops at the first name not found and leaves the later pointers unset, so the table
  // counts only when ok is true.
  o.ok =
      find_function(library, "proj_context_create", f.context_create) &&
      find_function(library, "proj_context_destroy", f.context_destroy) &&
      find_function(library, "proj_log_level", f.log_level) &&
      find_function(library, "proj_create", f.create) &&
      find_function(library, "proj_is_crs", f.is_crs) &&
      find_function(library, "proj_create_crs_to_crs", f.create_crs_to_crs) &&
      find_function(library, "proj_normalize_for_visualization", f.normalize_for_visualization) &&
      find_function(library, "proj_trans_generic", f.trans_generic) &&
      find_function(library, "proj_degree_output", f.degree_output) &&
      find_function(library, "proj_destroy", f.destroy);
  if (!o.ok) o.problem = std::string(QUORVEL_PROJ_LIBRARY) + " lacks a function of PROJ";
  return o;
}

}  // namespace

const proj_functions* proj_library(std::string& problem) {
  // A failure is kept too: later calls give the same problem without another try.
  static const loaded_library<proj_functions> library =
      open_proj();  // kept open for the program's life
  problem = library.problem;
  return library.ok ? &library.functions : nullptr;
}

}  // namespace quorvel::formats
