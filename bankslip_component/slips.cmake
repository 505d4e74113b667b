# The slip layouts (drawn with the report engine), their filling and output.
list(APPEND ZANTO_CB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cbBoletoLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbBoletoPreparar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbBoletoSaida.cpp)
