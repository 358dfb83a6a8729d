# How the code of the test and benchmark programs is compiled (kesto_test, kesto_benchmark and
# kesto_test_support call these). The engine's own libraries keep the build type's flags: the
# benchmarks measure them, and the tests test them. Only the tests' own sources get cheaper:
#   - no optimisation (-O0) and line-table debug information (-g1) instead of -O2 -g in
#     RelWithDebInfo builds: test code is mostly GoogleTest macro expansions that -O2 and full
#     debug information make several times more expensive, for nothing a test checks (the work a
#     test drives runs in the engine's optimised code; -O0 against -O1 saved 18 % of the CPU of
#     six large test objects, and the suite's run time did not change);
#   - one precompiled GoogleTest header shared by every test program (gtest.h and the standard
#     headers it pulls in are most of what each test file parses);
#   - helper sources that several programs share compiled once (kesto_test_support).
# Benchmark programs keep -O2 (their loops and the engine's inline code in them are what they time)
# and get only the lighter debug information.
# scripts/build-cost shows what each folder and object costs.
# On, a test object costs about half; off compiles test code with the engine's flags.
option(KESTO_CHEAP_TESTS "Compile test code with -O0 -g1 and a shared precompiled GoogleTest header" ON)

set(KESTO_TEST_CODE_FLAGS "$<$<CONFIG:RelWithDebInfo>:-O0;-g1>")
set(KESTO_BENCH_CODE_FLAGS "$<$<CONFIG:RelWithDebInfo>:-g1>")

if(KESTO_CHEAP_TESTS)
  # The shared precompiled header is made by this object library; every test program reuses it, so
  # their compile flags are the same as its own (the test flags above).
  add_library(kesto_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestPrecompiled.cpp)
  target_link_libraries(kesto_test_pch PRIVATE GTest::gtest)
  target_compile_options(kesto_test_pch PRIVATE ${KESTO_TEST_CODE_FLAGS})
  target_precompile_headers(kesto_test_pch PRIVATE <gtest/gtest.h>)
  # ccache caches compiles that use a precompiled header only when told it may.
  if(CCACHE_PROGRAM)
    set(KESTO_TEST_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${KESTO_CCACHE_ENV} ${CCACHE_PROGRAM})
    set_target_properties(kesto_test_pch PROPERTIES CXX_COMPILER_LAUNCHER "${KESTO_TEST_LAUNCHER}")
  endif()
  # With -fsanitize=thread, gcc 12 refuses the header that ccache gives back, on a hit and on the
  # compile that stored it alike ("cmake_pch.hxx.gch: not used because `__FLT32X_MIN_1' not
  # defined", an error with -Werror), so every test object of that build failed. The header itself
  # is compiled directly there; the objects that use it are still cached.
  if(KESTO_SANITIZE_THREAD)
    set_target_properties(kesto_test_pch PROPERTIES CXX_COMPILER_LAUNCHER "")
  endif()
endif()

# Unity builds of test code: the files of a test program (or of a test-support library) are
# compiled together, up to eight to one translation unit. A test file spends most of its compile
# instantiating GoogleTest's and the engine's templates and generating code for them; files compiled
# together do that once for what they share. Single-file programs are left as they are. Each file
# keeps its own name in failure messages (__FILE__ is the file's). Where a program's files still
# cannot share a translation unit, its CMakeLists.txt sets UNITY_BUILD OFF (or
# SKIP_UNITY_BUILD_INCLUSION on one file) and says why.
# kesto_unity_sources(TARGET BATCH): the unity build of a target, up to BATCH of its C++ sources to
# one translation unit. It does what CMake's UNITY_BUILD BATCH mode does, with one difference: each
# unity source includes its files by their paths relative to the unity source itself, where CMake
# writes absolute paths. A unity source is then the same text in every clone of the tree, so ccache
# (which keys compiles by paths relative to the source folder, see CMakeLists.txt) gives a fresh
# clone the objects another clone compiled; with absolute paths every unity object, most of the
# build's compiling, was compiled again in each clone. The batches are made once the folder's
# CMakeLists.txt has been read, so the source properties it sets after making the target count:
# a file with SKIP_UNITY_BUILD_INCLUSION, compile options, definitions, flags or include folders of
# its own is compiled on its own, as CMake does.
function(kesto_unity_sources target batch)
  set_property(TARGET ${target} PROPERTY KESTO_UNITY_BATCH ${batch})
  # A deferred call's arguments are read when it runs, so the name goes in as text now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL kesto_write_unity_sources [[${target}]])")
endfunction()

function(kesto_write_unity_sources target)
  get_target_property(batch ${target} KESTO_UNITY_BATCH)
  # A folder's CMakeLists.txt turns it off for one target with UNITY_BUILD OFF.
  get_target_property(asked ${target} UNITY_BUILD)
  if(NOT asked MATCHES "NOTFOUND$" AND NOT asked)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(members)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "\\$<")
      continue()
    endif()
    set(own FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                     INCLUDE_DIRECTORIES HEADER_FILE_ONLY)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(own TRUE)
      endif()
    endforeach()
    if(NOT own)
      list(APPEND members ${source})
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/Unity/${target})
  set(unity_sources)
  set(index 0)
  set(text "")
  set(in_batch 0)
  foreach(source IN LISTS members)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${folder} ${path})
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL batch)
      file(CONFIGURE OUTPUT ${folder}/unity_${index}_cxx.cxx CONTENT "/* generated: a unity source of ${target} */\n${text}" @ONLY)
      list(APPEND unity_sources ${folder}/unity_${index}_cxx.cxx)
      math(EXPR index "${index} + 1")
      set(text "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    file(CONFIGURE OUTPUT ${folder}/unity_${index}_cxx.cxx CONTENT "/* generated: a unity source of ${target} */\n${text}" @ONLY)
    list(APPEND unity_sources ${folder}/unity_${index}_cxx.cxx)
  endif()
  # The batches take the files' place among the target's sources (a change to a file rebuilds its
  # batch through the object's recorded dependencies). The files' own properties stay untouched, so
  # another target that lists one of them still compiles it, in its own batch or on its own.
  # A generated file stays listed, only as a header, so the step that makes it still belongs to the
  # target and runs before the batch that includes it.
  set(generated)
  foreach(source IN LISTS members)
    get_source_file_property(made ${source} GENERATED)
    if(made)
      list(APPEND generated ${source})
    endif()
  endforeach()
  list(REMOVE_ITEM sources ${members})
  if(generated)
    set_source_files_properties(${generated} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources} ${generated} ${unity_sources})
endfunction()

option(KESTO_UNITY_TESTS "Compile each multi-file test program's sources together (a unity build)" ON)
set(KESTO_UNITY_BATCH_SIZE 8)

# Test code: the lighter flags, the shared precompiled header, and the unity build.
function(kesto_cheap_test_code target)
  if(KESTO_UNITY_TESTS)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    list(LENGTH sources count)
    if(count GREATER 1)
      kesto_unity_sources(${target} ${KESTO_UNITY_BATCH_SIZE})
      # gcc warns when a class with external linkage (the test class TEST_F makes) derives from a
      # type of an anonymous namespace (the file's fixture) in an included file, which it takes
      # for a header shared by many translation units; here the included file is the test file
      # itself, compiled once, so the warning is false.
      target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
  endif()
  if(NOT KESTO_CHEAP_TESTS)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${KESTO_TEST_CODE_FLAGS})
  target_precompile_headers(${target} REUSE_FROM kesto_test_pch)
  if(KESTO_TEST_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${KESTO_TEST_LAUNCHER}")
  endif()
endfunction()

# Unity builds of the engine's and the game's libraries (kesto_library): a library's sources are
# compiled together, up to KESTO_UNITY_LIBRARY_BATCH_SIZE files to one translation unit, so the
# headers they share are parsed, and the inline code and templates they share instantiated and
# generated, once for the batch instead of once for each file. The flags stay the build type's
# (the benchmarks measure this code), and the code is the same; only how it is split into objects
# changes. A file that cannot share a translation unit (a file-local name another file of its
# library uses too, a macro it leaves defined) is kept out with SKIP_UNITY_BUILD_INCLUSION in its
# folder's CMakeLists.txt, with the reason; files with compile options or definitions of their own
# are kept out by CMake itself.
option(KESTO_UNITY_LIBRARIES "Compile each library's sources together (a unity build)" ON)
set(KESTO_UNITY_LIBRARY_BATCH_SIZE 8 CACHE STRING "Most source files of a library in one unity translation unit")

function(kesto_unity_library target)
  if(NOT KESTO_UNITY_LIBRARIES)
    return()
  endif()
  kesto_unity_sources(${target} ${KESTO_UNITY_LIBRARY_BATCH_SIZE})
  # As for test code: a class with external linkage that derives from a type of a file's anonymous
  # namespace is not shared between translation units here, the including file being the source.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

function(kesto_cheap_benchmark_code target)
  if(NOT KESTO_CHEAP_TESTS)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${KESTO_BENCH_CODE_FLAGS})
endfunction()

# kesto_shared_sources(NAME SOURCES <files> LIBS <targets> [DEFINITIONS <definitions>])
#   Sources that several programs contain, compiled once: an object library that those programs
#   name among the libraries they link (its objects go into each of them, as if listed as sources).
#   With KESTO_SHARED_TEST_SUPPORT off it is an interface library instead, and each program that
#   names it compiles the sources itself, as when they were listed in every program's SOURCES;
#   that is there to measure what the sharing saves.
option(KESTO_SHARED_TEST_SUPPORT "Compile the helper sources test programs share once" ON)
function(kesto_shared_sources name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  if(NOT KESTO_SHARED_TEST_SUPPORT)
    list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/$]")
    add_library(${name} INTERFACE)
    target_sources(${name} INTERFACE ${A_SOURCES})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_LIBS})
    target_compile_definitions(${name} INTERFACE ${A_DEFINITIONS})
    return()
  endif()
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_compile_definitions(${name} PRIVATE ${A_DEFINITIONS})
endfunction()

# kesto_test_support(NAME SOURCES <files> LIBS <targets> [DEFINITIONS <definitions>])
#   Helper sources that several test programs share (kesto_shared_sources), compiled as test code.
function(kesto_test_support name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  kesto_shared_sources(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} GTest::gtest DEFINITIONS ${A_DEFINITIONS})
  if(KESTO_SHARED_TEST_SUPPORT)
    kesto_cheap_test_code(${name})
  endif()
endfunction()

# kesto_test_sources_once(NAME SOURCES <files> LIBS <targets> [DEFINITIONS <definitions>])
#   Helper sources that many test programs of one folder list among their own SOURCES, compiled
#   once (kesto_test_support NAME) instead of once in every such program's unity batches: when the
#   folder's CMakeLists.txt has been read, each target of the folder that lists one of the files
#   has it taken out of its sources and links NAME instead, so the programs' lists stay as they
#   are and a new program that lists the file gets it the same way. Call it before the folder
#   makes its programs (the change must come before their unity batches are written). LIBS are
#   what the files need to compile (NAME passes them on to the programs that link it), DEFINITIONS
#   what the programs defined for them. With KESTO_SHARED_TEST_SUPPORT off each program compiles
#   the files itself, as listed.
function(kesto_test_sources_once name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  kesto_test_support(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} DEFINITIONS ${A_DEFINITIONS})
  if(NOT KESTO_SHARED_TEST_SUPPORT)
    return()
  endif()
  set(files)
  foreach(source IN LISTS A_SOURCES)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${path})
  endforeach()
  # A deferred call's arguments are read when it runs, so they go in as text now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL kesto_use_test_sources_once [[${name}]] [[${files}]])")
endfunction()

function(kesto_use_test_sources_once name files)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target STREQUAL name OR NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(kept)
    set(found FALSE)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      if(path IN_LIST files)
        set(found TRUE)
      else()
        list(APPEND kept ${source})
      endif()
    endforeach()
    if(found)
      set_property(TARGET ${target} PROPERTY SOURCES ${kept})
      target_link_libraries(${target} PRIVATE ${name})
    endif()
  endforeach()
endfunction()

# Linking: about two hundred test and benchmark programs each link most of the engine's static
# libraries with their debug information; mold does that several times faster than the default
# linker, with the same output.
find_program(KESTO_MOLD mold)
# Debug information: each object's goes into a .dwo file beside it (-gsplit-dwarf) instead of
# into every program that links the object, and what stays in a program (line tables, the skeleton
# units that name the .dwo files) is compressed. The code is the same; only where its debug
# information lies changes. Without this, every test program carried its own full copy of the
# engine's debug information (about 200 MB each, 28 GB for a whole build), more than a CI
# machine's disk held.
# The sanitizer builds do without it: their runtimes' symbolizer reads no .dwo file, so their
# reports named no file or line. There the code keeps line tables only (-g1), in the objects
# themselves, which is what a report's frames need and costs little disk; what a program keeps of
# them is compressed as well.
option(KESTO_SPLIT_DEBUG_INFO "Keep debug information in .dwo files beside the objects" ON)
set(KESTO_DEBUG_INFO_SPLIT OFF)
if(KESTO_SANITIZE OR KESTO_SANITIZE_THREAD)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  add_link_options($<$<CONFIG:RelWithDebInfo,Debug>:-Wl,--compress-debug-sections=zlib>)
elseif(KESTO_SPLIT_DEBUG_INFO)
  set(KESTO_DEBUG_INFO_SPLIT ON)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
  add_link_options($<$<CONFIG:RelWithDebInfo,Debug>:-Wl,--compress-debug-sections=zlib>)
endif()

# The sanitizer builds' archives are thin (ar's T): each names its objects in the build folder
# instead of holding a copy of them. There the programs take the libraries' code from their shared
# objects (kesto_shared_libraries), so the archives are only read to make those, by the few
# programs that keep them and by the link and symbol checks, all in the same build folder; their
# copies of the objects were 1.4 of a whole build's 11 GB. The normal build keeps full archives.
if(KESTO_SANITIZE OR KESTO_SANITIZE_THREAD)
  foreach(language C CXX)
    set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# With split debug information gcc also writes a name index into each object (.debug_gnu_pubnames
# and .debug_gnu_pubtypes, whatever -gno-pubnames says), which is meant for building a .gdb_index
# at link time. Nothing here builds one, so every program only carried the index of all the engine
# code it links: 88 of a test program's 135 MB before compression, and half of its link's CPU
# (most of it compressing those sections). The engine's libraries drop the two sections once, right
# after each archive is made; the code and the rest of the debug information stay as they are, and
# gdb indexes the program itself when it loads it.
function(kesto_drop_name_index library)
  if(KESTO_DEBUG_INFO_SPLIT AND CMAKE_OBJCOPY AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Debug)$")
    add_custom_command(TARGET ${library} POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --remove-section=.debug_gnu_pubnames
                               --remove-section=.debug_gnu_pubtypes $<TARGET_FILE:${library}>
                       VERBATIM)
  endif()
endfunction()
# Test programs, fuzz replays and the whole-archive link check are linked without debug
# information (the linker's --strip-debug; the symbol table stays). Each of the seven hundred test
# programs links most of the engine, and its line tables and skeleton units were 28 of a typical
# program's 48 MB: 20 GB of a 28 GB build, which a CI machine's disk did not hold. Nothing reads
# them in a test run (a failure names its file and line from the test's source); a test that needs
# a debugger is relinked with KESTO_TEST_DEBUG_INFO on. The sanitizer builds keep their line tables,
# which their reports' frames need, and benchmarks keep theirs for profiles by line.
option(KESTO_TEST_DEBUG_INFO "Keep debug information in test programs" OFF)
function(kesto_test_program_debug_info target)
  if(NOT KESTO_TEST_DEBUG_INFO AND NOT KESTO_SANITIZE AND NOT KESTO_SANITIZE_THREAD)
    target_link_options(${target} PRIVATE LINKER:--strip-debug)
  endif()
endfunction()

option(KESTO_USE_MOLD "Link with mold when it is installed" ON)
if(KESTO_USE_MOLD AND KESTO_MOLD)
  add_link_options(-fuse-ld=mold)
  # One thread per link: the build runs many links and compiles side by side, and mold's threads
  # cost more CPU in all than they save in wall time there (a test program's link: 1.6 CPU-s on
  # one thread against 3.6 on eight). When timing a build's CPU, also pass -Wl,--no-fork: mold
  # otherwise links in a child process whose CPU time no parent collects.
  add_link_options(-Wl,--threads=1)
endif()
