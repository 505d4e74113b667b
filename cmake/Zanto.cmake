# One function per kind of target, so that warnings, sanitizers and test
# settings are decided in one place.

# Sanitizers apply to every target of the tree (a library built without them
# cannot be linked into a sanitized program).
if(ZANTO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The linker: lld (scripts/setup.sh installs it) links the big sanitized test
# programs several times faster than the default one.
option(ZANTO_LLD "Link with lld when it is installed" ON)
find_program(ZANTO_LLD_PROGRAM ld.lld)
if(ZANTO_LLD AND ZANTO_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers (ZANTO_PCH, off): the standard, Qt and GoogleTest
# headers parsed once per kind of target. Measured with GCC 12 under the
# sanitizers they cost more than they save: a unit spends most of its time in
# code generation, and loading the 170-210 MB header took longer than parsing
# what it holds (dialect_test.cpp: 61 s with it, 55 s without; -fsyntax-only
# 22.9 s against 18.1 s). Only system headers: CMake marks the precompiled
# header a system header, which would hide the warnings of any header of ours
# in it. Only object libraries take them (all built -fPIC like the donors; an
# executable's -fPIE would make the header unusable). Angle brackets keep the
# generated header the same in every clone (ccache hits across folders).
option(ZANTO_PCH "Precompiled headers for the libraries and tests" OFF)
set(ZANTO_PCH_HEADERS
  <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <variant> <vector> <sqlite3.h>
  <QApplication> <QByteArray> <QComboBox> <QDate> <QDir> <QLabel> <QLineEdit> <QObject> <QPainter>
  <QPixmap> <QPushButton> <QString> <QStringList> <QTabWidget> <QVariant> <QWidget>)
set(ZANTO_TEST_PCH_HEADERS ${ZANTO_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# zanto_pch_library (the code) and zanto_pch_test (the test parts): the donors
# whose header the others reuse; their flags are those of what reuses them.
function(_zanto_pch target kind)
  if(NOT ZANTO_PCH)
    return()
  endif()
  set(donor zanto_pch_${kind})
  if(NOT TARGET ${donor})
    set(empty ${PROJECT_BINARY_DIR}/${donor}.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// The donor of the ${kind} precompiled header.\n")
    endif()
    add_library(${donor} OBJECT ${empty})
    # Qt's include folders without its definitions: a header made with a
    # definition is refused by a unit that lacks it (QT_GUI_LIB), while one
    # the header never reads may be added freely, so the donors define only
    # what every taker defines too.
    foreach(qt IN ITEMS Qt6::Core Qt6::Gui Qt6::Widgets)
      target_include_directories(${donor} SYSTEM PRIVATE $<TARGET_PROPERTY:${qt},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    if(kind STREQUAL "test")
      target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
      set(headers ${ZANTO_TEST_PCH_HEADERS})
    else()
      set(headers ${ZANTO_PCH_HEADERS})
    endif()
    list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
    target_precompile_headers(${donor} PRIVATE ${headers})
    _zanto_common(${donor})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Unity batches (ZANTO_UNITY, on in the asan-ubsan preset): each target's
# own .cpp files are compiled ZANTO_UNITY_BATCH at a time, through one
# generated unit per batch that includes them. Under the sanitizers at -O0 a
# unit spends most of its time generating code for the inline and template
# functions it uses from Qt, GoogleTest and the standard library; a batch
# generates them once. Our own unit files (not CMake's UNITY_BUILD, whose
# units include absolute paths: with __FILE__ in every test and log macro,
# two clones would never share a ccache entry) include each source by its
# path from the tree's root, so the unit is the same in every clone.
# Batches follow the order of the sources, so a screen's sections go with
# it; new sources of a target join its batches by themselves. What a batch
# shares: file-scope names of one file (anonymous namespaces, statics, using
# directives, macros) are seen by the files after it, and a name two files
# define alike is a redefinition. Rename one, or keep a file out of the
# batches with set_source_files_properties(<file> PROPERTIES
# SKIP_UNITY_BUILD_INCLUSION ON) in the CMakeLists.txt that adds it.
# Generated sources (uic, moc, rcc, embedded SQL) stay units of their own,
# but for those given the source property ZANTO_UNITY (the web-service
# bindings' schema units), included by their path from the build folder.
option(ZANTO_UNITY "Compile each target's sources in unity batches" OFF)
set(ZANTO_UNITY_BATCH 8 CACHE STRING "Sources per unity batch (ZANTO_UNITY)")

function(_zanto_unity target)
  if(ZANTO_UNITY)
    set_property(GLOBAL APPEND PROPERTY ZANTO_UNITY_TARGETS ${target})
    _zanto_defer_finish()
  endif()
endfunction()

# Once the tree is read: the batches of every target that asked for them.
# Batches stay within a target: test parts of one program are written as
# separate units (their helpers and `testing` namespaces meet otherwise).
function(_zanto_unity_batches)
  get_property(targets GLOBAL PROPERTY ZANTO_UNITY_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    # A source that a target of the same folder builds outside the batches
    # stays a unit of its own (the property that keeps it out of a target's
    # build is the folder's).
    get_property(neighbours DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(outside "")
    foreach(other IN LISTS neighbours)
      if(other IN_LIST targets)
        continue()
      endif()
      get_target_property(other_sources ${other} SOURCES)
      if(other_sources)
        foreach(source IN LISTS other_sources)
          get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
          list(APPEND outside ${path})
        endforeach()
      endif()
    endforeach()
    # The units take the place of their sources in the target's list, and a
    # source compiled on its own ends a batch: objects keep the order of the
    # sources, and with it the order of the self-registering statics (the
    # bank registry lists banks in that order).
    get_target_property(bin ${target} BINARY_DIR)
    set(batched "")
    set(order "")
    set(units "")
    set(text "")
    set(n 0)
    set(index 0)
    foreach(source IN LISTS sources ITEMS "<end>")
      set(kind other)
      if(source STREQUAL "<end>")
        set(kind end)
      elseif(NOT source MATCHES "\\$<" AND source MATCHES "\\.(cpp|cc|cxx|c)$")
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
        set(kind alone)
        string(FIND "${path}/" "${PROJECT_SOURCE_DIR}/" at)
        string(FIND "${path}/" "${PROJECT_BINARY_DIR}/" in_build)
        get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
        get_source_file_property(wanted ${path} TARGET_DIRECTORY ${target} ZANTO_UNITY)
        get_source_file_property(header ${path} TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
        if(header OR path MATCHES "/\\.rcc/")
          # Not compiled, or a compiled-in resource (its order does not matter).
          set(kind other)
        elseif(path MATCHES "\\.cpp$" AND (at EQUAL 0 OR in_build EQUAL 0) AND NOT path IN_LIST outside
               AND NOT skip AND (wanted OR NOT (generated OR in_build EQUAL 0)))
          set(kind batch)
        endif()
      endif()
      if(kind STREQUAL "batch")
        list(APPEND batched ${path})
        if(in_build EQUAL 0)
          file(RELATIVE_PATH rel ${PROJECT_BINARY_DIR} ${path})
        else()
          file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
        endif()
        string(APPEND text "#include \"${rel}\"\n")
        math(EXPR n "${n} + 1")
      endif()
      # A lone source gets a unit too: the property that keeps a batched
      # source out of its target's build is its folder's, and another part
      # there may batch the same source.
      if(n GREATER 0 AND (n EQUAL ZANTO_UNITY_BATCH OR kind STREQUAL "alone" OR kind STREQUAL "end"))
        set(unit ${bin}/zanto_unity/${target}/unity_${index}.cpp)
        set(text "// Generated by cmake/Zanto.cmake (ZANTO_UNITY): one unit for these sources.\n${text}")
        set(old "")
        if(EXISTS ${unit})
          file(READ ${unit} old)
        endif()
        if(NOT old STREQUAL text)
          file(WRITE ${unit} "${text}")
        endif()
        list(APPEND units ${unit})
        list(APPEND order ${unit})
        set(text "")
        set(n 0)
        math(EXPR index "${index} + 1")
      endif()
      if(NOT kind STREQUAL "end")
        list(APPEND order ${source})
      endif()
    endforeach()
    if(NOT batched)
      continue()
    endif()
    set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES GENERATED ON)
    set_property(TARGET ${target} PROPERTY SOURCES ${order})
    # The units name each source from the tree's root (a generated one from
    # the build folder's).
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  endforeach()
endfunction()

# moc chokes on the C++20 standard headers when it is given the compiler's
# predefined macros (moc_predefs.h); without them it skips those headers.
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)

function(_zanto_common target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)
  _zanto_unity(${target})
endfunction()

# A platform layer (or any other part that is not a subsystem) is an object
# library: everything in it ends up in the shared library that links it, so
# self-registering units are never dropped by the linker.
function(zanto_component name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_DEPENDS)
    target_link_libraries(${name} PUBLIC ${A_DEPENDS})
  endif()
  _zanto_common(${name})
  # The layers below Qt keep Qt's keywords out (platform/db names a variable
  # "slots").
  if(NOT name MATCHES "^zanto_platform_(core|db|soap)$")
    _zanto_pch(${name} library)
  endif()
endfunction()

# GoogleTest programs. Each zanto_test(<name> ...) is a part: an object
# library <name> of its sources, with its own compile settings, dependencies
# and ctest entry <name>. The parts of one folder of the tree (shell,
# platform, bankslip_component ...; tests/ and the top are "tree") are linked
# into one program per main, so a folder costs two links, not one per part:
#   <folder>_gui_tests   the GUI parts: offscreen, under a main of ours that
#                        makes the application object and fails any dialog a
#                        test did not script (platform/ui/testing)
#   <folder>_unit_tests  the others, under GoogleTest's main
# in <build>/<folder>/tests/ (docs/ARCHITECTURE.md, "Tests"). A part's ctest
# entry runs the program with a filter of the cases its sources define; the
# first part of a program also runs any case no other part names, so a case
# the filters miss still runs. With ZANTO_CTEST_PER_CASE each case is a ctest
# test of its own, as before. `PROGRAM <name>` puts a part in a program of its
# own, for one whose fixtures register into a process-wide table (test banks)
# that the folder's other parts read whole. `COST <seconds>` marks a long
# part, which ctest then starts first.
function(zanto_test name)
  cmake_parse_arguments(A "GUI" "PROGRAM;COST" "SOURCES;DEPENDS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  if(folder STREQUAL "" OR folder STREQUAL "tests")
    set(folder tree)
  endif()
  if(A_GUI)
    set(program ${folder}_gui_tests)
    set(main zanto_gui_test_main zanto_ui_testing)
  else()
    set(program ${folder}_unit_tests)
    set(main GTest::gtest_main)
  endif()
  if(A_PROGRAM)
    set(program ${A_PROGRAM})
  endif()
  # A source two parts share (a fixture) is built once per program.
  get_property(built GLOBAL PROPERTY ZANTO_TEST_SOURCES_${program})
  set(sources "")
  foreach(source IN LISTS A_SOURCES)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT path IN_LIST built)
      list(APPEND sources ${source})
      set_property(GLOBAL APPEND PROPERTY ZANTO_TEST_SOURCES_${program} ${path})
    endif()
  endforeach()
  add_library(${name} OBJECT ${sources})
  set_target_properties(${name} PROPERTIES ZANTO_TEST_PROGRAM ${program})
  # The file name of the program the part runs in (a test of the program's own folder).
  target_compile_definitions(${name} PRIVATE ZANTO_TEST_PROGRAM="${program}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} GTest::gtest GTest::gmock ${main})
  _zanto_common(${name})
  _zanto_pch(${name} test)

  get_property(programs GLOBAL PROPERTY ZANTO_TEST_PROGRAMS)
  if(NOT program IN_LIST programs)
    set_property(GLOBAL APPEND PROPERTY ZANTO_TEST_PROGRAMS ${program})
    set_property(GLOBAL PROPERTY ZANTO_TEST_PROGRAM_DIR_${program} ${CMAKE_CURRENT_BINARY_DIR})
    set_property(GLOBAL PROPERTY ZANTO_TEST_PROGRAM_GUI_${program} "${A_GUI}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZANTO_TEST_PARTS_${program} ${name})

  set(env "TZ=America/Sao_Paulo")
  if(A_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT ZANTO_CTEST_PER_CASE)
    # One process per part: starting a sanitized Qt program costs about a
    # second, more than most cases take. The filter is known once the tree
    # is read (_zanto_test_programs).
    add_test(NAME ${name} COMMAND ${program} "--gtest_filter=$<TARGET_PROPERTY:${name},ZANTO_GTEST_FILTER>"
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    # COST: about the part's seconds under the sanitizers. A clean clone has
    # no timings of earlier runs, and ctest starts the costliest parts first,
    # so the long ones do not end the run on one core while the other idles.
    if(A_COST)
      set_tests_properties(${name} PROPERTIES COST ${A_COST})
    endif()
  endif()
  _zanto_defer_finish()
endfunction()

# The cases a part's sources define, as GoogleTest filter patterns (exact
# suite and case; parameterised ones with their instantiation's prefix and
# parameter).
function(_zanto_test_cases out part)
  get_target_property(sources ${part} SOURCES)
  get_target_property(dir ${part} SOURCE_DIR)
  set(patterns "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    if(NOT EXISTS ${path})
      continue()
    endif()
    file(READ ${path} text)
    set(s "[ \t\r\n]*")
    set(id "[A-Za-z_][A-Za-z0-9_]*")
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)${s}\\(${s}${id}${s},${s}${id}"
      found "${text}")
    foreach(one IN LISTS found)
      string(REGEX REPLACE "[ \t\r\n]" "" one "${one}")
      string(REGEX MATCH "([A-Z_]+)\\(([A-Za-z0-9_]+),([A-Za-z0-9_]+)$" ok "${one}")
      if(NOT ok)
        continue()
      endif()
      set(kind ${CMAKE_MATCH_1})
      set(suite ${CMAKE_MATCH_2})
      set(case ${CMAKE_MATCH_3})
      if(kind STREQUAL "TEST_P")
        list(APPEND patterns "${suite}.${case}/*" "*/${suite}.${case}/*")
      elseif(kind STREQUAL "TYPED_TEST")
        list(APPEND patterns "${suite}/*.${case}")
      elseif(kind STREQUAL "TYPED_TEST_P")
        list(APPEND patterns "*/${suite}/*.${case}")
      else()
        list(APPEND patterns "${suite}.${case}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  set(${out} ${patterns} PARENT_SCOPE)
endfunction()

# Once the tree is read: one program per folder and main, linking its parts
# and everything they link (an object library's objects reach only a target
# that links it directly), and each part's filter.
function(_zanto_test_programs)
  get_property(programs GLOBAL PROPERTY ZANTO_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    get_property(parts GLOBAL PROPERTY ZANTO_TEST_PARTS_${program})
    get_property(dir GLOBAL PROPERTY ZANTO_TEST_PROGRAM_DIR_${program})
    get_property(gui GLOBAL PROPERTY ZANTO_TEST_PROGRAM_GUI_${program})
    add_executable(${program})
    set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX RUNTIME_OUTPUT_DIRECTORY ${dir})
    set(links "")
    foreach(part IN LISTS parts)
      get_target_property(used ${part} LINK_LIBRARIES)
      if(used)
        list(APPEND links ${used})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    target_link_libraries(${program} PRIVATE ${parts} ${links})

    set(all "")
    foreach(part IN LISTS parts)
      _zanto_test_cases(cases_${part} ${part})
      list(APPEND all ${cases_${part}})
    endforeach()
    list(GET parts 0 first)
    foreach(part IN LISTS parts)
      if(part STREQUAL first)
        # Its own cases and any no other part names: every case but theirs.
        set(others ${all})
        if(cases_${part})
          list(REMOVE_ITEM others ${cases_${part}})
        endif()
        string(JOIN ":" filter ${others})
        if(NOT filter STREQUAL "")
          set(filter "*-${filter}")
        else()
          set(filter "*")
        endif()
      else()
        string(JOIN ":" filter ${cases_${part}})
        if(filter STREQUAL "")
          set(filter "-*")
        endif()
      endif()
      set_target_properties(${part} PROPERTIES ZANTO_GTEST_FILTER "${filter}")
    endforeach()

    if(ZANTO_CTEST_PER_CASE)
      set(env "TZ=America/Sao_Paulo")
      if(gui)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
      endif()
      gtest_discover_tests(${program}
        WORKING_DIRECTORY ${dir}
        PROPERTIES ENVIRONMENT "${env}"
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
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
  # Under the sanitizers the benchmarks are only built, never timed: their own
  # units skip the instrumentation (minutes of compiling), the libraries they
  # call keep it and the link brings the runtime.
  if(ZANTO_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZANTO_BENCHMARKS ${name})
endfunction()

# The sections of a screen kept in files of their own (field checks, tabs):
# <Unit>_<Section>.cpp without a header of its own. A section belongs to the
# longest unit name it begins with, so U_Contrato_Detalhe_Campos.cpp is
# U_Contrato_Detalhe's, never U_Contrato's; <Unit>_test.cpp is a test.
function(_zanto_screen_sections out dir unit)
  file(GLOB candidates CONFIGURE_DEPENDS ${dir}/${unit}_*.cpp)
  set(sections "")
  foreach(file IN LISTS candidates)
    get_filename_component(stem ${file} NAME_WE)
    if(stem MATCHES "_test$" OR EXISTS ${dir}/${stem}.h)
      continue()
    endif()
    set(owner ${stem})
    while(NOT EXISTS ${dir}/${owner}.h)
      string(FIND ${owner} "_" cut REVERSE)
      if(cut LESS 1)
        break()
      endif()
      string(SUBSTRING ${owner} 0 ${cut} owner)
    endwhile()
    if(owner STREQUAL unit)
      list(APPEND sections ${file})
    endif()
  endforeach()
  set(${out} ${sections} PARENT_SCOPE)
endfunction()

# A screen family (docs/ARCHITECTURE.md, "Screens"), added to a subsystem's
# object library: for each unit, <Unit>.h and <Unit>.cpp (and its sections,
# <Unit>_<Section>.cpp, found by name); <Unit>.ui through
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
    _zanto_screen_sections(sections ${dir} ${unit})
    set(sources ${dir}/${unit}.h ${dir}/${unit}.cpp ${sections})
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
  # A test's own screens (a test part is an object library too) stay its own.
  get_target_property(type ${target} TYPE)
  get_target_property(test_program ${target} ZANTO_TEST_PROGRAM)
  if(type MATCHES "LIBRARY" AND NOT test_program)
    set_property(GLOBAL APPEND PROPERTY ZANTO_SCREEN_TARGETS ${target})
  endif()
  _zanto_defer_finish()
endfunction()

# A subsystem: the folder <dir> of the tree, built as the object library
# zanto_<dir> and linked into the plug-in. USES names the subsystems (by
# folder) whose headers its .cpp files may include; the layering test holds
# the sources to it. Uses may be cyclic (receivables and contracts open each
# other), so a use is no link between object libraries: it gives the used
# subsystem's include folders and waits for its generated ui headers.
#   zanto_subsystem(settlement USES shell SOURCES U_CustodiaChequeBradesco.cpp)
function(zanto_subsystem dir)
  cmake_parse_arguments(A "" "" "USES;SOURCES;DEPENDS" ${ARGN})
  if(NOT dir MATCHES "^[a-z_]+$" OR NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
    message(FATAL_ERROR "zanto_subsystem(${dir}): not a folder of the tree")
  endif()
  if(dir IN_LIST A_USES)
    message(FATAL_ERROR "zanto_subsystem(${dir}) uses itself")
  endif()
  set(name zanto_${dir})
  zanto_component(${name} SOURCES ${A_SOURCES} DEPENDS zanto_platform ${A_DEPENDS})
  # The plug-in is built without "unique" inline statics, so that dlclose
  # unloads it (plugin/CMakeLists.txt).
  target_compile_options(${name} PRIVATE -fno-gnu-unique)
  set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF ZANTO_USES "${A_USES}")
  set_property(GLOBAL APPEND PROPERTY ZANTO_SUBSYSTEMS ${dir})
  _zanto_defer_finish()
endfunction()

# The plug-in: its exports, every subsystem and, linked after them, the
# object library zanto_plugin_library of its load step: a static object that
# must be built after every other static object of the plug-in (compiled-in
# screen files, registries), so its objects go last on the link line.
# DEPENDS are what the load step uses.
#   zanto_plugin(zanto_financeiro SOURCES exports.cpp LOAD_STEP library.cpp DEPENDS zanto_shell)
function(zanto_plugin name)
  cmake_parse_arguments(A "" "" "SOURCES;LOAD_STEP;DEPENDS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE zanto_platform)
  target_compile_options(${name} PRIVATE -fno-gnu-unique)
  _zanto_common(${name})
  zanto_component(zanto_plugin_library SOURCES ${A_LOAD_STEP} DEPENDS zanto_platform ${A_DEPENDS})
  target_compile_options(zanto_plugin_library PRIVATE -fno-gnu-unique)
  set_property(GLOBAL PROPERTY ZANTO_PLUGIN ${name})
  _zanto_defer_finish()
endfunction()

function(_zanto_defer_finish)
  get_property(deferred GLOBAL PROPERTY ZANTO_FINISH_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY ZANTO_FINISH_DEFERRED ON)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _zanto_finish)
  endif()
endfunction()

# Run once the whole tree is read, when every subsystem, screen and the
# plug-in are known.
function(_zanto_finish)
  get_property(subsystems GLOBAL PROPERTY ZANTO_SUBSYSTEMS)
  set(lines "")
  foreach(dir IN LISTS subsystems)
    get_target_property(uses zanto_${dir} ZANTO_USES)
    if(NOT uses)
      set(uses "")
    endif()
    foreach(use IN LISTS uses)
      if(NOT use IN_LIST subsystems)
        message(FATAL_ERROR "subsystem ${dir} uses ${use}, which is no subsystem")
      endif()
      target_include_directories(zanto_${dir} PRIVATE
        $<TARGET_PROPERTY:zanto_${use},INTERFACE_INCLUDE_DIRECTORIES>)
      get_target_property(moc zanto_${use} AUTOMOC)
      if(moc)
        add_dependencies(zanto_${dir} zanto_${use}_autogen)
      endif()
    endforeach()
    string(JOIN " " words ${dir} ${uses})
    string(APPEND lines "${words}\n")
  endforeach()
  # What the layering test holds the sources to: one line per subsystem, its
  # folder and then the folders it uses.
  file(WRITE ${PROJECT_BINARY_DIR}/zanto_subsystems.txt "${lines}")

  get_property(plugin GLOBAL PROPERTY ZANTO_PLUGIN)
  if(plugin)
    foreach(dir IN LISTS subsystems)
      target_link_libraries(${plugin} PRIVATE zanto_${dir})
    endforeach()
    target_link_libraries(${plugin} PRIVATE zanto_plugin_library)
  endif()

  if(ZANTO_BUILD_TESTS)
    _zanto_screens_test("${subsystems}")
    _zanto_test_programs()
  endif()
  _zanto_unity_batches()
endfunction()

# The object libraries a target's objects need: an executable gets the
# objects of the object libraries it links directly, never of those they
# link in turn, nor of the subsystems a subsystem uses. The platform's layers
# are left out: their objects are in libzanto_platform.so.
function(_zanto_object_closure out)
  set(todo ${ARGN})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen OR t MATCHES "^zanto_platform_")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "OBJECT_LIBRARY")
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(links ${t} LINK_LIBRARIES)
    if(links)
      list(APPEND todo ${links})
    endif()
    get_target_property(uses ${t} ZANTO_USES)
    if(uses)
      list(TRANSFORM uses PREPEND zanto_)
      list(APPEND todo ${uses})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The test that loads every screen (tests/screens_test.cpp): it links every
# screen target, every subsystem and every object library their objects need.
function(_zanto_screens_test subsystems)
  get_property(targets GLOBAL PROPERTY ZANTO_SCREEN_TARGETS)
  list(TRANSFORM subsystems PREPEND zanto_)
  _zanto_object_closure(objects ${targets} ${subsystems} zanto_hostdb)
  zanto_test(screens_test GUI
    SOURCES ${PROJECT_SOURCE_DIR}/tests/screens_test.cpp ${PROJECT_SOURCE_DIR}/tests/view_only_sweep.cpp
    DEPENDS ${objects} zanto_hostdb_testing zanto_hostdb zanto_platform)
  target_compile_definitions(screens_test PRIVATE ZANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
