#!/bin/bash
# Under load: the suite of an optimized build and CI's own tests (.ci/epreuves)
# pass while every core runs four processes that burn it, started and
# stopped here: no verdict depends on how busy the machine is. The trap, a
# copy of the harness whose limit on a run is a millisecond, fails under the
# same load, and its failure names the limit.
source "$(dirname "$0")/commun.sh"
source .ci/aides/suite.sh
installerPourConstruire
installer bats man-db inotify-tools
commeLAppelant "$0"
dossier=$(dossierNeuf charge)
construireLaSuite "$dossier/essais"
copierSources "$dossier/piege/sources"
limite='constexpr int dureeMaxMs = 1;'
sed -i "s/^constexpr int dureeMaxMs = .*/$limite/" "$dossier/piege/sources/tests/lancer.h"
if ! grep -qxF "$limite" "$dossier/piege/sources/tests/lancer.h"; then
	echo "the trap could not set the harness's limit in tests/lancer.h" >&2
	exit 1
fi
(
	cd "$dossier/piege/sources"
	construireLaSuite "$dossier/piege/construction"
)

bruleurs=()
trap 'kill "${bruleurs[@]}" 2>/dev/null || true' EXIT
for ((i = 0; i < 4 * $(nproc); i++)); do
	(while :; do :; done) &
	bruleurs+=($!)
done
lancerLaSuite "$dossier/essais"
journaliser "$dossier/outils.log" "CI's own tests failed under load" bats .ci/epreuves
# The harness itself as the program under test, which runs several cases of
# Base's: more than a millisecond's work, however fast the machine.
if "$dossier/piege/construction/tests/essais" \
	--gtest_filter=Harnais.MarcheSansSesDescripteursStandard >"$dossier/piege.log" 2>&1 ||
	! grep -q 'still running after 1 ms, its limit' "$dossier/piege.log"; then
	tail -n 20 "$dossier/piege.log" >&2
	echo "a harness whose limit on a run is a millisecond passed, or did not name its limit (see $dossier/piege.log)" >&2
	exit 1
fi
