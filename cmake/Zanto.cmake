# One function per kind of target, so that warnings, sanitizers and test
# settings are decided in one place.

# Sanitizers apply to every target of the tree (a library built without them
# cannot be linked into a sanitized program).
if(ZANTO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# moc chokes on the C++20 standard headers when it is given the compiler's
# predefined macros (moc_predefs.h); without them it skips those headers.
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)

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
# on Qt's offscreen platform, under a main of ours that makes the application
# object and fails any dialog a test did not script (platform/ui/testing).
function(zanto_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(A_GUI)
    set(main zanto_gui_test_main zanto_ui_testing)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} GTest::gtest GTest::gmock ${main})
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

# A screen family (docs/ARCHITECTURE.md, "Screens"), added to a subsystem's
# object library: for each unit, <Unit>.h and <Unit>.cpp; <Unit>.ui through
# uic (and compiled in as ":/ui/<Unit>.ui" for the test that loads every
# screen); <Unit>.sql compiled in as ":/sql/<Unit>.sql"; the translations
# translations/<Unit>_es.ts and _en.ts built by lrelease into ":/i18n/".
# The target update_translations runs lupdate over every family and keeps
# the .ts files.
#   zanto_screen(zanto_shell C_Global_Form C_Form)
function(zanto_screen target)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON)
  # A screen's header includes its ui_<Unit>.h: code that uses the screen
  # (its tests, other subsystems) needs uic's output directory too.
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
  if(NOT TARGET update_translations)
    add_custom_target(update_translations)
  endif()
  # lupdate creates the .ts files of a new screen: the build then configures
  # again and gives them their lrelease rules.
  file(MAKE_DIRECTORY ${dir}/translations)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/translations)
  foreach(unit IN LISTS ARGN)
    set(sources ${dir}/${unit}.h ${dir}/${unit}.cpp)
    target_sources(${target} PRIVATE ${sources})
    if(EXISTS ${dir}/${unit}.ui)
      target_sources(${target} PRIVATE ${dir}/${unit}.ui)
      list(APPEND sources ${dir}/${unit}.ui)
      qt_add_resources(${target} "screen_ui_${unit}" PREFIX "/ui" BASE ${dir} FILES ${dir}/${unit}.ui)
    endif()
    if(EXISTS ${dir}/${unit}.sql)
      qt_add_resources(${target} "screen_sql_${unit}" PREFIX "/sql" BASE ${dir} FILES ${dir}/${unit}.sql)
    endif()
    set(qms)
    set(lupdate_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/translations)
    foreach(lang es en)
      set(ts ${dir}/translations/${unit}_${lang}.ts)
      list(APPEND lupdate_commands
        COMMAND Qt6::lupdate -silent -locations none -no-obsolete -source-language pt_BR
                -target-language ${lang} ${sources} -ts ${ts})
      if(EXISTS ${ts})
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${unit}_${lang}.qm)
        add_custom_command(OUTPUT ${qm}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
          COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
          DEPENDS ${ts}
          VERBATIM)
        list(APPEND qms ${qm})
      endif()
    endforeach()
    if(qms)
      qt_add_resources(${target} "screen_i18n_${unit}" PREFIX "/i18n" BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                       FILES ${qms})
    endif()
    add_custom_target(lupdate_${unit} ${lupdate_commands} WORKING_DIRECTORY ${dir} VERBATIM)
    add_dependencies(update_translations lupdate_${unit})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type MATCHES "LIBRARY")
    set_property(GLOBAL APPEND PROPERTY ZANTO_SCREEN_TARGETS ${target})
    get_property(deferred GLOBAL PROPERTY ZANTO_SCREENS_TEST_DEFERRED)
    if(NOT deferred AND ZANTO_BUILD_TESTS)
      set_property(GLOBAL PROPERTY ZANTO_SCREENS_TEST_DEFERRED ON)
      cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _zanto_screens_test)
    endif()
  endif()
endfunction()

# The test that loads every screen (tests/screens_test.cpp), made once every
# subsystem has declared its screens: it links all of them.
function(_zanto_screens_test)
  get_property(targets GLOBAL PROPERTY ZANTO_SCREEN_TARGETS)
  list(REMOVE_DUPLICATES targets)
  zanto_test(screens_test GUI
    SOURCES ${PROJECT_SOURCE_DIR}/tests/screens_test.cpp
    DEPENDS ${targets} zanto_hostdb_testing zanto_hostdb zanto_platform)
  target_compile_definitions(screens_test PRIVATE ZANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
