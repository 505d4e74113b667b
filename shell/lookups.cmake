# The shared lookup dialogs and their search.
target_sources(zanto_shell PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/U_PesquisaGlobalBusca.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_PesquisaGlobalBusca.cpp)
zanto_screen(zanto_shell U_PesquisaGlobal U_PesquisaGlobal2 U_PesquisaGlobal5 U_PesquisaGlobal5Report)
