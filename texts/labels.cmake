# The label table is compiled into the game: label_table_gen turns texts/labels.tsv into C++ constants.
add_executable(label_table_gen ${CMAKE_SOURCE_DIR}/texts/tools/label_table_gen.cpp)
set(KL_LABEL_TABLE_INC ${CMAKE_BINARY_DIR}/generated/texts/label_table.inc)
add_custom_command(
  OUTPUT ${KL_LABEL_TABLE_INC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/texts
  COMMAND label_table_gen ${CMAKE_SOURCE_DIR}/texts/labels.tsv ${KL_LABEL_TABLE_INC}
  DEPENDS label_table_gen ${CMAKE_SOURCE_DIR}/texts/labels.tsv
  COMMENT "Label table from texts/labels.tsv")
target_sources(kl_game PRIVATE ${KL_LABEL_TABLE_INC})
target_include_directories(kl_game PRIVATE ${CMAKE_BINARY_DIR}/generated)
