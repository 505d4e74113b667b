# Amounts and numbers in Portuguese words (notes and cheques).
target_sources(zanto_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/U_Extenso.cpp)
