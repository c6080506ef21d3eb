# The installed game's own texts: --version prints the release number of project() and exits 0, and
# the man page has an entry for every flag that --help lists (a new flag must be documented there).
#   cmake -DEXE=... -DVERSION=x.y.z -DMAN=packaging/lanesplit.6.in -P version_and_manual.cmake
execute_process(COMMAND "${EXE}" --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "lanesplit ${VERSION}\n")
  message(FATAL_ERROR "--version exited with ${rc} and printed '${out}', not 'lanesplit ${VERSION}'")
endif()

execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--help exited with ${rc}")
endif()
file(READ "${MAN}" man)
string(REGEX MATCHALL "\n  --[a-z-]+" flags "${help}")
list(LENGTH flags count)
if(count LESS 10)
  message(FATAL_ERROR "--help lists only ${count} flags:\n${help}")
endif()
foreach(flag ${flags})
  string(STRIP "${flag}" flag)
  # roff writes each hyphen as \-; an entry starts a line (.B, .BI or .BR and the flag).
  string(REPLACE "-" "\\-" roff "${flag}")
  string(REGEX REPLACE "([][\\.+*?^$()|])" "\\\\\\1" pattern "${roff}")
  if(NOT man MATCHES "\n\\.B[IR]? ${pattern}")
    message(FATAL_ERROR "the man page has no entry for ${flag} (a line '.B ${roff}')")
  endif()
endforeach()
