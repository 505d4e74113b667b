# The data module with the start-up steps behind the exports, and the screen
# that stands in for the contract list until it is built.
target_sources(zanto_shell PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Datamodule_Library.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Datamodule_Library.cpp)
zanto_screen(zanto_shell U_Contrato_Provisorio)
