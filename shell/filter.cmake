# The filter dialog of the list screens.
zanto_screen(zanto_shell U_FiltroGlobal)
