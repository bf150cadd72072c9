# The settings with which scripts/package.sh and scripts/test_package.sh pack and check the arm64
# build; sourced by scripts/build-arm64.sh and scripts/test-arm64.sh from the repository's top.
sysroot=$PWD/build/arm64/sysroot
shlibs=$PWD/build/arm64/shlibs
export PACKAGE_ARCHITECTURE=arm64
# A second configure of the same folder reads the toolchain no more and would call it unused.
export PACKAGE_CMAKE_OPTIONS="--no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTRELVO_ARM64_SYSROOT=$sysroot"
export PACKAGE_RUN="$PWD/scripts/qemu-arm64-run.sh $sysroot"
# The executable links the C and C++ libraries only, which the cross compiler's own folder holds
# readable for every user.
export PACKAGE_RUN_AS_USER="qemu-aarch64 -L /usr/aarch64-linux-gnu"
export PACKAGE_STRIP=aarch64-linux-gnu-strip
