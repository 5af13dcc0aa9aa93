#!/bin/bash
# The programs built against Debian's musl with cmake/x86_64-linux-musl.cmake,
# then the whole suite, its harness built against glibc as GoogleTest needs,
# run on them: the library check sees musl's loader and musl's C library
# alone, and the rows that depend on the C library are musl's.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
installer ninja-build clang musl musl-dev
commeLAppelant "$0"
dossier=$PWD/build/musl
cmake -S . -B "$dossier/programmes" -G Ninja -DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/x86_64-linux-musl.cmake" \
	-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF
cmake --build "$dossier/programmes"
# The suite's library check accepts glibc's programs too: these must be
# musl's, its loader and its C library alone.
for programme in Base TriTrois; do
	chargeur=$(LC_ALL=C readelf -lW "$dossier/programmes/$programme" |
		sed -n 's/.*Requesting program interpreter: \(.*\)\]$/\1/p')
	besoins=$(LC_ALL=C readelf -dW "$dossier/programmes/$programme" |
		sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
	case "$chargeur:$besoins" in
	/lib/ld-musl-*.so.1:libc.so) ;;
	*)
		echo "$programme is not musl's: loader ${chargeur:-none}, libraries: ${besoins//$'\n'/ }" >&2
		exit 1
		;;
	esac
done
suiteSur "$dossier/essais" "$dossier/programmes"
