# The browser build (emcmake, from tools/web/build.sh): the libraries come
# from the wasm prefix that script fills, and the browser stands in for
# epoxy (WebGL 2), OpenAL Soft (emscripten's OpenAL) and cpp-httplib (fetch).
# The targets keep the native names, so the modules link as they do natively.
set(SALVO_WEB_PREFIX /opt/wasm CACHE PATH "Where the wasm builds of the libraries are installed")
list(APPEND CMAKE_FIND_ROOT_PATH ${SALVO_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${SALVO_WEB_PREFIX})

find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
if(SALVO_TESTS)
  find_package(GTest REQUIRED)
endif()

function(salvo_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;LINK_OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  foreach(lib IN LISTS ARG_LIBS)
    find_library(SALVO_WEB_${lib} ${lib} REQUIRED)
    target_link_libraries(${target} INTERFACE ${SALVO_WEB_${lib}})
  endforeach()
  target_include_directories(${target} INTERFACE ${ARG_INCLUDES})
  target_link_options(${target} INTERFACE ${ARG_LINK_OPTIONS})
endfunction()

find_path(BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
salvo_web_library(PkgConfig::BT INCLUDES ${BULLET_INCLUDE_DIR}
  LIBS BulletDynamics BulletCollision LinearMath)
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
salvo_web_library(PkgConfig::STB INCLUDES ${STB_INCLUDE_DIR} LIBS stb)
# <epoxy/gl.h> resolves to a two-line stand-in over <GLES3/gl3.h>.
salvo_web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/tools/web/include
  LINK_OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
salvo_web_library(OpenAL::OpenAL INCLUDES ${PROJECT_SOURCE_DIR}/tools/web/include LINK_OPTIONS -lopenal)
salvo_web_library(PkgConfig::HTTPLIB LINK_OPTIONS -sFETCH=1)

include(${CMAKE_CURRENT_LIST_DIR}/RecastTargets.cmake)

# The engine reports faulty content by throwing: catching needs emscripten's
# exception support (its JavaScript-based kind: Debian ships no wasm-EH libc++).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Every wasm program: room to grow, a stack deep enough for the engine's
# recursive content loading, and no threads (so no cross-origin isolation).
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=4MB -sINITIAL_MEMORY=64MB)

# Programs that run under node (tests, headless runs) see the host's files
# directly, as the native ones do, and end with main's status.
set(SALVO_WEB_NODE_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
