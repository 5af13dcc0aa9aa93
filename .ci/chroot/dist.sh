#!/bin/sh
# In a chroot of a Debian release, with its own git, gzip and CMake: the
# target dist makes the source release of the project in /src/projet, and
# the tarball goes to /src/sortie.
set -eu
cd projet
cmake -S . -B build/dist -DBUILD_TESTING=OFF
cmake --build build/dist --target dist
cp build/dist/base-tritrois-*.tar.gz ../sortie/
