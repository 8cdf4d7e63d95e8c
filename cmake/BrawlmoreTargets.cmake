# Bullet comes without imported targets; wrap it so library headers stay SYSTEM includes.
if(NOT TARGET Bullet::Bullet)
  add_library(Bullet::Bullet INTERFACE IMPORTED)
  set_target_properties(Bullet::Bullet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
endif()

# brawlmore_module(NAME DIRS... LIBS ...): one static library from whole folders.
function(brawlmore_module name)
  cmake_parse_arguments(M "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${BRAWLMORE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_LIBS})
  brawlmore_precompile(${name})
endfunction()

# The standard and library headers nearly every file reads, parsed once per target: a clean build on
# two cores spends much of its time parsing them again.
option(BRAWLMORE_PCH "Precompile the common headers" ON)
function(brawlmore_precompile name)
  if(BRAWLMORE_PCH)
    target_precompile_headers(${name} PRIVATE <algorithm> <functional> <map> <memory> <optional> <string>
      <string_view> <vector> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
  endif()
endfunction()
