# Fails when the translation misses a text: the sources are scanned into a copy of the .ts
# (so a new or changed string shows up as unfinished) and every entry must be finished.
#   cmake -DTS=... -DSOURCES="dir;dir" -DLUPDATE=... -DLRELEASE=... -DWORK=... -P checkts.cmake
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
configure_file(${TS} ${copy} COPYONLY)
if(LUPDATE)
  execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCES} -ts ${copy}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${out}")
  endif()
endif()
file(READ ${copy} text)
string(REGEX MATCHALL "<translation type=\"(unfinished|vanished|obsolete)\"[^<]*" open "${text}")
list(LENGTH open count)
if(count GREATER 0)
  # Name the sources whose translation is missing.
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" missing "${text}")
  message(FATAL_ERROR "${count} unfinished entries in ${name}; translate them in ${TS} (run the vnstampary-lupdate target):\n${missing}")
endif()
execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK}/check.qm RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES " 0 unfinished")
  message(FATAL_ERROR "lrelease: ${out}")
endif()
message(STATUS "${out}")
