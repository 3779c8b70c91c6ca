# abitron_add_test(NAME SOURCES src... LIBS lib...)
# One QtTest program, registered with CTest, run on the offscreen platform under a fixed locale
# so that decimal separators and fonts do not depend on the machine. Core tests link QtTest
# (QtCore) only; the libraries under test stay free of Qt.
# The offscreen platform's screen: 1280 x 1024 at 96 dpi, on which the fixed main window fits
# (the platform's own default, 800 x 600, is a small screen; tests of small screens choose
# their own).
set(ABITRON_TEST_SCREEN ${CMAKE_BINARY_DIR}/offscreen-1280x1024.json)
file(WRITE ${ABITRON_TEST_SCREEN} "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 1024, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")

function(abitron_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${ABITRON_TEST_SCREEN};LC_ALL=C.UTF-8;LANG=C.UTF-8"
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
