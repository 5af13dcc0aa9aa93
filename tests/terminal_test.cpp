// The programs on a pseudo-terminal, driven as a person drives them: each
// value is typed only once its prompt is on screen. A prompt left in a buffer
// fails the test at the program's time limit instead of hanging it.

#include "fiches.h"
#include "lancer.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Types one entry into Base, each value once its prompt is on screen, then
// ends the input; the program must exit 0 having shown exactly ecran.
void
saisirDupont(bool versUnTube, const std::string &ecran)
{
	const std::string dialogue[][2] = {
	    {inviteNom, "Dupont\n"},     {invitePrenom, "Jean\n"},
	    {inviteTel, "0601020304\n"}, {inviteNaissance + inviteJour, "1\n"},
	    {inviteMois, "2\n"},         {inviteAnnee, "2000\n"},
	    {inviteNom, "\x04"}, // Ctrl-D: end of input
	};
	EnCours t(BASE,
	          versUnTube ? EnCours::terminalEtTube : EnCours::terminal);
	for (auto &echange : dialogue) {
		ASSERT_TRUE(t.attendre(echange[0]))
		    << "no prompt \"" << echange[0] << "\" on screen: " << t.lu;
		t.envoyer(echange[1]);
	}
	EXPECT_EQ(t.recolter(), 0);
	EXPECT_EQ(t.lu, ecran);
}

TEST(BaseTerminal, AfficheChaqueInviteAvantDeLire)
{
	saisirDupont(false, "Saisir nom : Dupont\r\n"
	                    "Saisir prénom : Jean\r\n"
	                    "Saisir numéro de tel : 0601020304\r\n"
	                    "Saisir Date de naissance : Saisir le jour : 1\r\n"
	                    "Saisir le mois : 2\r\n"
	                    "Saisir l'année : 2000\r\n"
	                    "Saisir nom : Nom : Dupont \r\n"
	                    "Prénom : Jean \r\n"
	                    "Numéro de téléphone : 0601020304 \r\n"
	                    "Date de naissance : 1 / 2 / 2000 \r\n");
}

TEST(BaseTerminal, AfficheSesInvitesAuTraversDUnTube)
{
	saisirDupont(true, invitesFiche + inviteNom +
	                       "Nom : Dupont \n"
	                       "Prénom : Jean \n"
	                       "Numéro de téléphone : 0601020304 \n"
	                       "Date de naissance : 1 / 2 / 2000 \n");
}

// Twenty-three entries pasted at once: once Base has read twenty, the rest
// is thrown away, and said, so that the shell that reads the terminal next
// receives none of it as commands. Here a read in the shell stands for it.
TEST(BaseTerminal, NeLaissePasLaSuiteAuProgrammeSuivant)
{
	std::string commande = enCommande(BASE) +
	                       "; if read -r ligne; then echo \"lu : $ligne\"; "
	                       "fi; echo fin";
	EnCours t("/bin/sh", EnCours::terminal, commandeDuShell(commande));
	t.envoyer(fichesNumerotees(23));
	// The terminal echoes the typing as it comes, among the prompts.
	// The message starts a line of its own after the last prompt.
	ASSERT_TRUE(t.attendre(
	    "Saisir l'année : \r\n"
	    "Base : annuaire plein (20 fiches) ; la suite de la saisie a été ignorée\r\n"))
	    << t.lu;
	ASSERT_TRUE(t.attendre("Nom : Nom01 \r\n")) << t.lu;
	ASSERT_TRUE(t.attendre("Nom : Nom20 \r\n"
	                       "Prénom : Prenom20 \r\n"
	                       "Numéro de téléphone : 0600000020 \r\n"
	                       "Date de naissance : 20 / 1 / 1920 \r\n"))
	    << t.lu;
	t.envoyer("\x04");
	EXPECT_EQ(t.recolter(), 0);
	EXPECT_EQ(t.lu.find("lu : "), std::string::npos) << t.lu;
	EXPECT_EQ(t.lu.find("Nom : Nom21"), std::string::npos) << t.lu;
	EXPECT_EQ(t.lu.substr(t.lu.size() - 5), "fin\r\n") << t.lu;
}

// Text pasted at once at a terminal, where a shell runs the program and then
// reads the terminal itself: the message that the program must write, or
// none, once it has read what it takes, and the output that ends its run.
struct Collage {
	const char *libelle;
	const char *programme;
	std::string colle;
	std::string message;
	std::string fin;
};

inline std::ostream &
operator<<(std::ostream &os, const Collage &cas)
{
	return os << cas.libelle;
}

class TerminalColle : public testing::TestWithParam<Collage>
{
};

// Lines pasted past what the program takes are thrown away, and said so; the
// rest of its last line goes with it, without a word. The shell's read gets
// nothing of either, and ends at Ctrl-D.
TEST_P(TerminalColle, NeLaissentRienAuShell)
{
	const Collage &cas = GetParam();
	std::string commande = enCommande(cas.programme) +
	                       "; if read -r ligne; then echo \"lu : $ligne\"; "
	                       "fi; echo fin";
	EnCours t("/bin/sh", EnCours::terminal, commandeDuShell(commande));
	t.envoyer(cas.colle);
	ASSERT_TRUE(t.attendre(cas.fin)) << t.lu;
	t.envoyer("\x04");
	EXPECT_EQ(t.recolter(), 0);
	EXPECT_EQ(t.lu.find("lu : "), std::string::npos) << t.lu;
	const std::string ignore = "la suite de la saisie a été ignorée";
	if (cas.message.empty())
		EXPECT_EQ(t.lu.find(ignore), std::string::npos) << t.lu;
	else
		EXPECT_NE(t.lu.find(cas.message + "\r\n"), std::string::npos)
		    << t.lu;
	EXPECT_EQ(t.lu.substr(t.lu.size() - 5), "fin\r\n") << t.lu;
}

// Twenty entries, one a line, the last followed on its line by a word.
std::string
vingtLignes(const std::string &queue)
{
	std::string lignes;
	for (int i = 1; i <= 20; i++)
		lignes += "N P 06 " + std::to_string(i) + " 1 1900\n";
	return lignes.substr(0, lignes.size() - 1) + queue;
}

const std::string fiche20 = "Date de naissance : 20 / 1 / 1900 \r\n";

INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalColle,
    testing::Values(
        Collage{"base_lignes_en_trop", BASE,
                vingtLignes("\nN P 06 21 1 1900\necho coucou\n"),
                "Saisir l'année : \r\nBase : annuaire plein (20 fiches) ; la "
                "suite de la saisie a été ignorée",
                fiche20},
        Collage{"base_fin_de_ligne_seule", BASE, vingtLignes(" reste\n"), "",
                fiche20},
        Collage{"tritrois_lignes_en_trop", TRITROIS, "3 1 2\necho coucou\n",
                "TriTrois : trois nombres lus ; la suite de la saisie a été "
                "ignorée",
                "1.000000 2.000000 3.000000"},
        Collage{"tritrois_fin_de_ligne_seule", TRITROIS, "3 1 2 reste\n", "",
                "1.000000 2.000000 3.000000"}),
    testing::PrintToStringParamName());

// A message on standard error, after output that ended no line: the screen
// that a shell's command line shows, the program's input a folder, whose
// read fails.
struct Message {
	const char *libelle;
	std::string commande;
	std::string ecran;
};

inline std::ostream &
operator<<(std::ostream &os, const Message &cas)
{
	return os << cas.libelle;
}

class TerminalMessage : public testing::TestWithParam<Message>
{
};

// Where both go to one terminal, the message starts a line of its own, and
// elsewhere follows the output as it is.
TEST_P(TerminalMessage, CommenceSaLigneSurLeTerminalDeLaSortie)
{
	const Message &cas = GetParam();
	EnCours t("/bin/sh", EnCours::terminal,
	          commandeDuShell(cas.commande + "; echo \" $?\""));
	EXPECT_EQ(t.recolter(), 0);
	EXPECT_EQ(t.lu, cas.ecran);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalMessage,
    testing::Values(
        Message{"tritrois_apres_son_resultat", enCommande(TRITROIS) + " < /",
                "0.000000 0.000000 0.000000\r\n"
                "TriTrois : erreur de lecture de l'entrée standard : Is a "
                "directory\r\n"
                " 1\r\n"},
        Message{"base_apres_son_invite", enCommande(BASE) + " < /",
                "Saisir nom : \r\n"
                "Base : erreur de lecture de l'entrée standard : Is a "
                "directory\r\n"
                " 1\r\n"},
        Message{"erreurs_vers_un_tube",
                "{ " + enCommande(TRITROIS) + " < / 2>&1 >&3 | cat; } 3>&1",
                "0.000000 0.000000 0.000000TriTrois : erreur de lecture de "
                "l'entrée standard : Is a directory\r\n"
                " 0\r\n"},
        Message{"sortie_et_erreurs_vers_un_tube",
                enCommande(TRITROIS) + " < / 2>&1 | cat",
                "0.000000 0.000000 0.000000TriTrois : erreur de lecture de "
                "l'entrée standard : Is a directory\r\n"
                " 0\r\n"}),
    testing::PrintToStringParamName());

TEST(TriTroisTerminal, RangeUneLigneTapee)
{
	EnCours t(TRITROIS, EnCours::terminal);
	t.envoyer("3 1 2\n");
	EXPECT_EQ(t.recolter(), 0);
	EXPECT_EQ(t.lu, "3 1 2\r\n1.000000 2.000000 3.000000");
}

} // namespace
