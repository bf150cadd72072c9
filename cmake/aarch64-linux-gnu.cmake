# Cross-compiles the arm64 Linux build with Debian's g++-aarch64-linux-gnu. The arm64 libraries
# (Qt 6, xcb, GoogleTest) come from a private folder that scripts/arm64-sysroot.sh unpacks from
# Debian's arm64 packages: TRELVO_ARM64_SYSROOT names it. The test programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(cross_prefix aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${cross_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${cross_prefix}-g++)
# The window module's place in the package, /usr/lib/<triplet>/trelvo, is named by it.
set(CMAKE_LIBRARY_ARCHITECTURE ${cross_prefix})

if(NOT TRELVO_ARM64_SYSROOT)
  set(TRELVO_ARM64_SYSROOT $ENV{TRELVO_ARM64_SYSROOT})
endif()
if(NOT TRELVO_ARM64_SYSROOT)
  message(FATAL_ERROR "TRELVO_ARM64_SYSROOT must name the folder of scripts/arm64-sysroot.sh")
endif()
# try_compile projects read the toolchain file again; they get the folder through this.
set(ENV{TRELVO_ARM64_SYSROOT} ${TRELVO_ARM64_SYSROOT})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRELVO_ARM64_SYSROOT)

# The compiler's own C and C++ headers come first, the folder's headers and libraries after them
# (--sysroot); its /usr/include is then a system folder, never one given with -I before the
# compiler's. Libraries that the linked ones need in turn are looked up there too.
set(CMAKE_SYSROOT ${TRELVO_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${TRELVO_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(arm64_library_folders
  ${TRELVO_ARM64_SYSROOT}/usr/lib/${cross_prefix} ${TRELVO_ARM64_SYSROOT}/lib/${cross_prefix})
foreach(folder ${arm64_library_folders})
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${folder}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${folder}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${folder}")
endforeach()

# Qt's tools (moc, uic) are the machine's own amd64 ones, of the same Qt version: their CMake
# packages are named directly, since the folder holds the arm64 ones under the same names.
set(QT_HOST_PATH /usr)
foreach(tools Qt6CoreTools Qt6GuiTools Qt6WidgetsTools Qt6DBusTools)
  set(${tools}_DIR /usr/lib/x86_64-linux-gnu/cmake/${tools})
endforeach()

# pkg-config (xcb) reads the folder's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_LIBDIR}
    "${TRELVO_ARM64_SYSROOT}/usr/lib/${cross_prefix}/pkgconfig:${TRELVO_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TRELVO_ARM64_SYSROOT})

# Test programs, and the programs the tests start, run under qemu-user with the folder as the
# root of their library look-ups (scripts/qemu-arm64-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/qemu-arm64-run.sh ${TRELVO_ARM64_SYSROOT})
# A test that runs the program as another user (setpriv) starts qemu itself, with the folder
# above: a script of the checkout might not be readable for that user. Where the folder is not
# reachable for every user either (a checkout private to root), the executable still runs there
# in command-line mode, with the cross compiler's own C and C++ libraries, which every user may
# read; it links no others.
set(TRELVO_EMULATOR_FOR_ANOTHER_USER qemu-aarch64 -L ${TRELVO_ARM64_SYSROOT}
    -E QT_PLUGIN_PATH=${TRELVO_ARM64_SYSROOT}/usr/lib/${cross_prefix}/qt6/plugins)
set(TRELVO_EMULATOR_FOR_ANOTHER_USER_WITHOUT_FOLDER qemu-aarch64 -L /usr/${cross_prefix})
