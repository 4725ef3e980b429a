# Shared part of the MinGW-w64 toolchain files; MEXPLUG_MINGW_TRIPLE names
# the target. Tools are the Debian packages g++-mingw-w64-{x86-64,i686}.
set(CMAKE_C_COMPILER ${MEXPLUG_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MEXPLUG_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${MEXPLUG_MINGW_TRIPLE}-windres)
find_program(CMAKE_DLLTOOL ${MEXPLUG_MINGW_TRIPLE}-dlltool REQUIRED)
find_program(CMAKE_OBJDUMP ${MEXPLUG_MINGW_TRIPLE}-objdump REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${MEXPLUG_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC spills AVX registers with aligned moves on the assumption of a 32- or
# 64-byte aligned stack, which Windows does not give (GCC bug 54412). The
# assembler turns every aligned vector move into an unaligned one, which is
# as fast on aligned data, so the CPU-dispatched kernels cannot fault.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
