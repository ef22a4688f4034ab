# Installs the build below the current directory, and builds beside the DLLs a program that knows only that tree.
function(run_cmake)
    execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(prefix ${CMAKE_CURRENT_BINARY_DIR}/installed)
file(REMOVE_RECURSE ${prefix} hello)
run_cmake(--install ${BUILD} --prefix ${prefix})
run_cmake(-S ${EXAMPLE} -B hello -G Ninja --toolchain ${TOOLCHAIN} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${prefix}/bin)
run_cmake(--build hello)
