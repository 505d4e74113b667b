# The attachment file written for opening, through the recording shell.
zanto_test(shell_anexos_test GUI SOURCES U_ArquivoAnexo_test.cpp DEPENDS zanto_shell)
