# Delay-loaded import libraries for MinGW: each system library named is remade, at configure
# time, as a library of the same name whose imports the exe's own delay-load helper
# (__delayLoadHelper2, in mingw-w64's libmingwex) resolves at each DLL's first call. A target
# given the folder as its first link directory links those in place of the ordinary ones.
#
# quillmere_delay_load(<target> <library>...)
function(quillmere_delay_load target)
    find_program(QUILLMERE_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)
    find_program(QUILLMERE_NM NAMES x86_64-w64-mingw32-nm nm REQUIRED)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/delay-load")
    file(MAKE_DIRECTORY "${folder}")
    foreach(library IN LISTS ARGN)
        find_file(import_${library} "lib${library}.a" PATHS "${CMAKE_FIND_ROOT_PATH}/lib"
                  NO_DEFAULT_PATH REQUIRED)
        set(import "${import_${library}}")
        set(delayed "${folder}/lib${library}.a")
        if(NOT EXISTS "${delayed}" OR "${import}" IS_NEWER_THAN "${delayed}")
            execute_process(COMMAND "${QUILLMERE_DLLTOOL}" --identify "${import}"
                            OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE
                            COMMAND_ERROR_IS_FATAL ANY)
            execute_process(COMMAND "${QUILLMERE_NM}" "${import}" OUTPUT_VARIABLE symbols
                            COMMAND_ERROR_IS_FATAL ANY)
            string(REGEX MATCHALL " I __imp_[^\n]+" imports "${symbols}")
            set(definitions "LIBRARY \"${dll}\"\nEXPORTS\n")
            foreach(entry IN LISTS imports)
                string(REPLACE " I __imp_" "" name "${entry}")
                string(APPEND definitions "${name}\n")
            endforeach()
            file(WRITE "${folder}/${library}.def" "${definitions}")
            execute_process(COMMAND "${QUILLMERE_DLLTOOL}" --input-def "${folder}/${library}.def"
                                    --dllname "${dll}" --output-delaylib "${delayed}"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
    target_link_directories(${target} BEFORE PRIVATE "${folder}")
endfunction()
