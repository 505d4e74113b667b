# The report screens: the numeric edit, the print base, the listings and the
# report preview, the accounting report.
zanto_test(shell_report_screens_test GUI
  SOURCES NumEdit_test.cpp C_Print_Form5_test.cpp
  DEPENDS zanto_shell zanto_hostdb)

# The listings and the preview are driven from the demonstration list, built
# into this binary from its sources.
zanto_test(shell_listings_test GUI
  SOURCES U_Listagem_test.cpp U_Preview_test.cpp U_ProcessarContabilizacaoInconsistencia_print_test.cpp
          T_DemoBancos.cpp T_DemoBanco.cpp T_DemoAgencia5.cpp
          T_DemoBancos.ui T_DemoBanco.ui T_DemoAgencia5.ui
  DEPENDS zanto_shell zanto_hostdb)
set_target_properties(shell_listings_test PROPERTIES AUTOMOC ON AUTOUIC ON)
qt_add_resources(shell_listings_test "listings_demo_sql" PREFIX "/sql" BASE ${CMAKE_CURRENT_SOURCE_DIR}
                 FILES ${CMAKE_CURRENT_SOURCE_DIR}/T_DemoBancos.sql ${CMAKE_CURRENT_SOURCE_DIR}/T_DemoBanco.sql)

zanto_benchmark(listings_bench
  SOURCES listings_bench.cpp
  DEPENDS zanto_shell zanto_hostdb zanto_platform)
