#!/bin/sh
# Checks with readelf $1 that the program $2 is built as distributions ship
# programs: position-independent, with full RELRO (relocations read-only,
# bound at start-up) and a stack that is not executable. Names what is
# missing.
set -eu
# readelf's text is parsed: in the C locale, whatever the user's, it is never
# translated.
export LC_ALL=C
readelf=$1
programme=$2
entete=$("$readelf" -h "$programme")
dynamique=$("$readelf" -d "$programme")
segments=$("$readelf" -lW "$programme")
manque=0
manquer() {
	echo "$programme: $1"
	manque=1
}
# A line of the text $1 matches the regular expression $2. A grep -q at the
# end of a pipeline may stop before its writer ends, which then dies of
# SIGPIPE: the text is given whole.
contient() {
	grep -q -- "$2" <<FIN
$1
FIN
}

if ! contient "$entete" 'Type: *DYN' || ! contient "$dynamique" 'FLAGS_1.*PIE'; then
	manquer "not a position-independent executable"
fi
contient "$segments" '^ *GNU_RELRO ' ||
	manquer "no read-only relocation segment (RELRO)"
contient "$dynamique" '(FLAGS) *BIND_NOW' ||
	manquer "symbols not bound at start-up (BIND_NOW)"
[ "$(echo "$segments" | awk '$1 == "GNU_STACK" { print $7 }')" = RW ] ||
	manquer "the stack is executable or unmarked"
exit $manque
