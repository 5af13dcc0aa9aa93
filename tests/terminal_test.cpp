// The programs on a pseudo-terminal, driven as a person drives them: each
// value is typed only once its prompt is on screen. A prompt left in a buffer
// fails the test within a few seconds instead of hanging it.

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
	EXPECT_EQ(t.terminer(), 0);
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

TEST(TriTroisTerminal, RangeUneLigneTapee)
{
	EnCours t(TRITROIS, EnCours::terminal);
	t.envoyer("3 1 2\n");
	EXPECT_EQ(t.terminer(), 0);
	EXPECT_EQ(t.lu, "3 1 2\r\n1.000000 2.000000 3.000000");
}

} // namespace
