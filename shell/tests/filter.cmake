# The filter dialog, alone and behind the demonstration list (its screens are
# compiled into this test too; their translations are not needed here).
zanto_test(shell_filtro_global_test GUI
  SOURCES U_FiltroGlobal_criterio_test.cpp U_FiltroGlobal_test.cpp
  DEPENDS zanto_shell zanto_hostdb)
set_target_properties(shell_filtro_global_test PROPERTIES AUTOMOC ON AUTOUIC ON)
target_include_directories(shell_filtro_global_test PRIVATE
  ${CMAKE_CURRENT_BINARY_DIR}/shell_filtro_global_test_autogen/include)
foreach(unit IN ITEMS T_DemoBancos T_DemoBanco T_DemoAgencia5)
  target_sources(shell_filtro_global_test PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/${unit}.h ${CMAKE_CURRENT_SOURCE_DIR}/${unit}.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/${unit}.ui)
endforeach()
qt_add_resources(shell_filtro_global_test "filtro_demo_sql" PREFIX "/sql" BASE ${CMAKE_CURRENT_SOURCE_DIR}
  FILES ${CMAKE_CURRENT_SOURCE_DIR}/T_DemoBancos.sql ${CMAKE_CURRENT_SOURCE_DIR}/T_DemoBanco.sql)
