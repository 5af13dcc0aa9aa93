#!/bin/bash
# As most people build: a plain configure, no build type, Unix Makefiles;
# then installed into a prefix of its own. Then once more with the flags of
# a compiler and linker that undo each of the project's own link settings:
# Debian's gcc gives PIE, as-needed and RELRO by itself, so that only this
# build shows the suite's readelf checks passing on the project's settings
# alone.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
cmake -S . -B build/simple -G "Unix Makefiles" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
	-DBASETRITROIS_STRICT_CHECKS=ON
cmake --build build/simple -j 4
lancerLaSuite build/simple
# Installed into another prefix than configure's, as the README installs
# into ~/.local, every file lands under it.
prefixe=$PWD/build/simple/prefixe
rm -rf "$prefixe"
cmake --install build/simple --prefix "$prefixe"
if grep -v "^$prefixe/" build/simple/install_manifest.txt; then
	echo "cmake --install --prefix $prefixe put the files above outside it" >&2
	exit 1
fi

contraires=build/simple/contraires
rm -rf "$contraires"
CXXFLAGS=-fno-pie \
	LDFLAGS="-no-pie -Wl,--no-as-needed -Wl,-z,norelro -Wl,-z,lazy -Wl,-z,execstack" \
	cmake -S . -B "$contraires" -G "Unix Makefiles" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
	-DBASETRITROIS_STRICT_CHECKS=ON
cmake --build "$contraires" -j 4
lancerLaSuite "$contraires"
