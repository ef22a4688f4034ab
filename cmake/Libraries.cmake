# How the libraries of the family are compiled and linked.

# The repository's own headers, such as <incpriv/owner.h>.
add_library(zo_private INTERFACE)
target_include_directories(zo_private INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
target_compile_definitions(zo_private INTERFACE NOMINMAX ZO_FULL_CHECKS=$<BOOL:${ZO_FULL_CHECKS}>)

# Code that runs with no C or C++ runtime behind it. Our operator new may return NULL and aligns to 4 bytes only, and
# the loops of our memory routines must not become calls of those routines.
add_library(zo_no_runtime INTERFACE)
target_link_libraries(zo_no_runtime INTERFACE zo_private)
target_compile_options(zo_no_runtime INTERFACE $<$<COMPILE_LANGUAGE:CXX>:
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fcheck-new -fno-tree-loop-distribute-patterns>)

# zo_add_library(NAME DESCRIPTION text VERSION a.b.c.d LOAD_ADDRESS address
#                [SOURCES file...] [LATE_BOUND user32|advapi32|version...] [LINKS library...] [SELF_REGISTERING])
#
# Makes NAME.dll from the sources in and below the current directory, with NAME.def and NAME.rc (when there
# is one), the common entry point, the version exports and a version resource.
function(zo_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg SELF_REGISTERING "DESCRIPTION;VERSION;LOAD_ADDRESS"
        "SOURCES;LATE_BOUND;LINKS")
    set(common ${PROJECT_SOURCE_DIR}/base/common)

    string(REPLACE . ";" numbers ${arg_VERSION})
    list(POP_FRONT numbers major minor revision build)
    string(COMPARE EQUAL ${arg_SELF_REGISTERING} TRUE self_registering)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in version.rc @ONLY)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp ${name}.rc)
    list(FILTER sources EXCLUDE REGEX ^common/)
    add_library(${name} SHARED ${sources} ${arg_SOURCES} ${name}.def ${CMAKE_CURRENT_BINARY_DIR}/version.rc
        ${common}/compiler_support.cpp ${common}/entry.cpp ${common}/version_exports.cpp)
    set_target_properties(${name} PROPERTIES PREFIX "" DEFINE_SYMBOL "")
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
    set_source_files_properties(${common}/entry.cpp PROPERTIES COMPILE_DEFINITIONS
        "ZO_LIBRARY_NAME=\"${name}\";ZO_LOAD_ADDRESS=${arg_LOAD_ADDRESS}")
    set_source_files_properties(${common}/version_exports.cpp PROPERTIES COMPILE_DEFINITIONS
        "ZO_VERSION_MAJOR=${major};ZO_VERSION_MINOR=${minor};ZO_VERSION_REVISION=${revision};ZO_VERSION_BUILD=${build}")

    # With _USER32_ and its kin defined, the system's headers declare plain functions, which our entry points define.
    foreach(module IN LISTS arg_LATE_BOUND)
        string(TOUPPER _${module}_ marker)
        target_compile_definitions(${name} PRIVATE ${marker})
        target_sources(${name} PRIVATE ${common}/late_bound/late_bound.cpp ${common}/late_bound/${module}.cpp)
    endforeach()

    # The common code comes first, so that a library uses its own copy of a routine that Brenvik also exports.
    target_link_libraries(${name} PRIVATE zo_common zo_no_runtime ${arg_LINKS} gcc kernel32)
    target_link_options(${name} PRIVATE -nostdlib LINKER:-e,_DllEntry@12,--image-base,${arg_LOAD_ADDRESS}
        LINKER:--disable-auto-import,--disable-runtime-pseudo-reloc,--disable-stdcall-fixup
        LINKER:--disable-dynamicbase,--enable-reloc-section)

    # Debug sections are mapped with the image, and would push neighbours off their load addresses.
    set(debug_file $<TARGET_FILE_DIR:${name}>/${name}.debug)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> ${debug_file}
        COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${debug_file} $<TARGET_FILE:${name}>)
endfunction()

# zo_add_stand_in(NAME [LINKS library...])
#
# Makes NAME.dll, our stand-in for a module outside the family, from the sources in the current directory, with NAME.def
# and NAME.rc (when there is one). It is an ordinary DLL with the compiler's start-up code, so DllMain is optional.
function(zo_add_stand_in name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" LINKS)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp ${name}.rc)
    add_library(${name} SHARED ${sources} ${name}.def)
    set_target_properties(${name} PROPERTIES PREFIX "" DEFINE_SYMBOL "")
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
    target_link_libraries(${name} PRIVATE zo_private ${arg_LINKS})
    target_link_options(${name} PRIVATE -static LINKER:--disable-stdcall-fixup)
endfunction()
