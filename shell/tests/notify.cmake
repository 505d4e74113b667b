# The notification queue: its routines, the engine path and the composer.
zanto_test(shell_notify_test GUI
  SOURCES U_Notify_test.cpp U_Notify_composer_test.cpp
  DEPENDS zanto_shell zanto_hostdb_testing zanto_hostdb)
