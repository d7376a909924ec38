#pragma once
// A library opened by name when it is first needed (PROJ, GDAL), and its
// functions found in it, so that a program that never needs it never loads
// it.

#include <dlfcn.h>

#include <string>

namespace quorvel::formats {

// What an opening gives: the functions, or why there are none.
template <class Functions>
struct loaded_library {
  Functions functions{};
  bool ok = false;
  std::string problem;
};

// The library of the name, or nullptr with the system's words in problem.
inline void* open_library(const char* name, std::string& problem) {
  void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) problem = ::dlerror();
  return library;
}

// The function of the name in the library into f; false when it has none.
template <class Function>
bool find_function(void* library, const char* name, Function& f) {
  f = reinterpret_cast<Function>(::dlsym(library, name));
  return f != nullptr;
}

}  // namespace quorvel::formats
