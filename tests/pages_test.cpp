// The words around the programs, proven as the programs are: each manual page
// keeps the English page's shape in every language, its tags alone on their
// lines, and its examples, like the README's sessions, write what they show.

#include "fiches.h"
#include "lancer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace
{

struct Ligne {
	int numero; // in the file, from 1
	std::string texte;
};

// A .nf or .EX block: lines shown as they stand, never filled; brutes as
// the file has them, lignes as they read.
struct Bloc {
	int numero;
	std::vector<Ligne> lignes;
	std::vector<std::string> brutes;
};

// A .TP entry: its tag, and the first line of its paragraph; then the
// paragraph's lines, up to the next paragraph or section.
struct Rubrique {
	Ligne etiquette;
	Ligne premiereLigne;
	std::vector<Ligne> paragraphe;
};

struct Section {
	Ligne titre;
	std::vector<Rubrique> rubriques;
	std::vector<Bloc> blocs;
	std::vector<Ligne> lignes; // all its lines, as the file has them
};

struct Page {
	std::string chemin;
	std::vector<Section> sections;
};

std::vector<Ligne>
lireLignes(const std::string &chemin)
{
	std::ifstream fichier(chemin);
	EXPECT_TRUE(fichier) << chemin << ": cannot be read";
	std::vector<Ligne> lignes;
	std::string texte;
	for (int numero = 1; std::getline(fichier, texte); numero++)
		lignes.push_back({numero, texte});
	return lignes;
}

// A line of roff as it reads: the macro's name and the quotes around its
// arguments dropped, the escapes that the pages use replaced.
std::string
enClair(const std::string &roff)
{
	std::string texte = roff;
	if (!texte.empty() && texte[0] == '.') {
		size_t blanc = texte.find(' ');
		texte =
		    blanc == std::string::npos ? "" : texte.substr(blanc + 1);
		texte.erase(std::remove(texte.begin(), texte.end(), '"'),
		            texte.end());
	}
	static const std::pair<const char *, const char *> echappements[] = {
	    {"\\fB", ""},   {"\\fI", ""},   {"\\fR", ""},   {"\\fP", ""},
	    {"\\&", ""},    {"\\-", "-"},   {"\\~", " "},   {"\\e", "\\"},
	    {"\\(lq", "“"}, {"\\(rq", "”"}, {"\\(oq", "‘"}, {"\\(cq", "’"},
	};
	std::string clair;
	for (size_t i = 0; i < texte.size();) {
		bool remplace = false;
		for (auto &[roffe, lu] : echappements)
			if (texte.compare(i, strlen(roffe), roffe) == 0) {
				clair += lu;
				i += strlen(roffe);
				remplace = true;
				break;
			}
		if (!remplace)
			clair += texte[i++];
	}
	return clair;
}

bool
commenceUnParagraphe(const std::string &roff)
{
	for (const char *macro : {".TP", ".PP", ".P", ".LP", ".SH", ".SS"})
		if (roff == macro ||
		    roff.rfind(std::string(macro) + " ", 0) == 0)
			return true;
	return false;
}

// The page of chemin as lignes give it, which may be another than the file's.
Page
lirePage(const std::string &chemin, const std::vector<Ligne> &lignes)
{
	Page page{chemin, {}};
	for (size_t i = 0; i < lignes.size(); i++) {
		const std::string &texte = lignes[i].texte;
		if (texte.rfind(".SH ", 0) == 0) {
			page.sections.push_back(
			    {{lignes[i].numero, enClair(texte)}, {}, {}, {}});
			continue;
		}
		if (page.sections.empty())
			continue;
		page.sections.back().lignes.push_back(lignes[i]);
		if ((texte == ".TP" || texte.rfind(".TP ", 0) == 0) &&
		    i + 2 < lignes.size()) {
			Rubrique rubrique{{lignes[i + 1].numero,
			                   enClair(lignes[i + 1].texte)},
			                  {lignes[i + 2].numero,
			                   enClair(lignes[i + 2].texte)},
			                  {}};
			for (size_t j = i + 2;
			     j < lignes.size() &&
			     !commenceUnParagraphe(lignes[j].texte);
			     j++)
				rubrique.paragraphe.push_back(lignes[j]);
			page.sections.back().rubriques.push_back(rubrique);
		} else if (texte == ".nf" || texte == ".EX") {
			const std::string fin = texte == ".nf" ? ".fi" : ".EE";
			Bloc bloc{lignes[i].numero, {}, {}};
			while (++i < lignes.size() && lignes[i].texte != fin) {
				bloc.lignes.push_back(
				    {lignes[i].numero,
				     enClair(lignes[i].texte)});
				bloc.brutes.push_back(lignes[i].texte);
				page.sections.back().lignes.push_back(
				    lignes[i]);
			}
			page.sections.back().blocs.push_back(bloc);
		}
	}
	return page;
}

Page
lirePage(const std::string &chemin)
{
	return lirePage(chemin, lireLignes(chemin));
}

// What a program shows of its own in an example before the lines that the
// page gives, and how each of those lines ends in what it writes.
struct ProgrammeDocumente {
	const char *nom;
	const char *executable;
	const char *pageAnglaise;
	const char *pageFrancaise;
	std::string invites; // as the example's text tells them
	std::string finDeLigne;
	std::string entree; // read whole, it ends in success
};

// Base's example: one entry, then the end of input; its listing lines each
// end with a blank, which a page cannot show.
const ProgrammeDocumente base = {
    "Base", BASE,        PAGE_BASE, PAGE_BASE_FR, invitesFiche + inviteNom,
    " \n",  saisieDupont};
const ProgrammeDocumente tritrois = {
    "TriTrois", TRITROIS, PAGE_TRITROIS, PAGE_TRITROIS_FR, "", "\n", "3 1 2"};

inline std::ostream &
operator<<(std::ostream &os, const ProgrammeDocumente &programme)
{
	return os << programme.nom;
}

class Pages : public testing::TestWithParam<ProgrammeDocumente>
{
};

// Whether a word of UTF-8 text at debut begins a sentence: a capital, ASCII
// or Latin-1's, followed by lowercase letters alone. A name such as Ctrl-D,
// TriTrois or UTF-8 does not; a capitalized common word, Bash, would.
bool
commenceUnePhrase(const std::string &texte, size_t debut)
{
	auto octet = [&](size_t i) { return texte[i] & 0xFF; };
	size_t i = debut;
	if (i < texte.size() && isupper(octet(i)))
		i++;
	else if (i + 1 < texte.size() && octet(i) == 0xC3 &&
	         octet(i + 1) >= 0x80 && octet(i + 1) <= 0x9E)
		i += 2;
	else
		return false;
	size_t lettres = 0;
	for (; i < texte.size() && texte[i] != ' ' && texte[i] != ',';
	     lettres++)
		if (islower(octet(i)))
			i++;
		else if (i + 1 < texte.size() && octet(i) == 0xC3 &&
		         octet(i + 1) >= 0x9F)
			i += 2;
		else
			return false;
	return lettres > 0;
}

// A tag that has swallowed its paragraph's first words holds a sentence's
// beginning, or punctuation that ends a clause, or leaves its paragraph to
// begin mid-sentence.
bool
tientUnePhrase(const Rubrique &rubrique)
{
	const std::string &etiquette = rubrique.etiquette.texte;
	for (size_t i = 1; i < etiquette.size(); i++)
		if ((etiquette[i - 1] == ' ' &&
		     commenceUnePhrase(etiquette, i)) ||
		    (strchr(".:;", etiquette[i - 1]) != nullptr &&
		     etiquette[i] == ' '))
			return true;
	const std::string &ligne = rubrique.premiereLigne.texte;
	const std::string sansRetrait =
	    ligne.substr(std::min(ligne.find_first_not_of(' '), ligne.size()));
	bool minuscule =
	    !sansRetrait.empty() &&
	    (islower(sansRetrait[0] & 0xFF) ||
	     (sansRetrait.size() > 1 && (sansRetrait[0] & 0xFF) == 0xC3 &&
	      (sansRetrait[1] & 0xFF) >= 0x9F));
	return minuscule || (!etiquette.empty() &&
	                     strchr(".:;", etiquette.back()) != nullptr);
}

TEST_P(Pages, ChaqueEtiquetteEstSeuleSurSaLigne)
{
	for (const char *chemin :
	     {GetParam().pageAnglaise, GetParam().pageFrancaise})
		for (const Section &section : lirePage(chemin).sections)
			for (const Rubrique &rubrique : section.rubriques)
				EXPECT_FALSE(tientUnePhrase(rubrique))
				    << chemin << ":"
				    << rubrique.etiquette.numero
				    << ": the .TP tag holds more than a tag: \""
				    << rubrique.etiquette.texte
				    << "\", its paragraph then \""
				    << rubrique.premiereLigne.texte << "\"";
}

// A translation keeps the English page's sections, tags and blocks, each
// block line for line: a block shows what the program writes.
// The French title of each English section, in the order that man-pages(7)
// gives.
const std::pair<const char *, const char *> titres[] = {
    {"NAME", "NOM"},
    {"SYNOPSIS", "SYNOPSIS"},
    {"DESCRIPTION", "DESCRIPTION"},
    {"OPTIONS", "OPTIONS"},
    {"EXIT STATUS", "CODE DE RETOUR"},
    {"ENVIRONMENT", "ENVIRONNEMENT"},
    {"NOTES", "NOTES"},
    {"EXAMPLES", "EXEMPLES"},
    {"SEE ALSO", "VOIR AUSSI"},
};

std::string
titreFrancais(const std::string &anglais)
{
	for (auto &[titre, francais] : titres)
		if (titre == anglais)
			return francais;
	return "(none: add it to titres)";
}

std::string
titresDe(const Page &page)
{
	std::string liste;
	for (const Section &section : page.sections)
		liste += " \"" + section.titre.texte + "\"";
	return liste;
}

TEST_P(Pages, OntLaFormeDeLaPageAnglaise)
{
	Page anglaise = lirePage(GetParam().pageAnglaise);
	Page traduite = lirePage(GetParam().pageFrancaise);
	ASSERT_EQ(traduite.sections.size(), anglaise.sections.size())
	    << traduite.chemin << " has the sections" << titresDe(traduite)
	    << ", " << anglaise.chemin << titresDe(anglaise);
	for (size_t s = 0; s < anglaise.sections.size(); s++) {
		const Section &a = anglaise.sections[s];
		const Section &t = traduite.sections[s];
		EXPECT_EQ(t.titre.texte, titreFrancais(a.titre.texte))
		    << traduite.chemin << ":" << t.titre.numero
		    << ": the section stands where " << anglaise.chemin << ":"
		    << a.titre.numero << " has " << a.titre.texte;
		std::ostringstream ou;
		ou << traduite.chemin << ":" << t.titre.numero << ": "
		   << t.titre.texte << ", against " << anglaise.chemin << ":"
		   << a.titre.numero << ": " << a.titre.texte << ": ";
		EXPECT_EQ(t.rubriques.size(), a.rubriques.size())
		    << ou.str() << "not as many .TP entries";
		ASSERT_EQ(t.blocs.size(), a.blocs.size())
		    << ou.str() << "not as many .nf blocks";
		for (size_t b = 0; b < a.blocs.size(); b++) {
			const Bloc &ba = a.blocs[b], &bt = t.blocs[b];
			EXPECT_EQ(bt.lignes.size(), ba.lignes.size())
			    << traduite.chemin << ":" << bt.numero
			    << ": this block has not as many lines as "
			    << anglaise.chemin << ":" << ba.numero;
			// A line with no placeholder in italics shows what the
			// program writes, in every language.
			for (size_t l = 0;
			     l < std::min(ba.lignes.size(), bt.lignes.size());
			     l++) {
				if (ba.brutes[l].find("\\fI") !=
				    std::string::npos)
					continue;
				EXPECT_EQ(bt.lignes[l].texte,
				          ba.lignes[l].texte)
				    << traduite.chemin << ":"
				    << bt.lignes[l].numero << ": not what "
				    << anglaise.chemin << ":"
				    << ba.lignes[l].numero << " shows";
			}
		}
	}
}

// A line of a font macro (.B, .BR, .RB...) as it reads: its arguments, quoted
// or not, joined by a blank for .B and .I, run together for the others,
// which alternate fonts.
std::string
enPolices(const std::string &roff)
{
	size_t blanc = roff.find(' ');
	const std::string macro = roff.substr(0, blanc);
	std::vector<std::string> arguments;
	for (size_t i = blanc; i < roff.size();) {
		if (roff[i] == ' ') {
			i++;
			continue;
		}
		std::string argument;
		if (roff[i] == '"') {
			size_t fin = roff.find('"', i + 1);
			argument = roff.substr(i + 1, fin - i - 1);
			i = fin == std::string::npos ? roff.size() : fin + 1;
		} else {
			size_t fin = std::min(roff.find(' ', i), roff.size());
			argument = roff.substr(i, fin - i);
			i = fin;
		}
		arguments.push_back(enClair(argument));
	}
	std::string texte;
	for (const std::string &argument : arguments) {
		if (!texte.empty() && (macro == ".B" || macro == ".I"))
			texte += " ";
		texte += argument;
	}
	return texte;
}

std::vector<std::string>
lignesDe(const std::string &texte)
{
	std::vector<std::string> lignes;
	std::istringstream flux(texte);
	for (std::string ligne; std::getline(flux, ligne);)
		lignes.push_back(ligne);
	return lignes;
}

// SYNOPSIS is the usage line that begins the program's help; the options
// that OPTIONS tells are those that the help lists, each taken alone
// without a word on standard error.
TEST_P(Pages, SynopsisEtOptionsSontCeuxDuProgramme)
{
	const ProgrammeDocumente &programme = GetParam();
	Resultat aide =
	    lancer(programme.executable, "", Sortie::fichier, {"--help"});
	const std::vector<std::string> lignesDAide = lignesDe(aide.sortie);
	ASSERT_FALSE(lignesDAide.empty()) << programme.nom << " --help";
	std::vector<std::string> optionsDeLAide;
	for (const std::string &ligne : lignesDAide)
		if (ligne.rfind("  -", 0) == 0)
			optionsDeLAide.push_back(
			    ligne.substr(2, ligne.find(' ', 2) - 2));
	std::sort(optionsDeLAide.begin(), optionsDeLAide.end());

	for (const char *chemin :
	     {programme.pageAnglaise, programme.pageFrancaise}) {
		Page page = lirePage(chemin);
		std::string synopsis;
		std::vector<std::string> options;
		for (const Section &section : page.sections) {
			if (section.titre.texte == "SYNOPSIS")
				for (const Ligne &ligne : section.lignes)
					synopsis +=
					    (synopsis.empty() ? "" : " ") +
					    enPolices(ligne.texte);
			if (section.titre.texte == "OPTIONS")
				for (const Rubrique &rubrique :
				     section.rubriques)
					options.push_back(
					    rubrique.etiquette.texte);
		}
		EXPECT_EQ("Utilisation : " + synopsis, lignesDAide[0])
		    << chemin << ": SYNOPSIS is not the usage line of "
		    << programme.nom << " --help";
		std::vector<std::string> triees = options;
		std::sort(triees.begin(), triees.end());
		EXPECT_EQ(triees, optionsDeLAide)
		    << chemin << ": OPTIONS tells other options than "
		    << programme.nom << " --help";
		for (const std::string &option : options) {
			Resultat r = lancer(programme.executable, "",
			                    Sortie::fichier, {option.c_str()});
			EXPECT_EQ(r.statut, 0) << chemin << ": " << option;
			EXPECT_EQ(r.erreurs, "") << chemin << ": " << option;
		}
	}
}

// A run of a program: its input, its output and its arguments.
struct Lancement {
	const char *libelle;
	std::variant<std::string, Entree> entree;
	Sortie sortie;
	Arguments arguments;
};

// What an entry of EXIT STATUS describes, found by a word of its text in
// each language, and the runs that it describes, each of which must end with
// the status that the entry's tag gives. A word keys the entries, not their
// order: an entry moved keeps its runs, and a status given to another
// entry's text shows.
struct Cause {
	const char *anglais;
	const char *francais;
	std::vector<Lancement> lancements;
};

std::vector<Cause>
causesDe(const ProgrammeDocumente &programme)
{
	const std::string &entree = programme.entree;
	return {
	    {"Success",
	     "Succès",
	     {{"an input read whole", entree, Sortie::fichier, {}},
	      {"--", entree, Sortie::fichier, {"--"}},
	      {"--help", "", Sortie::fichier, {"--help"}}}},
	    {"read",
	     "lecture",
	     {{"a directory for input", Entree::dossier, Sortie::fichier, {}},
	      {"a full disk for output", entree, Sortie::pleine, {}},
	      {"--help on a full disk", "", Sortie::pleine, {"--help"}}}},
	    {"argument",
	     "utilisation",
	     {{"an unknown option", "", Sortie::fichier, {"--aide"}},
	      {"a file's name", "", Sortie::fichier, {"fichier"}},
	      {"two options", "", Sortie::fichier, {"--help", "--version"}}}},
	};
}

// The page's EXIT STATUS, in its language.
Section
statutsDe(const Page &page)
{
	for (const Section &section : page.sections)
		if (section.titre.texte == "EXIT STATUS" ||
		    section.titre.texte == titreFrancais("EXIT STATUS"))
			return section;
	ADD_FAILURE() << page.chemin << ": no EXIT STATUS";
	return {};
}

// Each entry of the page's EXIT STATUS tags a status alone, which the
// program gives in each run of the first cause whose word the entry's text
// holds; and each cause is one entry's.
void
verifierStatuts(const ProgrammeDocumente &programme, const Page &page)
{
	const Section section = statutsDe(page);
	const bool anglaise = section.titre.texte == "EXIT STATUS";
	const std::vector<Cause> causes = causesDe(programme);
	auto mot = [&](const Cause &cause) {
		return anglaise ? cause.anglais : cause.francais;
	};
	std::vector<int> trouvees(causes.size());
	for (const Rubrique &rubrique : section.rubriques) {
		std::ostringstream ou;
		ou << page.chemin << ":" << rubrique.etiquette.numero << ": ";
		std::string texte;
		for (const Ligne &ligne : rubrique.paragraphe)
			texte += enClair(ligne.texte) + " ";
		size_t c = 0;
		while (c < causes.size() &&
		       texte.find(mot(causes[c])) == std::string::npos)
			c++;
		if (c == causes.size()) {
			ADD_FAILURE() << ou.str()
			              << "no cause's word, and so no run, for "
			                 "this entry: "
			              << texte;
			continue;
		}
		trouvees[c]++;
		const std::string &etiquette = rubrique.etiquette.texte;
		if (etiquette.empty() ||
		    etiquette.find_first_not_of("0123456789") !=
		        std::string::npos) {
			ADD_FAILURE() << ou.str()
			              << "the tag is no status: " << etiquette;
			continue;
		}
		const int statut = std::stoi(etiquette);
		std::string fautifs;
		for (const Lancement &l : causes[c].lancements) {
			Resultat r = std::visit(
			    [&](const auto &entree) {
				    return lancer(programme.executable, entree,
				                  l.sortie, l.arguments);
			    },
			    l.entree);
			if (r.statut != statut)
				fautifs += (fautifs.empty() ? " " : ", ") +
				           std::string(l.libelle) + " (" +
				           std::to_string(r.statut) + ")";
		}
		EXPECT_TRUE(fautifs.empty())
		    << ou.str() << programme.nom << " ends otherwise than with "
		    << statut << ", which this entry gives, in:" << fautifs;
	}
	for (size_t c = 0; c < causes.size(); c++)
		EXPECT_EQ(trouvees[c], 1)
		    << page.chemin << ":" << section.titre.numero
		    << ": not one entry whose text holds \"" << mot(causes[c])
		    << "\"";
}

// The French page gives the English page's statuses, in its order.
void
comparerStatuts(const Page &anglaise, const Page &traduite)
{
	const Section a = statutsDe(anglaise), t = statutsDe(traduite);
	std::vector<std::string> statutsAnglais, statutsTraduits;
	for (const Rubrique &rubrique : a.rubriques)
		statutsAnglais.push_back(rubrique.etiquette.texte);
	for (const Rubrique &rubrique : t.rubriques)
		statutsTraduits.push_back(rubrique.etiquette.texte);
	EXPECT_EQ(statutsTraduits, statutsAnglais)
	    << traduite.chemin << ":" << t.titre.numero
	    << ": other statuses than " << anglaise.chemin << ":"
	    << a.titre.numero << " gives";
}

TEST_P(Pages, LesCodesDeRetourSontCeuxDuProgramme)
{
	const ProgrammeDocumente &programme = GetParam();
	const Page anglaise = lirePage(programme.pageAnglaise);
	const Page traduite = lirePage(programme.pageFrancaise);
	verifierStatuts(programme, anglaise);
	verifierStatuts(programme, traduite);
	comparerStatuts(anglaise, traduite);
}

// A copy of a page changed as a maintainer might fails, once, on the line at
// fault: an entry that gives another status (a French one fails against the
// English page too), a tag that holds more than a status, an entry added
// whose text tells no cause, an entry taken away.
TEST_P(Pages, LesCodesDeRetourSontLusDansLaPage)
{
	const ProgrammeDocumente &programme = GetParam();
	const Page anglaise = lirePage(programme.pageAnglaise);
	for (const std::string chemin :
	     {programme.pageAnglaise, programme.pageFrancaise}) {
		const std::vector<Ligne> lignes = lireLignes(chemin);
		const Section section = statutsDe(lirePage(chemin, lignes));
		ASSERT_FALSE(section.rubriques.empty()) << chemin;
		// A copy's line that numero names in the file.
		auto ligne = [](std::vector<Ligne> &copie, int numero) {
			return copie.begin() + numero - 1;
		};
		for (const Rubrique &rubrique : section.rubriques) {
			const std::string autre = std::to_string(
			    std::stoi(rubrique.etiquette.texte) + 1);
			std::vector<Ligne> changees = lignes;
			ligne(changees, rubrique.etiquette.numero)->texte =
			    ".B " + autre;
			const Page page = lirePage(chemin, changees);
			EXPECT_NONFATAL_FAILURE(
			    verifierStatuts(programme, page),
			    chemin + ":" +
			        std::to_string(rubrique.etiquette.numero) +
			        ": " + programme.nom +
			        " ends otherwise than with " + autre + ",");
			if (chemin == programme.pageFrancaise)
				EXPECT_NONFATAL_FAILURE(
				    comparerStatuts(anglaise, page),
				    chemin + ":" +
				        std::to_string(section.titre.numero) +
				        ": other statuses than");
		}

		const Rubrique &derniere = section.rubriques.back();
		std::vector<Ligne> changees = lignes;
		ligne(changees, derniere.etiquette.numero)->texte =
		    ".B " + derniere.etiquette.texte + " or more";
		EXPECT_NONFATAL_FAILURE(
		    verifierStatuts(programme, lirePage(chemin, changees)),
		    chemin + ":" + std::to_string(derniere.etiquette.numero) +
		        ": the tag is no status");

		const Ligne &fin = derniere.paragraphe.back();
		changees = lignes;
		changees.insert(ligne(changees, fin.numero + 1),
		                {{fin.numero, ".TP"},
		                 {fin.numero, ".B 99"},
		                 {fin.numero, "Other."}});
		EXPECT_NONFATAL_FAILURE(
		    verifierStatuts(programme, lirePage(chemin, changees)),
		    "no cause's word, and so no run, for this entry: Other.");

		changees = lignes;
		// From its .TP to the end of its paragraph.
		changees.erase(ligne(changees, derniere.etiquette.numero - 1),
		               ligne(changees, fin.numero + 1));
		EXPECT_NONFATAL_FAILURE(
		    verifierStatuts(programme, lirePage(chemin, changees)),
		    chemin + ":" + std::to_string(section.titre.numero) +
		        ": not one entry whose text holds");
	}
}

// The numbers that lines of roff give in digits, in their order; a comment
// gives none.
std::vector<std::string>
nombresDe(const std::vector<Ligne> &lignes)
{
	std::vector<std::string> nombres;
	for (const Ligne &ligne : lignes) {
		if (ligne.texte.rfind(".\\\"", 0) == 0)
			continue;
		const std::string texte = enClair(ligne.texte);
		for (size_t i = texte.find_first_of("0123456789");
		     i != std::string::npos;) {
			size_t fin =
			    std::min(texte.find_first_not_of("0123456789", i),
			             texte.size());
			nombres.push_back(texte.substr(i, fin - i));
			i = texte.find_first_of("0123456789", fin);
		}
	}
	return nombres;
}

// A translation gives each number in digits, as the English page does, in
// each section in the same order: a width, a limit or a count changed in
// one language alone shows.
TEST_P(Pages, DonnentLesNombresDeLaPageAnglaise)
{
	Page anglaise = lirePage(GetParam().pageAnglaise);
	Page traduite = lirePage(GetParam().pageFrancaise);
	ASSERT_EQ(traduite.sections.size(), anglaise.sections.size());
	for (size_t s = 0; s < anglaise.sections.size(); s++)
		EXPECT_EQ(nombresDe(traduite.sections[s].lignes),
		          nombresDe(anglaise.sections[s].lignes))
		    << traduite.chemin << ":"
		    << traduite.sections[s].titre.numero
		    << ": this section gives other numbers, in digits, than "
		    << anglaise.chemin << ":"
		    << anglaise.sections[s].titre.numero;
}

// The value on the line of Base's listing that begins with champ, without
// the blank that ends the line.
std::string
valeurListee(const std::string &sortie, const std::string &champ)
{
	size_t debut = sortie.find(champ);
	if (debut == std::string::npos)
		return "";
	debut += champ.size();
	return sortie.substr(debut, sortie.find(" \n", debut) - debut);
}

// The first two entries of NOTES give Base's capacity, in their tag, and the
// widths of a name and of a phone number, the first two numbers of their
// paragraph: the program keeps as many entries and bytes.
TEST(BasePages, DonnentLaCapaciteEtLesLargeursDuProgramme)
{
	std::string fiches;
	for (int i = 0; i < 100; i++)
		fiches += "N P T 1 2 3\n";
	const std::string liste = lancer(BASE, fiches).sortie;
	size_t listees = 0;
	for (size_t i = liste.find("Nom : "); i != std::string::npos;
	     i = liste.find("Nom : ", i + 1))
		listees++;
	const std::string champs =
	    lancer(BASE, std::string(40, 'n') + " " + std::string(40, 'p') +
	                     " " + std::string(40, '0') + " 1 2 3")
	        .sortie;
	const std::string nom = valeurListee(champs, "Nom : ");
	const std::string tel = valeurListee(champs, "Numéro de téléphone : ");

	for (const char *chemin : {PAGE_BASE, PAGE_BASE_FR}) {
		const Page page = lirePage(chemin);
		auto notes = std::find_if(
		    page.sections.begin(), page.sections.end(),
		    [](const Section &s) { return s.titre.texte == "NOTES"; });
		ASSERT_NE(notes, page.sections.end()) << chemin << ": no NOTES";
		ASSERT_GE(notes->rubriques.size(), 2u) << chemin;
		const Rubrique &capacite = notes->rubriques[0];
		const std::vector<std::string> nombres =
		    nombresDe({capacite.etiquette});
		ASSERT_FALSE(nombres.empty())
		    << chemin << ":" << capacite.etiquette.numero
		    << ": no number in the tag";
		EXPECT_EQ(nombres[0], std::to_string(listees))
		    << chemin << ":" << capacite.etiquette.numero
		    << ": Base lists another number of entries";
		const Rubrique &largeurs = notes->rubriques[1];
		const std::vector<std::string> octets =
		    nombresDe(largeurs.paragraphe);
		ASSERT_GE(octets.size(), 2u)
		    << chemin << ":" << largeurs.premiereLigne.numero;
		EXPECT_EQ(octets[0], std::to_string(nom.size()))
		    << chemin << ":" << largeurs.premiereLigne.numero
		    << ": Base keeps another width of a name: " << nom;
		EXPECT_EQ(octets[1], std::to_string(tel.size()))
		    << chemin << ":" << largeurs.premiereLigne.numero
		    << ": Base keeps another width of a phone number: " << tel;
	}
}

// The block of prompts shows Base's, one line a read.
TEST(BasePages, MontrentLesInvitesDuProgramme)
{
	const std::string attendu[] = {inviteNom,  invitePrenom,
	                               inviteTel,  inviteNaissance + inviteJour,
	                               inviteMois, inviteAnnee};
	for (const char *chemin : {PAGE_BASE, PAGE_BASE_FR}) {
		Page page = lirePage(chemin);
		ASSERT_GT(page.sections.size(), 2u) << chemin;
		const Section &description = page.sections[2];
		ASSERT_FALSE(description.blocs.empty())
		    << chemin << ": no block of prompts in "
		    << description.titre.texte;
		const Bloc &bloc = description.blocs[0];
		ASSERT_EQ(bloc.lignes.size(), std::size(attendu))
		    << chemin << ":" << bloc.numero << ": not one line a read";
		for (size_t l = 0; l < bloc.lignes.size(); l++)
			EXPECT_EQ(bloc.lignes[l].texte + " ", attendu[l])
			    << chemin << ":" << bloc.lignes[l].numero
			    << ": not Base's prompt";
	}
}

// Each "$ command" of the examples runs as shown and writes the lines that
// follow it in its block, or those of the next block when it stands alone.
TEST_P(Pages, LesExemplesEcriventCeQuIlsMontrent)
{
	const ProgrammeDocumente &programme = GetParam();
	for (const char *chemin :
	     {programme.pageAnglaise, programme.pageFrancaise}) {
		int commandes = 0;
		for (const Section &section : lirePage(chemin).sections) {
			if (section.titre.texte != "EXAMPLES" &&
			    section.titre.texte != "EXEMPLES")
				continue;
			const std::vector<Bloc> &blocs = section.blocs;
			for (size_t b = 0; b < blocs.size(); b++) {
				const std::vector<Ligne> &lignes =
				    blocs[b].lignes;
				if (lignes.empty() ||
				    lignes[0].texte.rfind("$ ", 0) != 0)
					continue;
				std::vector<Ligne> montre(lignes.begin() + 1,
				                          lignes.end());
				if (montre.empty() && b + 1 < blocs.size())
					montre = blocs[++b].lignes;
				std::string attendu = programme.invites;
				for (const Ligne &ligne : montre)
					attendu +=
					    ligne.texte + programme.finDeLigne;
				Resultat r =
				    lancerCommande(lignes[0].texte.substr(2));
				EXPECT_EQ(r.sortie, attendu)
				    << chemin << ":" << lignes[0].numero
				    << ": the example writes other bytes than the page shows";
				EXPECT_EQ(r.erreurs, "") << chemin;
				EXPECT_EQ(r.statut, 0) << chemin;
				commandes++;
			}
		}
		EXPECT_GT(commandes, 0) << chemin << ": no example to run";
	}
}

INSTANTIATE_TEST_SUITE_P(BasePages, Pages, testing::Values(base));
INSTANTIATE_TEST_SUITE_P(TriTroisPages, Pages, testing::Values(tritrois));

// The README's sessions: a ``` block whose first line is "$ command",
// followed by what the session shows.
struct Session {
	int numero;
	std::string commande;
	std::vector<Ligne> ecran;
};

std::vector<Session>
sessionsDuReadme()
{
	std::vector<Session> sessions;
	std::vector<Ligne> lignes = lireLignes(README);
	for (size_t i = 0; i < lignes.size(); i++) {
		if (lignes[i].texte != "```" || i + 1 >= lignes.size() ||
		    lignes[i + 1].texte.rfind("$ ", 0) != 0)
			continue;
		Session session{
		    lignes[i + 1].numero, lignes[i + 1].texte.substr(2), {}};
		for (i += 2; i < lignes.size() && lignes[i].texte != "```"; i++)
			session.ecran.push_back(lignes[i]);
		sessions.push_back(session);
	}
	return sessions;
}

// Whether commande runs the program nom, by its name or its path.
bool
lance(const std::string &commande, const std::string &nom)
{
	for (size_t i = commande.find(nom); i != std::string::npos;
	     i = commande.find(nom, i + 1)) {
		size_t fin = i + nom.size();
		if ((i == 0 || strchr(" /(", commande[i - 1]) != nullptr) &&
		    (fin == commande.size() ||
		     strchr(" ;)", commande[fin]) != nullptr))
			return true;
	}
	return false;
}

// The README's session of the program named.
Session
sessionDe(const std::string &nom)
{
	for (const Session &session : sessionsDuReadme())
		if (lance(session.commande, nom))
			return session;
	ADD_FAILURE() << README << ": no session of " << nom;
	return {};
}

// Base typed at a terminal, as the README shows it: what follows the last
// prompt of a line is typed, unless it is the listing, which follows the
// prompt where the person ended the input with Ctrl-D.
TEST(BaseReadme, LaSessionSeDerouleCommeLeReadmeLaMontre)
{
	Session session = sessionDe("Base");
	ASSERT_EQ(session.commande, "build/programmes/Base")
	    << README << ":" << session.numero
	    << ": the session runs Base otherwise than the build above it leaves it, at the terminal";
	EnCours t(BASE, EnCours::terminal);
	std::string ecran;
	for (const Ligne &ligne : session.ecran) {
		ecran += ligne.texte + "\r\n";
		// The prompts that begin the line, each "Saisir ...: ".
		size_t fin = 0;
		while (ligne.texte.compare(fin, 7, "Saisir ") == 0) {
			size_t deuxPoints = ligne.texte.find(':', fin);
			if (deuxPoints == std::string::npos ||
			    ligne.texte.compare(deuxPoints, 2, ": ") != 0)
				break;
			fin = deuxPoints + 2;
		}
		if (fin == 0)
			continue;
		std::string invites = ligne.texte.substr(0, fin);
		std::string saisie = ligne.texte.substr(fin);
		ASSERT_TRUE(t.attendre(invites))
		    << README << ":" << ligne.numero << ": no prompt \""
		    << invites << "\" on screen: " << t.lu;
		bool liste = saisie.find(" : ") != std::string::npos;
		t.envoyer(liste ? "\x04" : saisie + "\n");
	}
	EXPECT_EQ(t.recolter(), 0);
	EXPECT_EQ(t.lu, ecran) << README << ":" << session.numero
	                       << ": the session shows other bytes";
}

TEST(TriTroisReadme, LExempleEcritCeQuIlMontre)
{
	Session session = sessionDe("TriTrois");
	std::string attendu;
	for (const Ligne &ligne : session.ecran)
		attendu += ligne.texte + "\n";
	Resultat r = lancerCommande(session.commande);
	EXPECT_EQ(r.sortie, attendu)
	    << README << ":" << session.numero
	    << ": the example writes other bytes than the README shows";
	EXPECT_EQ(r.erreurs, "");
	EXPECT_EQ(r.statut, 0);
}

} // namespace
