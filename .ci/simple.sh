#!/bin/bash
# As most people build: a plain configure, no build type, Unix Makefiles.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
cmake -S . -B build/simple -G "Unix Makefiles" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
	-DBASETRITROIS_STRICT_CHECKS=ON
cmake --build build/simple -j 4
lancerLaSuite build/simple
