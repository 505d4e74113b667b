# The data module with the start-up steps behind the exports.
target_sources(zanto_shell PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Datamodule_Library.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_Datamodule_Library.cpp)
