# Converts every readable collision mesh the model generator wrote into the binary form the racing world
# reads, with the content tool. Run with -DCONTENT_TOOL=... -DTEXT_DIR=... -DOUTPUT_DIR=...
file(GLOB collision_texts "${TEXT_DIR}/*.msh")
list(SORT collision_texts)
foreach(text_file IN LISTS collision_texts)
  get_filename_component(name "${text_file}" NAME_WE)
  execute_process(COMMAND "${CONTENT_TOOL}" mesh-convert "${text_file}" "${OUTPUT_DIR}/${name}.mshb"
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not convert the collision mesh ${text_file}")
  endif()
endforeach()
