#include "formats/proj_library.hpp"

#include <dlfcn.h>

#ifndef QUORVEL_PROJ_LIBRARY
#define QUORVEL_PROJ_LIBRARY "libproj.so"
#endif

namespace quorvel::formats {

namespace {

struct opened {
  proj_functions functions{};
  bool ok = false;
  std::string problem;
};

template <class Function>
bool find(void* library, const char* name, Function& f) {
  f = reinterpret_cast<Function>(::dlsym(library, name));
  return f != nullptr;
}

opened open_proj() {
  opened o;
  void* library = ::dlopen(QUORVEL_PROJ_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    o.problem = ::dlerror();
    return o;
  }
  proj_functions& f = o.functions;
  o.ok = find(library, "proj_context_create", f.context_create) &&
         find(library, "proj_context_destroy", f.context_destroy) &&
         find(library, "proj_log_level", f.log_level) && find(library, "proj_create", f.create) &&
         find(library, "proj_is_crs", f.is_crs) &&
         find(library, "proj_create_crs_to_crs", f.create_crs_to_crs) &&
         find(library, "proj_normalize_for_visualization", f.normalize_for_visualization) &&
         find(library, "proj_trans_generic", f.trans_generic) &&
         find(library, "proj_degree_output", f.degree_output) &&
         find(library, "proj_destroy", f.destroy);
  if (!o.ok) o.problem = std::string(QUORVEL_PROJ_LIBRARY) + " lacks a function of PROJ";
  return o;
}

}  // namespace

const proj_functions* proj_library(std::string& problem) {
  static const opened library = open_proj();  // kept open for the program's life
  problem = library.problem;
  return library.ok ? &library.functions : nullptr;
}

}  // namespace quorvel::formats
