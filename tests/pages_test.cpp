// The words around the programs, proven as the programs are: each manual page
// keeps the English page's shape in every language, its tags alone on their
// lines, and its examples, like the README's sessions, write what they show.

#include "lancer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Ligne {
	int numero; // in the file, from 1
	std::string texte;
};

// A .nf block: lines shown as they stand, never filled.
struct Bloc {
	int numero;
	std::vector<Ligne> lignes;
};

struct Section {
	Ligne titre;
	std::vector<Ligne> etiquettes; // the line after each .TP
	std::vector<Bloc> blocs;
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

Page
lirePage(const std::string &chemin)
{
	Page page{chemin, {}};
	std::vector<Ligne> lignes = lireLignes(chemin);
	for (size_t i = 0; i < lignes.size(); i++) {
		const std::string &texte = lignes[i].texte;
		if (texte.rfind(".SH ", 0) == 0)
			page.sections.push_back(
			    {{lignes[i].numero, enClair(texte)}, {}, {}});
		else if (page.sections.empty())
			continue;
		else if (texte == ".TP" && i + 1 < lignes.size())
			page.sections.back().etiquettes.push_back(
			    {lignes[i + 1].numero,
			     enClair(lignes[i + 1].texte)});
		else if (texte == ".nf") {
			Bloc bloc{lignes[i].numero, {}};
			while (++i < lignes.size() && lignes[i].texte != ".fi")
				bloc.lignes.push_back(
				    {lignes[i].numero,
				     enClair(lignes[i].texte)});
			page.sections.back().blocs.push_back(bloc);
		}
	}
	return page;
}

// What a program shows of its own in an example before the lines that the
// page gives, and how each of those lines ends in what it writes.
struct Programme {
	const char *nom;
	const char *pageAnglaise;
	const char *pageFrancaise;
	std::string invites; // as the example's text tells them
	std::string finDeLigne;
};

// Base's example: one entry, then the end of input; its listing lines each
// end with a blank, which a page cannot show.
const Programme base = {"Base", PAGE_BASE, PAGE_BASE_FR,
                        invitesFiche + inviteNom, " \n"};
const Programme tritrois = {"TriTrois", PAGE_TRITROIS, PAGE_TRITROIS_FR, "",
                            "\n"};

inline std::ostream &
operator<<(std::ostream &os, const Programme &programme)
{
	return os << programme.nom;
}

class Pages : public testing::TestWithParam<Programme>
{
};

// A tag that has swallowed its paragraph's first words holds a sentence's
// beginning: a capitalized word after its first, or punctuation that ends a
// clause.
bool
tientUnePhrase(const std::string &etiquette)
{
	for (size_t i = 1; i < etiquette.size(); i++) {
		bool majuscule = etiquette[i - 1] == ' ' &&
		                 i + 1 < etiquette.size() &&
		                 isupper(etiquette[i] & 0xFF) &&
		                 islower(etiquette[i + 1] & 0xFF);
		bool ponctuation = strchr(".:;", etiquette[i - 1]) != nullptr &&
		                   etiquette[i] == ' ';
		if (majuscule || ponctuation)
			return true;
	}
	return !etiquette.empty() && strchr(".:;", etiquette.back()) != nullptr;
}

TEST_P(Pages, ChaqueEtiquetteEstSeuleSurSaLigne)
{
	for (const char *chemin :
	     {GetParam().pageAnglaise, GetParam().pageFrancaise})
		for (const Section &section : lirePage(chemin).sections)
			for (const Ligne &etiquette : section.etiquettes)
				EXPECT_FALSE(tientUnePhrase(etiquette.texte))
				    << chemin << ":" << etiquette.numero
				    << ": the .TP tag holds more than a tag: \""
				    << etiquette.texte << "\"";
}

// A translation keeps the English page's sections, tags and blocks, each
// block line for line: a block shows what the program writes.
TEST_P(Pages, OntLaFormeDeLaPageAnglaise)
{
	Page anglaise = lirePage(GetParam().pageAnglaise);
	Page traduite = lirePage(GetParam().pageFrancaise);
	ASSERT_EQ(traduite.sections.size(), anglaise.sections.size())
	    << traduite.chemin << " has " << traduite.sections.size()
	    << " sections, " << anglaise.chemin << " "
	    << anglaise.sections.size();
	for (size_t s = 0; s < anglaise.sections.size(); s++) {
		const Section &a = anglaise.sections[s];
		const Section &t = traduite.sections[s];
		std::ostringstream ou;
		ou << traduite.chemin << ":" << t.titre.numero << ": "
		   << t.titre.texte << ", against " << anglaise.chemin << ":"
		   << a.titre.numero << ": " << a.titre.texte << ": ";
		EXPECT_EQ(t.etiquettes.size(), a.etiquettes.size())
		    << ou.str() << "not as many .TP entries";
		ASSERT_EQ(t.blocs.size(), a.blocs.size())
		    << ou.str() << "not as many .nf blocks";
		for (size_t b = 0; b < a.blocs.size(); b++)
			EXPECT_EQ(t.blocs[b].lignes.size(),
			          a.blocs[b].lignes.size())
			    << traduite.chemin << ":" << t.blocs[b].numero
			    << ": this .nf block has not as many lines as "
			    << anglaise.chemin << ":" << a.blocs[b].numero;
	}
}

// Each "$ command" of the examples runs as shown and writes the lines that
// follow it in its block, or those of the next block when it stands alone.
TEST_P(Pages, LesExemplesEcriventCeQuIlsMontrent)
{
	const Programme &programme = GetParam();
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
				    << ": the example writes other bytes "
				       "than the page shows";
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
	ASSERT_EQ(session.commande.find_first_of("|<"), std::string::npos)
	    << README << ":" << session.numero
	    << ": Base's session does not read the terminal";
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
		std::string suite = ligne.texte.substr(fin);
		ASSERT_TRUE(t.attendre(invites))
		    << README << ":" << ligne.numero << ": no prompt \""
		    << invites << "\" on screen: " << t.lu;
		bool liste = suite.find(" : ") != std::string::npos;
		t.envoyer(liste ? "\x04" : suite + "\n");
	}
	EXPECT_EQ(t.terminer(), 0);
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
