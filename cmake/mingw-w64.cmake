# Cross build for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64).  Every .exe is linked statically, so it needs no
# DLL beyond those every Windows has.  Programs of the build run under Wine
# through cmake/wine-run.sh (Debian's wine64), in a Wine prefix of the
# build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: the win32 one has no std::thread in this g++.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread go into each .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(DIV_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH
    "Wine prefix the tests run in (made on first use)")
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${DIV_WINEPREFIX}")
