#!/bin/bash
# clang-format 19, with the project's .clang-format, finds nothing to change
# in the C++ files that git tracks, or in a source release, in every C++ file
# but the build folder's. Versions of clang-format format the same code
# differently: one version, which Debian 12 and 13 both ship, gives the
# verdict.
source "$(dirname "$0")/commun.sh"
installer clang-format-19 git
commeLAppelant "$0"
extensions=(c cc cpp cxx c++ cppm ixx h hh hpp hxx h++ inc inl ipp tcc tpp)
noms=()
for extension in "${extensions[@]}"; do
	noms+=(-o -name "*.$extension")
done
if [ -e .git ]; then
	liste=$(fichiersSuivis "${extensions[@]/#/*.}")
else
	liste=$(find . -path ./build -prune -o -type f \( "${noms[@]:1}" \) -print)
fi
if [ -z "$liste" ]; then
	echo "no C++ source found" >&2
	exit 1
fi
mapfile -t sources <<<"$liste"
clang-format-19 --dry-run --Werror "${sources[@]}"

# A warning is mended in the code, never silenced: a diagnostic pragma or a
# -Wno- flag in a source, a CMake file or the presets stands only with a
# comment on its line that says why.
if [ -e .git ]; then
	liste=$(fichiersSuivis "${extensions[@]/#/*.}" \
		CMakeLists.txt '*/CMakeLists.txt' '*.cmake' CMakePresets.json)
else
	liste=$(find . -path ./build -prune -o -type f \
		\( "${noms[@]:1}" -o -name CMakeLists.txt -o -name '*.cmake' \
		-o -name CMakePresets.json \) -print)
fi
mapfile -t reglages <<<"$liste"
if grep -nE '#[[:space:]]*pragma[[:space:]]+[[:alnum:]_]+[[:space:]]+diagnostic|-Wno-' \
	"${reglages[@]}" | grep -vE '(//|[[:space:]]#[[:space:]]).*[[:alpha:]]{3}'; then
	echo "warnings silenced without a comment on the line that says why (above)" >&2
	exit 1
fi
