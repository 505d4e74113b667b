# Stored attachments written for opening on the desktop.
target_sources(zanto_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/U_ArquivoAnexo.cpp)
