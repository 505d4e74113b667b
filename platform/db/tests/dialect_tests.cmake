zanto_test(dialect_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dialect_test.cpp DEPENDS zanto_platform)
