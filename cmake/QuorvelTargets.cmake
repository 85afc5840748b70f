# Our own code builds with the project's warnings; third-party headers are included as system headers.
# Developers and CI make them errors (the Makefile turns this on); a user's or a packager's build, with
# whatever compiler, never fails on a warning.
option(QUORVEL_WERROR "Treat the project's warnings as errors" OFF)
set(QUORVEL_WARNINGS -Wall -Wextra)
if(QUORVEL_WERROR)
  list(APPEND QUORVEL_WARNINGS -Werror)
  # GCC 12 reports -Wrestrict inside libstdc++'s string concatenation at -O3 where nothing overlaps (its
  # bug 105329); it stays a warning there so that a correct `"text" + std::string` never stops the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND QUORVEL_WARNINGS -Wno-error=restrict)
  endif()
endif()

# Compiles a target's sources in batches: a batch parses the shared headers once instead of once per file.
# File-local names (unnamed namespaces, `static`) then meet their batch's neighbours, so they must differ
# from those of every other file of the target.
# The page's build compiles each file on its own: it has sources of its own that no desktop build checks.
function(quorvel_batched target)
  if(NOT EMSCRIPTEN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# quorvel_library(<target> DIR <folder under src> [RECURSE] [LINKS <targets...>])
# A static library of every .cpp in the folder, so a new class needs no edit here.
function(quorvel_library target)
  cmake_parse_arguments(ARG "RECURSE" "DIR" "LINKS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${ARG_DIR})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  if(NOT sources)
    # A folder whose classes have not been written yet still links.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  quorvel_batched(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()
