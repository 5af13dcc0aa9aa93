#!/bin/bash
# clang-format, with the project's .clang-format, finds nothing to change in
# the C++ files that git tracks, or in a source release, in every C++ file
# but the build folder's.
source "$(dirname "$0")/commun.sh"
installer clang-format git
if [ -e .git ]; then
	mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
	mapfile -t sources < <(find . -path ./build -prune -o -type f \
		\( -name '*.cpp' -o -name '*.h' \) -print)
fi
if ((${#sources[@]} == 0)); then
	echo "no C++ source found" >&2
	exit 1
fi
clang-format --dry-run --Werror "${sources[@]}"
