zanto_test(shell_extenso_test SOURCES U_Extenso_test.cpp DEPENDS zanto_shell)
