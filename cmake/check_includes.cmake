# Fails when an #include line breaks the layering of the sources:
#   - the cores (common, link, edid with its session, decoder, report, panels; their view/
#     folders excepted) and the command line (cli) include no Qt Widgets header (<QWidget>,
#     <QtWidgets/...>, <qwidget.h>, ...) and no Qt Gui header (<QColor>, <QtGui/...>,
#     <qfont.h>, ...);
#   - nothing outside src/mainwin (and the program's main()) includes "mainwin/...";
#   - common, the ground floor (its view/ folder included), includes nothing of "link/...";
#   - the EDID core knows no port: edid outside its session/ and view/ folders includes
#     nothing of "link/...";
#   - the command line includes nothing of a view/ folder.
# Usage: cmake -DSRC=<src folder> -DQT_WIDGETS_DIR=<the QtWidgets include folder>
#              -DQT_GUI_DIR=<the QtGui include folder> -P check_includes.cmake
cmake_minimum_required(VERSION 3.22)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
    message(FATAL_ERROR "check_includes: SRC must name the source folder")
endif()
if(NOT QT_WIDGETS_DIR OR NOT IS_DIRECTORY "${QT_WIDGETS_DIR}")
    message(FATAL_ERROR "check_includes: QT_WIDGETS_DIR must name the QtWidgets include folder")
endif()
if(NOT QT_GUI_DIR OR NOT IS_DIRECTORY "${QT_GUI_DIR}")
    message(FATAL_ERROR "check_includes: QT_GUI_DIR must name the QtGui include folder")
endif()

file(GLOB widget_headers RELATIVE "${QT_WIDGETS_DIR}" "${QT_WIDGETS_DIR}/*")
list(APPEND widget_headers QtWidgets)
file(GLOB gui_headers RELATIVE "${QT_GUI_DIR}" "${QT_GUI_DIR}/*")
list(APPEND gui_headers QtGui)

set(problems "")

function(includes_of file out)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The files of a folder of SRC, each as its path relative to SRC; `skip` is a regular
# expression of relative paths left out.
function(files_of folder skip out)
    file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
    set(rels "")
    foreach(f IN LISTS files)
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        if(skip AND rel MATCHES "${skip}")
            continue()
        endif()
        list(APPEND rels "${rel}")
    endforeach()
    set(${out} "${rels}" PARENT_SCOPE)
endfunction()

foreach(core common link edid decoder report panels cli)
    # A subsystem's widgets sit in its view/; the command line has none.
    set(skip "/view/")
    if(core STREQUAL "cli")
        set(skip "")
    endif()
    files_of(${core} "${skip}" files)
    foreach(rel IN LISTS files)
        includes_of("${SRC}/${rel}" names)
        foreach(name IN LISTS names)
            string(REGEX REPLACE "^QtWidgets/" "" bare "${name}")
            if(NOT bare STREQUAL name OR name IN_LIST widget_headers)
                list(APPEND problems "${rel}: #include <${name}>: a core never includes Qt Widgets")
            endif()
            string(REGEX REPLACE "^QtGui/" "" bare "${name}")
            if(NOT bare STREQUAL name OR name IN_LIST gui_headers)
                list(APPEND problems "${rel}: #include <${name}>: a core never includes Qt Gui")
            endif()
        endforeach()
    endforeach()
endforeach()

file(GLOB_RECURSE all_files "${SRC}/*.h" "${SRC}/*.cpp")
foreach(f IN LISTS all_files)
    file(RELATIVE_PATH rel "${SRC}" "${f}")
    # The main window itself, and the program's main() beside the subsystem folders.
    if(rel MATCHES "^mainwin/" OR NOT rel MATCHES "/")
        continue()
    endif()
    includes_of("${f}" names)
    foreach(name IN LISTS names)
        if(name MATCHES "^mainwin/")
            list(APPEND problems "${rel}: #include \"${name}\": only the main window includes mainwin/")
        endif()
    endforeach()
endforeach()

# The files of `folder` (those `skip` matches left out) include nothing whose name matches
# `pattern`; each that does is a problem, told with `why`.
function(forbid folder skip pattern why)
    files_of(${folder} "${skip}" rels)
    foreach(rel IN LISTS rels)
        includes_of("${SRC}/${rel}" names)
        foreach(name IN LISTS names)
            if(name MATCHES "${pattern}")
                list(APPEND problems "${rel}: #include \"${name}\": ${why}")
            endif()
        endforeach()
    endforeach()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

forbid(common "" "^link/" "common includes nothing of link/")
forbid(edid "^edid/(view|session)/" "^link/"
       "the EDID core knows no port: only its session/ includes link/")
forbid(cli "" "(^|/)view/" "the command line includes no view/")

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
