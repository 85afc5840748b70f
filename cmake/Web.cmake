# The browser build (emcmake, Debian's emscripten): the app from the same sources as the desktop, linked
# against the libraries web/build-libs.sh built into QUORVEL_WEB_PREFIX. No tests, benchmarks or tools: the
# note recordings come from a desktop build tree (QUORVEL_WEB_ASSETS), converted to Ogg Vorbis by
# web/pack-assets.sh before this build packs them into the page.
set(QUORVEL_WEB_PREFIX "$ENV{HOME}/.cache/quorvel-guitar/web/prefix" CACHE PATH
    "Where web/build-libs.sh installed the browser build's libraries")
set(QUORVEL_WEB_ASSETS "" CACHE PATH "The generated assets for the page (Ogg Vorbis clips), from web/pack-assets.sh")

# The page has no MIDI ports to reach.
set(QUORVEL_MIDI OFF)

set(QUORVEL_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The text font packed into the page")

list(PREPEND CMAKE_FIND_ROOT_PATH ${QUORVEL_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${QUORVEL_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${QUORVEL_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
# The static builds name their targets apart; the sources link the plain names.
foreach(target SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${target}::${target} AND TARGET ${target}::${target}-static)
    add_library(${target}::${target} ALIAS ${target}::${target}-static)
  endif()
endforeach()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# The static libraries' own dependencies, in link order (their .pc files name them only as private).
foreach(lib SDL2_image png16 SDL2_ttf freetype sndfile FLAC opus vorbisenc vorbisfile vorbis ogg z)
  find_library(QUORVEL_WEB_LIB_${lib} NAMES ${lib} PATHS ${QUORVEL_WEB_PREFIX}/lib NO_DEFAULT_PATH REQUIRED)
  list(APPEND quorvel_web_libs ${QUORVEL_WEB_LIB_${lib}})
endforeach()

# clang 14 finds the coroutine types of libc++ 13 where they are, and says they will move.
add_compile_options(-Wno-deprecated-experimental-coroutine)

include(GNUInstallDirs)
include(cmake/QuorvelTargets.cmake)
add_subdirectory(src)

# The desktop's window front end gives way to the page's: the frame loop as the browser's animation
# callback, the threads' work done between frames, the stored files synced to the browser's storage.
get_target_property(sdl_sources platform_sdl SOURCES)
list(FILTER sdl_sources EXCLUDE REGEX "/WindowFrontEnd\\.cpp$")
set_property(TARGET platform_sdl PROPERTY SOURCES ${sdl_sources})
get_target_property(core_sources platform_core SOURCES)
list(FILTER core_sources EXCLUDE REGEX "/WorkerThreads\\.cpp$")
set_property(TARGET platform_core PROPERTY SOURCES ${core_sources})
quorvel_library(platform_web DIR platform/web LINKS platform_sdl)
# The engine's libraries ask the page's answers (WorkerThreads) of platform_web.
target_link_libraries(platform_core PUBLIC platform_web)
target_link_libraries(quorvel_platform INTERFACE platform_web)

target_link_libraries(quorvel-guitar PRIVATE ${quorvel_web_libs} -lidbfs.js)
# The page's folder holds all it needs: index.html, its script, the wasm and the packed files.
set_target_properties(quorvel-guitar PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                                RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/page)
target_link_options(quorvel-guitar PRIVATE
  -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall,FS -sEXPORTED_FUNCTIONS=_main
  # SDL's audio resumes the page's sound at the first gesture with these.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  # The text font, where the desktop finds it (the fonts-dejavu-core package).
  "SHELL:--preload-file ${QUORVEL_WEB_FONT}@${QUORVEL_WEB_FONT}"
  "SHELL:$<$<BOOL:${QUORVEL_WEB_ASSETS}>:--preload-file ${QUORVEL_WEB_ASSETS}@/assets>")
set_property(TARGET quorvel-guitar APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.html)
