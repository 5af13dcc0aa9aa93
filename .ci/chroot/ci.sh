#!/bin/sh
# CI's steps named, on the copy of the project in /src/projet, in this
# chroot.
set -eu
cd projet
exec bash .ci/run "$@"
