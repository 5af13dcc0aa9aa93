#!/bin/bash
# The programs built against Debian's musl with cmake/x86_64-linux-musl.cmake,
# then the whole suite, its harness built against glibc as GoogleTest needs,
# run on them: the library check sees musl's loader and musl's C library
# alone, and the rows that depend on the C library are musl's.
source "$(dirname "$0")/commun.sh"
installer cmake ninja-build clang g++ musl musl-dev libgtest-dev binutils \
	groff-base gzip
dossier=$PWD/build/musl
cmake -S . -B "$dossier/programmes" -G Ninja -DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/x86_64-linux-musl.cmake" \
	-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF
cmake --build "$dossier/programmes"
suiteSur "$dossier/essais" "$dossier/programmes"
