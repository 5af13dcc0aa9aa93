#!/bin/bash
# The RPM package, made by the README's commands, proven as users get it:
#   - built again in another folder under umask 077: the same bytes;
#   - rpmlint --strict, with the project's settings, finds nothing;
#   - it holds the files expected, and requires the C library alone, and
#     what rpm itself needs;
#   - installed by rpm into a scratch root, where the programs run, the
#     whole suite passes on them, man finds both languages' pages, and
#     removal leaves nothing.
source "$(dirname "$0")/commun.sh"
installer cmake ninja-build g++ dpkg-dev rpm rpmlint man-db gzip \
	libgtest-dev binutils groff-base
dossier=$PWD/build/rpm
rm -rf "$dossier"
mkdir -p "$dossier"
paquetDans "$dossier/un" -G RPM
paquets_rpm=("$dossier"/un/*.rpm)
rpm=${paquets_rpm[0]}
[ "$(basename "$rpm")" = "base-tritrois-1.0.0-1.$(rpm --eval '%{_arch}').rpm" ]
(
	umask 077
	paquetDans "$dossier/umask-077" -G RPM
)
cmp "$rpm" "$dossier/umask-077/$(basename "$rpm")"

rpmlint --strict --config paquet/rpmlint.toml "$rpm"

rpm -qpl "$rpm" | grep -v '^/usr/lib/\.build-id' >"$dossier/fichiers"
cat >"$dossier/attendus" <<'FIN'
/usr/bin/Base
/usr/bin/TriTrois
/usr/share/doc/base-tritrois
/usr/share/doc/base-tritrois/changelog.gz
/usr/share/doc/base-tritrois/copyright
/usr/share/licenses/base-tritrois
/usr/share/licenses/base-tritrois/LICENSE
/usr/share/man/fr/man1/Base.1.gz
/usr/share/man/fr/man1/TriTrois.1.gz
/usr/share/man/man1/Base.1.gz
/usr/share/man/man1/TriTrois.1.gz
FIN
diff "$dossier/attendus" "$dossier/fichiers"
rpm -qp --requires "$rpm" >"$dossier/requis"
if grep -v -E '^(libc\.so\.6\(|rpmlib\(|rtld\(GNU_HASH\))' "$dossier/requis"; then
	echo "the RPM requires more than the C library" >&2
	exit 1
fi
grep -q '^libc\.so\.6()' "$dossier/requis"

racine=$dossier/racine
dansLaRacine=(rpm --root "$racine" --dbpath /var/lib/rpm)
mkdir -p "$racine"
"${dansLaRacine[@]}" --initdb
# The scratch root holds the package alone: its programs run with this
# machine's C library, which rpm does not know of there.
"${dansLaRacine[@]}" --nodeps -i "$rpm"
printf 'TriTrois 1.0.0\n' >"$dossier/attendu"
"$racine/usr/bin/TriTrois" --version >"$dossier/sortie"
cmp "$dossier/attendu" "$dossier/sortie"
pagesTrouvees "$racine"
suiteSur "$dossier/essais" "$racine/usr/bin"
"${dansLaRacine[@]}" -e base-tritrois
if find "$racine" -mindepth 1 -not -path "$racine/var*" -type f | grep .; then
	echo "left after removal" >&2
	exit 1
fi
for dossier_paquet in doc licenses; do
	[ ! -e "$racine/usr/share/$dossier_paquet/base-tritrois" ]
done
