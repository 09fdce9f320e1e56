# Runs qmllint on every QML file of the given folders of the views and fails on
# any warning, printing them. Called by CTest with -P.
foreach(var QMLLINT VIEWS IMPORTS RESOURCES FOLDERS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "LintViews.cmake needs -D${var}=...")
    endif()
endforeach()

set(files)
foreach(folder ${FOLDERS})
    file(GLOB found RELATIVE ${VIEWS} ${VIEWS}/${folder}/*.qml)
    list(APPEND files ${found})
endforeach()
if(NOT files)
    message(STATUS "No QML files in ${FOLDERS}")
    return()
endif()

# The module's resource lists map each source file to its place in the module.
file(GLOB qrc_files ${RESOURCES}/*.qrc)
set(resource_args)
foreach(qrc ${qrc_files})
    list(APPEND resource_args --resource ${qrc})
endforeach()

execute_process(COMMAND ${QMLLINT} -I ${IMPORTS} ${resource_args} ${files}
    WORKING_DIRECTORY ${VIEWS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
list(LENGTH files count)
string(REGEX MATCHALL "(^|\n)Warning: " warnings "${output}")
list(LENGTH warnings warning_count)
if(NOT result EQUAL 0 OR warning_count GREATER 0)
    message(FATAL_ERROR "qmllint: ${warning_count} warnings in ${count} files (exit ${result})\n${output}")
endif()
message(STATUS "qmllint: ${count} files of ${FOLDERS} clean")
