# Helpers shared by every folder's CMakeLists.txt. Sources are globbed per module, so adding a file
# needs no edit here; re-run cmake (CONFIGURE_DEPENDS does it on build).

# hc_module(NAME DIR dir [DEPS targets...])
# A static library from every .cpp below DIR; headers are included as "folder/File.h" relative to the
# module's parent (so platform code says #include "core/Loop.h", game code "models/MainModel.h").
function(hc_module NAME)
  cmake_parse_arguments(M "" "DIR;INCLUDE" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT M_INCLUDE)
    set(M_INCLUDE "${M_DIR}/..")
  endif()
  if(srcs)
    add_library(${NAME} STATIC ${srcs})
    target_include_directories(${NAME} PUBLIC "${M_INCLUDE}")
    target_link_libraries(${NAME} PUBLIC ${M_DEPS})
    target_compile_options(${NAME} PRIVATE ${HC_WARNINGS})
    target_compile_definitions(${NAME} PUBLIC HC_PACKAGE_DIR="${HC_PACKAGE_DIR}" HC_SOURCE_DIR="${HC_SOURCE_DIR}")
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE "${M_INCLUDE}")
    target_link_libraries(${NAME} INTERFACE ${M_DEPS})
    target_compile_definitions(${NAME} INTERFACE HC_PACKAGE_DIR="${HC_PACKAGE_DIR}" HC_SOURCE_DIR="${HC_SOURCE_DIR}")
  endif()
endfunction()

# hc_test(NAME [DIR dir] DEPS targets...)
# A GoogleTest executable from every .cpp in DIR (default: the calling folder), registered with ctest.
function(hc_test NAME)
  cmake_parse_arguments(T "" "DIR;TIMEOUT" "DEPS;LABELS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  add_executable(${NAME} ${srcs})
  target_link_libraries(${NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${NAME} PRIVATE ${HC_WARNINGS})
  target_include_directories(${NAME} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
    ENVIRONMENT "HC_PACKAGE_DIR=${HC_PACKAGE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# Adds every immediate sub-folder of the calling folder that has a CMakeLists.txt.
function(hc_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
