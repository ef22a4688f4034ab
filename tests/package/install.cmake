# Installs the build below the current directory, and builds a copy of the example against that tree with the
# README's own commands, which show the example's files as they stand.
set(prefix ${CMAKE_CURRENT_BINARY_DIR}/installed)
file(REMOVE_RECURSE ${prefix} hello)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} COMMAND_ERROR_IS_FATAL ANY)

file(READ ${README} readme)
foreach(file hello.c CMakeLists.txt)
    file(READ ${EXAMPLE}/${file} text)
    string(FIND "${readme}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "README.md does not show examples/hello/${file} as it stands")
    endif()
endforeach()
file(COPY ${EXAMPLE}/ DESTINATION hello)

# The indented lines that configure and build a project, with the install prefix for DIR.
string(REGEX MATCHALL "\n    cmake (-S|--build) [^\n]*" commands "${readme}")
list(LENGTH commands count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "README.md shows ${count} commands that configure or build a project, not 2")
endif()
foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    string(REPLACE DIR ${prefix} command "${command}")
    separate_arguments(command UNIX_COMMAND "${command}")
    list(POP_FRONT command)
    execute_process(COMMAND ${CMAKE_COMMAND} ${command} WORKING_DIRECTORY hello COMMAND_ERROR_IS_FATAL ANY)
endforeach()
