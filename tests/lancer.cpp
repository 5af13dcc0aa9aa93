#include "lancer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static void
echouer(const char *quoi)
{
	std::perror(quoi);
	std::abort();
}

static int
fichierTemporaire()
{
	char chemin[] = "/tmp/lancer.XXXXXX";
	int fd = mkstemp(chemin);
	if (fd < 0)
		echouer("mkstemp");
	unlink(chemin);
	return fd;
}

static void
ecrireTout(int fd, const std::string &octets)
{
	size_t fait = 0;
	while (fait < octets.size()) {
		ssize_t n =
		    write(fd, octets.data() + fait, octets.size() - fait);
		if (n <= 0)
			echouer("write");
		fait += static_cast<size_t>(n);
	}
}

static std::string
lireTout(int fd)
{
	std::string octets;
	char tampon[65536];
	ssize_t n;
	lseek(fd, 0, SEEK_SET);
	while ((n = read(fd, tampon, sizeof tampon)) > 0)
		octets.append(tampon, static_cast<size_t>(n));
	return octets;
}

// In the child, between fork and exec: standard output as asked.
static void
brancherSortie(Sortie sortie, int fichierFd, int pleineFd)
{
	if (sortie == Sortie::limitee) {
		rlimit limite{limiteSortie, limiteSortie};
		signal(SIGXFSZ, SIG_IGN);
		setrlimit(RLIMIT_FSIZE, &limite);
	}
	switch (sortie) {
	case Sortie::fichier:
	case Sortie::limitee:
		dup2(fichierFd, 1);
		break;
	case Sortie::pleine:
		dup2(pleineFd, 1);
		break;
	case Sortie::fermee:
		close(1);
		break;
	}
}

int
statut(int etat)
{
	return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

Resultat
lancer(const char *programme, const std::string &entree, Sortie sortie,
       const char *argument)
{
	int entreeFd = fichierTemporaire();
	int sortieFd = fichierTemporaire();
	int erreursFd = fichierTemporaire();
	int pleineFd = -1;
	if (sortie == Sortie::pleine &&
	    (pleineFd = open("/dev/full", O_WRONLY)) < 0)
		echouer("/dev/full");
	ecrireTout(entreeFd, entree);
	lseek(entreeFd, 0, SEEK_SET);

	pid_t pid = fork();
	if (pid < 0)
		echouer("fork");
	if (pid == 0) {
		dup2(entreeFd, 0);
		dup2(erreursFd, 2);
		brancherSortie(sortie, sortieFd, pleineFd);
		execl(programme, programme, argument,
		      static_cast<char *>(nullptr));
		_exit(127);
	}
	int etat = 0;
	waitpid(pid, &etat, 0);
	Resultat resultat{lireTout(sortieFd), statut(etat),
	                  lireTout(erreursFd)};
	close(entreeFd);
	close(sortieFd);
	close(erreursFd);
	if (pleineFd >= 0)
		close(pleineFd);
	return resultat;
}

void
verifierCas(const char *programme, const Cas &cas)
{
	Resultat r = lancer(programme, cas.entree);
	EXPECT_EQ(r.sortie, cas.attendu);
	EXPECT_EQ(r.statut, 0);
	EXPECT_EQ(r.erreurs, "");
}
