# Prints FILE:LINE: TEXT, LINE that of the pipe, for each pipeline of the
# shell scripts given whose reader may stop before its writer ends: head, or grep with -q, -l, -L or
# -m (and their long names). Under pipefail the writer's next write then
# meets a closed pipe, it dies of SIGPIPE, and the pipeline fails or not by
# timing alone. Read the writer's output first, into a variable or a file.
# The scripts' quoted texts, comments and here-documents are left aside;
# a pipe within a $(...) inside double quotes is read as code.
# Usage: awk -f .ci/lecteurs-hatifs.awk SCRIPT...

FNR == 1 && NR > 1 { analyser() }
{ texte = texte $0 "\n"; ligne[FNR] = $0; fichier = FILENAME }
END { if (NR) analyser() }

# The script's code, its quoted texts and comments blanked out: a quoted
# text keeps its line ends as \002, which are no command's end.
function code(s,    i, n, c, d, pile, prof, etat, sortie, fin, mot, lue) {
	n = length(s)
	prof = 1
	pile[1] = "code"
	sortie = ""
	for (i = 1; i <= n; i++) {
		c = substr(s, i, 1)
		d = substr(s, i + 1, 1)
		etat = pile[prof]
		if (etat == "simple") {
			if (c == "'") { prof--; sortie = sortie "Q" }
			else sortie = sortie (c == "\n" ? "\002" : "")
			continue
		}
		if (etat == "ansi") {
			if (c == "\\") { i++; continue }
			if (c == "'") { prof--; sortie = sortie "Q" }
			else sortie = sortie (c == "\n" ? "\002" : "")
			continue
		}
		if (etat == "double") {
			if (c == "\\") { i++; continue }
			if (c == "\"") { prof--; sortie = sortie "Q"; continue }
			if (c == "$" && d == "(") { pile[++prof] = "sous"; i++; sortie = sortie "$("; continue }
			sortie = sortie (c == "\n" ? "\002" : "")
			continue
		}
		# code, or a $(...) of a double-quoted text
		if (c == "\\") { sortie = sortie (d == "\n" ? " \002" : "QQ"); i++; continue }
		if (c == "'") { pile[++prof] = "simple"; continue }
		if (c == "$" && d == "'") { pile[++prof] = "ansi"; i++; continue }
		if (c == "\"") { pile[++prof] = "double"; continue }
		if (c == "$" && d == "(") { pile[++prof] = "sous"; i++; sortie = sortie "$("; continue }
		if (c == "(") { pile[++prof] = "parenthese"; sortie = sortie c; continue }
		if (c == ")" && prof > 1) { prof--; sortie = sortie c; continue }
		if (c == "#" && (i == 1 || substr(s, i - 1, 1) ~ /[ \t\n;&|(]/)) {
			fin = index(substr(s, i), "\n")
			i += fin - 2
			continue
		}
		if (c == "<" && d == "<" && substr(s, i + 2, 1) != "<") {
			# A here-document: its body, up to the line that ends it, is no code.
			mot = substr(s, i + 2)
			sub(/^-?[ \t]*/, "", mot)
			mot = substr(mot, 1, match(mot, /[ \t\n;&|)]|$/) - 1)
			fin = index(substr(s, i), "\n")
			if (mot ~ /^["'\\]?[A-Za-z_]/ && fin) {
				gsub(/["'\\]/, "", mot)
				sortie = sortie substr(s, i, fin - 1) "\n"
				i += fin
				while (i <= n) {
					fin = index(substr(s, i), "\n")
					if (!fin) fin = n - i + 2
					lue = substr(s, i, fin - 1)
					sortie = sortie "\n"
					i += fin
					sub(/^\t*/, "", lue)
					if (lue == mot) break
				}
				i--
				continue
			}
		}
		sortie = sortie c
	}
	return sortie
}

function signaler(numero) {
	if (!(numero in signale)) print fichier ":" numero ": " ligne[numero]
	signale[numero] = 1
}

function analyser(    s, n, i, c, numero, debut, mot, prec, hatif) {
	s = code(texte)
	n = length(s)
	numero = 1
	delete signale
	for (i = 1; i <= n; i++) {
		c = substr(s, i, 1)
		if (c == "\n" || c == "\002") { numero++; continue }
		if (c != "|") continue
		prec = substr(s, i - 1, 1)
		if (substr(s, i + 1, 1) == "|") { i++; continue }
		if (prec == "|" || prec == ">") continue
		debut = numero
		if (substr(s, i + 1, 1) == "&") i++
		# The reader: its words up to the command's end.
		i++
		mot = ""
		hatif = 0
		nom = ""
		while (i <= n) {
			c = substr(s, i, 1)
			if (c ~ /[ \t\002]/ || (c == "\n" && nom == "")) {
				if (c != " " && c != "\t") numero++
				if (mot != "") hatif = juger(mot, hatif)
				mot = ""
				i++
				continue
			}
			if (c ~ /[\n;&|)]/) break
			mot = mot c
			i++
		}
		# "a | b)" is a pattern of case, no pipeline.
		if (mot != "" && !(c == ")" && hatif == 0)) hatif = juger(mot, hatif)
		if (hatif == 2) signaler(debut)
		i--
	}
	texte = ""
	delete ligne
}

# The state of the reader once its word MOT is read: 0 its name yet to come,
# 1 a grep without an early stop yet, 2 a reader that may stop early, 3 any
# other reader.
function juger(mot, etat) {
	if (etat == 0) {
		nom = mot
		if (mot == "head") return 2
		if (mot ~ /^[efz]?grep$/) return 1
		if (mot == "!" || mot ~ /^[A-Za-z_][A-Za-z_0-9]*=/) { nom = ""; return 0 }
		return 3
	}
	if (etat == 1 && (mot ~ /^-[A-Za-z]*[qlLm]/ ||
		mot ~ /^--(quiet|silent|files-with-matches|files-without-match|max-count)/))
		return 2
	return etat
}
