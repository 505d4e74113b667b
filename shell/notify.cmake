# The notification queue: the composer screen and its attachment list.
zanto_screen(zanto_shell U_Notify)
target_sources(zanto_shell PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/U_NotifyListView.h
  ${CMAKE_CURRENT_SOURCE_DIR}/U_NotifyListView.cpp)
