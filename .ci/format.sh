#!/bin/bash
# clang-format, with the project's .clang-format, finds nothing to change
# in the C++ files that git tracks, all .cpp and .h. Versions of
# clang-format format the same code differently: one version, which Debian
# 12 and 13 both ship, gives the verdict, and HACKING's recipe of a test
# formats with it. No line of a file that git tracks passes the 512 bytes
# that lintian allows.
source "$(dirname "$0")/commun.sh"
formateur=clang-format-19
installer "$formateur" git
commeLAppelant "$0"
ditPartout "$formateur -i" HACKING.md
liste=$(fichiersSuivis '*.cpp' '*.h')
if [ -z "$liste" ]; then
	echo "no C++ source found" >&2
	exit 1
fi
mapfile -t sources <<<"$liste"
"$formateur" --dry-run --Werror "${sources[@]}"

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

# lintian refuses a source whose line passes 512 bytes
# (very-long-line-length-in-source-file), as the deb step learns only after
# its builds: this step says it first. Its trap, a line of 513 bytes.
tropLongues() {
	LC_ALL=C awk 'length($0) > 512 { print FILENAME ":" FNR ": " length($0) " bytes" }' "$@"
}
liste=$(fichiersSuivis)
mapfile -t suivis <<<"$liste"
longues=$(tropLongues "${suivis[@]}")
if [ -n "$longues" ]; then
	echo "$longues" >&2
	echo "the lines above pass the 512 bytes that lintian allows a source's line" >&2
	exit 1
fi
piege=$(dossierNeuf format)/longue
printf '%513s\n' x >"$piege"
if [ "$(tropLongues "$piege")" != "$piege:1: 513 bytes" ]; then
	echo "the check of the lines' length passed a line of 513 bytes ($piege)" >&2
	exit 1
fi
