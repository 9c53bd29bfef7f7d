# Recast/Detour ships neither a .pc nor a CMake config: one imported target each.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(part IN ITEMS Recast Detour DetourCrowd)
  find_library(${part}_LIBRARY ${part} REQUIRED)
  add_library(RecastNavigation::${part} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${part} PROPERTIES
    IMPORTED_LOCATION ${${part}_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
