#!/bin/bash
# The coverage report: the suite on programs built for gcov, then gcovr's
# HTML of their lines and branches, in build/couverture/couverture, and its
# one line of figures.
source "$(dirname "$0")/commun.sh"
installer cmake ninja-build g++ libgtest-dev binutils groff-base gzip gcovr
cmake --workflow --preset couverture
