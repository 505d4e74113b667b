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
  if(ZANTO_CTEST_PER_CASE)
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "${env}"
      NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 60)
  else()
    # One process per binary: starting a sanitized Qt program costs about a
    # second, more than most cases take.
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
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
  get_target_property(type ${target} TYPE)
  if(type MATCHES "LIBRARY")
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
  endif()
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
