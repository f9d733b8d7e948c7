# The game as a web page, configured with emscripten's toolchain (make web):
# the game's sources and web/, which stands in for what the browser's SDL
# lacks, built into index.html, touch.js, zomplet.js, zomplet.wasm and
# zomplet.data in the build folder.
#
# A cross build cannot run the programs the desktop build makes: the
# pictures, sounds and the font come from its asset generator, into data/,
# and the glyph sheets the page draws its texts from from its renderer.
# ZOMPLET_DESKTOP_BUILD names that build; its assets and glyphsheets targets
# are built first (make web does).
set(ZOMPLET_DESKTOP_BUILD "" CACHE PATH "The desktop build the page takes its assets and glyph sheets from")
if(NOT EXISTS ${ZOMPLET_DESKTOP_BUILD}/CMakeCache.txt)
  message(FATAL_ERROR "The web page needs a configured desktop build: set ZOMPLET_DESKTOP_BUILD to its folder")
endif()

configure_file(web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(web/touch.js ${CMAKE_BINARY_DIR}/touch.js COPYONLY)

# The desktop SDL 1.2's key numbers, which the browser's SDL lacks, found
# after the browser's own headers in a folder that holds the desktop SDL's
# one header and nothing else (see DesktopKeys.h).
load_cache(${ZOMPLET_DESKTOP_BUILD} READ_WITH_PREFIX DESKTOP_ SDL_INCLUDE_DIR)
set(DESKTOP_KEYS_DIR ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${DESKTOP_KEYS_DIR}/SDL)
file(CREATE_LINK ${DESKTOP_SDL_INCLUDE_DIR}/SDL_keysym.h ${DESKTOP_KEYS_DIR}/SDL/SDL_keysym.h SYMBOLIC)

# Only the pictures, sounds and glyph sheets go into the page's data, never
# the saved files that share data/ with them in a checkout. The tunes go in
# as Ogg Vorbis, which keeps their onsets where they were (a fixed serial
# number keeps the bytes the same every time); the short effects stay WAV.
set(DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(PACK_DIR ${CMAKE_BINARY_DIR}/pack/data)
set(DESKTOP_GLYPHS ${ZOMPLET_DESKTOP_BUILD}/glyphs/glyphs-16.txt ${ZOMPLET_DESKTOP_BUILD}/glyphs/glyphs-8.txt)
file(GLOB TUNE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/*.tune)
set(TUNE_COMMANDS)
foreach(source ${TUNE_SOURCES})
  get_filename_component(tune ${source} NAME_WE)
  list(APPEND TUNE_COMMANDS
    COMMAND oggenc -Q -q 2 --serial 1 -o ${PACK_DIR}/audio/${tune}.ogg ${DATA_DIR}/audio/${tune}.wav
    COMMAND ${CMAKE_COMMAND} -E rm ${PACK_DIR}/audio/${tune}.wav)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pack.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PACK_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DATA_DIR}/img ${PACK_DIR}/img
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DATA_DIR}/audio ${PACK_DIR}/audio
  COMMAND ${CMAKE_COMMAND} -E copy ${DESKTOP_GLYPHS} ${PACK_DIR}
  ${TUNE_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/pack.stamp
  DEPENDS ${ZOMPLET_DESKTOP_BUILD}/assets.stamp ${DESKTOP_GLYPHS}
  COMMENT "Packing the page's pictures, sounds and glyph sheets")
add_custom_target(page_data DEPENDS ${CMAKE_BINARY_DIR}/pack.stamp)

file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(zomplet ${GAME_SOURCES} ${PAGE_SOURCES})
target_include_directories(zomplet PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(zomplet PRIVATE ${GAME_DEFINITIONS})
# Every file of the page reads the desktop's key numbers first.
target_compile_options(zomplet PRIVATE -O2 -fexceptions
  "SHELL:-include ${CMAKE_SOURCE_DIR}/web/DesktopKeys.h" "SHELL:-idirafter ${DESKTOP_KEYS_DIR}")
target_link_options(zomplet PRIVATE -O2 -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH
  --use-preload-plugins "SHELL:--preload-file ${PACK_DIR}@data")
# New data is linked in anew: the data file comes out of the link.
add_dependencies(zomplet page_data)
set_target_properties(zomplet PROPERTIES LINK_DEPENDS ${CMAKE_BINARY_DIR}/pack.stamp)
# Debian's emscripten runs its tools with the system's Node.js modules when it links.
set_target_properties(zomplet PROPERTIES CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs")
