#!/bin/bash
# The README's test command: the four workflows, each in the folder that its
# preset names, build/PRESET, with no test skipped but the one allowed.
source "$(dirname "$0")/commun.sh"
installer cmake ninja-build make g++ clang libclang-rt-dev libgtest-dev dpkg-dev \
	binutils groff-base mandoc
mkdir -p build/workflows
for preset in default sanitize distribution clang; do
	cmake --workflow --preset "$preset" 2>&1 | tee "build/workflows/$preset.log"
	rienDeSaute "build/workflows/$preset.log"
done
