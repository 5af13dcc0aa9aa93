#!/bin/bash
# The coverage report: the suite on programs built for gcov, then gcovr's
# HTML of their lines and branches, in build/couverture/couverture, and its
# one line of figures. Every line of the programs must be run by the suite.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
installer ninja-build gcovr python3
# A report left by an earlier run must not stand for this one's.
dossierNeuf couverture >/dev/null
cmake --workflow --preset couverture 2>&1 | tee build/couverture/workflow.log
suitePassee build/couverture/workflow.log "the coverage workflow"
python3 - build/couverture/couverture/resume.json <<'FIN'
import json, sys
resume = json.load(open(sys.argv[1]))
if resume["line_total"] == 0 or resume["line_covered"] != resume["line_total"]:
    sys.exit("coverage: %d of the programs' %d lines not run by the suite; see "
             "build/couverture/couverture/index.html"
             % (resume["line_total"] - resume["line_covered"], resume["line_total"]))
FIN
