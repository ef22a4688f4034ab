# Cross-compiles for 32-bit Windows. In the repository, programs run under Wine through our runner; installed beside the
# package, the file has no runner, and a project runs its programs as it chooses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

cmake_path(SET zo_runner NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../tools/wine32)
if(EXISTS ${zo_runner})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${zo_runner})
endif()
unset(zo_runner)
