# The Oracle-dialect layer: translator, Oracle functions, connection state.
list(APPEND ZANTO_DB_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/oracle_dialect.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialect_lexer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialect_translator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialect_functions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialect_formats.cpp)
