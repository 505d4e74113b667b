# Slip layouts, filling and output; run offscreen (fonts, PDF writer).
foreach(t layout preparar saida)
  zanto_test(cb_boleto_${t}_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/cb_boleto_${t}_test.cpp
    DEPENDS zanto_bankslip_component zanto_platform)
  target_compile_definitions(cb_boleto_${t}_test PRIVATE
    ZANTO_CB_SCREENSHOTS="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
endforeach()
