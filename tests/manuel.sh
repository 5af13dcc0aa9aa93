#!/bin/sh
# Checks the manual page $3, in language $4, as rendered by $2, which is
# groff or mandoc as $1 says:
#   - groff renders it without a warning, or mandoc -Tlint finds nothing,
#     whatever the machine's clock;
#   - at every width from 60 to 120 columns, no literal value, in bold or
#     italics, is split across two lines, and no line, such as one of a
#     block that is never filled, is wider than the page;
#   - in French, no sentence is followed by two spaces, closing marks
#     after its stop included;
#   - under mandoc, no command that a reader may copy holds a no-break
#     space, which mandoc renders \~ as and no shell takes for a blank: none
#     beside a shell's operator.
# Names what fails. The rendered text is read byte by byte, in the C locale,
# as BusyBox's sed, grep and awk read it whatever the locale: a character is
# a UTF-8 sequence, counted once.
set -eu
outil=$1
programme=$2
page=$3
langue=$4
echoue=0
echouer() {
	echo "$page: $1"
	echoue=1
}
# The renderer's messages are read untranslated, and the page's UTF-8 read
# as such.
rendre() {
	LC_ALL=C.UTF-8 "$programme" "$@"
}
export LC_ALL=C
retour=$(printf '\b')
# One character: a byte of ASCII, or a leading byte and its continuations.
caractere="([^$(printf '\200-\377')]|[$(printf '\300-\367')][$(printf '\200-\277')]*)"
# Bold and italics are overstruck, as both renderers do on a terminal (groff
# with -P-c): each character of them is preceded by itself or by "_" and a
# backspace, which plain text drops.
enClair() {
	sed -E "s/$caractere$retour//g"
}

case $outil in
groff)
	avertissements=$(rendre -k -ww -z -man "$page" 2>&1)
	[ -z "$avertissements" ] || echouer "groff: $avertissements"
	;;
mandoc)
	# The page carries the release's date, which a machine whose clock is
	# behind the release sees in the future: that remark is of the clock.
	remarques=$(rendre -Tlint "$page" 2>&1 |
		grep -v 'date in the future, using it anyway' || true)
	[ -z "$remarques" ] || echouer "mandoc: $remarques"
	# A no-break space, U+00A0, before or after < > | & { }, or after ;
	# (French puts one before it).
	insecable=$(printf '\302\240')
	joints=$(rendre -Tutf8 "$page" 2>/dev/null | enClair |
		grep -E "[<>|&{}]${insecable}|${insecable}[<>|&{}]|;${insecable}" || true)
	[ -z "$joints" ] || echouer "a command joined by no-break spaces under mandoc, which no shell splits:
$joints"
	;;
*)
	echo "$0: renderer $outil: neither groff nor mandoc" >&2
	exit 2
	;;
esac

# A rendered line that ends in a bold or underlined character, followed by
# an indented line that begins with one: a literal value cut in two.
# Headings, which stand at the margin, are left aside.
coupure='
	prec != "" && $0 ~ ("^ +" c b) { print prec; print $0 }
	{ prec = ($0 ~ /^ / && $0 ~ (b c "$")) ? $0 : "" }'
# Each line longer than the width in characters: UTF-8's continuation bytes
# are not counted.
trop='{ l = $0; n = length(l) - gsub(s, "", l) } n > w'
suite="[$(printf '\200-\277')]"
# What may close a sentence after its stop: a parenthesis, a bracket, a
# quote, straight or typographic (», ”, ’), each byte of them.
fermants=$(printf ']\051"\047\302\273\342\200\235\342\200\231')
largeur=60
while [ "$largeur" -le 120 ]; do
	# groff, as from 1.23, leaves the page's lines ragged only when told
	# (-dAD=l): adjusted lines widen their spaces, sentences' among them.
	case $outil in
	groff) rendu=$(rendre -k -man -Tutf8 -P-c -dAD=l -rLL="${largeur}n" "$page" 2>/dev/null) ;;
	mandoc) rendu=$(rendre -Tutf8 -Owidth="$largeur" "$page" 2>/dev/null) ;;
	esac
	clair=$(printf '%s\n' "$rendu" | enClair)
	coupe=$(printf '%s\n' "$rendu" |
		awk -v c="$caractere" -v b="$retour" "$coupure" | enClair)
	[ -z "$coupe" ] || echouer "a literal cut at $largeur columns:
$coupe"
	large=$(printf '%s\n' "$clair" | awk -v w="$largeur" -v s="$suite" "$trop")
	[ -z "$large" ] || echouer "wider than $largeur columns:
$large"
	if [ "$langue" = fr ]; then
		double=$(printf '%s\n' "$clair" |
			grep -E "[.!?:;][$fermants]*  +[^ ]" || true)
		[ -z "$double" ] || echouer "two spaces after a sentence at $largeur columns:
$double"
	fi
	largeur=$((largeur + 1))
done
exit $echoue
