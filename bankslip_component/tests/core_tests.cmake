# Its test banks (996-998, and 41 over Banrisul's) stay out of the other parts' registry.
zanto_test(cb_core_test PROGRAM cb_core_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/cb_core_test.cpp
  DEPENDS zanto_bankslip_component)
zanto_test(cb_i25_decoder_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/i25_decoder_test.cpp
  DEPENDS zanto_bankslip_component)
