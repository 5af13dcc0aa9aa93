#!/bin/bash
# The coverage report: the suite on programs built for gcov, then gcovr's
# HTML of their lines and branches, in build/couverture/couverture, and its
# summary. Every line of the programs must be run by the suite: gcovr fails
# the report otherwise, as it must on a trap, a program one of whose lines
# never runs.
source "$(dirname "$0")/commun.sh"
source .ci/aides/suite.sh
installerPourConstruire
installer ninja-build gcovr
commeLAppelant "$0"
# gcovr leaves out the lines that a comment of its own marks.
if grep -nE '(GCOVR|LCOV)_EXCL' annuaire/*.cpp tri/*.cpp commun/*.cpp; then
	echo "the lines above keep gcovr from counting the programs' lines" >&2
	exit 1
fi
# A report left by an earlier run must not stand for this one's.
dossierNeuf couverture >/dev/null
lancerLeFlux couverture build/couverture/workflow.log build/couverture/declares

# The report's threshold, on a trap: a program one of whose lines never runs,
# which the report must fail whatever else it counts.
piege=build/couverture/piege
mkdir -p "$piege/source/annuaire" "$piege/construction"
cat >"$piege/source/annuaire/piege.cpp" <<'FIN'
int
main(int argc, char *argv[])
{
	int n = argc;
	n += argv[0] != nullptr;
	n *= 3;
	n -= 1;
	n += 2;
	n *= 5;
	n -= 4;
	n += 6;
	n *= 7;
	n -= 8;
	n += 9;
	n *= 2;
	n -= 3;
	n += 4;
	n *= 5;
	n -= 6;
	n += 7;
	n *= 8;
	if (argc > 99)
		n = 0;
	return n < 0;
}
FIN
(cd "$piege/construction" && g++ --coverage -o piege ../source/annuaire/piege.cpp && ./piege)
if cmake -DGCOVR=gcovr -DSOURCE="$PWD/$piege/source" -DBUILD="$PWD/$piege/construction" \
	-P cmake/couverture.cmake >"$piege.log" 2>&1; then
	cat "$piege.log" >&2
	echo "the coverage report passed a program whose every line did not run (see $piege.log)" >&2
	exit 1
fi
if ! grep -q 'failed minimum line coverage' "$piege.log"; then
	cat "$piege.log" >&2
	echo "the coverage report failed the trap, but not on its line coverage (see $piege.log)" >&2
	exit 1
fi
