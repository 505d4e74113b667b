# The data module on its own (the exports through dlopen are in plugin/tests).
zanto_test(shell_datamodule_test GUI SOURCES U_Datamodule_Library_test.cpp U_Datamodule_Contrato_test.cpp DEPENDS zanto_shell zanto_hostdb_testing zanto_hostdb)
