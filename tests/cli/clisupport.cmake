# Shared by the command-line test scripts: run the program and check what it printed.
# CLI is the program; commands run in WORK when the script has made that folder.

function(run expected_rc)
  set(dir)
  if(DEFINED WORK AND IS_DIRECTORY "${WORK}")
    set(dir WORKING_DIRECTORY "${WORK}")
  endif()
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err ${dir})
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "vnstampary-cli ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
  endif()
  set(last_out "${out}" PARENT_SCOPE)
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains text what)
  string(FIND "${text}" "${what}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "expected \"${what}\" in:\n${text}")
  endif()
endfunction()

function(expect_json_equal json expected)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN}: \"${value}\", expected \"${expected}\"")
  endif()
endfunction()
