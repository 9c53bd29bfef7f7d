# A module is one static library built from every source in its folders.
# Modules register their reflected types from static initialisers, so the
# program and the tests link them whole.
#
# Game folders see the platform API and each other, never engine/: their
# modules compile against salvo_platform_api alone, whose one include dir
# holds links to src/platform and to the game folders. An engine module's
# include dirs must not reach a game module, so game modules link no engine
# module (the programs link every module whole anyway).
set(SALVO_GAME_FOLDERS app ads level player enemies menus bot)

set(SALVO_PLATFORM_API_DIR ${PROJECT_BINARY_DIR}/platform_api)
file(MAKE_DIRECTORY ${SALVO_PLATFORM_API_DIR})
foreach(dir IN ITEMS platform ${SALVO_GAME_FOLDERS})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${SALVO_PLATFORM_API_DIR}/${dir} SYMBOLIC)
endforeach()
add_library(salvo_platform_api INTERFACE)
target_include_directories(salvo_platform_api INTERFACE ${SALVO_PLATFORM_API_DIR})

# An include path relative to the file ("../engine/...") is found beside it,
# whatever the include dirs say: refuse it when the build is configured.
function(salvo_refuse_relative_engine_includes)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][./]*engine/")
      if(lines)
        message(FATAL_ERROR "${file}: includes an engine header (${lines}); game code sees src/platform only")
      endif()
    endforeach()
  endforeach()
endfunction()

# NAME_web.cpp stands in for NAME.cpp in the browser build (or adds a piece
# only the browser needs) and is left out of the native one.
function(salvo_platform_sources out)
  set(picked)
  foreach(file IN LISTS ${out})
    string(REGEX REPLACE "\\.cpp$" "_web.cpp" web_twin ${file})
    if(file MATCHES "_web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND picked ${file})
      endif()
    elseif(NOT (EMSCRIPTEN AND EXISTS ${web_twin}))
      list(APPEND picked ${file})
    endif()
  endforeach()
  set(${out} ${picked} PARENT_SCOPE)
endfunction()

function(salvo_module name)
  set(sources)
  set(game_dirs)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    salvo_platform_sources(found)
    list(APPEND sources ${found})
    if(dir IN_LIST SALVO_GAME_FOLDERS)
      list(APPEND game_dirs ${dir})
    endif()
  endforeach()
  if(game_dirs AND NOT game_dirs STREQUAL ARGN)
    message(FATAL_ERROR "${name} mixes game folders (${game_dirs}) with engine folders")
  endif()
  if(NOT sources)
    # A folder not written yet still yields a (empty) library to link.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  if(game_dirs)
    salvo_refuse_relative_engine_includes(${game_dirs})
    target_link_libraries(${name} PRIVATE salvo_platform_api)
    set_property(GLOBAL APPEND PROPERTY SALVO_GAME_MODULES ${name})
    salvo_precompile(${name} game)
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set_property(GLOBAL APPEND PROPERTY SALVO_ENGINE_MODULES ${name})
    salvo_precompile(${name} engine)
  endif()
endfunction()

# Called once every module is declared: a game module that links an engine
# module would see engine/ through its include dirs.
function(salvo_check_game_modules)
  get_property(game GLOBAL PROPERTY SALVO_GAME_MODULES)
  get_property(engine GLOBAL PROPERTY SALVO_ENGINE_MODULES)
  foreach(module IN LISTS game)
    get_target_property(links ${module} LINK_LIBRARIES)
    foreach(lib IN LISTS links)
      if(lib IN_LIST engine)
        message(FATAL_ERROR "${module} links ${lib}: game modules see the platform API only "
          "(use $<LINK_ONLY:${lib}> if a link is really needed)")
      endif()
    endforeach()
  endforeach()
endfunction()

function(salvo_link_whole target)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive)
endfunction()
