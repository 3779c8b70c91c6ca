# abitron_add_test(NAME SOURCES src... LIBS lib...)
# One test program, registered with CTest, run on the offscreen platform under a fixed locale
# so that decimal separators and fonts do not depend on the machine.
function(abitron_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8"
    TIMEOUT 600)
endfunction()
