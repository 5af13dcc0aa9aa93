// Both programs fed with hostile input from a seeded generator: random bytes,
// NUL bytes, broken UTF-8, huge words and numbers, long runs of blanks, too
// many entries, input cut anywhere. The same seed gives the same inputs on
// every run. Each run is checked against what must hold whatever the input.

#include "fiches.h"
#include "lancer.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Each test owns its generator, seeded apart, so that it draws the same
// inputs whether it runs alone or with the others. Two draws never stand in
// one expression, whose order of evaluation is the compiler's.
using Alea = std::mt19937;

unsigned
tirer(Alea &alea, unsigned n)
{
	return static_cast<unsigned>(alea() % n);
}

bool
utf8Valide(const std::string &s)
{
	size_t i = 0;
	while (i < s.size()) {
		unsigned char c = static_cast<unsigned char>(s[i]);
		size_t n = c < 0x80   ? 1
		           : c < 0xC2 ? 0
		           : c < 0xE0 ? 2
		           : c < 0xF0 ? 3
		           : c < 0xF5 ? 4
		                      : 0;
		if (n == 0 || i + n > s.size())
			return false;
		for (size_t j = 1; j < n; j++)
			if ((static_cast<unsigned char>(s[i + j]) & 0xC0) !=
			    0x80)
				return false;
		unsigned char d =
		    n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
		if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) ||
		    (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))
			return false; // overlong, surrogate or beyond U+10FFFF
		i += n;
	}
	return true;
}

bool
blanc(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	       c == '\r';
}

// How many failing inputs too long to show a test saves: enough to make a
// fixed case of, and no more, since a faulty program may fail every input.
constexpr int entreesSauvees = 3;

// Shows a failing input so that it can become a fixed case: escaped when
// short, else saved under the build folder, as TEST.N for the Nth of the
// test, where the next run writes over it.
std::string
montrer(const std::string &entree)
{
	if (entree.size() > 2000) {
		const testing::TestInfo *essai =
		    testing::UnitTest::GetInstance()->current_test_info();
		static std::string testPrecedent;
		static int sauvees;
		std::string nom =
		    std::string(essai->test_suite_name()) + "." + essai->name();
		if (nom != testPrecedent) {
			testPrecedent = nom;
			sauvees = 0;
		}
		std::string taille = std::to_string(entree.size()) + " bytes";
		if (sauvees == entreesSauvees)
			return taille + ", not saved: the test saved " +
			       std::to_string(entreesSauvees) + " already";
		std::string chemin = DOSSIER_DES_ECHECS "/" + nom + "." +
		                     std::to_string(++sauvees);
		mkdir(DOSSIER_DES_ECHECS, 0755);
		int fd = open(chemin.c_str(),
		              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		bool sauvee =
		    fd >= 0 && write(fd, entree.data(), entree.size()) ==
		                   static_cast<ssize_t>(entree.size());
		if (fd >= 0)
			close(fd);
		return taille + (sauvee ? ", saved in " + chemin
		                        : ", not saved in " + chemin);
	}
	std::string texte = "\"";
	for (char octet : entree) {
		char echappe[8];
		if (octet >= 0x20 && octet < 0x7F && octet != '"' &&
		    octet != '\\')
			texte += octet;
		else {
			std::snprintf(echappe, sizeof echappe, "\\x%02X\"\"",
			              octet & 0xFF);
			texte += echappe;
		}
	}
	return texte + "\"";
}

std::string
blancs(Alea &alea, size_t longueur)
{
	std::string s;
	for (size_t i = 0; i < longueur; i++)
		s += " \t\n\r\v\f"[tirer(alea, 6)];
	return s;
}

std::string
octetsAuHasard(Alea &alea, size_t longueur)
{
	std::string s;
	for (size_t i = 0; i < longueur; i++)
		s += static_cast<char>(tirer(alea, 256));
	return s;
}

std::string
nombre(Alea &alea)
{
	std::string s;
	if (tirer(alea, 3) == 0)
		s += "+-"[tirer(alea, 2)];
	if (tirer(alea, 4) == 0)
		s += std::string(tirer(alea, 30), '0');
	size_t chiffres = tirer(alea, 5) == 0 ? 1000 + tirer(alea, 4000)
	                                      : 1 + tirer(alea, 12);
	for (size_t i = 0; i < chiffres; i++)
		s += static_cast<char>('0' + tirer(alea, 10));
	return s;
}

std::string
motUtf8(Alea &alea)
{
	// é è ç ß Ω € 😀, no-break space, NEL
	const char *lettres[] = {"a",          "Z",      "\u00e9", "\u00e8",
	                         "\u00e7",     "\u00df", "\u03a9", "\u20ac",
	                         "\U0001f600", "\u00a0", "\u0085", "0",
	                         "-"};
	std::string s;
	for (unsigned n = 1 + tirer(alea, 14); n > 0; n--)
		s += lettres[tirer(alea, sizeof lettres / sizeof lettres[0])];
	return s;
}

std::string
utf8Casse(Alea &alea)
{
	const char *bouts[] = {"\xC3",     "\xE2\x82", "\xF0\x9F\x98", "\x80",
	                       "\xBF\xBF", "\xC0\xAF", "\xED\xA0\x80", "\xFF"};
	return bouts[tirer(alea, sizeof bouts / sizeof bouts[0])];
}

// A word of 1 to 3 MB, one byte repeated: an ASCII letter or a lead byte.
std::string
motLong(Alea &alea)
{
	size_t longueur = 1000000 + tirer(alea, 2000000);
	return std::string(longueur, "xé"[tirer(alea, 2)]);
}

// One piece of hostile text, joined to the next with or without white space.
std::string
morceau(Alea &alea)
{
	switch (tirer(alea, 12)) {
	case 0:
		return octetsAuHasard(alea, tirer(alea, 64));
	case 1:
		return std::string(1 + tirer(alea, 3), '\0');
	case 2:
		return utf8Casse(alea);
	case 3:
		return blancs(alea, tirer(alea, 20) == 0
		                        ? 100000 + tirer(alea, 900000)
		                        : 1 + tirer(alea, 4));
	case 4:
		return tirer(alea, 40) == 0 ? motLong(alea) : motUtf8(alea);
	case 5:
	case 6:
		return nombre(alea);
	default:
		return motUtf8(alea);
	}
}

std::string
entreeHostile(Alea &alea)
{
	std::string s;
	for (unsigned n = tirer(alea, 160); n > 0; n--) {
		s += morceau(alea);
		if (tirer(alea, 4) != 0)
			s += blancs(alea, 1);
	}
	return s;
}

// Steps over texte if it stands at pos.
bool
passerTexte(const std::string &s, size_t &pos, const std::string &texte)
{
	if (s.compare(pos, texte.size(), texte) != 0)
		return false;
	pos += texte.size();
	return true;
}

// Reads "label field \n" at pos; the field has no white space and fits in
// largeur bytes.
bool
passerChamp(const std::string &s, size_t &pos, const std::string &label,
            size_t largeur)
{
	if (!passerTexte(s, pos, label))
		return false;
	size_t debut = pos;
	while (pos < s.size() && !blanc(s[pos]) && s[pos] != '\0')
		pos++;
	return pos - debut <= largeur && passerTexte(s, pos, " \n");
}

bool
passerEntier(const std::string &s, size_t &pos, const std::string &separateur)
{
	size_t debut = pos;
	if (pos < s.size() && s[pos] == '-')
		pos++;
	size_t chiffres = pos;
	while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
		pos++;
	if (pos == chiffres || pos - chiffres > 10)
		return false;
	long long valeur = std::stoll(s.substr(debut, pos - debut));
	return valeur >= -2147483648LL && valeur <= 2147483647LL &&
	       passerTexte(s, pos, separateur);
}

// Exit status 0 and nothing on standard error, where a sanitizer would
// report: returns what went wrong, or nothing.
std::string
verifierProcessus(const Resultat &r)
{
	if (r.statut != 0 || !r.erreurs.empty())
		return "exit status " + std::to_string(r.statut) + ", " +
		       r.erreurs;
	return "";
}

// Returns what went wrong, or nothing: the process ends well; the prompts
// come in whole entries, 20 at most, followed by the final prompt unless the
// directory is full, and then exactly as many well-formed entries are listed.
std::string
verifierBase(const std::string &entree, const Resultat &r)
{
	std::string faute = verifierProcessus(r);
	if (!faute.empty())
		return faute;
	const std::string &s = r.sortie;
	size_t pos = 0;
	int fiches = 0;
	while (passerTexte(s, pos, invitesFiche))
		fiches++;
	if (fiches > 20)
		return "more than 20 entries read";
	if (fiches < 20 && !passerTexte(s, pos, inviteNom))
		return "prompts out of order";
	for (int i = 0; i < fiches; i++) {
		if (!passerChamp(s, pos, "Nom : ", 9) ||
		    !passerChamp(s, pos, "Prénom : ", 9) ||
		    !passerChamp(s, pos, "Numéro de téléphone : ", 11))
			return "entry " + std::to_string(i) +
			       ": bad text field";
		if (!passerTexte(s, pos, "Date de naissance : "))
			return "entry " + std::to_string(i) + ": no date";
		if (!passerEntier(s, pos, " / ") ||
		    !passerEntier(s, pos, " / ") ||
		    !passerEntier(s, pos, " \n"))
			return "entry " + std::to_string(i) + ": bad date";
	}
	if (pos != s.size())
		return "output after the listing";
	if (utf8Valide(entree) && !utf8Valide(s))
		return "valid UTF-8 in, invalid UTF-8 out";
	return "";
}

bool
valeurEcrite(const std::string &t, bool &nan, double &valeur)
{
	nan = t == "nan" || t == "-nan";
	if (nan || t == "inf" || t == "-inf") {
		valeur = t == "inf" ? 1e300 : -1e300;
		return true;
	}
	size_t point = t.find('.');
	if (point == std::string::npos || t.size() - point != 7 ||
	    t.find_first_not_of("-0123456789.") != std::string::npos)
		return false;
	valeur = std::strtod(t.c_str(), nullptr);
	return true;
}

// The process ends well; three values, one blank between them, no line end;
// in order unless a NaN stands among them.
std::string
verifierTriTrois(const Resultat &r)
{
	std::string faute = verifierProcessus(r);
	if (!faute.empty())
		return faute;
	size_t premier = r.sortie.find(' ');
	size_t second = r.sortie.find(' ', premier + 1);
	if (premier == std::string::npos || second == std::string::npos ||
	    r.sortie.find(' ', second + 1) != std::string::npos)
		return "not three values";
	std::string t[3] = {r.sortie.substr(0, premier),
	                    r.sortie.substr(premier + 1, second - premier - 1),
	                    r.sortie.substr(second + 1)};
	bool nan[3];
	double v[3];
	for (int i = 0; i < 3; i++)
		if (!valeurEcrite(t[i], nan[i], v[i]))
			return "value " + std::to_string(i) + " badly written";
	if (!nan[0] && !nan[1] && !nan[2] && (v[0] > v[1] || v[1] > v[2]))
		return "values out of order";
	return "";
}

void
essayerBase(const std::string &entree, const std::string &cas)
{
	std::string faute = verifierBase(entree, lancer(BASE, entree));
	if (!faute.empty())
		ADD_FAILURE()
		    << cas << ": " << faute << "\ninput: " << montrer(entree);
}

TEST(BaseHostile, ResisteAuHasard)
{
	Alea alea(20261222);
	for (int i = 0; i < 300; i++)
		essayerBase(entreeHostile(alea),
		            "random input " + std::to_string(i));
}

TEST(BaseHostile, ResisteAuxFichesEnTrop)
{
	Alea alea(20261223);
	for (int i = 0; i < 20; i++) {
		std::string entree;
		for (unsigned n = 15 + tirer(alea, 20); n > 0; n--) {
			entree += motUtf8(alea) + " ";
			entree += motUtf8(alea);
			for (int valeur = 0; valeur < 4; valeur++)
				entree += " " + nombre(alea);
			entree += "\n";
		}
		essayerBase(entree, "many entries " + std::to_string(i));
	}
}

TEST(BaseHostile, ResisteALaFinNImporteOu)
{
	const std::string deux =
	    "Dupont Jean 0601020304 1 2 2000\n"
	    "Zoé-Françoise Hélène +33612345678 -3 x 99999999999";
	for (size_t coupure = 0; coupure <= deux.size(); coupure++)
		essayerBase(deux.substr(0, coupure),
		            "input cut after " + std::to_string(coupure) +
		                " bytes");
}

TEST(TriTroisHostile, ResisteAuHasard)
{
	Alea alea(20261224);
	const char *formes[] = {
	    "nan",      "-nan",  "inf",          "-Infinity",
	    "0x1p-149", "1e-46", "3.4028236e38", "-0",
	    ".5",       "1e",    "0x",           "+",
	    "-"};
	for (int i = 0; i < 300; i++) {
		std::string entree;
		for (unsigned n = tirer(alea, 8); n > 0; n--) {
			unsigned choix = tirer(alea, 4);
			if (choix == 0)
				entree += formes[tirer(
				    alea, sizeof formes / sizeof formes[0])];
			else if (choix == 1) {
				entree += nombre(alea);
				if (tirer(alea, 2) != 0)
					entree += "." + nombre(alea);
				if (tirer(alea, 3) == 0)
					entree += "e" + nombre(alea);
			} else
				entree += morceau(alea);
			entree += blancs(alea, 1 + tirer(alea, 2));
		}
		Resultat r = lancer(TRITROIS, entree);
		std::string faute = verifierTriTrois(r);
		if (!faute.empty())
			ADD_FAILURE() << "random input " << i << ": " << faute
			              << "\noutput: " << montrer(r.sortie)
			              << "\ninput: " << montrer(entree);
	}
}

} // namespace
