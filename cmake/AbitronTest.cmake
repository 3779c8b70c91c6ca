# abitron_add_test(NAME SOURCES src... LIBS lib...)
# One QtTest program, registered with CTest, run on the offscreen platform under a fixed locale
# so that decimal separators and fonts do not depend on the machine. Core tests link QtTest
# (QtCore) only; the libraries under test stay free of Qt.
function(abitron_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8"
    TIMEOUT 600)
endfunction()

# abitron_core_lib(NAME SOURCES src... LIBS lib...)
# A core library: plain C++ on Windows-1251 byte strings, no Qt. Its headers are included with
# their folder ("konk/konk.h").
function(abitron_core_lib name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()
