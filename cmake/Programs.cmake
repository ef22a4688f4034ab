# Programs that use the libraries. Unlike the libraries they have the whole C++ runtime, linked in.
add_library(zo_program INTERFACE)
target_link_options(zo_program INTERFACE -static)
target_link_libraries(zo_program INTERFACE comctl32 shell32 ole32 oleaut32 uuid version user32 gdi32 advapi32)
