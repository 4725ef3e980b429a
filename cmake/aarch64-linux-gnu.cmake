# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# tests run under user-mode emulation (Debian's qemu-user) with the target's
# libraries from /usr/aarch64-linux-gnu:
#   cmake -S . -B build/aarch64 --toolchain cmake/aarch64-linux-gnu.cmake -DMEXPLUG_BUILD_OCTAVE=OFF
# GoogleTest must be built for the target first (scripts/test.d/25-aarch64.sh
# builds it from /usr/src/googletest and passes its prefix in
# CMAKE_PREFIX_PATH).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MEXPLUG_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${MEXPLUG_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MEXPLUG_CROSS_TRIPLE}-g++)
find_program(CMAKE_NM ${MEXPLUG_CROSS_TRIPLE}-nm REQUIRED)

set(MEXPLUG_CROSS_SYSROOT /usr/${MEXPLUG_CROSS_TRIPLE})
find_program(MEXPLUG_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MEXPLUG_QEMU} -L ${MEXPLUG_CROSS_SYSROOT})

set(CMAKE_FIND_ROOT_PATH ${MEXPLUG_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
