# The browser build with emscripten: `emcmake cmake -DCMAKE_PREFIX_PATH=<prefix>` (scripts/web).
#
# The libraries are the static archives that scripts/web-deps builds from Debian's source packages
# (emscripten's own "ports" would download theirs). They are linked through their CMake imported
# targets, which name the archives by path: a bare -lSDL2_mixer would make emcc switch on its
# mixer port instead.

# Only the game: no tests, benchmarks or fuzz targets in the page.
set(TANKRANK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TANKRANK_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TANKRANK_BUILD_FUZZ OFF CACHE BOOL "" FORCE)
set(TANKRANK_ASSETS_AT_RUN "/assets")

# The game catches exceptions (JSON parsing, number conversion); emscripten only throws them unless
# asked for both halves.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# The static SDL_image, SDL_ttf and SDL_mixer packages export only NAME::NAME-static; the engine
# links the plain names.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The CJK font, cut to the characters the game can show (scripts/make-web-font).
set(TANKRANK_WEB_FONT ${CMAKE_BINARY_DIR}/web/tankrank-cjk.ttf)
add_custom_command(OUTPUT ${TANKRANK_WEB_FONT}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-web-font ${TANKRANK_WEB_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-web-font
  COMMENT "Cutting the CJK font to the game's characters")
add_custom_target(tankrank_web_font DEPENDS ${TANKRANK_WEB_FONT})

# SDL's audio and main loop call these JavaScript helpers; given as a file, since a "$" typed on
# the command line reaches emcc doubled.
set(TANKRANK_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/web/library-funcs.json)
file(WRITE ${TANKRANK_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

# Links the executable as a .js + .wasm + .data trio that web/index.html loads: emcc would write
# the page itself only through a tool Debian does not ship.
function(tankrank_web_executable target)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  add_dependencies(${target} tankrank_web_font)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${TANKRANK_WEB_FONT};${asset_files};${CMAKE_SOURCE_DIR}/web/library.js")
  target_link_options(${target} PRIVATE
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TANKRANK_WEB_LIBRARY_FUNCS}"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
    -lidbfs.js
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${TANKRANK_WEB_FONT}@/fonts/tankrank-cjk.ttf")
endfunction()
