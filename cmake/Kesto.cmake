# Helpers shared by every area's CMakeLists.txt.
#
#   kesto_library(NAME SOURCES <files> [DEPS <targets>] [PUBLIC_DEPS <targets>])
#     One static library per area folder. The project root is on every include path, so
#     headers are included as "Runtime/BaseClasses/BaseObject.h".
#
#   kesto_test(NAME SOURCES <files> LIBS <targets> LABELS <labels> [ENV <VAR=value>...])
#     One GoogleTest executable registered as one CTest test carrying the given labels
#     (the library label and the issue label). The program runs its tests shuffled (GTEST_RANDOM_SEED
#     picks the order; scripts/test sets and prints it) and links the project's test main, which
#     gives each program, suite and test fresh temporary folders (tests/Support/TestFolders.h).
#     In the thread-sanitized build (KESTO_SANITIZE_THREAD)
#     timeouts are four times longer and in the address-sanitized build (KESTO_SANITIZE) three
#     times longer; either way the test gives the sanitizer the project's options
#     (kesto_sanitizer_options).
#
#   kesto_benchmark(NAME SOURCES <files> LIBS <targets> [SMOKE_ARGS <arguments>])
#     A Google Benchmark program. CTest runs it once with the shortest time (test NAME.smoke,
#     label benchsmoke, KESTO_BENCHMARK_SMOKE set: see bench/Support/Smoke.h), so a benchmark that
#     crashes, or ends with SkipWithError, fails the test run. SMOKE_ARGS are added to that run's
#     command (a --benchmark_filter, where the program's benchmarks are split over several runs).
#
#   kesto_link_cycle(<libraries>...)
#     Declares that these libraries use one another (a link cycle). The layering check
#     (scripts/check-layering, CTest label layering) fails on any other cycle of the library graph
#     and on a declaration that no longer matches it; lower libraries reach upper ones through
#     hooks the upper ones install (PersistentManagerHooks in Runtime/BaseClasses/BaseObject.h).
#     The symbol check (scripts/check-library-symbols, same label) fails when a built library
#     calls into a library outside its declared dependencies.
#
#   kesto_program_callbacks(<library> <provider>)
#     Declares that <library> calls functions every program linking it defines, which <provider>
#     defines in the player (the shell's callbacks of the player's entry points; test programs
#     without the shell define their own). The symbol check lets those uses pass.
#
#   kesto_fuzz_target(NAME SOURCES <files> LIBS <targets> LABELS <labels> [MUTATIONS <n>])
#     A fuzz target (its sources define the functions of fuzz/Common/FuzzTarget.h). With
#     KESTO_BUILD_FUZZERS it is a libFuzzer program; otherwise a plain program registered as a CTest
#     test (the given labels plus "fuzzing") that replays the target's seeds, the files of
#     regressions/NAME beside its CMakeLists.txt and n deterministic mutations (default 2000); it
#     fails when the target's KestoFuzzReplayReached says the inputs missed the code it is for.
#     Either way the build writes the seeds to corpus/NAME in the target's build folder.
#
#   kesto_whole_archive_link_check()
#     Called once, after every folder: the program "whole-archive-link-check" links every library
#     made by kesto_library outside tests/, bench/ and fuzz/ whole (--whole-archive), so a function
#     defined twice fails the build even when no other program happens to pull in both definitions.
#
#   kesto_test_support(NAME SOURCES <files> LIBS <targets>)
#     Helper sources shared by several test programs, compiled once; the programs name it in LIBS.
#
#   kesto_shared_libraries()
#     Called once, after every folder. With KESTO_SHARED_LIBRARIES (on in the sanitizer builds) each
#     library outside tests/, bench/ and fuzz/ gets a shared object beside it, and every program
#     links the shared objects of the libraries it uses instead of their code. A program whose
#     test depends on which members of the archives it pulls in (one that counts the start-up
#     registrations of what it links) sets its target property KESTO_STATIC_LINK ON and keeps the
#     archives; so does, by itself, a program linked with --wrap (which reaches only the code
#     linked into the program).
#
# Test and benchmark code can be compiled more cheaply than the engine (cmake/BuildCost.cmake).

include(${CMAKE_CURRENT_LIST_DIR}/BuildCost.cmake)

function(kesto_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  kesto_unity_library(${name})
  kesto_drop_name_index(${name})
  # The link check takes the system's libraries and the tools'; test support may stand in for
  # product code with definitions of its own.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT folder MATCHES "^(tests|bench|fuzz)(/|$)")
    set_property(GLOBAL APPEND PROPERTY KESTO_LIBRARIES ${name})
  endif()
  if(A_PUBLIC_DEPS)
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS})
  endif()
  if(A_DEPS)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
endfunction()

# The moment the device's clock of every test starts at (DateTime.Now: the game's clock, the server
# day of the loopback world, the player's), a fixed day and hour, so that nothing a test checks
# depends on when it runs; kesto_test_on_clocks runs a program at other moments too.
set(KESTO_TEST_DEVICE_CLOCK "2027-03-10 10:00:00")

# SHARDS (optional) splits a long program into CTest entries "<name>.<part>", each given as
# "part=gtest filter", so that each part has its own time-out; <name>_TESTS (in the caller's scope)
# lists the entries made, for properties set afterwards.
# kesto_test(NAME SOURCES <files> LIBS <targets> LABELS <labels> [ENV <variables>]
#            [SHARDS "<part>=<filter>"...] [TIMEOUT <seconds>] [GROUP <program>])
#   A test program and its CTest entries (NAME, or NAME.<part> for each shard).
#   GROUP: NAME is no program of its own; its sources and libraries go into the test group
#   <program> (made by the first kesto_test of the folder that names it), which the other
#   programs of the group share. NAME's entries run that program with --kesto_test_files naming
#   NAME's sources, so each runs the tests of NAME's files only, with NAME's labels, environment,
#   shards and time-out, as NAME's own program did. The group compiles each source once, the files
#   of several programs together in its unity batches (so the headers and templates they share are
#   compiled once for up to eight files instead of once for each program), and is linked once. A
#   file whose file-local names clash with another member's is compiled on its own
#   (SKIP_UNITY_BUILD_INCLUSION in the folder's CMakeLists.txt, with the names). A program whose
#   target the folder needs by its name (target_compile_definitions and the like: set them on the
#   group, for every member) cannot be in a group, nor one whose suite shares a name with another member's with a
#   fixture of its own.
function(kesto_test name)
  cmake_parse_arguments(A "" "TIMEOUT;GROUP" "SOURCES;LIBS;LABELS;ENV;SHARDS" ${ARGN})
  set(run)
  if(A_GROUP)
    if(NOT TARGET ${A_GROUP})
      add_executable(${A_GROUP})
      target_include_directories(${A_GROUP} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${A_GROUP} PRIVATE KestoTestMain GTest::gtest Threads::Threads)
      kesto_test_program_debug_info(${A_GROUP})
      # The group's test code settings, once every member has added its sources.
      cmake_language(EVAL CODE "cmake_language(DEFER CALL kesto_finish_test_group [[${A_GROUP}]])")
    endif()
    target_sources(${A_GROUP} PRIVATE ${A_SOURCES})
    target_link_libraries(${A_GROUP} PRIVATE ${A_LIBS})
    set(files)
    foreach(source IN LISTS A_SOURCES)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      list(APPEND files ${relative})
    endforeach()
    list(JOIN files "," files)
    set(program ${A_GROUP})
    set(run --kesto_test_files=${files})
  else()
    add_executable(${name} ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_LIBS} KestoTestMain GTest::gtest Threads::Threads)
    kesto_cheap_test_code(${name})
    kesto_test_program_debug_info(${name})
    set(program ${name})
  endif()
  # What runs the program's tests, for kesto_test_on_clocks.
  set_property(GLOBAL PROPERTY KESTO_TEST_COMMAND_${name} ${program} ${run})
  set(tests)
  if(A_SHARDS)
    foreach(shard IN LISTS A_SHARDS)
      string(FIND "${shard}" "=" at)
      string(SUBSTRING "${shard}" 0 ${at} part)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${shard}" ${at} -1 filter)
      add_test(NAME ${name}.${part} COMMAND ${program} ${run} --gtest_brief=1 --gtest_shuffle --gtest_filter=${filter})
      list(APPEND tests ${name}.${part})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${program} ${run} --gtest_brief=1 --gtest_shuffle)
    set(tests ${name})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # The sanitized builds run several times slower: the thread-sanitized one most.
  if(KESTO_SANITIZE_THREAD)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 4")
  elseif(KESTO_SANITIZE)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 3")
  endif()
  set(environment "KESTO_DEVICE_CLOCK=${KESTO_TEST_DEVICE_CLOCK}" ${A_ENV})
  foreach(test IN LISTS tests)
    kesto_sanitizer_options(${test})
    set_tests_properties(${test} PROPERTIES LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT}
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ENVIRONMENT "${environment}")
  endforeach()
  set(${name}_TESTS ${tests} PARENT_SCOPE)
endfunction()

# A test group's sources, each once, compiled as test code (the unity build among them).
function(kesto_finish_test_group group)
  get_target_property(sources ${group} SOURCES)
  list(REMOVE_DUPLICATES sources)
  set_property(TARGET ${group} PROPERTY SOURCES ${sources})
  kesto_cheap_test_code(${group})
endfunction()

# Runs the tests of `name` (made by kesto_test in this folder, unsharded; a test group's member
# too) once more for each of CLOCKS, "<part>=YYYY-MM-DD HH:MM:SS", with the device's clock starting
# at that moment: CTest entries "<name>.clock-<part>" with the program's labels, environment and
# time-out, and LABELS.
function(kesto_test_on_clocks name)
  cmake_parse_arguments(A "" "" "CLOCKS;LABELS" ${ARGN})
  get_test_property(${name} LABELS labels)
  get_test_property(${name} ENVIRONMENT environment)
  get_test_property(${name} TIMEOUT timeout)
  foreach(clock IN LISTS A_CLOCKS)
    string(FIND "${clock}" "=" at)
    string(SUBSTRING "${clock}" 0 ${at} part)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${clock}" ${at} -1 moment)
    set(test ${name}.clock-${part})
    get_property(command GLOBAL PROPERTY KESTO_TEST_COMMAND_${name})
    add_test(NAME ${test} COMMAND ${command} --gtest_brief=1 --gtest_shuffle)
    # The later setting of the variable is the one the program sees.
    set_tests_properties(${test} PROPERTIES LABELS "${labels};${A_LABELS}" TIMEOUT ${timeout}
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         ENVIRONMENT "${environment};KESTO_DEVICE_CLOCK=${moment}")
    kesto_sanitizer_options(${test})
  endforeach()
endfunction()

# The options a test of a sanitized build gives the sanitizer, added to whatever TSAN_OPTIONS or
# ASAN_OPTIONS the caller sets.
# - ThreadSanitizer reads the project's suppressions.
# - AddressSanitizer does not record the thread-local blocks of the libraries loaded with dlopen
#   from __tls_get_addr (intercept_tls_get_addr=0). gcc 12's runtime takes a block that begins 16
#   bytes past a page boundary for one of glibc 2.19's and reads its range from the 16 bytes
#   before it; glibc 2.36 takes such blocks from malloc, so those bytes are the sanitizer's own
#   chunk header and the range is nonsense, which the leak checker's scan at exit dies on
#   ("Tracer caught signal 11"). The software GL driver's LLVM library has a 24-byte block, which
#   lands there in about one run of 100. The blocks are scanned all the same: the leak checker
#   counts every block the dynamic linker allocated as reached, and follows what they hold, so
#   no leak is hidden (tests/Sanitizer shows the crash's case and a leak still reported).
function(kesto_sanitizer_options test)
  if(KESTO_SANITIZE_THREAD)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                 "TSAN_OPTIONS=string_append: suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
  elseif(KESTO_SANITIZE)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                 "ASAN_OPTIONS=string_append: intercept_tls_get_addr=0")
  endif()
endfunction()

function(kesto_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;SMOKE_ARGS" ${ARGN})
  if(NOT KESTO_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  kesto_cheap_benchmark_code(${name})
  add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.000001 ${A_SMOKE_ARGS})
  # A benchmark that ends with SkipWithError prints "ERROR OCCURRED" and the program still exits 0:
  # the smoke run fails on that line.
  set_tests_properties(${name}.smoke PROPERTIES LABELS benchsmoke TIMEOUT 300 WORKING_DIRECTORY
                       ${CMAKE_CURRENT_BINARY_DIR} ENVIRONMENT "KESTO_BENCHMARK_SMOKE=1;LIBGL_ALWAYS_SOFTWARE=1;EGL_PLATFORM=surfaceless"
                       FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  kesto_sanitizer_options(${name}.smoke)
  # Every benchmark prints its goals and goal_met: its smoke run is one of the engine-speed runs.
  # Appended when the folder's CMakeLists.txt has been read, after any LABELS it sets.
  # (The deferred call's arguments would be read when it runs: the name is written in now.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL set_property TEST [[${name}.smoke]] APPEND PROPERTY LABELS enginespeed)")
endfunction()

function(kesto_program_callbacks library provider)
  set_property(GLOBAL APPEND PROPERTY KESTO_PROGRAM_CALLBACKS "${library} ${provider}")
endfunction()

function(kesto_link_cycle)
  list(JOIN ARGN " " members)
  set_property(GLOBAL APPEND PROPERTY KESTO_LINK_CYCLES "${members}")
endfunction()

# Writes the declared link cycles for the layering check, one per line (called once every
# folder has been added). Each member of a cycle is also told to repeat on a program's link line as
# often as the cycle has members: a linker that reads static libraries once, in order (GNU ld, when
# KESTO_USE_MOLD is off), otherwise misses what a later member of the cycle needs of an earlier one.
function(kesto_write_link_cycles)
  get_property(cycles GLOBAL PROPERTY KESTO_LINK_CYCLES)
  foreach(cycle IN LISTS cycles)
    separate_arguments(members UNIX_COMMAND "${cycle}")
    list(LENGTH members count)
    foreach(member IN LISTS members)
      if(TARGET ${member})
        set_property(TARGET ${member} PROPERTY LINK_INTERFACE_MULTIPLICITY ${count})
      endif()
    endforeach()
  endforeach()
  list(JOIN cycles "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layering/link-cycles.txt CONTENT "${text}\n")
endfunction()

# Writes, for each library made by kesto_library outside tests/, bench/ and fuzz/, a line
# "name path direct;dependencies" for the symbol check (scripts/check-library-symbols), which so
# needs no second configure run to learn the graph.
function(kesto_write_library_files)
  get_property(libraries GLOBAL PROPERTY KESTO_LIBRARIES)
  set(text)
  foreach(library IN LISTS libraries)
    string(APPEND text "${library} $<TARGET_FILE:${library}> $<TARGET_PROPERTY:${library},LINK_LIBRARIES>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layering/library-files.txt CONTENT "${text}")
  get_property(callbacks GLOBAL PROPERTY KESTO_PROGRAM_CALLBACKS)
  list(JOIN callbacks "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layering/program-callbacks.txt CONTENT "${text}\n")
endfunction()

# The sources every fuzz target shares (the support and the main: libFuzzer's or the replaying
# one), compiled once for all of them.
function(kesto_fuzz_common)
  if(TARGET kesto_fuzz_common)
    return()
  endif()
  if(KESTO_BUILD_FUZZERS)
    set(main ${CMAKE_SOURCE_DIR}/fuzz/Common/LibFuzzerMain.cpp)
  else()
    set(main ${CMAKE_SOURCE_DIR}/fuzz/Common/ReplayMain.cpp)
  endif()
  kesto_shared_sources(kesto_fuzz_common SOURCES ${CMAKE_SOURCE_DIR}/fuzz/Common/FuzzSupport.cpp ${main}
                       LIBS Utilities Threads::Threads)
endfunction()

function(kesto_fuzz_target name)
  cmake_parse_arguments(A "" "MUTATIONS" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_MUTATIONS)
    set(A_MUTATIONS 2000)
  endif()
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  set(regressions ${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name})
  kesto_fuzz_common()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kesto_fuzz_common)
  if(KESTO_BUILD_FUZZERS)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(write_seeds ${CMAKE_COMMAND} -E env KESTO_FUZZ_WRITE_SEEDS=${corpus} ASAN_OPTIONS=detect_leaks=0
                    $<TARGET_FILE:${name}>)
  else()
    set(write_seeds ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}> --write-seeds ${corpus})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # The shared support sends the console to /dev/null through Utilities.
  target_link_libraries(${name} PRIVATE ${A_LIBS} Utilities Threads::Threads)
  if(NOT KESTO_BUILD_FUZZERS)
    kesto_test_program_debug_info(${name})
  endif()
  add_custom_command(TARGET ${name} POST_BUILD COMMAND ${write_seeds} VERBATIM)
  if(NOT KESTO_BUILD_FUZZERS)
    set(replayed)
    if(EXISTS ${regressions})
      set(replayed ${regressions})
    endif()
    add_test(NAME ${name} COMMAND ${name} --mutations ${A_MUTATIONS} ${replayed})
    set(timeout 120)
    if(KESTO_SANITIZE_THREAD)
      set(timeout 480)
    elseif(KESTO_SANITIZE)
      set(timeout 360)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS};fuzzing" TIMEOUT ${timeout}
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    kesto_sanitizer_options(${name})
  endif()
endfunction()

function(kesto_whole_archive_link_check)
  get_property(libraries GLOBAL PROPERTY KESTO_LIBRARIES)
  add_executable(whole-archive-link-check ${CMAKE_SOURCE_DIR}/cmake/WholeArchiveLinkCheck.cpp)
  # Each archive once, whole, ahead of everything else; the ordinary links after it only bring the
  # system libraries they use (every member of the archives is already in).
  set(whole)
  foreach(library IN LISTS libraries)
    list(APPEND whole $<TARGET_FILE:${library}>)
  endforeach()
  target_link_options(whole-archive-link-check PRIVATE LINKER:--whole-archive ${whole} LINKER:--no-whole-archive)
  target_link_libraries(whole-archive-link-check PRIVATE ${libraries} Threads::Threads)
  kesto_test_program_debug_info(whole-archive-link-check)
endfunction()

# Shared objects for the sanitizer and fuzz builds. There every program linked its own copy of the
# instrumented engine and game (a few hundred MB each, more than 50 GB for the test programs of a
# whole build). With this on, each static library made outside tests/, bench/ and fuzz/ (those of
# kesto_library and the third-party ones) also gets a shared object that holds its archive whole,
# lib<name>.so in shared-libraries/ of the build folder, and every program of the project links,
# ahead of everything else, the shared objects of every such library it links directly or through
# others: their definitions come first, so the archives behind them add nothing to the program,
# which keeps only its own code. The static libraries and what depends on what stay as they are
# (the layering and symbol checks read them); the shared objects do not link one another, so the
# libraries' link cycles need nothing more, and a shared object's calls into another are resolved
# when the program is loaded. A definition of the program's own (a test standing in for a library's
# function, the callbacks a program defines) takes precedence, as it does over an archive's. The
# programs find the shared objects through the build folder's run path, from the build folder
# and from CTest alike. The normal build keeps its static programs (faster to load and to run).
if(KESTO_SANITIZE OR KESTO_SANITIZE_THREAD)
  set(KESTO_SHARED_LIBRARIES_DEFAULT ON)
else()
  set(KESTO_SHARED_LIBRARIES_DEFAULT OFF)
endif()
option(KESTO_SHARED_LIBRARIES "Programs link the libraries' code from shared objects (default: on in sanitizer builds)"
       ${KESTO_SHARED_LIBRARIES_DEFAULT})

# The libraries `target` links, directly or through others, that have a shared object, appended to
# the list named by `result`, each after the libraries it uses; `seen` names the list of the targets
# already walked. The loader starts the shared objects a program needs from the last named to the
# first and ends them the other way round, so the libraries' globals are made and destroyed in the
# order of a static program, whose link line names a library before those it uses (a display
# connection the device services end at the exit still reaches the shell's rendering contexts).
function(kesto_shared_closure target result seen)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  if(NOT links)
    set(links)
  endif()
  set(walked ${${seen}})
  set(found ${${result}})
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(NOT TARGET "${link}")
      continue()
    endif()
    get_target_property(aliased ${link} ALIASED_TARGET)
    if(aliased)
      set(link ${aliased})
    endif()
    get_target_property(imported ${link} IMPORTED)
    if(imported OR link IN_LIST walked)
      continue()
    endif()
    list(APPEND walked ${link})
    kesto_shared_closure(${link} found walked)
    if(TARGET kesto_shared_${link})
      list(APPEND found kesto_shared_${link})
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
  set(${seen} ${walked} PARENT_SCOPE)
endfunction()

# The targets of `type` (EXECUTABLE, STATIC_LIBRARY, ...) defined in `dir` and the folders below it,
# appended to `result`; with `outsideTests`, none from the tests', benchmarks' and fuzz targets'
# folders.
function(kesto_collect_targets dir type outsideTests result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found ${${result}})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
  if(NOT outsideTests OR NOT folder MATCHES "^(tests|bench|fuzz)(/|$)")
    foreach(target IN LISTS targets)
      get_target_property(targetType ${target} TYPE)
      if(targetType STREQUAL type)
        list(APPEND found ${target})
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kesto_collect_targets(${subdir} ${type} ${outsideTests} found)
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(kesto_shared_libraries)
  if(NOT KESTO_SHARED_LIBRARIES)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/shared-libraries/SharedLibrary.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// A library's archive, linked whole into its shared object.\n")
  set(libraries)
  kesto_collect_targets(${CMAKE_SOURCE_DIR} STATIC_LIBRARY ON libraries)
  foreach(library IN LISTS libraries)
    # Only the libraries' code goes into shared objects; the programs' own objects keep their
    # flags (and the compiler cache's copies of them).
    set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    set(shared kesto_shared_${library})
    add_library(${shared} SHARED ${source})
    set_target_properties(${shared} PROPERTIES OUTPUT_NAME ${library} LIBRARY_OUTPUT_DIRECTORY
                          ${CMAKE_BINARY_DIR}/shared-libraries LINK_DEPENDS $<TARGET_FILE:${library}>)
    add_dependencies(${shared} ${library})
    target_link_options(${shared} PRIVATE LINKER:--whole-archive $<TARGET_FILE:${library}> LINKER:--no-whole-archive)
  endforeach()
  # The link check keeps its archives: linking each of them whole into one program is the check.
  set(programs)
  kesto_collect_targets(${CMAKE_SOURCE_DIR} EXECUTABLE OFF programs)
  list(REMOVE_ITEM programs whole-archive-link-check)
  foreach(program IN LISTS programs)
    get_target_property(static ${program} KESTO_STATIC_LINK)
    get_target_property(options ${program} LINK_OPTIONS)
    if(static OR options MATCHES "--wrap=")
      continue()
    endif()
    set(shared)
    set(seen)
    kesto_shared_closure(${program} shared seen)
    if(shared)
      get_target_property(links ${program} LINK_LIBRARIES)
      set_property(TARGET ${program} PROPERTY LINK_LIBRARIES ${shared} ${links})
    endif()
  endforeach()
endfunction()
