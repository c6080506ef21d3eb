# Rides a seeded headless race with the lanesplit executable and compares the closing figures (the
# last three lines it prints) with the ones recorded in seeded_runs/. Any change to the simulation,
# the autopilot or the random draws shows here; record new figures only for an intended change.
#   cmake -DEXE=... -DTRAFFIC=one-way|two-way -DEXPECTED=file -DWORKDIR=dir -P seeded_run.cmake
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
execute_process(
  COMMAND "${EXE}" --headless --seconds 120 --seed 4 --traffic "${TRAFFIC}" --data-dir "${WORKDIR}"
  OUTPUT_VARIABLE out
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lanesplit exited with ${rc}:\n${out}")
endif()
string(REGEX MATCH "distance [^\n]*\ncoins [^\n]*\ntraffic by lane [^\n]*\n" figures "${out}")
file(READ "${EXPECTED}" expected)
if(NOT figures STREQUAL expected)
  message(FATAL_ERROR "the seeded run changed.\nexpected:\n${expected}\ngot:\n${figures}\nwhole output:\n${out}")
endif()
