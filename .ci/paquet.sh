#!/bin/bash
# The Debian package, built by dpkg-buildpackage from the source release,
# the suite run by dh_auto_test, proven as users get it:
#   - lintian -I --pedantic has nothing to say of the .changes, source and
#     binary packages;
#   - it holds what paquet/contenu lists, with those modes;
#   - built again with DEB_BUILD_OPTIONS=nocheck, without the tests, in
#     another folder: the same bytes;
#   - reprotest finds no difference under every variation that it can apply
#     here: all but user_group, which needs a second user and a sudo set up
#     for it;
#   - piuparts installs and purges it in a minimal chroot of the machine's
#     Debian release;
#   - the suite runs as its autopkgtest, on the installed package, in a
#     copy of that chroot.
# Needs root, for the chroots.
source "$(dirname "$0")/commun.sh"
exigerRoot "the Debian package's chroots"
installer cmake make g++ git dpkg-dev debhelper lintian libgtest-dev binutils \
	groff-base mandoc reprotest disorderfs faketime piuparts autopkgtest debootstrap
dossier=$PWD/build/paquet
rm -rf --one-file-system "$dossier"
mkdir -p "$dossier"
publierSource "$dossier"

construireAvecLaSuite "$dossier/construction.log" "$release" dpkg-buildpackage --no-sign
version=$(dpkg-parsechangelog -l "$release/debian/changelog" -S Version)
architecture=$(dpkg --print-architecture)
deb=$dossier/base-tritrois_${version}_$architecture.deb
changes=$dossier/base-tritrois_${version}_$architecture.changes

lintian -I --pedantic "$changes" >"$dossier/lintian.txt" 2>&1
if grep -v '^running with root privileges is not recommended!$' "$dossier/lintian.txt"; then
	echo "lintian: the packages draw tags" >&2
	exit 1
fi

dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print $1, $6 }' >"$dossier/contenu"
contenuAttendu deb | diff - "$dossier/contenu"

mkdir -p "$dossier/sans-essais"
cp -a "$release" "$dossier/sans-essais/"
(
	cd "$dossier/sans-essais/$(basename "$release")"
	DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b -Pnocheck
) >"$dossier/sans-essais.log" 2>&1
grep -q '^BUILD_TESTING:BOOL=OFF$' "$dossier"/sans-essais/*/obj-*/CMakeCache.txt
cmp "$deb" "$dossier/sans-essais/$(basename "$deb")"

reprotest --no-diffoscope --vary=-user_group \
	"$dossier/base-tritrois_$version.dsc" >"$dossier/reprotest.log" 2>&1 || {
	tail -n 40 "$dossier/reprotest.log" >&2
	echo "reprotest: the builds differ (see $dossier/reprotest.log)" >&2
	exit 1
}

suite=$(publicationDebian)
depot=$(archiveDebian)
read -r site _ <<<"$depot"
racineDebian "$suite"
# piuparts and autopkgtest mount in the chroots they make.
unshare --mount --propagation private -- piuparts --existing-chroot="$racine" \
	--distribution="$suite" --mirror="$site main" --tmpdir="$dossier" "$deb" \
	>"$dossier/piuparts.log" 2>&1 || {
	tail -n 40 "$dossier/piuparts.log" >&2
	echo "piuparts failed (see $dossier/piuparts.log)" >&2
	exit 1
}
# The testbed, a copy of that chroot that autopkgtest may change, with the
# /proc and /dev that the suite uses, mounted in this namespace alone.
banc=$dossier/banc
mkdir -p "$banc"
cp -a "$racine/." "$banc/"
avecMontages "$banc" autopkgtest "$deb" "$release" -- chroot "$banc" \
	>"$dossier/autopkgtest.log" 2>&1 || {
	tail -n 40 "$dossier/autopkgtest.log" >&2
	echo "autopkgtest failed (see $dossier/autopkgtest.log)" >&2
	exit 1
}
