#!/bin/sh
# CI's steps named, on the copy of the project in /src/projet, in this
# chroot: those before "--" one after the other, then those after it, as
# many side by side as the first argument says. Each step's output goes to
# /src/sortie/STEP.log and its exit status to /src/sortie/STEP.statut, which
# the caller reads: a failed step does not stop the others, nor the script.
# Usage: ci.sh PARALLELES STEP... -- STEP...
set -eu
paralleles=$1
shift
cd projet
uneEtape='bash .ci/run "$1" >"../sortie/$1.log" 2>&1; echo "$?" >"../sortie/$1.statut"'
while [ "$1" != -- ]; do
	sh -c "$uneEtape" sh "$1"
	shift
done
shift
printf '%s\n' "$@" | xargs -P "$paralleles" -I '{}' sh -c "$uneEtape" sh '{}'
