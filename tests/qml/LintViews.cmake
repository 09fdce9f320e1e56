# Runs qmllint once over every QML file of the views. A warning in one of the
# FOLDERS fails; the other folders' counts are only printed, and a folder that
# comes out clean is named so that it can join the list. Called by CTest with -P.
cmake_policy(VERSION 3.20)
foreach(var QMLLINT VIEWS IMPORTS RESOURCES FOLDERS SUPPRESSIONS_ALLOWED)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "LintViews.cmake needs -D${var}=...")
    endif()
endforeach()

# The module's resource lists map each source file to its place in the module.
file(GLOB qrc_files ${RESOURCES}/*.qrc)
set(resource_args)
foreach(qrc ${qrc_files})
    list(APPEND resource_args --resource ${qrc})
endforeach()

function(lint out_output out_result)
    execute_process(COMMAND ${QMLLINT} -I ${IMPORTS} ${resource_args} ${ARGN}
        WORKING_DIRECTORY ${VIEWS}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    set(${out_output} "${output}" PARENT_SCOPE)
    set(${out_result} "${result}" PARENT_SCOPE)
endfunction()

file(GLOB files RELATIVE ${VIEWS} ${VIEWS}/*/*.qml)
list(SORT files)

# The stock controls come from the Basic style by name: a bare Qt Quick Controls
# import would take whatever style the desktop names.
set(bare_imports)
foreach(file ${files})
    file(STRINGS ${VIEWS}/${file} bare REGEX "^[ \t]*import[ \t]+QtQuick\\.Controls([ \t]|$)")
    if(bare)
        list(APPEND bare_imports ${file})
    endif()
endforeach()
if(bare_imports)
    message(FATAL_ERROR "import QtQuick.Controls.Basic, not QtQuick.Controls, in: ${bare_imports}")
endif()
# Every "qmllint disable" comment hides warnings; more than allowed fails.
set(suppressions 0)
foreach(file ${files})
    file(STRINGS ${VIEWS}/${file} disabled REGEX "qmllint disable")
    list(LENGTH disabled count)
    math(EXPR suppressions "${suppressions} + ${count}")
endforeach()
if(suppressions GREATER SUPPRESSIONS_ALLOWED)
    message(FATAL_ERROR "${suppressions} \"qmllint disable\" comments in the views, ${SUPPRESSIONS_ALLOWED} allowed: "
        "mend the warnings a new one hides instead")
endif()
message(STATUS "qmllint: ${suppressions} suppressions left (${SUPPRESSIONS_ALLOWED} allowed)")
lint(output result ${files})

# Counted by the "Warning: <folder>/" that opens each warning; the warning's own
# text is left alone (it quotes code, brackets and all).
set(folders)
foreach(file ${files})
    string(REGEX MATCH "^[^/]+" folder ${file})
    list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
set(failing)
set(unchecked "")
set(clean_unchecked "")
set(total 0)
foreach(folder ${folders})
    string(REGEX MATCHALL "\nWarning: ${folder}/" hits "\n${output}")
    list(LENGTH hits count)
    math(EXPR total "${total} + ${count}")
    if(folder IN_LIST FOLDERS)
        if(count GREATER 0)
            list(APPEND failing ${folder})
        endif()
    elseif(count GREATER 0)
        string(APPEND unchecked " ${folder} ${count},")
    else()
        string(APPEND clean_unchecked " ${folder}")
    endif()
endforeach()
if(unchecked)
    message(STATUS "qmllint warnings in folders not checked yet:${unchecked}")
endif()
if(clean_unchecked)
    message(STATUS "Clean, so they can join the checked folders:${clean_unchecked}")
endif()
if(failing)
    set(failing_files)
    foreach(folder ${failing})
        file(GLOB found RELATIVE ${VIEWS} ${VIEWS}/${folder}/*.qml)
        list(APPEND failing_files ${found})
    endforeach()
    lint(failing_output ignored ${failing_files})
    message(FATAL_ERROR "qmllint warns in checked folders (${failing}):\n${failing_output}")
endif()
# qmllint failing without a single warning (it could not start, or read the module) fails too.
if(NOT result EQUAL 0 AND total EQUAL 0)
    message(FATAL_ERROR "qmllint failed (exit ${result})\n${output}")
endif()
list(LENGTH files count)
message(STATUS "qmllint: ${count} files; the checked folders (${FOLDERS}) are clean")
