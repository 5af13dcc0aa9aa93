#!/bin/bash
# Debian's release architectures beside this machine's, each built by
# Debian's cross compiler with cmake/debian-croise.cmake, its GoogleTest
# built from the sources of Debian's googletest package, and the whole suite
# run on the programs under qemu-user (i386's natively, as an x86-64 Linux
# runs them). For arm64, every configure preset is built as well, and the
# suite run on those with a distribution's flags.
source "$(dirname "$0")/commun.sh"
source .ci/aides/suite.sh
installerPourConstruire
triplets=(aarch64-linux-gnu arm-linux-gnueabi arm-linux-gnueabihf
	i686-linux-gnu powerpc64le-linux-gnu riscv64-linux-gnu s390x-linux-gnu)
machine=$(g++ -dumpmachine)
# The architectures are stated here alone: the README and HACKING name
# them, by Debian's names, as this list gives them, and the package's
# description with this machine's.
noms=()
for triplet in "${triplets[@]}"; do
	noms+=("$(dpkg-architecture -t "$triplet" -qDEB_HOST_ARCH)")
done
ditPartout "$(enumeration "${noms[@]}")" README.md HACKING.md
toutes=$(printf '%s\n' "$(dpkg --print-architecture)" "${noms[@]}" | sort -u)
mapfile -t toutes <<<"$toutes"
ditPartout "$(enumeration "${toutes[@]}")" debian/control
paquets=(ninja-build qemu-user googletest clang libclang-rt-dev)
for triplet in "${triplets[@]}"; do
	[ "$triplet" = "$machine" ] || paquets+=("g++-$triplet")
done
installer "${paquets[@]}"
dossier=$(dossierNeuf architectures)

# GoogleTest and the suite for one architecture, in FOLDER/TRIPLET, the
# suite run there. The suite uses no GoogleMock, which is not built.
# Usage: suitePour TRIPLET
suitePour() {
	local triplet=$1 ici=$dossier/$1
	local croise=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/debian-croise.cmake"
		-DBASETRITROIS_TRIPLET="$triplet")
	cmake -S /usr/src/googletest -B "$ici/googletest" -G Ninja "${croise[@]}" \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$ici/googletest/prefixe" \
		-DBUILD_GMOCK=OFF
	cmake --build "$ici/googletest"
	cmake --install "$ici/googletest"
	cmake --preset default -B "$ici/default" "${croise[@]}" \
		-DGTest_DIR="$ici/googletest/prefixe/lib/cmake/GTest" \
		-DBASETRITROIS_PAGE_CHECKS=OFF
	cmake --build "$ici/default"
	lancerLaSuite "$ici/default"
}

taches=()
for triplet in "${triplets[@]}"; do
	if [ "$triplet" != "$machine" ]; then
		journaliser "$dossier/$triplet.log" "the suite failed for $triplet" \
			suitePour "$triplet" &
		taches+=($!)
	fi
done
attendreLesTaches "${taches[@]}"
# On an arm64 machine, the workflows step builds its presets.
if [ "$machine" = aarch64-linux-gnu ]; then
	exit 0
fi

# Every other preset for arm64. clang's MemorySanitizer needs its arm64
# runtime: the arm64 build of the package that holds the machine's own, as
# the machine's apt sources serve it, fetched through an apt of the step's
# own (lists, cache and an empty dpkg status under the cache folder) and
# given to clang in a resource folder of its own. The machine's apt
# configuration and packages stay as they are.
arm64=$dossier/aarch64-linux-gnu
ressources=$(clang++ -print-resource-dir)
paquet_rt=$(dpkg -S "$ressources/lib/linux/libclang_rt.msan-${machine%%-*}.a" |
	cut -d: -f1)
rt=$dossier/clang-rt/$paquet_rt
mkdir -p "$rt/apt/lists/partial" "$rt/apt/archives/partial" "$rt/debs"
cat >"$rt/apt.conf" <<FIN
Dir::State "$rt/apt";
Dir::State::status "/dev/null";
Dir::Cache "$rt/apt";
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
FIN
APT_CONFIG=$rt/apt.conf apt-get update
(
	cd "$rt/debs"
	APT_CONFIG=$rt/apt.conf apt-get download "$paquet_rt:arm64"
)
for deb in "$rt"/debs/*.deb; do
	dpkg-deb -x "$deb" "$rt"
done
mkdir -p "$rt/ressources/lib"
ln -s "$ressources/include" "$rt/ressources/include"
ln -s "$ressources/share" "$rt/ressources/share"
ln -s "$rt$ressources/lib/linux" "$rt/ressources/lib/linux"
# The flags are a command line's words: a path that holds a blank is quoted.
printf -v ressourcesCitees '%q' "$rt/ressources"
croise=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/debian-croise.cmake"
	-DBASETRITROIS_TRIPLET=aarch64-linux-gnu
	-DGTest_DIR="$arm64/googletest/prefixe/lib/cmake/GTest")
# The preset PRESET for arm64, built, and its suite run if it has one of a
# distribution's flags. Usage: presetArm64 PRESET
presetArm64() {
	local options=()
	if [ "$1" = clang ]; then
		options=(-DCMAKE_CXX_FLAGS="-resource-dir=$ressourcesCitees")
	fi
	cmake --preset "$1" -B "$arm64/$1" "${croise[@]}" "${options[@]}"
	cmake --build "$arm64/$1"
	case $1 in
	distribution | fedora | opensuse) lancerLaSuite "$arm64/$1" ;;
	esac
}
taches=()
for preset in sanitize distribution fedora opensuse clang; do
	journaliser "$arm64/$preset.log" "the $preset preset failed for arm64" \
		presetArm64 "$preset" &
	taches+=($!)
done
attendreLesTaches "${taches[@]}"
