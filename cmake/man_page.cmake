# Makes a program's manual page from its own --help and --version with help2man, so that
# the page follows the help texts by itself. The include file (help2man's [SECTION]
# format) adds what --help lacks and holds two lines that are filled in here:
#   @SYNOPSIS@     the usage lines at the top of --help, verbatim
#   @SUBCOMMANDS@  for each sub-command listed in --help ("  NAME  summary"), its usage
#                  lines and what help2man makes of the rest of `PROGRAM NAME --help`
# A "Exit status:" block of --help (help2man makes it a sub-section) becomes the
# EXIT STATUS section.
# Usage: cmake -DHELP2MAN=<help2man> -DPROGRAM=<executable> -DNAME="<one line>"
#              -DINCLUDE=<file.h2m> -DOUTPUT=<page> -P man_page.cmake
cmake_minimum_required(VERSION 3.22)

foreach(var HELP2MAN PROGRAM NAME INCLUDE OUTPUT)
    if(NOT ${var})
        message(FATAL_ERROR "man_page: ${var} is not set")
    endif()
endforeach()
# A sanitizer build's programs run here too; a leak report is no concern of the page.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
get_filename_component(program_name "${PROGRAM}" NAME)

function(help_of out)
    execute_process(COMMAND "${PROGRAM}" ${ARGN} --help RESULT_VARIABLE rc
                    OUTPUT_VARIABLE text ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR text STREQUAL "")
        message(FATAL_ERROR "man_page: `${program_name} ${ARGN} --help` failed (${rc}): ${err}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff that shows it as it is: backslashes and hyphens escaped, and a line that
# would start a request (. or ') or look like a help2man include line ([ or /) guarded.
function(roff_text out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'[/])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The usage lines of a help text (its first paragraph), without "usage: " and their
# alignment, in a no-fill block.
function(usage_block out help)
    string(FIND "${help}" "\n\n" end)
    string(SUBSTRING "${help}" 0 ${end} usage)
    if(NOT usage MATCHES "^usage: ")
        message(FATAL_ERROR "man_page: a help of ${program_name} does not start with usage:")
    endif()
    string(REGEX REPLACE "^usage: " "" usage "${usage}")
    # Continuation lines are aligned under the text after "usage: ".
    string(REPLACE "\n       " "\n" usage "${usage}")
    roff_text(usage "${usage}")
    set(${out} ".nf\n${usage}\n.fi" PARENT_SCOPE)
endfunction()

function(run_help2man out)
    execute_process(COMMAND "${HELP2MAN}" --no-info --section=1 ${ARGN} "${PROGRAM}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "man_page: help2man failed on ${program_name} ${ARGN}: ${err}")
    endif()
    # The usage paragraph stays out of DESCRIPTION: the synopsis shows it.
    string(REGEX REPLACE "\n\\.SH DESCRIPTION\nusage: [^\n]*\n(\\.IP\n|[^.\n][^\n]*\n)*(\\.PP\n)?"
                         "\n.SH DESCRIPTION\n" page "${page}")
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

help_of(help)
usage_block(synopsis "${help}")
run_help2man(page "--name=${NAME}" "--include=${INCLUDE}")
string(REPLACE "\n.SS \"Exit status:\"\n" "\n.SH \"EXIT STATUS\"\n" page "${page}")
string(REPLACE "\n@SYNOPSIS@\n" "\n${synopsis}\n" page "${page}")

if(page MATCHES "\n@SUBCOMMANDS@\n")
    string(REGEX MATCHALL "\n  [a-z][a-z0-9-]* +[^ \n]" listed "${help}")
    set(sections "")
    foreach(line IN LISTS listed)
        string(REGEX REPLACE "^\n  ([a-z0-9-]+) .*" "\\1" sub "${line}")
        help_of(sub_help ${sub})
        usage_block(sub_usage "${sub_help}")
        run_help2man(sub_page "--help-option=${sub} --help")
        # What follows DESCRIPTION; a section of its own would break out of the
        # sub-command's, so it becomes a bold line.
        string(REGEX REPLACE ".*\n\\.SH DESCRIPTION\n" "" body "${sub_page}")
        string(REGEX REPLACE "\n\\.S[HS] \"?([^\n\"]*)\"?\n" "\n.PP\n.B \\1\n" body "${body}")
        string(APPEND sections ".SS \"${program_name} ${sub}\"\n${sub_usage}\n")
        if(NOT body MATCHES "^\\.(PP|TP|HP|IP)\n")
            string(APPEND sections ".PP\n")
        endif()
        string(APPEND sections "${body}")
    endforeach()
    if(sections STREQUAL "")
        message(FATAL_ERROR "man_page: no sub-commands found in `${program_name} --help`")
    endif()
    string(REGEX REPLACE "\n$" "" sections "${sections}")
    string(REPLACE "\n@SUBCOMMANDS@\n" "\n${sections}\n" page "${page}")
endif()

if(page MATCHES "@[A-Z]+@")
    message(FATAL_ERROR "man_page: ${INCLUDE} holds a placeholder that was not filled")
endif()
file(WRITE "${OUTPUT}" "${page}")
