#!/bin/bash
# The Debian package, made by the README's command, proven as users get it:
#   - built again in another folder under umask 077: the same bytes;
#   - reprotest finds no difference under every variation that it can
#     apply here: all but user_group, which needs a second user and a sudo
#     set up for it;
#   - lintian -I --pedantic has nothing to say, and hardening-check passes
#     on both programs (control-flow protection aside: Debian 12's C
#     library start files lack its note, so no program can show it);
#   - without dpkg-shlibdeps, no package is made;
#   - a changed LICENSE reaches its copyright file;
#   - installed by dpkg into a scratch root, where the programs run, the
#     whole suite passes on them, man finds both languages' pages, and
#     removal leaves nothing; into this machine's own system too, but only
#     on CI's machine (CI=true), which is thrown away after the run.
source "$(dirname "$0")/commun.sh"
installer cmake ninja-build g++ dpkg-dev lintian devscripts man-db gzip \
	reprotest disorderfs faketime libgtest-dev binutils groff-base
dossier=$PWD/build/paquet/ci
rm -rf build/paquet
mkdir -p "$dossier"

cmake --workflow --preset paquet
if compgen -G "build/paquet/*.rpm" >/dev/null; then
	echo "a plain cpack made an RPM too" >&2
	exit 1
fi
paquets_deb=(build/paquet/*.deb)
deb=$PWD/${paquets_deb[0]}
nom=$(basename "$deb")
(
	umask 077
	paquetDans "$dossier/umask-077"
)
cmp "$deb" "$dossier/umask-077/$nom"

copierSources "$dossier/reprotest/source"
(
	cd "$dossier/reprotest/source"
	reprotest --no-diffoscope --vary=-user_group \
		'cmake --workflow --preset paquet >/dev/null' 'build/paquet/*.deb'
)

# A changed LICENSE reaches the package's copyright: the build configures
# again by itself.
copierSources "$dossier/licence/source"
cmake --preset paquet -S "$dossier/licence/source" -B "$dossier/licence/construction"
sed -i '1s/^Copyright (c) .*/Copyright (c) 2026 Changed holders/' \
	"$dossier/licence/source/LICENSE"
cmake --build "$dossier/licence/construction"
grep -q '^Copyright: 2026 Changed holders$' \
	"$dossier/licence/construction/paquet/copyright"

lintian -I --pedantic "$deb" >"$dossier/lintian.txt" 2>&1
if grep -v '^running with root privileges is not recommended!$' "$dossier/lintian.txt"; then
	echo "lintian: the package draws tags" >&2
	exit 1
fi
dpkg-deb -x "$deb" "$dossier/contenu"
hardening-check --nocfprotection "$dossier/contenu/usr/bin/Base" \
	"$dossier/contenu/usr/bin/TriTrois"

# dpkg-shlibdeps hidden, in a mount namespace of cpack's own.
cmake --preset paquet -B "$dossier/sans-shlibdeps"
cmake --build "$dossier/sans-shlibdeps"
if (cd "$dossier/sans-shlibdeps" &&
	unshare --mount --map-root-user sh -c \
		'mount --bind /dev/null "$(command -v dpkg-shlibdeps)" && cpack' \
		>cpack.log 2>&1); then
	echo "cpack made a package without dpkg-shlibdeps" >&2
	exit 1
fi
if ! grep -q 'install dpkg-dev' "$dossier/sans-shlibdeps/cpack.log"; then
	cat "$dossier/sans-shlibdeps/cpack.log" >&2
	echo "cpack failed without dpkg-shlibdeps, but did not name dpkg-dev" >&2
	exit 1
fi
if compgen -G "$dossier/sans-shlibdeps/*.deb" >/dev/null; then
	echo "a package was left without dpkg-shlibdeps" >&2
	exit 1
fi

# What the package holds, its folders aside.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' \
	>"$dossier/fichiers"

# Installed where it runs, the programs write what they should, the suite
# passes on them, man finds their pages, and removal leaves nothing.
verifierInstalle() { # root, where the package is installed
	local racine=$1
	printf 'Base 1.0.0\n' >"$dossier/attendu"
	"$racine/usr/bin/Base" --version >"$dossier/sortie"
	cmp "$dossier/attendu" "$dossier/sortie"
	printf '1.000000 2.000000 3.000000' >"$dossier/attendu"
	echo 3 1 2 | "$racine/usr/bin/TriTrois" >"$dossier/sortie"
	cmp "$dossier/attendu" "$dossier/sortie"
	pagesTrouvees "$racine"
}
verifierRetire() { # root, from which the package was removed
	local fichier
	while read -r fichier; do
		if [ -e "$1$fichier" ]; then
			echo "left after removal: $1$fichier" >&2
			return 1
		fi
	done <"$dossier/fichiers"
	if [ -e "$1/usr/share/doc/base-tritrois" ]; then
		echo "left after removal: $1/usr/share/doc/base-tritrois" >&2
		return 1
	fi
}

# The scratch root holds the package alone: its programs run with this
# machine's C library, which dpkg does not know of there.
racine=$dossier/racine
mkdir -p "$racine/var/lib/dpkg/info" "$racine/var/lib/dpkg/updates"
touch "$racine/var/lib/dpkg/status" "$racine/var/lib/dpkg/available"
dpkg --root="$racine" --force-not-root --force-depends -i "$deb"
verifierInstalle "$racine"
suiteSur "$dossier/essais" "$racine/usr/bin"
dpkg --root="$racine" --force-not-root -r base-tritrois
verifierRetire "$racine"

if [ "${CI:-}" = true ]; then
	exigerRoot "installing the package into this machine's system"
	dpkg -i "$deb"
	verifierInstalle ""
	dpkg -r base-tritrois
	verifierRetire ""
else
	echo "not on CI's machine (CI=true): the package is not installed into this system" >&2
fi
