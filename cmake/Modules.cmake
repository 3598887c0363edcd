# One static library per source folder; sources are the folder's own .cpp files.
set(TV_WARNINGS -Wall -Wextra)
# Unity builds (CMAKE_UNITY_BUILD, on in the scripts' builds): a target's files are compiled eight to
# a unit, so the headers and inline code they share are compiled once per unit, not once per file.
# A file's internal names must therefore be unique in its target. GCC takes the files of a unit for
# headers, and warns of every test fixture in an anonymous namespace as if it were in one.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TV_WARNINGS -Wno-subobject-linkage)
endif()
# Thin static libraries: an index of the objects where they lie, not a second copy of them (the
# sanitized libraries are a gigabyte of objects; copying them and indexing the copy took 38 s).
# Nothing installs or moves a library; the programs are linked from the build tree.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
# lld links a sanitized test program of half a gigabyte in a quarter of the default linker's time.
find_program(TV_LLD ld.lld)
if(TV_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options(-fuse-ld=lld)
  # The tests' build links some sixty programs beside its compiles: lld's worker threads only
  # contend with them, and coordinating them cost a fifth of each link's processor time.
  if(TV_SANITIZE)
    add_link_options(LINKER:--threads=1)
  endif()
endif()
if(TV_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info triples the build's size and link time.
  # g++ leaves a float beyond the range of the integer it is cast to out of "undefined" (clang has it
  # in); named, and stopping the process like the rest, it catches a pixel worked out from a huge value.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow -g1)
  # The tests' own files without them: a fifth of their compile time, which is half of the build.
  # A report names a test's frames by function, and the program's frames by file and line too.
  set(TV_TEST_DEBUG -g0)
  # Not position independent: the sanitizers' check records hold millions of pointers, and a
  # position-independent executable carried a relocation for each (a third of every test binary).
  add_link_options(-fsanitize=address,undefined,float-cast-overflow -no-pie)
endif()
if(TV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TV_FUZZ needs clang (libFuzzer): see fuzz/run.sh")
  endif()
  # Comparisons are traced only in the readers (fuzz/CMakeLists.txt names them): traced everywhere
  # they were a third of each input's time, spent in writers and copies that never see its bytes.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-coverage=trace-cmp
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TV_TSAN)
  add_compile_options(-fsanitize=thread -g1)
  add_link_options(-fsanitize=thread)
endif()

# tv_add_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
function(tv_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE ${TV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tv_add_tests(<name> DEPS <targets...> [SHARDS <n>] [COST <seconds>] [ALONE <gtest filter>] [BATCH <n>]): one
# GoogleTest executable from the folder's .cpp files. CTest runs the executable as a few shards
# (GTEST_TOTAL_SHARDS, default TV_TEST_SHARDS), each a process that runs its share of the cases in
# turn, rather than one process per case: starting a process under the sanitizers costs more than
# most cases. A shard should take well under a minute of processor time under the sanitizers, so
# that a loaded or small machine stays far from CTest's time limit: an executable whose cases take
# longer has more shards, and a case that walks every class or page is split into parts (a
# parameter) that the shards share. COST, a shard's processor seconds under the sanitizers, lets
# CTest start the costly shards first where it has no times of its own yet (a fresh clone). A
# failing shard prints the cases that failed; one case alone: run the executable with
# --gtest_filter=Suite.Case (TV_TEST_CPU=1 prints each case's processor time). Cases matching
# ALONE (end-to-end runs against a device and its threads, timed by the device) keep a process of
# their own each, as CTest tests named after the case, and run one at a time beside the rest of
# the suite. BATCH: files to a unity unit (eight by default). A unit's time under the sanitizers goes
# as much to generating the inline code of the headers it uses as to its own cases, so larger units
# share more of it; only where the folder's files keep their internal names apart.
set(TV_TEST_SHARDS 4 CACHE STRING "Processes each test executable is split into under CTest")
include(GoogleTest)
function(tv_add_tests name)
  cmake_parse_arguments(ARG "" "SHARDS;COST;ALONE;BATCH" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # -fPIC as Qt's targets give to what links them directly: every test then agrees with the one
  # precompiled header they share.
  target_compile_options(${name} PRIVATE ${TV_WARNINGS} -fPIC ${TV_TEST_DEBUG})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tv_test_main GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM tv_test_main)
  if(ARG_BATCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  endif()
  # The folder relative to the tree, never its absolute path (tests/support/SourceDir.h): the
  # objects stay alike from clone to clone.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE TV_TEST_FOLDER="${folder}")
  set(shards ${TV_TEST_SHARDS})
  if(ARG_SHARDS)
    set(shards ${ARG_SHARDS})
  endif()
  set(args --gtest_brief=1)
  if(ARG_ALONE)
    list(APPEND args --gtest_filter=-${ARG_ALONE})
    # One at a time they make a chain as long as all of them: it starts first (its COST) and runs
    # beside the rest.
    gtest_discover_tests(${name} TEST_FILTER ${ARG_ALONE} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name} RESOURCE_LOCK ${name}_alone COST 1000)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test ${name})
    if(shards GREATER 1)
      math(EXPR number "${index} + 1")
      set(test ${name}.${number})
    endif()
    add_test(NAME ${test} COMMAND ${name} ${args})
    set_tests_properties(${test} PROPERTIES LABELS ${name}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    if(ARG_COST)
      set_tests_properties(${test} PROPERTIES COST ${ARG_COST})
    endif()
  endforeach()
endfunction()

# tv_add_bench(<name> SOURCES ... DEPS ...)
function(tv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
