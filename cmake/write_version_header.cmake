# Writes the header of the version and the git revision the build is made
# from (cmake -P, at every build): VERSION, SOURCE_DIR, OUT. Without git or
# outside a checkout (a tarball) the revision is empty. The header is
# rewritten only when it changes, so that nothing is rebuilt for nothing.
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(revision "")
  endif()
endif()
set(text "// Made by cmake/write_version_header.cmake at build time.\n#define QUORVEL_VERSION \"${VERSION}\"\n#define QUORVEL_REVISION \"${revision}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
