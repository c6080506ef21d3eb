# A headless race loads neither SDL nor GL (nor what they bring: display and sound servers); a
# screenshot, which opens a window, does load SDL, so the check would see it if the headless run did.
#   cmake -DEXE=... -DWORKDIR=dir -P headless_libraries.cmake
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
# The dynamic loader names every library it opens on stderr. `asan` is the sanitizer's options: a run
# with a GL context is not leak-scanned in sanitized builds (Mesa's driver leaves what it allocated).
function(loaded_libraries out asan)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            "ASAN_OPTIONS=${asan}" "${EXE}" ${ARGN} --data-dir "${WORKDIR}"
    OUTPUT_QUIET
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lanesplit ${ARGN} exited with ${rc}:\n${log}")
  endif()
  string(REGEX MATCHALL "file=[^ \t\n]+" files "${log}")
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

loaded_libraries(headless "$ENV{ASAN_OPTIONS}" --headless --seconds 2 --seed 4)
foreach(lib libSDL2 libGL libEGL libOpenGL libGLEW libX11 libwayland libpulse libasound)
  string(FIND "${headless}" "${lib}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a headless run loaded ${lib}:\n${headless}")
  endif()
endforeach()

loaded_libraries(windowed detect_leaks=0 --screenshot "${WORKDIR}/shot.png" --seconds 0.1)
string(FIND "${windowed}" "libSDL2" at)
if(at EQUAL -1)
  message(FATAL_ERROR "a screenshot loaded no libSDL2, so the check cannot see it:\n${windowed}")
endif()
