# Collection files of bank 104; the golden remittances are read from the source tree.
zanto_test(cb_cnab104_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cb_cnab104_test.cpp
  DEPENDS zanto_bankslip_component)
target_compile_definitions(cb_cnab104_test PRIVATE ZANTO_CNAB104_DADOS="${CMAKE_CURRENT_LIST_DIR}/data")
