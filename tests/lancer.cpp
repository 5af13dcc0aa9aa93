#include "lancer.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

static int
fichierTemporaire()
{
	char chemin[] = "/tmp/lancer.XXXXXX";
	int fd = mkstemp(chemin);
	if (fd < 0) {
		std::perror("mkstemp");
		std::abort();
	}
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
		if (n <= 0) {
			std::perror("write");
			std::abort();
		}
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

Resultat
lancer(const char *programme, const std::string &entree, Sortie sortie,
       const char *argument)
{
	int entreeFd = fichierTemporaire();
	int sortieFd = fichierTemporaire();
	int erreursFd = fichierTemporaire();
	ecrireTout(entreeFd, entree);
	lseek(entreeFd, 0, SEEK_SET);

	pid_t pid = fork();
	if (pid == 0) {
		dup2(entreeFd, 0);
		dup2(erreursFd, 2);
		if (sortie == Sortie::fichier)
			dup2(sortieFd, 1);
		else if (sortie == Sortie::pleine)
			dup2(open("/dev/full", O_WRONLY), 1);
		else
			close(1);
		execl(programme, programme, argument,
		      static_cast<char *>(nullptr));
		_exit(127);
	}
	int etat = 0;
	waitpid(pid, &etat, 0);
	int statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
	Resultat resultat{lireTout(sortieFd), statut, lireTout(erreursFd)};
	close(entreeFd);
	close(sortieFd);
	close(erreursFd);
	return resultat;
}
