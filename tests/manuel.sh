#!/bin/sh
# Checks the manual page $3, in language $4, with groff $1 and mandoc $2:
#   - groff renders it without a warning, and mandoc -Tlint finds nothing,
#     whatever the machine's clock;
#   - at every width from 60 to 120 columns, under both, no literal value,
#     in bold or italics, is split across two lines, and no line, such as
#     one of a block that is never filled, is wider than the page;
#   - in French, no sentence is followed by two spaces, closing marks
#     after its stop included;
#   - no command that a reader may copy from mandoc's rendering holds a
#     no-break space, which mandoc renders \~ as and no shell takes for a
#     blank: none beside a shell's operator.
# Names what fails.
set -eu
groff=$1
mandoc=$2
page=$3
langue=$4
# Their messages are read: untranslated, and the page's UTF-8 read as such.
export LC_ALL=C.UTF-8
echoue=0
echouer() {
	echo "$page: $1"
	echoue=1
}

avertissements=$("$groff" -k -ww -z -man "$page" 2>&1)
[ -z "$avertissements" ] || echouer "groff: $avertissements"
# The page carries the release's date, which a machine whose clock is behind
# the release sees in the future: that remark of mandoc's is of the clock.
remarques=$("$mandoc" -Tlint "$page" 2>&1 | grep -v 'date in the future, using it anyway' ||
	true)
[ -z "$remarques" ] || echouer "mandoc: $remarques"
# A no-break space, U+00A0, before or after < > | & { }, or after ; (French
# puts one before it).
insecable=$(printf '\302\240')
joints=$("$mandoc" -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g' |
	grep -E "[<>|&{}]${insecable}|${insecable}[<>|&{}]|;${insecable}" || true)
[ -z "$joints" ] || echouer "a command joined by no-break spaces under mandoc, which no shell splits:
$joints"

# groff renders bold and italics by overstriking (-P-c), as mandoc does,
# and, as from groff 1.23, leaves the page's lines ragged only when told
# (-dAD=l): adjusted lines widen their spaces, sentences' among them.
# A rendered line that ends in a bold or underlined character, followed by
# an indented line that begins with one: a literal value cut in two.
# Headings, which stand at the margin, are left aside.
coupure='
	prec != "" && $0 ~ /^ +(.\b.)/ { print prec; print $0 }
	{ prec = ($0 ~ /^ / && $0 ~ /.\b.$/) ? $0 : "" }'
# What may close a sentence after its stop: a parenthesis, a bracket, a
# quote, straight or typographic (», ”, ’).
fermants=$(printf ']\051"\047\302\273\342\200\235\342\200\231')
largeur=60
while [ "$largeur" -le 120 ]; do
	for rendu in \
		"$("$groff" -k -man -Tutf8 -P-c -dAD=l -rLL="${largeur}n" "$page" 2>/dev/null)" \
		"$("$mandoc" -Tutf8 -Owidth="$largeur" "$page" 2>/dev/null)"; do
		coupe=$(printf '%s\n' "$rendu" | awk "$coupure" | sed 's/.\x08//g')
		[ -z "$coupe" ] || echouer "a literal cut at $largeur columns:
$coupe"
		large=$(printf '%s\n' "$rendu" | sed 's/.\x08//g' |
			grep -E ".{$((largeur + 1))}" || true)
		[ -z "$large" ] || echouer "wider than $largeur columns:
$large"
		if [ "$langue" = fr ]; then
			double=$(printf '%s\n' "$rendu" | sed 's/.\x08//g' |
				grep -E "[.!?:;][$fermants]*  +[^ ]" || true)
			[ -z "$double" ] || echouer "two spaces after a sentence at $largeur columns:
$double"
		fi
	done
	largeur=$((largeur + 1))
done
exit $echoue
