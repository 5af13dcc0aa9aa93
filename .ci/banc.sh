#!/bin/bash
# The benchmark's gates, which a busy machine does not move: instructions a
# byte on the 100 MB cases, peak memory that does not grow with the input,
# and one C library loaded; its wall times are only reported.
source "$(dirname "$0")/commun.sh"
bench/run
