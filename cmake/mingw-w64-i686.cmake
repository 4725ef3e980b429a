# Cross-build for 32-bit Windows (.mexw32) with Debian's MinGW-w64.
#   cmake -S . -B build/windows/x86 --toolchain cmake/mingw-w64-i686.cmake
# The processor name makes the top-level build add -msse2 -mfpmath=sse, so
# that doubles are computed in SSE2 registers rather than x87's wider ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MEXPLUG_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
