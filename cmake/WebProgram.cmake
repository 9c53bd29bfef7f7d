# The browser build's programs, from the same modules as the native salvo:
# salvo.js is the page's program (content and fonts preloaded, progress kept in
# IndexedDB), salvo_node.js plays headless runs under node on the host's files.
set(SALVO_WEB_DIR ${PROJECT_SOURCE_DIR}/tools/web)
set(SALVO_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)

set(preloads "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
foreach(font IN ITEMS DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
  # Each written whole: CMake would merge repeated --preload-file options.
  list(APPEND preloads "SHELL:--preload-file ${SALVO_WEB_FONT_DIR}/${font}.ttf@${SALVO_WEB_FONT_DIR}/${font}.ttf")
endforeach()
target_link_options(salvo PRIVATE -sENVIRONMENT=web -lidbfs.js --pre-js ${SALVO_WEB_DIR}/module.js
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  ${preloads})
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET salvo APPEND PROPERTY LINK_DEPENDS ${SALVO_WEB_DIR}/module.js ${content_files})

add_executable(salvo_node main.cpp)
salvo_link_whole(salvo_node ${SALVO_ALL_MODULES})
target_link_libraries(salvo_node PRIVATE salvo_runtime salvo_bot)
target_compile_definitions(salvo_node PRIVATE SALVO_VERSION="${PROJECT_VERSION}")
target_link_options(salvo_node PRIVATE ${SALVO_WEB_NODE_LINK})
