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

# Precompiled standard headers (and the test framework for the tests) for the targets with many sources.
# The fuzz build turns them off, so that one build still compiles every file on its own includes. Behind
# a compiler launcher (ccache) they are off too: ccache does not cache a compile that reads one.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(quorvel_pch_default OFF)
else()
  set(quorvel_pch_default ON)
endif()
option(QUORVEL_PCH "Precompile the standard headers of the big targets" ${quorvel_pch_default})
function(quorvel_precompile target header)
  if(QUORVEL_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
    # Precompiled, GCC 12 reports its false overflows inside libstdc++'s string appends (the family of
    # its bug 105329) in a few files that build clean without; clang's fuzz build still checks these.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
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
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  list(LENGTH sources source_count)
  if(source_count GREATER 4)
    quorvel_precompile(${target} StandardHeaders.h)
  endif()
endfunction()
