#!/bin/bash
# Where GoogleTest cannot be found, a configure with the tests on stops and
# says to pass -DBUILD_TESTING=OFF; with it, the programs build alone.
source "$(dirname "$0")/commun.sh"
installer cmake make g++
dossier=$(dossierNeuf sans-gtest)
journal=$dossier/configure.log
if cmake -S . -B "$dossier/essais" -G "Unix Makefiles" \
	-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$journal" 2>&1; then
	echo "configure passed without GoogleTest" >&2
	exit 1
fi
if ! grep -q -e '-DBUILD_TESTING=OFF' "$journal"; then
	cat "$journal" >&2
	echo "configure did not say to pass -DBUILD_TESTING=OFF" >&2
	exit 1
fi
cmake -S . -B "$dossier/programmes" -G "Unix Makefiles" \
	-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF
cmake --build "$dossier/programmes" -j 4
