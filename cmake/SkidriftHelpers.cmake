# Collects the sources of one library directory tree, leaving out the framework's self-test units, which are
# linked separately (in registration order) so the linker cannot drop them.
function(skidrift_collect_sources out_var root)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.c)
  list(FILTER found EXCLUDE REGEX "/tests/")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Files of a target share heavy headers (the test framework, the engine, Bullet, the standard library): compiled
# in batches of eight, each header is read and its inline code compiled once a batch instead of once a file, which
# halves the build. The system's X11 and GL headers define macros and names that would leak into the next file of
# a batch, so a file that includes them is compiled on its own, as are the files SKIDRIFT_BUILT_ALONE names (their
# file-local names clash with another file's of the target); glew.h must come before any GL header.
function(skidrift_compile_in_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8
                                             UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <GL/glew.h>")
  # A batch includes its files, so GCC takes a test fixture in a file's anonymous namespace for one in a header and
  # warns about every test deriving from it; each stays within its batch, so the warning says nothing here.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} platform_includes REGEX "^#include [<\"](X11/|GL/gl\\.h|GL/glx)")
    get_filename_component(source_name ${source} NAME)
    if(platform_includes OR source_name IN_LIST SKIDRIFT_BUILT_ALONE)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# One GoogleTest program per area: every .cpp in tests/<area_dir> goes into test_<name>.
# LABELS marks what the tests need (display, audio, network). SERIAL names a gtest filter of tests that
# measure real time (sound captured as it is mixed): they run alone, never beside the parallel rest.
function(skidrift_add_test_area name area_dir)
  cmake_parse_arguments(AREA "" "SERIAL" "LIBRARIES;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${area_dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  skidrift_compile_in_batches(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${AREA_LIBRARIES} skidrift_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE SKIDRIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                    SKIDRIFT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(properties ENVIRONMENT "ALSOFT_DRIVERS=null")
  if(AREA_LABELS)
    list(APPEND properties LABELS "${AREA_LABELS}")
  endif()
  if(AREA_SERIAL)
    gtest_discover_tests(test_${name}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "-${AREA_SERIAL}"
      PROPERTIES ${properties})
    gtest_discover_tests(test_${name}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${AREA_SERIAL}"
      PROPERTIES ${properties} RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(test_${name}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${properties})
  endif()
endfunction()

# One static library per library of the system, its sources globbed from the given directories (self-test
# units and every EXCLUDE directory or file left out). PUBLIC names the libraries its headers include, PRIVATE
# those only its sources include, INCLUDE extra include roots its headers need. A library with no sources yet is
# an interface target, so the chain can be declared before its first file lands.
function(skidrift_add_library name)
  cmake_parse_arguments(LIB "" "" "DIRECTORIES;FILES;EXCLUDE;INCLUDE;PUBLIC;PRIVATE" ${ARGN})
  set(sources ${LIB_FILES})
  foreach(directory IN LISTS LIB_DIRECTORIES)
    skidrift_collect_sources(found ${directory})
    foreach(excluded IN LISTS LIB_EXCLUDE)
      list(FILTER found EXCLUDE REGEX "^${excluded}(/|$)")
    endforeach()
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    skidrift_compile_in_batches(${name} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/source ${LIB_INCLUDE})
    target_link_libraries(${name} PUBLIC ${LIB_PUBLIC} PRIVATE ${LIB_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/source ${LIB_INCLUDE})
    target_link_libraries(${name} INTERFACE ${LIB_PUBLIC})
  endif()
endfunction()
