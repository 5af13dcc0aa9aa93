#!/bin/bash
# clang-format, with the project's .clang-format, finds nothing to change in
# the C++ sources.
source "$(dirname "$0")/commun.sh"
installer clang-format
mapfile -t sources < <(find annuaire tri tests -name '*.cpp' -o -name '*.h')
if ((${#sources[@]} == 0)); then
	echo "no C++ source found" >&2
	exit 1
fi
clang-format --dry-run --Werror "${sources[@]}"
