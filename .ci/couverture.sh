#!/bin/bash
# The coverage report: the suite on programs built for gcov, then gcovr's
# HTML of their lines and branches, in build/couverture/couverture, and its
# summary. Every line of the programs must be run by the suite: gcovr fails
# the report otherwise.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
installer ninja-build gcovr
# gcovr leaves out the lines that a comment of its own marks.
if grep -nE '(GCOVR|LCOV)_EXCL' annuaire/*.cpp tri/*.cpp; then
	echo "the lines above keep gcovr from counting the programs' lines" >&2
	exit 1
fi
# A report left by an earlier run must not stand for this one's.
dossierNeuf couverture >/dev/null
if ! cmake --workflow --preset couverture 2>&1 | tee build/couverture/workflow.log; then
	echo "the coverage workflow failed (see build/couverture/workflow.log)" >&2
	exit 1
fi
suitePassee build/couverture/workflow.log "the coverage workflow"
essaisDeclares build/couverture >build/couverture/declares
suiteEntiere build/couverture/workflow.log "the coverage workflow" build/couverture/declares
