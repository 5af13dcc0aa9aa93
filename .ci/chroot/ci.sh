#!/bin/sh
# CI's steps named, on the copy of the project in /src/projet, in this
# chroot.
set -eu
# A machine has the /etc/mtab that its boot makes, where pacman reads the
# mounts to check the free space; a chroot lacks it.
[ -e /etc/mtab ] || ln -s ../proc/self/mounts /etc/mtab
cd projet
exec bash .ci/run "$@"
