#!/bin/bash
# The cross build for aarch64, every configure preset. GoogleTest is built for
# it from the sources of Debian's googletest package; the default preset's
# whole suite runs under qemu-user.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
# GoogleTest's sources, built for aarch64 with the suite.
installer ninja-build g++-aarch64-linux-gnu qemu-user googletest clang \
	libclang-rt-dev
dossier=$PWD/build/aarch64
croise=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake")
cmake -S /usr/src/googletest -B "$dossier/googletest" -G Ninja "${croise[@]}" \
	-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dossier/googletest/prefixe"
cmake --build "$dossier/googletest"
cmake --install "$dossier/googletest"
croise+=(-DGTest_DIR="$dossier/googletest/prefixe/lib/cmake/GTest")

# clang's MemorySanitizer needs its aarch64 runtime: the arm64 build of the
# package that holds the machine's own, as the machine's apt sources serve it,
# fetched through an apt of the step's own (lists, cache and an empty dpkg
# status under the cache folder) and given to clang in a resource folder of
# its own. The machine's apt configuration and packages stay as they are.
ressources=$(clang++ -print-resource-dir)
machine=$(clang++ -dumpmachine)
paquet_rt=$(dpkg -S "$ressources/lib/linux/libclang_rt.msan-${machine%%-*}.a" |
	cut -d: -f1)
rt=$dossier/clang-rt/$paquet_rt
if [ ! -d "$rt/ressources" ]; then
	rm -rf "$rt"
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
fi
# The flags are a command line's words: a path that holds a blank is quoted.
printf -v ressourcesCitees '%q' "$rt/ressources"
for preset in default sanitize distribution clang; do
	options=()
	if [ "$preset" = clang ]; then
		options=(-DCMAKE_CXX_FLAGS="-resource-dir=$ressourcesCitees")
	fi
	cmake --preset "$preset" -B "$dossier/$preset" "${croise[@]}" "${options[@]}"
	cmake --build "$dossier/$preset"
done
lancerLaSuite "$dossier/default"
