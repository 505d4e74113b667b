# The shared lookup dialogs, driven against the host database stand-in.
zanto_test(shell_lookups_test GUI
  SOURCES U_PesquisaGlobalBusca_test.cpp U_PesquisaGlobal_test.cpp U_PesquisaGlobal25_test.cpp
          U_PesquisaGlobal5Report_test.cpp
  DEPENDS zanto_shell zanto_hostdb_testing zanto_hostdb)
