# One function per kind of target, so that warnings, sanitizers and test
# settings are decided in one place.

# Sanitizers apply to every target of the tree (a library built without them
# cannot be linked into a sanitized program).
if(ZANTO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(_zanto_common target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)
endfunction()

# A subsystem (or platform layer) is an object library: everything in it ends up
# in the shared library that links it, so self-registering units are never
# dropped by the linker.
function(zanto_component name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_DEPENDS)
    target_link_libraries(${name} PUBLIC ${A_DEPENDS})
  endif()
  _zanto_common(${name})
endfunction()

# A GoogleTest binary run by ctest. GUI marks tests that open widgets; they run
# on Qt's offscreen platform.
function(zanto_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  _zanto_common(${name})
  set(env "TZ=America/Sao_Paulo")
  if(A_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${env}"
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60)
endfunction()

# A Google Benchmark binary; not run by ctest (timings are not test verdicts).
function(zanto_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ZANTO_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} benchmark::benchmark)
  _zanto_common(${name})
  set_property(GLOBAL APPEND PROPERTY ZANTO_BENCHMARKS ${name})
endfunction()
