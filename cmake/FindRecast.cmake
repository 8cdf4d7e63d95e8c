# Recast/Detour on Debian ships neither CMake config nor pkg-config files.
find_path(RECAST_INCLUDE_DIR DetourCrowd.h PATH_SUFFIXES recastnavigation)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY NAMES ${lib})
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast DEFAULT_MSG RECAST_INCLUDE_DIR
  RECAST_Recast_LIBRARY RECAST_Detour_LIBRARY RECAST_DetourCrowd_LIBRARY)
if(Recast_FOUND)
  foreach(lib Recast Detour DetourCrowd)
    if(NOT TARGET Recast::${lib})
      add_library(Recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(Recast::${lib} PROPERTIES
        IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
  endforeach()
endif()
mark_as_advanced(RECAST_INCLUDE_DIR)
