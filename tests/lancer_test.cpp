// The harness itself, where the way it is started could make it pass or hang
// on its own account: a SIGALRM that it inherits ignored, standard
// descriptors that it inherits closed, a library preloaded into it, and waits
// that it answers.

#include "lancer.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

// Ignored and blocked, as "trap '' ALRM" in a shell leaves it, SIGALRM still
// ends a program that waits for input that never comes, at its limit.
TEST(Harnais, FinitUnProgrammeQuiAttendSansFin)
{
	struct sigaction ignorer = {}, avant;
	ignorer.sa_handler = SIG_IGN;
	sigset_t alarme, masque;
	ASSERT_EQ(sigemptyset(&alarme), 0);
	ASSERT_EQ(sigaddset(&alarme, SIGALRM), 0);
	ASSERT_EQ(sigaction(SIGALRM, &ignorer, &avant), 0);
	ASSERT_EQ(sigprocmask(SIG_BLOCK, &alarme, &masque), 0);

	// What EXPECT_NONFATAL_FAILURE runs can name no local variable.
	static EnCours *base;
	static int statut;
	Reglages courte;
	courte.dureeMs = 300;
	EnCours sansEntree(BASE, EnCours::connexion, courte);
	base = &sansEntree;
	EXPECT_NONFATAL_FAILURE(
	    statut = base->recolter(),
	    BASE " still running after 300 ms, its limit: it hangs, or this "
	         "machine runs it more than");
	EXPECT_EQ(statut, 128 + SIGALRM);

	sigprocmask(SIG_SETMASK, &masque, nullptr);
	sigaction(SIGALRM, &avant, nullptr);
}

std::string
moiMeme()
{
	char chemin[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin);
	return n > 0 ? std::string(chemin, static_cast<size_t>(n)) : "";
}

// Started with standard input or output closed, the harness runs its cases
// as it does with them open.
TEST(Harnais, MarcheSansSesDescripteursStandard)
{
	std::string essais = moiMeme();
	ASSERT_NE(essais, "");
	const Arguments filtre = {"--gtest_filter=BaseDeroulement/*"};

	Resultat r =
	    lancer(essais.c_str(), Entree::fermee, Sortie::fichier, filtre);
	EXPECT_EQ(r.statut, 0) << r.sortie;
	r = lancer(essais.c_str(), "", Sortie::fermee, filtre);
	EXPECT_EQ(r.statut, 0) << r.erreurs;
}

// A library preloaded into the suite, such as faketime's, is not preloaded
// into the programs under test: one that opens a file as it loads would take
// the standard descriptor that a test closed.
TEST(Harnais, NePrechargeRienDansLesProgrammes)
{
	ASSERT_EQ(setenv("LD_PRELOAD", OUVRE_UN_FICHIER, 1), 0);
	Resultat entreeFermee = lancer(BASE, Entree::fermee);
	Resultat sortieFermee = lancer(TRITROIS, "1 2 3", Sortie::fermee);
	ASSERT_EQ(unsetenv("LD_PRELOAD"), 0);

	EXPECT_EQ(entreeFermee.sortie, "Saisir nom : ");
	EXPECT_EQ(entreeFermee.statut, 1);
	EXPECT_EQ(sortieFermee.statut, 1);
}

#ifdef BASETRITROIS_SH_FILTRABLE
// Each read gets its piece whole, the read after the pieces fails, and so
// does each read after it, counted, in every process that the program
// starts: here three cats, one after the other, of which the first copies
// the pieces; each says that it failed, whatever its messages' words.
TEST(Harnais, FaitEchouerLaLectureChoisie)
{
	LecturesEchouees l = lancerJusquALEchec(
	    "/bin/sh", {"ab\n", "c"},
	    {"-c", "for i in 1 2 3; do cat 2>/dev/null || echo echec; done"});
	EXPECT_EQ(l.resultat.sortie, "ab\ncechec\nechec\nechec\n");
	EXPECT_EQ(l.resultat.erreurs, "");
	EXPECT_EQ(l.resultat.statut, 0);
	EXPECT_EQ(l.lecturesApres, 2);
}
#endif

// The tables' runners compare what they are given: a row that expects other
// bytes on standard output or standard error, or another status, than the
// program gives fails, once, on that.
TEST(Harnais, LesTablesComparentCeQuIlsAttendent)
{
	static const Cas autreSortie = {"autre_sortie", "3 1 2",
	                                "1.000000 2.000000 3.000001"};
	EXPECT_NONFATAL_FAILURE(verifierCas(TRITROIS, autreSortie), "r.sortie");

	static const CasArguments lignes[] = {
	    {"autre_sortie", {"--version"}, "TriTrois 0\n", "", 0},
	    {"autres_erreurs", {"--version", "x"}, "", "TriTrois : x\n", 2},
	    {"autre_statut",
	     {"--version"},
	     "TriTrois " BASETRITROIS_VERSION "\n",
	     "",
	     1},
	};
	static const char *const champs[] = {"r.sortie", "r.erreurs",
	                                     "r.statut"};
	for (size_t i = 0; i < std::size(lignes); i++) {
		static size_t n;
		n = i;
		EXPECT_NONFATAL_FAILURE(
		    verifierArguments(TRITROIS, "", lignes[n]), champs[n]);
	}
}

} // namespace
