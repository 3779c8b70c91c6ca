# The project's version as a header, abitron_version.h, for every target that links
# abitron_version: "--version" of both programs and the About window read it from there.
configure_file(${CMAKE_CURRENT_LIST_DIR}/abitron_version.h.in
  ${PROJECT_BINARY_DIR}/generated/abitron_version.h @ONLY)
add_library(abitron_version INTERFACE)
target_include_directories(abitron_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
