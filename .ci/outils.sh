#!/bin/bash
# CI's own tools, tested as the programs are: the helpers of commun.sh that
# decide a step's verdict, and the search for readers that stop early, each
# on cases that must pass and cases that must fail (.ci/epreuves, with bats).
source "$(dirname "$0")/commun.sh"
installer bats man-db inotify-tools
commeLAppelant "$0"
bats .ci/epreuves
