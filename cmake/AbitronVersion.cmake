# The project's version and desktop id as a header, abitron_version.h, for every target that
# links abitron_version: "--version" of both programs and the About window read the version
# from there, the window its desktop entry's name (packaging/ installs the entry by that id).
set(ABITRON_APP_ID ru.palvis.abitron)
# What the window remembers is kept under the organisation of the desktop id ("palvis") and
# the package's name ("abitron"): ~/.config/palvis/abitron.conf.
string(REPLACE "." ";" app_id_parts ${ABITRON_APP_ID})
list(GET app_id_parts 1 ABITRON_ORGANIZATION)
set(ABITRON_PACKAGE ${PROJECT_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/abitron_version.h.in
  ${PROJECT_BINARY_DIR}/generated/abitron_version.h @ONLY)
add_library(abitron_version INTERFACE)
target_include_directories(abitron_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
