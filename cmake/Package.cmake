# What `cmake --install` gives: the DLLs, import libraries, .def files, public headers and the CMake package Torvale.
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

set(package_directory lib/cmake/Torvale)
write_basic_package_version_file(TorvaleConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT Torvale NAMESPACE Torvale:: FILE TorvaleConfig.cmake DESTINATION ${package_directory})
install(FILES ${PROJECT_BINARY_DIR}/TorvaleConfigVersion.cmake DESTINATION ${package_directory})
