# Settings every target of the project shares.
add_library(kv_common INTERFACE)
target_compile_features(kv_common INTERFACE cxx_std_20)
target_compile_options(kv_common INTERFACE -Wall -Wextra -Wpedantic
  -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  # The time index's band edges and the prediction reproduce their float results exactly: no fused
  # multiply-add anywhere, so a value computed in one library equals the same sum computed in another.
  -ffp-contract=off)
# Text crosses between bytes and QString only through the explicit helpers.
target_compile_definitions(kv_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
# .ci/run turns this on; CI=true in the environment gives the same default for a local build.
if(DEFINED ENV{CI})
  set(kv_werror_default ON)
else()
  set(kv_werror_default OFF)
endif()
option(KV_WERROR "Treat compiler warnings as errors" ${kv_werror_default})
if(KV_WERROR)
  target_compile_options(kv_common INTERFACE -Werror)
endif()
# CI's second build: AddressSanitizer and UndefinedBehaviorSanitizer, every finding fatal. The
# instrumentation makes g++ 12 see uninitialised values in the standard library's std::regex and
# std::function that are not there; the plain build checks the warnings.
option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KV_SANITIZE)
  target_compile_options(kv_common INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer -Wno-maybe-uninitialized)
  target_link_options(kv_common INTERFACE -fsanitize=address,undefined)
endif()
# CI's fuzzing build (clang): every library carries libFuzzer's coverage and the sanitizers; the
# harnesses in fuzz/ link the fuzzer's main.
option(KV_FUZZ "Build the libFuzzer harnesses (clang only)" OFF)
if(KV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KV_FUZZ needs clang (CXX=clang++)")
  endif()
  target_compile_options(kv_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kv_common INTERFACE -fsanitize=address,undefined)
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
  # Checked once every library exists: Qt reached through any dependency counts.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kv_refuse_qt_in_core [[${name}]])")
endfunction()

# Fails the configuration when the core library `name` reaches a Qt target through its links.
function(kv_refuse_qt_in_core name)
  kv_reached_targets(${name} reached)
  foreach(lib IN LISTS reached)
    if(lib MATCHES "^Qt")
      message(FATAL_ERROR "${name} is core code and must not reach ${lib} (through its dependencies)")
    endif()
  endforeach()
endfunction()

# kv_links_only(NAME LIBS...): fails the configuration when the program NAME reaches a library of
# the project (kv_*) that is not among LIBS, through any of its links. Checked once every library
# exists.
function(kv_links_only name)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kv_check_links_only [[${name}]] ${ARGN})")
endfunction()

function(kv_check_links_only name)
  kv_reached_targets(${name} reached)
  foreach(lib IN LISTS reached)
    if(lib MATCHES "^kv_" AND NOT lib STREQUAL "kv_common" AND NOT lib IN_LIST ARGN)
      message(FATAL_ERROR "${name} must not link ${lib}; it may link only ${ARGN}")
    endif()
  endforeach()
endfunction()

# Every target and library name `name` reaches through its links, itself included, into `out`.
function(kv_reached_targets name out)
  set(seen "")
  set(queue ${name})
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(type ${lib} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${lib} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${lib} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l IN LISTS links)
      if(NOT l MATCHES "^\\$<")
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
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
  # With Ninja, moc runs again only when a file it scanned before changes, so a header added
  # since (the glob above picks it up) would get no moc and the link would miss its vtable. When
  # the list of sources changes, moc's stamp goes, and moc runs again.
  set(listFile "${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt")
  set(oldListing "")
  if(EXISTS "${listFile}")
    file(READ "${listFile}" oldListing)
  endif()
  if(NOT oldListing STREQUAL "${srcs}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
    file(WRITE "${listFile}" "${srcs}")
  endif()
  target_link_libraries(${name} PUBLIC kv_common Qt6::Widgets Qt6::PrintSupport ${ARG_DEPS})
  # A subsystem's windows (src/<x>/ui) join Kelvaro2 by themselves; Qel's stay its own.
  if(name MATCHES "^kv_.+_ui$" AND NOT name MATCHES "^kv_replay_ui$")
    set_property(GLOBAL APPEND PROPERTY KV_SCREEN_LIBRARIES ${name})
  endif()
endfunction()

# kv_test(NAME DIR [DEPS ...] [QT] [FIXTURE name]): one GoogleTest executable from the .cpp files of
# DIR. QT tests run under the offscreen platform and carry the label "qt", the others "core".
# FIXTURE names a shared sample world (tests/support/sample) that ctest makes once per run, before
# the tests that read it.
function(kv_test name dir)
  cmake_parse_arguments(ARG "QT" "FIXTURE" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kv_common GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  set(properties "")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    list(APPEND properties LABELS qt ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    list(APPEND properties LABELS core)
  endif()
  if(ARG_FIXTURE)
    if(ARG_QT)
      message(FATAL_ERROR "${name}: the sample fixtures are for core suites")
    endif()
    target_link_libraries(${name} PRIVATE kv_samplefixture)
    list(APPEND properties FIXTURES_REQUIRED sample.${ARG_FIXTURE}
         ENVIRONMENT "KV_SAMPLE_FIXTURES=${CMAKE_BINARY_DIR}/fixtures")
  endif()
  # Tests run from the build folder: a compiler cache with a base folder makes __FILE__ relative
  # to it, and the tests find their golden files beside their sources through __FILE__.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ${properties})
  if(NOT ARG_QT)
    set_property(GLOBAL APPEND PROPERTY KV_CORE_TESTS ${name})
  endif()
endfunction()

# kv_bench(NAME SOURCES... DEPS ...): one Google Benchmark program.
function(kv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kv_common benchmark::benchmark ${ARG_DEPS})
endfunction()
