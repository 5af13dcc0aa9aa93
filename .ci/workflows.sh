#!/bin/bash
# The README's test command: the four workflows, each in the folder that its
# preset names, build/PRESET.
source "$(dirname "$0")/commun.sh"
installer cmake ninja-build make g++ clang libclang-rt-dev libgtest-dev dpkg-dev \
	binutils groff-base mandoc
for preset in default sanitize distribution clang; do
	cmake --workflow --preset "$preset"
done
