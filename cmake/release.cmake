# Compile and link options of the release build (QUILLMERE_RELEASE): Quillmere.exe alone, as
# small as the compiler makes it, the same bytes from the same sources whatever folder it is
# built in. The sizes each option took off are in docs/performance.md.

add_compile_options(-ffunction-sections -fdata-sections -Werror=date-time
    "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
# No link time in the header; the map is what scripts/text-by-contributor reads.
add_link_options(-s -Wl,--gc-sections -Wl,--no-insert-timestamp
    "-Wl,-Map=${CMAKE_BINARY_DIR}/Quillmere.map")

# Link time optimisation sees the whole program: what no caller in another file needs goes, and
# small helpers are inlined across files. CMake archives the libraries with gcc-ar, so their
# members keep the compiler's intermediate code for the link.
include(CheckIPOSupported)
check_ipo_supported(RESULT QUILLMERE_LTO OUTPUT QUILLMERE_LTO_ERROR LANGUAGES C CXX)
if(NOT QUILLMERE_LTO)
    message(FATAL_ERROR "The release needs link time optimisation: ${QUILLMERE_LTO_ERROR}")
endif()
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
# GCC 12's MinGW target stops with an internal compiler error (in binds_to_current_def_p) when
# the link is split into partitions compiled apart.
add_link_options(-flto-partition=one)

# Nothing in the program catches an exception: an allocation or a length the library refuses
# ends it through std::terminate whatever the frames hold, so the program's own code needs no
# landing pads and no tables of them. The library still throws; its exceptions pass through the
# program's frames, which keep their unwind data, to the end of the stack.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>)
# No code asks for a type at run time (no dynamic_cast, no typeid), and with no catch no thrown
# type of the program's is ever matched: the classes need no type information.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
