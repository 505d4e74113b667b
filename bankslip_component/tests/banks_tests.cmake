zanto_test(cb_banks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cb_banks_test.cpp
  DEPENDS zanto_bankslip_component)
