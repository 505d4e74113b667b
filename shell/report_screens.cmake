# The report screens: the numeric edit, the print base, the report frames,
# the listings and the report preview.
target_sources(zanto_shell PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/NumEdit.h
  ${CMAKE_CURRENT_SOURCE_DIR}/NumEdit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Relatorio_Default.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Relatorio_Default.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Relatorio_Default5.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Relatorio_Default5.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Listagem.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Listagem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Listagem5.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Listagem5.cpp)
zanto_screen(zanto_shell C_Print_Form5 U_Preview)
