zanto_test(cb_core_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cb_core_test.cpp
  DEPENDS zanto_bankslip_component)
zanto_test(cb_i25_decoder_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/i25_decoder_test.cpp
  DEPENDS zanto_bankslip_component)
