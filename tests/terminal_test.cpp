// The programs on a pseudo-terminal, driven as a person drives them: each
// value is typed only once its prompt is on screen. A prompt left in a buffer
// fails the test within a few seconds instead of hanging it.

#include "lancer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

class Terminal
{
      public:
	// With versUnTube, standard output goes to a pipe instead of the
	// terminal, as in "Base | tee journal": what the person reads then
	// comes through the pipe.
	Terminal(const char *programme, bool versUnTube = false)
	{
		int tube[2] = {-1, -1};
		if (versUnTube && pipe2(tube, O_CLOEXEC) != 0)
			ADD_FAILURE() << "pipe";
		pid = forkpty(&maitre, nullptr, nullptr, nullptr);
		if (pid < 0)
			ADD_FAILURE() << "forkpty";
		if (pid == 0) {
			if (versUnTube)
				dup2(tube[1], 1);
			executer(programme, {});
		}
		ecran = maitre;
		if (versUnTube) {
			close(tube[1]);
			ecran = tube[0];
		}
	}

	~Terminal()
	{
		if (pid > 0) {
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
		if (ecran != maitre)
			close(ecran);
		close(maitre);
	}

	// Reads the screen until texte shows after what was already seen.
	bool
	attendre(const std::string &texte)
	{
		for (;;) {
			size_t trouve = lu.find(texte, vu);
			if (trouve != std::string::npos) {
				vu = trouve + texte.size();
				return true;
			}
			if (!lire())
				return false;
		}
	}

	void
	taper(const std::string &touches)
	{
		ASSERT_EQ(write(maitre, touches.data(), touches.size()),
		          static_cast<ssize_t>(touches.size()));
	}

	// Reads the screen to its end and returns the exit status.
	int
	terminer()
	{
		while (lire())
			;
		int etat = 0;
		for (int attente = 0; waitpid(pid, &etat, WNOHANG) != pid;
		     attente += 10) {
			if (attente >= delaiMs)
				return -1;
			usleep(10000);
		}
		pid = -1;
		return statut(etat);
	}

	std::string lu; // all that the screen showed
	size_t vu = 0;

      private:
	bool
	lire()
	{
		// The echo of what was typed must not fill the terminal while
		// the screen is read from a pipe.
		drainerEcho();
		return lireUnPeu(ecran, lu); // EIO once the program has gone
	}

	void
	drainerEcho()
	{
		if (ecran == maitre)
			return;
		pollfd attente{maitre, POLLIN, 0};
		char tampon[4096];
		while (poll(&attente, 1, 0) > 0 &&
		       read(maitre, tampon, sizeof tampon) > 0)
			;
	}

	int maitre = -1;
	int ecran = -1;
	pid_t pid = -1;
};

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
	Terminal t(BASE, versUnTube);
	for (auto &echange : dialogue) {
		ASSERT_TRUE(t.attendre(echange[0]))
		    << "no prompt \"" << echange[0] << "\" on screen: " << t.lu;
		t.taper(echange[1]);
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
	Terminal t(TRITROIS);
	t.taper("3 1 2\n");
	EXPECT_EQ(t.terminer(), 0);
	EXPECT_EQ(t.lu, "3 1 2\r\n1.000000 2.000000 3.000000");
}

} // namespace
