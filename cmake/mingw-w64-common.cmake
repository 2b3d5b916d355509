# Shared by the MinGW-w64 toolchain files; they set vistaro_mingw_triplet first.

# The win32 thread model needs no winpthread DLL, so prefer it where both are installed.
find_program(CMAKE_C_COMPILER NAMES ${vistaro_mingw_triplet}-gcc-win32 ${vistaro_mingw_triplet}-gcc
             REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${vistaro_mingw_triplet}-g++-win32
             ${vistaro_mingw_triplet}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${vistaro_mingw_triplet}-windres REQUIRED)
find_program(CMAKE_STRIP NAMES ${vistaro_mingw_triplet}-strip)

# The same tree gives the same exe: the linker writes no time into the PE header (0, not the
# clock), and compiled-in file names are relative to the tree and the build folder. Options of
# the folder, not flags' first values, so that a build folder configured before has them too.
add_link_options(-Wl,--no-insert-timestamp)
get_filename_component(vistaro_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# GCC tries the last map given first: the build folder may lie inside the tree.
add_compile_options(-ffile-prefix-map=${vistaro_source_root}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)

set(CMAKE_FIND_ROOT_PATH /usr/${vistaro_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
