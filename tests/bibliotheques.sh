#!/bin/sh
# Checks with readelf $1 that the program $2 loads one library, a C library,
# and the one that its loader belongs to: glibc's libc.so.6 behind ld-linux
# (ld-linux.so.2 on i386, ld64.so.1 on s390x, ld64.so.2 on ppc64el), or
# musl's libc.so (Debian's name) or libc.musl-ARCH.so.1 (Alpine's) behind
# ld-musl. Each half alone passes a program that mixes the two, which runs:
# musl's loader takes a NEEDED libc.so.6 for itself. With $3, glibc or
# musl, the C library must be that one.
set -eu
# readelf's text is parsed: in the C locale, whatever the user's, it is never
# translated.
export LC_ALL=C
readelf=$1
programme=$2
chargeur=$("$readelf" -lW "$programme" |
	sed -n 's/.*Requesting program interpreter: \(.*\)\]$/\1/p')
# A program names one loader, in /lib or /lib64, as the C library installs
# it. A program built with the stack protector for arm64 names glibc's
# loader among its libraries too, which holds the protector's guard there:
# the loader is of the C library.
nom=${chargeur##*/}
besoins=$("$readelf" -dW "$programme" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' |
	awk -v chargeur="$nom" '$0 != chargeur')
case "${chargeur%/*}" in
/lib | /lib64) ;;
*) nom= ;;
esac
case "$nom:$besoins" in
ld-linux*.so.[0-9]:libc.so.6 | ld64.so.[0-9]:libc.so.6) bibliotheque=glibc ;;
ld-musl-*.so.1:libc.so | ld-musl-*.so.1:libc.musl-*.so.1) bibliotheque=musl ;;
*)
	echo "$programme: loader $(printf "%s" "${chargeur:-none}" | tr "\n" " "), libraries: $(echo "$besoins" | tr '\n' ' ')"
	exit 1
	;;
esac
if [ -n "${3:-}" ] && [ "$3" != "$bibliotheque" ]; then
	echo "$programme: its C library is $bibliotheque's, not $3's"
	exit 1
fi
