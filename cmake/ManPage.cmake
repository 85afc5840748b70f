# cmake -DBINARY=<quorvel-guitar> -DVERSION=<x.y.z> -DOUT=<page.1> -P ManPage.cmake
# The manual page is written from the binary's own --help, so the two cannot drift apart.
execute_process(COMMAND ${BINARY} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help failed: ${status}")
endif()
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  # "  --flag ARG   meaning" becomes a tagged paragraph.
  if(line MATCHES "^  (\\\\-\\\\-[^ ].*[^ ])   *([^ ].*)$")
    string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_2}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "no options found in the --help text of ${BINARY}")
endif()
file(WRITE ${OUT} ".TH QUORVEL\\-GUITAR 1 \"\" \"quorvel\\-guitar ${VERSION}\" \"User Commands\"
.SH NAME
quorvel\\-guitar \\- a virtual classical guitar
.SH SYNOPSIS
.B quorvel\\-guitar
[\\fIoptions\\fR]
.SH DESCRIPTION
A drawn guitar neck with six nylon strings, played with the mouse or a touch screen. Solo mode plays the
whole scrolling neck; chord mode strums a list of chords by hand or by built\\-in patterns.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/quorvel\\-guitar/prefs.xml
the settings and the chord list (by default under ~/.local/share)
.TP
.I <prefix>/share/quorvel\\-guitar/
the assets and note recordings, found relative to the binary
")
