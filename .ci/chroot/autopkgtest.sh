#!/bin/sh
# The package's autopkgtest, on the package in /src installed in this
# chroot: the null backend tests the system that it runs on. autopkgtest's
# exit status is its verdict, and any but 0 fails: 2 and 4 are bits, a test
# skipped and a test failed; from 8 on, no test or no testbed ran.
set -eu
statut=0
autopkgtest ./*.deb ./paquet -- null || statut=$?
if [ "$statut" -ge 8 ]; then
	echo "autopkgtest ran no test (exit status $statut)" >&2
else
	[ $((statut & 2)) -eq 0 ] || echo "autopkgtest: a test was skipped" >&2
	[ $((statut & 4)) -eq 0 ] || echo "autopkgtest: a test failed" >&2
fi
exit "$statut"
