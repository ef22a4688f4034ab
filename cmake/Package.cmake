# What `cmake --install` gives: the DLLs, import libraries, .def files, public headers and the CMake package Torvale,
# with the toolchain file that a project of its own configures with.
include(CMakePackageConfigHelpers)

set(libraries Brenvik Fennor Dostal Galdry Hoskel Lumret)
install(TARGETS ${libraries} EXPORT Torvale INCLUDES DESTINATION include)
foreach(library IN LISTS libraries)
    install(FILES $<TARGET_PROPERTY:${library},SOURCE_DIR>/${library}.def TYPE LIB)
    install(FILES $<TARGET_FILE_DIR:${library}>/${library}.debug TYPE BIN)
endforeach()

# Dostal and Lumret do not load without these.
install(TARGETS Kelvar Jantor EXPORT Torvale)

install(DIRECTORY include/ TYPE INCLUDE)

# Any compiler may read the package's version, so that the package itself can say which compiler it needs.
set(package_directory lib/cmake/Torvale)
write_basic_package_version_file(TorvaleConfigVersion.cmake COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(EXPORT Torvale NAMESPACE Torvale:: FILE TorvaleTargets.cmake DESTINATION ${package_directory})
install(FILES cmake/TorvaleConfig.cmake cmake/mingw-i686.cmake ${PROJECT_BINARY_DIR}/TorvaleConfigVersion.cmake
    DESTINATION ${package_directory})
