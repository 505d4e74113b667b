# The filter dialog, alone and behind the demonstration list.
zanto_test(shell_filtro_global_test GUI
  SOURCES U_FiltroGlobal_criterio_test.cpp U_FiltroGlobal_test.cpp
  DEPENDS shell_demo_screens zanto_shell zanto_hostdb_testing zanto_hostdb)
