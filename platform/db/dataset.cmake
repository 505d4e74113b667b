list(APPEND ZANTO_DB_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/statement.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sql_lines.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/database.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/transacao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/escopo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dataset.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/query.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/update_sql.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/stored_proc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/data_source.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/arquivos_do_banco.cpp)
