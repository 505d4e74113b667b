# The slip layouts (drawn with the report engine, so they need Qt), their
# filling and output. Kept apart from the other sources so that the fuzz
# build of the readers compiles without Qt.
set(ZANTO_CB_SLIP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cbBoletoLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbBoletoPreparar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbBoletoSaida.cpp)
