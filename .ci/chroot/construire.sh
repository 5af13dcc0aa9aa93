#!/bin/sh
# In a chroot with build-essential, from the source package in /src: the
# binary packages built as Debian's buildds build them, from build-essential
# and the Build-Depends alone; with the argument nocheck, under the nocheck
# profile, from the Build-Depends that it keeps; with the argument ubuntu,
# the full build with Ubuntu's flags, which dpkg-buildflags gives where
# dpkg's origin is Ubuntu. The full build is then checked by the release's
# own lintian; the second argument, derniere, says that this release is the
# newest that CI builds on. The packages go to /src/sortie.
set -eu
dpkg-source -x ./*.dsc paquet
cd paquet
if [ "${1:-}" = ubuntu ]; then
	# Ubuntu's /etc/dpkg/origins/ubuntu, of its package base-files: dpkg's
	# own vendor module, Dpkg::Vendor::Ubuntu, then gives its flags.
	cat >/etc/dpkg/origins/ubuntu <<'FIN'
Vendor: Ubuntu
Vendor-URL: https://www.ubuntu.com/
Bugs: https://bugs.launchpad.net/ubuntu/+filebug
Parent: Debian
FIN
	ln -sf ubuntu /etc/dpkg/origins/default
	echo "dpkg-buildflags CXXFLAGS: $(dpkg-buildflags --get CXXFLAGS)"
	echo "dpkg-buildflags LDFLAGS: $(dpkg-buildflags --get LDFLAGS)"
	apt-get build-dep -y --no-install-recommends ./
	dpkg-buildpackage --no-sign -b
	(cd obj-* && ctest -N)
	exit
fi
if [ "${1:-}" = nocheck ]; then
	apt-get build-dep -y --no-install-recommends -Pnocheck ./
	DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b -Pnocheck
	grep -q '^BUILD_TESTING:BOOL=OFF$' obj-*/CMakeCache.txt
	cp ../*.deb ../sortie/
	exit
fi
apt-get build-dep -y --no-install-recommends ./
dpkg-buildpackage --no-sign
# The tests that the build declares, which dh_auto_test must have run.
(cd obj-* && ctest -N)
cp ../*.deb ../*.changes ../*.buildinfo ../sortie/
apt-get install -y --no-install-recommends lintian
# lintian decides: it fails on any tag it shows (-I -E --pedantic, the
# experimental tags too), overridden ones aside, each override in debian/
# saying its reason. An older release's
# lintian does not know the newest Standards-Version, which it would tag;
# the newest release's must, or the version is none of Debian's.
plusRecent=
if [ "${2:-}" != derniere ]; then
	plusRecent=--suppress-tags=newer-standards-version
fi
statut=0
lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental \
	$plusRecent \
	../*.changes || statut=$?
if [ "$statut" -ne 0 ]; then
	echo "lintian: the packages draw the tags above (exit status $statut)" >&2
	exit 1
fi
