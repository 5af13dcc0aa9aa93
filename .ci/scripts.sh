#!/bin/bash
# In the shell scripts that git tracks, or in a source release's but the
# build folder's (those named .sh and those whose first line calls sh or
# bash), shellcheck finds nothing, with the project's .shellcheckrc.
source "$(dirname "$0")/commun.sh"
installer shellcheck git
if [ -e .git ]; then
	mapfile -t fichiers < <(git ls-files)
else
	mapfile -t fichiers < <(find . -path ./build -prune -o -type f -print)
fi
scripts=()
for fichier in "${fichiers[@]}"; do
	if [[ $fichier == *.sh ]] ||
		head -n 1 "$fichier" | grep -qE '^#! */(usr/)?bin/(env +)?(ba)?sh\b'; then
		scripts+=("$fichier")
	fi
done
if ((${#scripts[@]} == 0)); then
	echo "no shell script found" >&2
	exit 1
fi
shellcheck -x "${scripts[@]}"
