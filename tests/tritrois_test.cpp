// TriTrois as a user meets it: given standard input, the exact bytes written
// and the exit status.

#include "lancer.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class TriTroisTable : public testing::TestWithParam<Cas>
{
};

TEST_P(TriTroisTable, EcritLesTroisValeursDansLOrdre)
{
	verifierCas(TRITROIS, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    TriTroisOrdre, TriTroisTable,
    testing::Values(
        Cas{"desordre", "3 1 2", "1.000000 2.000000 3.000000"},
        Cas{"deja_range", "1 2 3\n", "1.000000 2.000000 3.000000"},
        Cas{"ordre_inverse", "3 2 1", "1.000000 2.000000 3.000000"},
        Cas{"egaux", "2.5 2.5 2.5", "2.500000 2.500000 2.500000"},
        Cas{"negatifs", "-1 -2 0", "-2.000000 -1.000000 0.000000"},
        Cas{"sur_plusieurs_lignes", "\n  3\n\n\t1\n 2\n",
            "1.000000 2.000000 3.000000"},
        Cas{"formes_du_c", "1e2 0x10 -inf", "-inf 16.000000 100.000000"},
        Cas{"debordement", "1e39 -1e39 1e-50", "-inf 0.000000 inf"}),
    testing::PrintToStringParamName());

// -0 and 0 compare equal, and no step exchanges them; but typed first and
// second before a smaller number, the first moves last, past the second. No
// comparison with a NaN is true, so no step moves one.
INSTANTIATE_TEST_SUITE_P(
    TriTroisIeee754, TriTroisTable,
    testing::Values(
        Cas{"moins_zero_puis_zero", "-0 0 5", "-0.000000 0.000000 5.000000"},
        Cas{"zero_puis_moins_zero", "0 -0 5", "0.000000 -0.000000 5.000000"},
        Cas{"zeros_apres_cinq", "5 0 -0", "0.000000 -0.000000 5.000000"},
        Cas{"zeros_autour_d_un_negatif", "0 -1 -0",
            "-1.000000 0.000000 -0.000000"},
        Cas{"zeros_apres_un_negatif", "-1 -0 0",
            "-1.000000 -0.000000 0.000000"},
        Cas{"zeros_avant_un_negatif", "0 -0 -1",
            "-1.000000 -0.000000 0.000000"},
        Cas{"moins_zero_et_zero_avant_un_negatif", "-0 0 -1",
            "-1.000000 0.000000 -0.000000"},
        Cas{"nan_premier", "nan 1 0", "nan 0.000000 1.000000"},
        Cas{"nan_deuxieme", "1 nan 0", "0.000000 nan 1.000000"},
        Cas{"nan_troisieme", "1 0 nan", "0.000000 1.000000 nan"},
        Cas{"deux_nan", "nan 2 nan", "nan 2.000000 nan"}),
    testing::PrintToStringParamName());

// Each number is rounded once, to single precision.
INSTANTIATE_TEST_SUITE_P(
    TriTroisPrecision, TriTroisTable,
    testing::Values(
        Cas{"deux_puissance_24_plus_un", "16777217 0 1",
            "0.000000 1.000000 16777216.000000"},
        Cas{"un_dixieme", "0.1 0.2 0.3", "0.100000 0.200000 0.300000"},
        // Through a double this would land on the halfway point and then
        // round to even, 16777216.
        Cas{"juste_au_dessus_de_la_moitie", "16777217.000000001 0 0",
            "0.000000 0.000000 16777218.000000"}),
    testing::PrintToStringParamName());

// A number that the input does not supply is 0.
INSTANTIATE_TEST_SUITE_P(
    TriTroisEntreeIncomplete, TriTroisTable,
    testing::Values(Cas{"vide", "", "0.000000 0.000000 0.000000"},
                    Cas{"un_seul", "-5", "-5.000000 0.000000 0.000000"},
                    Cas{"deux", "7 -3\n", "-3.000000 0.000000 7.000000"},
                    Cas{"mot_au_milieu", "4 x 3", "0.000000 0.000000 4.000000"},
                    Cas{"mot_d_abord", "abc 1 2", "0.000000 0.000000 0.000000"},
                    // The decimal separator is a point in every locale.
                    Cas{"virgule_decimale", "1,5 2,5 3",
                        "0.000000 0.000000 1.000000"}),
    testing::PrintToStringParamName());

// The forms on which the C libraries differ, as the library of the programs
// under test reads them; versions of glibc that were not tried get no row.
// A number whose exponent has no digits: glibc up to 2.41 reads the digits
// before it, where musl and glibc 2.43 read no number. nan followed by
// parentheses: glibc 2.36 reads nan and stops at the parenthesis, where
// musl and glibc 2.41 on read nan(...) as one NaN and an unclosed one as
// nothing. The sign of a NaN: glibc writes it, musl does not.
std::vector<Cas>
formesDeLaBibliotheque()
{
	const BibliothequeC c = bibliothequeC();
	std::vector<Cas> cas;
	if (!c.musl && c.mineure <= 41)
		cas.insert(cas.end(),
		           {Cas{"exposant_sans_chiffres", "1e 2 3",
		                "1.000000 2.000000 3.000000"},
		            Cas{"exposant_signe_sans_chiffres", "1e+ 4 5",
		                "1.000000 4.000000 5.000000"},
		            Cas{"exposant_binaire_sans_chiffres", "0x1p 7 8",
		                "1.000000 7.000000 8.000000"},
		            Cas{"exposant_sans_chiffres_en_fin", "3 2 1e-",
		                "1.000000 2.000000 3.000000"}});
	if (c.musl || c.mineure >= 43)
		cas.insert(cas.end(),
		           {Cas{"exposant_sans_chiffres", "1e 2 3",
		                "0.000000 0.000000 0.000000"},
		            Cas{"exposant_signe_sans_chiffres", "1e+ 4 5",
		                "0.000000 0.000000 0.000000"},
		            Cas{"exposant_binaire_sans_chiffres", "0x1p 7 8",
		                "0.000000 0.000000 0.000000"},
		            Cas{"exposant_sans_chiffres_en_fin", "3 2 1e-",
		                "0.000000 2.000000 3.000000"}});
	if (!c.musl && c.mineure == 36)
		cas.insert(cas.end(),
		           {Cas{"nan_et_parentheses", "nan(12) 1 0",
		                "nan 0.000000 0.000000"},
		            Cas{"nan_et_parentheses_vides", "nan() 1 0",
		                "nan 0.000000 0.000000"},
		            Cas{"nan_et_parenthese_ouverte", "nan(1 2) 3",
		                "nan 0.000000 0.000000"}});
	if (c.musl || c.mineure >= 41)
		cas.insert(cas.end(),
		           {Cas{"nan_et_parentheses", "nan(12) 1 0",
		                "nan 0.000000 1.000000"},
		            Cas{"nan_et_parentheses_vides", "nan() 1 0",
		                "nan 0.000000 1.000000"},
		            Cas{"nan_et_parenthese_ouverte", "nan(1 2) 3",
		                "0.000000 0.000000 0.000000"}});
	// printf's %f takes a double, and RISC-V's conversion from
	// float gives the canonical NaN, whose sign is clear, whatever
	// the sign typed.
#ifdef __riscv
	const bool signeEcrit = false;
#else
	const bool signeEcrit = !c.musl;
#endif
	cas.push_back(
	    signeEcrit
	        ? Cas{"nan_negatif", "-nan 1 0", "-nan 0.000000 1.000000"}
	        : Cas{"nan_negatif", "-nan 1 0", "nan 0.000000 1.000000"});
	return cas;
}

INSTANTIATE_TEST_SUITE_P(TriTroisBibliothequeC, TriTroisTable,
                         testing::ValuesIn(formesDeLaBibliotheque()),
                         testing::PrintToStringParamName());

class TriTroisArguments : public testing::TestWithParam<CasArguments>
{
};

// With an argument, TriTrois reads nothing: three numbers here would show as
// a sorted line.
TEST_P(TriTroisArguments, RepondSansRienLire)
{
	verifierArguments(TRITROIS, "3 1 2", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    TriTroisArguments, TriTroisArguments,
    testing::Values(
        CasArguments{
            "aide",
            {"--help"},
            "Utilisation : TriTrois [--help | --version | --]\n"
            "Lire trois nombres réels sur l'entrée standard et les afficher\n"
            "par ordre croissant sur la sortie standard, sur une seule ligne,\n"
            "avec six décimales chacun. Aucune invite n'est affichée : tapez\n"
            "les trois nombres séparés par des blancs, puis appuyez sur Entrée.\n"
            "Le séparateur décimal est le point : 1.5, et non 1,5.\n"
            "\n"
            "  --help     afficher cette aide et quitter\n"
            "  --version  afficher la version et quitter\n"
            "  --         fin des options : lire l'entrée standard\n"
            "\n"
            "Ces options ne se combinent pas et aucun autre argument n'est\n"
            "accepté : pour lire les nombres d'un fichier, utilisez\n"
            "« TriTrois < fichier ». Pour en savoir plus : man TriTrois.\n",
            "",
            0},
        CasArguments{"version",
                     {"--version"},
                     "TriTrois " BASETRITROIS_VERSION "\n",
                     "",
                     0}),
    testing::PrintToStringParamName());

// From a regular file, what follows the third number is left unread, for the
// next command that reads the same descriptor.
TEST(TriTrois, LaisseLaSuiteDuFichierAuLecteurSuivant)
{
	Resultat r = lancerCommande("echo '3 1 2 4 suite' >nombres\n"
	                            "{ TriTrois; echo; cat; } <nombres");
	EXPECT_EQ(r.sortie, "1.000000 2.000000 3.000000\n 4 suite\n");
	EXPECT_EQ(r.erreurs, "");
	EXPECT_EQ(r.statut, 0);
}

// Input that cannot be read is a failure: the numbers not read are 0, the
// line is written, and standard error tells why.
TEST(TriTrois, EchoueQuandLEntreeNePeutEtreLue)
{
	const std::pair<Entree, std::string> cas[] = {
	    {Entree::dossier,
	     "TriTrois : erreur de lecture de l'entrée standard : Is a directory\n"},
	    {Entree::fermee,
	     "TriTrois : erreur de lecture de l'entrée standard : Bad file descriptor\n"},
	};
	for (const auto &[entree, erreurs] : cas) {
		Resultat r = lancer(TRITROIS, entree);
		EXPECT_EQ(r.sortie, "0.000000 0.000000 0.000000");
		EXPECT_EQ(r.statut, 1);
		EXPECT_EQ(r.erreurs, erreurs);
	}
}

#ifdef BASETRITROIS_SECCOMP
// A read error after two numbers: they are sorted with a 0 for the third,
// and nothing more is read.
TEST(TriTrois, EchoueQuandLaLectureEchoueApresDeuxNombres)
{
	LecturesEchouees l = lancerJusquALEchec(TRITROIS, {"2 1 "});
	EXPECT_EQ(l.resultat.sortie, "0.000000 1.000000 2.000000");
	EXPECT_EQ(l.resultat.statut, 1);
	EXPECT_EQ(
	    l.resultat.erreurs,
	    "TriTrois : erreur de lecture de l'entrée standard : Resource temporarily unavailable\n");
	verifierSansRelecture(l);
}
#endif

// glibc holds every digit of a number while it converts it: with no memory
// left for them, the read ends with no error flag and no end of input, and
// that too is a failure. The numbers read before it stay. musl converts in
// fixed memory, and reads the digits as a number too large for a float.
// Instrumented or emulated programs need more memory than the limit: there
// the test is not built, and configure says so.
#ifdef BASETRITROIS_MEMOIRE_LIMITABLE
TEST(TriTrois, LitSansPerteQuandLaMemoireManquePourUnNombre)
{
	Resultat r = lancerAvecPeuDeMemoire(
	    TRITROIS, "5 6 " + std::string(limiteMemoire * 3 / 2, '1') + " 2");
	if (bibliothequeC().musl) {
		EXPECT_EQ(r.sortie, "5.000000 6.000000 inf");
		EXPECT_EQ(r.statut, 0);
		EXPECT_EQ(r.erreurs, "");
	} else {
		EXPECT_EQ(r.sortie, "0.000000 5.000000 6.000000");
		EXPECT_EQ(r.statut, 1);
		EXPECT_EQ(
		    r.erreurs,
		    "TriTrois : erreur de lecture de l'entrée standard : Cannot allocate memory\n");
	}
	// Within the limit, the same program reads three numbers.
	r = lancerAvecPeuDeMemoire(TRITROIS, "3 1 2");
	EXPECT_EQ(r.sortie, "1.000000 2.000000 3.000000");
	EXPECT_EQ(r.statut, 0);
}
#endif

} // namespace
