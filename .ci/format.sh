#!/bin/bash
# clang-format 19, with the project's .clang-format, finds nothing to change
# in the C++ files that git tracks, or in a source release, in every C++ file
# but the build folder's. Versions of clang-format format the same code
# differently: one version, which Debian 12 and 13 both ship, gives the
# verdict.
source "$(dirname "$0")/commun.sh"
installer clang-format-19 git
extensions=(c cc cpp cxx c++ cppm ixx h hh hpp hxx h++ inc inl ipp tcc tpp)
if [ -e .git ]; then
	mapfile -t sources < <(git ls-files "${extensions[@]/#/*.}")
else
	noms=()
	for extension in "${extensions[@]}"; do
		noms+=(-o -name "*.$extension")
	done
	mapfile -t sources < <(find . -path ./build -prune -o -type f \
		\( "${noms[@]:1}" \) -print)
fi
if ((${#sources[@]} == 0)); then
	echo "no C++ source found" >&2
	exit 1
fi
clang-format-19 --dry-run --Werror "${sources[@]}"
