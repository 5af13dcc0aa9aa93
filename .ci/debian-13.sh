#!/bin/bash
# The README's test command in a Debian 13 (trixie) chroot, made with
# debootstrap from the Debian archive of the machine's own apt sources and
# with its keyring: a newer compiler, CMake or C library cannot break the
# build unseen. Tried by hand: Debian 13 (g++ 14, clang 19, CMake 3.31,
# glibc 2.41), which this step runs; sid (g++ 16, clang 21, CMake 4.3,
# glibc 2.43), which built with no new warning and whose glibc reads a
# number with an exponent of no digits as musl does, as the suite now
# expects; sid is left out, as its mirror's metadata may be past its date
# here. Needs root, for debootstrap, chroot and the mounts.
source "$(dirname "$0")/commun.sh"
exigerRoot "the Debian 13 chroot"
installer debootstrap
read -r site _ _ cle < <(origine dpkg)
dossier=$PWD/build/debian-13
racine=$dossier/racine
options=(--variant=minbase)
[ "$cle" = - ] || options+=(--keyring="$cle")
if [ ! -e "$dossier/fait" ] || [ "$(cat "$dossier/fait")" != "$site" ]; then
	rm -rf "$dossier"
	mkdir -p "$dossier"
	debootstrap "${options[@]}" trixie "$racine" "$site" >"$dossier/debootstrap.log" 2>&1 || {
		tail -n 20 "$dossier/debootstrap.log" >&2
		echo "debootstrap of Debian 13 from $site failed" >&2
		exit 1
	}
	echo "$site" >"$dossier/fait"
fi
# The packages that the README lists for the tests.
chroot "$racine" apt-get update
chroot "$racine" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
	--no-install-recommends cmake ninja-build make g++ clang libclang-rt-dev \
	libgtest-dev binutils groff-base gzip

# The project's files, without its build folder; the pseudo-terminals and
# /proc that the tests use.
rm -rf "$racine/src"
copierSources "$racine/src"
demonter() {
	umount -R "$racine/dev" || true
	umount "$racine/proc" || true
}
trap demonter EXIT
mount -t proc proc "$racine/proc"
mount --rbind /dev "$racine/dev"
mount --make-rslave "$racine/dev"
commande=$(sed -n '/^cmake --workflow --preset default/p' README.md)
if [ -z "$commande" ]; then
	echo "no test command found in README.md" >&2
	exit 1
fi
chroot "$racine" /bin/bash -c "cd /src && $commande"
