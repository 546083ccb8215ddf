# Cross-building for 64-bit Windows with Debian's mingw-w64 toolchain (the
# posix thread model, which std::thread needs). scripts/windows uses it for the
# game and for the libraries it builds from source.
#
# DYADRA_WINDOWS_DEPS names the prefix those libraries are installed into;
# libraries, headers and CMake packages are looked up there and in the
# toolchain's own folder only, never on the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DYADRA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DYADRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DYADRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DYADRA_MINGW_TRIPLE}-windres)

if(NOT DYADRA_WINDOWS_DEPS AND DEFINED ENV{DYADRA_WINDOWS_DEPS})
  set(DYADRA_WINDOWS_DEPS "$ENV{DYADRA_WINDOWS_DEPS}")
endif()
set(DYADRA_WINDOWS_DEPS "${DYADRA_WINDOWS_DEPS}" CACHE PATH "Prefix of the Windows builds of the libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DYADRA_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH ${DYADRA_WINDOWS_DEPS} /usr/${DYADRA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's .pc files alone; the host's would hand out
# Linux paths.
set(ENV{PKG_CONFIG_LIBDIR} "${DYADRA_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The C and C++ runtimes and winpthread are linked in statically, so each
# program and DLL needs only what Windows itself has. Libraries linked by full
# path (the import libraries of our own DLLs) are not affected by -static.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
