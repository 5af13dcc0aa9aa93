#!/bin/sh
# The package's autopkgtest, on the package in /src installed in this
# chroot: the null backend tests the system that it runs on.
set -eu
autopkgtest ./*.deb ./paquet -- null
