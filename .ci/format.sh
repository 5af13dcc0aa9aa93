#!/bin/bash
# clang-format 19, with the project's .clang-format, finds nothing to change
# in the C++ files that git tracks, all .cpp and .h. Versions of
# clang-format format the same code differently: one version, which Debian
# 12 and 13 both ship, gives the verdict.
source "$(dirname "$0")/commun.sh"
installer clang-format-19 git
commeLAppelant "$0"
liste=$(fichiersSuivis '*.cpp' '*.h')
if [ -z "$liste" ]; then
	echo "no C++ source found" >&2
	exit 1
fi
mapfile -t sources <<<"$liste"
clang-format-19 --dry-run --Werror "${sources[@]}"

# A warning is mended in the code, never silenced: a diagnostic pragma or a
# -Wno- flag in a source, a CMake file or the presets stands only with a
# comment on its line that says why.
liste=$(fichiersSuivis '*.cpp' '*.h' CMakeLists.txt '*/CMakeLists.txt' '*.cmake' \
	CMakePresets.json)
mapfile -t reglages <<<"$liste"
if grep -nE '#[[:space:]]*pragma[[:space:]]+[[:alnum:]_]+[[:space:]]+diagnostic|-Wno-' \
	"${reglages[@]}" | grep -vE '(//|[[:space:]]#[[:space:]]).*[[:alpha:]]{3}'; then
	echo "warnings silenced without a comment on the line that says why (above)" >&2
	exit 1
fi
