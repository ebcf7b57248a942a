# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Runs one CTest test with the command and environment CTest gives it, passing on the arguments
# after "--" (a Qt Test suite takes function names: "readsKicadXml", "firstSize:rows-scroll").
#   cmake -DBUILD_DIR=build -DTEST=tst_parts_list_reader -P cmake/RunOneTest.cmake -- readsKicadXml

set(arguments)
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes ON)
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1 -R "^${TEST}$"
  OUTPUT_VARIABLE json RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest cannot list the tests of ${BUILD_DIR}")
endif()
string(JSON count LENGTH "${json}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "There is no test ${TEST}; ctest --test-dir ${BUILD_DIR} -N lists them.")
endif()

string(JSON words LENGTH "${json}" tests 0 command)
math(EXPR last "${words} - 1")
set(command)
foreach(i RANGE ${last})
  string(JSON word GET "${json}" tests 0 command ${i})
  list(APPEND command "${word}")
endforeach()

set(environment)
set(directory ${BUILD_DIR})
string(JSON properties LENGTH "${json}" tests 0 properties)
math(EXPR last "${properties} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" tests 0 properties ${i} name)
  if(name STREQUAL "ENVIRONMENT")
    string(JSON values LENGTH "${json}" tests 0 properties ${i} value)
    math(EXPR last_value "${values} - 1")
    foreach(j RANGE ${last_value})
      string(JSON setting GET "${json}" tests 0 properties ${i} value ${j})
      list(APPEND environment "${setting}")
    endforeach()
  elseif(name STREQUAL "WORKING_DIRECTORY")
    string(JSON directory GET "${json}" tests 0 properties ${i} value)
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${command} ${arguments}
  WORKING_DIRECTORY ${directory} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST} failed (${status})")
endif()
