# The report screens: the numeric edit, the print base, the listings and the
# report preview, the accounting report.
zanto_test(shell_report_screens_test GUI
  SOURCES NumEdit_test.cpp C_Print_Form5_test.cpp
  DEPENDS zanto_shell zanto_hostdb_testing zanto_hostdb)

# The listings and the preview, driven from the demonstration list.
zanto_test(shell_listings_test GUI
  SOURCES U_Listagem_test.cpp U_Preview_test.cpp U_ProcessarContabilizacaoInconsistencia_print_test.cpp
  DEPENDS shell_demo_screens zanto_shell zanto_hostdb_testing zanto_hostdb)

zanto_benchmark(listings_bench
  SOURCES listings_bench.cpp
  DEPENDS zanto_shell zanto_hostdb zanto_platform)
