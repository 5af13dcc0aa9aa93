#!/bin/bash
# In the shell scripts that git tracks (those named .sh or .bats and those
# whose first line calls sh, bash or bats), shellcheck finds nothing, with
# the project's .shellcheckrc, and no pipeline has a reader that may stop
# before its writer (.ci/lecteurs-hatifs.awk).
source "$(dirname "$0")/commun.sh"
installer shellcheck git
commeLAppelant "$0"
liste=$(fichiersSuivis .)
mapfile -t fichiers <<<"$liste"
scripts=()
for fichier in "${fichiers[@]}"; do
	premiere=
	read -r premiere <"$fichier" || true
	if [[ $fichier == *.@(sh|bats) ||
		$premiere =~ ^#!\ */(usr/)?bin/(env\ +)?(sh|bash|bats)([[:space:]]|$) ]]; then
		scripts+=("$fichier")
	fi
done
if ((${#scripts[@]} == 0)); then
	echo "no shell script found" >&2
	exit 1
fi
shellcheck -x "${scripts[@]}"
hatifs=$(awk -f .ci/lecteurs-hatifs.awk "${scripts[@]}")
if [ -n "$hatifs" ]; then
	echo "$hatifs" >&2
	echo "these pipelines end in a reader that may stop before its writer, which then dies of SIGPIPE: read the writer's output first" >&2
	exit 1
fi
