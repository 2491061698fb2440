# Settings every target of the project shares.
add_library(kv_common INTERFACE)
target_compile_features(kv_common INTERFACE cxx_std_20)
target_compile_options(kv_common INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI})
  target_compile_options(kv_common INTERFACE -Werror)
endif()
target_include_directories(kv_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

# kv_core_library(NAME DIR [DEPS ...]): a static library of core code from the .cpp files of DIR
# (not its subfolders). Core code links no Qt.
function(kv_core_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    # A folder that holds no code yet still stands in the graph of its dependents.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kv_common ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC kv_common ${ARG_DEPS})
  get_target_property(libs ${name} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt")
      message(FATAL_ERROR "${name} is core code and must not link ${lib}")
    endif()
  endforeach()
endfunction()

# kv_ui_library(NAME DIR [DEPS ...]): a static library of Qt windows from DIR.
function(kv_ui_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kv_common Qt6::Widgets Qt6::PrintSupport ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC kv_common Qt6::Widgets Qt6::PrintSupport ${ARG_DEPS})
  # A subsystem's windows (src/<x>/ui) join Kelvaro2 by themselves; Qel's stay its own.
  if(name MATCHES "^kv_.+_ui$" AND NOT name MATCHES "^kv_(app|replay)_ui$")
    set_property(GLOBAL APPEND PROPERTY KV_SCREEN_LIBRARIES ${name})
  endif()
endfunction()

# kv_test(NAME DIR [DEPS ...] [QT]): one GoogleTest executable from the .cpp files of DIR.
# QT tests run under the offscreen platform.
function(kv_test name dir)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kv_common GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# kv_bench(NAME SOURCES... DEPS ...): one Google Benchmark program.
function(kv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kv_common benchmark::benchmark ${ARG_DEPS})
endfunction()
