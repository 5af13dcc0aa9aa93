// What Base and TriTrois promise alike, said once: each test runs on both
// programs, each with its own input, output and messages, written out.

#include "fiches.h"
#include "lancer.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// A command line that both programs refuse, and each one's refusal: Base's,
// then TriTrois's.
struct Refus {
	const char *libelle;
	Arguments arguments;
	std::string erreurs[2];
};

std::ostream &
operator<<(std::ostream &os, const Refus &cas)
{
	return os << cas.libelle;
}

const std::string renvoiBase =
    "Saisissez « Base --help » pour plus d'informations.\n";
const std::string renvoiTriTrois =
    "Saisissez « TriTrois --help » pour plus d'informations.\n";
// After an argument that may be a file's name, or a number.
const std::string lireBase =
    "Base lit ses fiches sur l'entrée standard : « Base < fichier »\n" +
    renvoiBase;
const std::string lireTriTrois =
    "TriTrois lit ses nombres sur l'entrée standard :\n"
    "« TriTrois < fichier » ou « echo 3 1 2 | TriTrois »\n" +
    renvoiTriTrois;

// The refusal of an unknown option.
const Refus optionInconnue = {
    "option_inconnue",
    {"-x"},
    {"Base : option inconnue « -x »\n" + renvoiBase,
     "TriTrois : option inconnue « -x »\n" + renvoiTriTrois}};

// A program as these tests run it.
struct ProgrammeTeste {
	const char *nom;
	const char *chemin;
	std::string entree; // an input that it reads whole
	std::string sortie; // what it writes for entree
	// Inputs each of which makes it write: one alone, or prompts too.
	std::vector<std::string> entrees;
	std::string version;  // what --version writes
	std::string ecriture; // its message where standard output fails, to
	                      // which the system's reason is added
};

const ProgrammeTeste programmes[] = {
    {"Base",
     BASE,
     saisieDupont,
     invitesFiche + inviteNom + dupont,
     {"", fichesNumerotees(25)},
     "Base " BASETRITROIS_VERSION "\n",
     "Base : erreur d'écriture sur la sortie standard : "},
    {"TriTrois",
     TRITROIS,
     "3 1 2",
     "1.000000 2.000000 3.000000",
     {"3 1 2"},
     "TriTrois " BASETRITROIS_VERSION "\n",
     "TriTrois : erreur d'écriture sur la sortie standard : "},
};

class Commun : public testing::TestWithParam<int>
{
      protected:
	const ProgrammeTeste &p = programmes[GetParam()];
};

std::string
nomDuProgramme(const testing::TestParamInfo<int> &info)
{
	return programmes[info.param].nom;
}

INSTANTIATE_TEST_SUITE_P(Programmes, Commun, testing::Values(0, 1),
                         nomDuProgramme);

// "--" ends the options: with nothing after it, the input is read.
TEST_P(Commun, LitApresLaFinDesOptions)
{
	Resultat r = lancer(p.chemin, p.entree, Sortie::fichier, {"--"});
	EXPECT_EQ(r.sortie, p.sortie);
	EXPECT_EQ(r.erreurs, "");
	EXPECT_EQ(r.statut, 0);
}

// Output that cannot be written is a failure, said on standard error with
// the system's reason.
TEST_P(Commun, EchoueQuandLaSortieNePeutEtreEcrite)
{
	const std::pair<Sortie, std::string> cas[] = {
	    {Sortie::pleine, "No space left on device\n"},
	    {Sortie::fermee, "Bad file descriptor\n"},
	    {Sortie::tubeSansLecteurSigpipeIgnore, "Broken pipe\n"},
	};
	for (const auto &[sortie, raison] : cas) {
		std::vector<Resultat> resultats = {
		    lancer(p.chemin, "", sortie, {"--help"}),
		    lancer(p.chemin, "", sortie, {"--version"})};
		for (const std::string &entree : p.entrees)
			resultats.push_back(lancer(p.chemin, entree, sortie));
		for (const Resultat &r : resultats) {
			EXPECT_EQ(r.statut, 1);
			EXPECT_EQ(r.erreurs, p.ecriture + raison);
		}
	}
}

// Output whose close alone fails, as on NFS, is a failure too, though every
// byte went in.
#ifdef BASETRITROIS_SECCOMP
TEST_P(Commun, EchoueQuandLaSortieNePeutEtreFermee)
{
	const std::pair<Arguments, std::string> cas[] = {
	    {{}, p.sortie},
	    {{"--version"}, p.version},
	};
	for (const auto &[arguments, sortie] : cas) {
		Resultat r = lancer(p.chemin, p.entree,
		                    Sortie::fermetureEchouee, arguments);
		EXPECT_EQ(r.sortie, sortie);
		EXPECT_EQ(r.statut, 1);
		EXPECT_EQ(r.erreurs, p.ecriture + "No space left on device\n");
	}
}
#endif

// A standard output closed from the start, to which a refusal writes
// nothing, is no failure.
TEST_P(Commun, RefuseSansEchecQuandLaSortieEstFermee)
{
	Resultat r =
	    lancer(p.chemin, "", Sortie::fermee, optionInconnue.arguments);
	EXPECT_EQ(r.statut, 2);
	EXPECT_EQ(r.erreurs, optionInconnue.erreurs[GetParam()]);
}

// Into a pipe whose reader has gone, SIGPIPE ends the program silently, as
// it ends most commands.
TEST_P(Commun, FinitParSigpipeDansUnTubeSansLecteur)
{
	std::vector<Resultat> resultats = {
	    lancer(p.chemin, "", Sortie::tubeSansLecteur, {"--help"}),
	    lancer(p.chemin, "", Sortie::tubeSansLecteur, {"--version"})};
	for (const std::string &entree : p.entrees)
		resultats.push_back(
		    lancer(p.chemin, entree, Sortie::tubeSansLecteur));
	for (const Resultat &r : resultats) {
		EXPECT_EQ(r.statut, 128 + SIGPIPE);
		EXPECT_EQ(r.erreurs, "");
	}
}

const Refus refus[] = {
    optionInconnue,
    {"autre_option_inconnue",
     {"-r"},
     {"Base : option inconnue « -r »\n" + renvoiBase,
      "TriTrois : option inconnue « -r »\n" + renvoiTriTrois}},
    {"abreviation",
     {"-h"},
     {"Base : option inconnue « -h »\n" + renvoiBase,
      "TriTrois : option inconnue « -h »\n" + renvoiTriTrois}},
    {"prefixe_d_une_option",
     {"--hel"},
     {"Base : option inconnue « --hel »\n" + renvoiBase,
      "TriTrois : option inconnue « --hel »\n" + renvoiTriTrois}},
    {"prefixe_de_la_version",
     {"--versio"},
     {"Base : option inconnue « --versio »\n" + renvoiBase,
      "TriTrois : option inconnue « --versio »\n" + renvoiTriTrois}},
    {"option_prolongee",
     {"--helpx"},
     {"Base : option inconnue « --helpx »\n" + renvoiBase,
      "TriTrois : option inconnue « --helpx »\n" + renvoiTriTrois}},
    {"apres_la_fin_des_options",
     {"--", "x"},
     {"Base : opérande supplémentaire « x »\n" + lireBase,
      "TriTrois : opérande supplémentaire « x »\n" + lireTriTrois}},
    {"nombre_apres_la_fin_des_options",
     {"--", "1"},
     {"Base : opérande supplémentaire « 1 »\n" + lireBase,
      "TriTrois : opérande supplémentaire « 1 »\n" + lireTriTrois}},
    {"option_apres_la_fin_des_options",
     {"--", "--help"},
     {"Base : opérande supplémentaire « --help »\n" + lireBase,
      "TriTrois : opérande supplémentaire « --help »\n" + lireTriTrois}},
    {"fichier",
     {"fichier.txt"},
     {"Base : opérande supplémentaire « fichier.txt »\n" + lireBase,
      "TriTrois : opérande supplémentaire « fichier.txt »\n" + lireTriTrois}},
    {"tiret",
     {"-"},
     {"Base : opérande supplémentaire « - »\n" + lireBase,
      "TriTrois : opérande supplémentaire « - »\n" + lireTriTrois}},
    {"mot_vide",
     {""},
     {"Base : opérande supplémentaire «  »\n" + lireBase,
      "TriTrois : opérande supplémentaire «  »\n" + lireTriTrois}},
    {"nombre_negatif",
     {"-1"},
     {"Base : opérande supplémentaire « -1 »\n" + lireBase,
      "TriTrois : opérande supplémentaire « -1 »\n" + lireTriTrois}},
    {"nombre",
     {"3"},
     {"Base : opérande supplémentaire « 3 »\n" + lireBase,
      "TriTrois : opérande supplémentaire « 3 »\n" + lireTriTrois}},
    {"nombres",
     {"-1.5e3", "2", "3"},
     {"Base : opérande supplémentaire « -1.5e3 »\n" + lireBase,
      "TriTrois : opérande supplémentaire « -1.5e3 »\n" + lireTriTrois}},
    {"option_qui_commence_comme_un_nombre",
     {"-3x"},
     {"Base : option inconnue « -3x »\n" + renvoiBase,
      "TriTrois : option inconnue « -3x »\n" + renvoiTriTrois}},
    {"autre_nombre_negatif",
     {"-3"},
     {"Base : opérande supplémentaire « -3 »\n" + lireBase,
      "TriTrois : opérande supplémentaire « -3 »\n" + lireTriTrois}},
    {"deux_options",
     {"--help", "--version"},
     {"Base : argument supplémentaire « --version »\n" + renvoiBase,
      "TriTrois : argument supplémentaire « --version »\n" + renvoiTriTrois}},
    {"deux_options_inversees",
     {"--version", "--help"},
     {"Base : argument supplémentaire « --help »\n" + renvoiBase,
      "TriTrois : argument supplémentaire « --help »\n" + renvoiTriTrois}},
    {"aide_et_mot",
     {"--help", "x"},
     {"Base : opérande supplémentaire « x »\n" + lireBase,
      "TriTrois : opérande supplémentaire « x »\n" + lireTriTrois}},
    {"aide_et_option_inconnue",
     {"--help", "-x"},
     {"Base : argument supplémentaire « -x »\n" + renvoiBase,
      "TriTrois : argument supplémentaire « -x »\n" + renvoiTriTrois}},
    {"option_et_mots",
     {"--version", "x", "y"},
     {"Base : opérande supplémentaire « x »\n" + lireBase,
      "TriTrois : opérande supplémentaire « x »\n" + lireTriTrois}},
};

class Refuse : public testing::TestWithParam<std::tuple<int, Refus>>
{
};

std::string
nomDuRefus(const testing::TestParamInfo<std::tuple<int, Refus>> &info)
{
	return std::string(programmes[std::get<0>(info.param)].nom) + "_" +
	       std::get<1>(info.param).libelle;
}

// With an argument, neither program reads its input, which would show in
// its output: Base's prompts, TriTrois's sorted line.
TEST_P(Refuse, SansRienLire)
{
	const auto &[rang, cas] = GetParam();
	const ProgrammeTeste &p = programmes[rang];
	verifierArguments(
	    p.chemin, p.entree,
	    CasArguments{cas.libelle, cas.arguments, "", cas.erreurs[rang], 2});
}

INSTANTIATE_TEST_SUITE_P(Programmes, Refuse,
                         testing::Combine(testing::Values(0, 1),
                                          testing::ValuesIn(refus)),
                         nomDuRefus);

} // namespace
