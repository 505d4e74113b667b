zanto_test(dataset_test
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/dataset_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/dataset_sql_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/dataset_database_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/dataset_review_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/database_fixture_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/transacao_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/escopo_test.cpp
  DEPENDS zanto_db_testing zanto_platform)
