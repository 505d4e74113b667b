# The 28 bank rules, one unit each. Each unit registers its rule when the
# library loads; the list keeps the banks' registration order.
foreach(codigo 707 237 001 004 275 356 033 341 453 422 399 479 409 347 653 745 748 756 104
               246 212 643 224 021 604 329 457 094)
  list(APPEND ZANTO_CB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cbCob${codigo}.cpp)
endforeach()

zanto_benchmark(cb_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench/cb_bench.cpp
  DEPENDS zanto_bankslip_component)
zanto_benchmark(cb_cnab104_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench/cb_cnab104_bench.cpp
  DEPENDS zanto_bankslip_component)
