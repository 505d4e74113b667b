# Numeric core, slip model and bank dispatch.
list(APPEND ZANTO_CB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cbUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbCobCodBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbBanco.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbCnab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbCobranca.cpp)
