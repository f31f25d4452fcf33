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
# the link is split into partitions compiled apart; one partition also gives the smallest code.
add_link_options(-flto-partition=one)
