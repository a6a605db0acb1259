# Helpers shared by every folder's CMakeLists.txt.

# Warnings for our own code (not for generated or third-party sources).
function(quarnel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
                                           -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
  if(QUARNEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# quarnel_component(NAME SOURCES ... [INCLUDES dirs] [DEPS targets] [PRIVATE_DEPS targets])
# A folder's code as a static library NAME (what tests and other folders link) whose
# objects also go, whole, into the shared game library libquarnel.so.
function(quarnel_component name)
  cmake_parse_arguments(Q "" "" "SOURCES;INCLUDES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name}_obj OBJECT ${Q_SOURCES})
  target_include_directories(${name}_obj PUBLIC ${Q_INCLUDES})
  target_link_libraries(${name}_obj PUBLIC ${Q_DEPS} PRIVATE ${Q_PRIVATE_DEPS})
  quarnel_warnings(${name}_obj)
  add_library(${name} STATIC)
  target_link_libraries(${name} PUBLIC ${name}_obj)
  set_property(GLOBAL APPEND PROPERTY QUARNEL_COMPONENTS ${name})
endfunction()

# quarnel_test(NAME LABEL label SOURCES ... [LIBS targets] [SINGLE] [ENV VAR=value ...])
# A GoogleTest executable; each case becomes a CTest test carrying the folder's label.
# SINGLE registers the whole executable as one test (for suites that must share a process).
function(quarnel_test name)
  cmake_parse_arguments(T "SINGLE" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "quarnel_test(${name}): LABEL is required")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quarnel_test_main)
  quarnel_warnings(${name})
  # The dummy SDL drivers are set by the shared test main; the resource root comes from here.
  set(env "QUARNEL_RES_DIR=${QUARNEL_RES_DIR}")
  if(T_SINGLE)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
                                            ENVIRONMENT "${env};${T_ENV}")
  else()
    # Discovery passes its properties on as one flat list, which splits a list of variables.
    if(T_ENV)
      message(FATAL_ERROR "quarnel_test(${name}): ENV needs SINGLE")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
                         PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  endif()
endfunction()

# quarnel_bench(NAME SOURCES ... [LIBS targets])
function(quarnel_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  quarnel_warnings(${name})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# in the order given first, then the rest alphabetically.
function(quarnel_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  set(ordered ${ARGN})
  foreach(c IN LISTS children)
    if(NOT c IN_LIST ordered)
      list(APPEND ordered ${c})
    endif()
  endforeach()
  foreach(c IN LISTS ordered)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${c}/CMakeLists.txt)
      add_subdirectory(${c})
    endif()
  endforeach()
endfunction()
