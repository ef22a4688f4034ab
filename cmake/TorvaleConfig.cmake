# The package Torvale: the imported targets Torvale::Brenvik, ::Fennor, ::Dostal, ::Galdry, ::Hoskel and ::Lumret.
# They are 32-bit Windows DLLs, which only the cross compiler that the toolchain file beside this one names can use.
if(NOT WIN32 OR NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
    set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE "The Torvale libraries are 32-bit Windows DLLs, which this \
compiler cannot use. Configure the project with the toolchain file for the cross compiler that is installed with \
them: --toolchain ${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake")
    return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/TorvaleTargets.cmake)
