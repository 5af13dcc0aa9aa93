#include "lancer.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

static void
echouer(const char *quoi)
{
	std::perror(quoi);
	std::abort();
}

std::string
dossierTemporaire()
{
	const char *dossier = std::getenv("TMPDIR");
	return dossier != nullptr && *dossier != '\0' ? dossier : "/tmp";
}

// Opened close-on-exec, as every descriptor of the harness: the program under
// test inherits 0, 1 and 2 alone.
static int
fichierTemporaire()
{
	std::string chemin = dossierTemporaire() + "/lancer.XXXXXX";
	int fd = mkostemp(chemin.data(), O_CLOEXEC);
	if (fd < 0)
		echouer("mkostemp");
	unlink(chemin.c_str());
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

// In the child, between fork and exec: descriptor cible becomes a copy of fd,
// or is closed when fd is -1.
static void
brancher(int fd, int cible)
{
	if (fd < 0)
		close(cible);
	else
		dup2(fd, cible);
}

void
executer(const char *programme, const Arguments &arguments)
{
	// The emulator's command, when the programs are built for another
	// machine, as a list of quoted words each followed by a comma.
	const char *emulateur[] = {EMULATEUR nullptr};
	std::vector<const char *> mots(std::begin(emulateur),
	                               std::end(emulateur) - 1);
	mots.push_back(programme);
	mots.insert(mots.end(), arguments.begin(), arguments.end());
	mots.push_back(nullptr);
	alarm(limiteDuree);
	execvp(mots[0], const_cast<char *const *>(mots.data()));
	_exit(127);
}

// What a run may not exceed, set in the child before exec.
enum class Limite {
	aucune,
	sortie,  // the size of a file written: limiteSortie bytes
	memoire, // the address space: limiteMemoire bytes
};

static void
limiter(Limite limite)
{
	if (limite == Limite::sortie) {
		rlimit taille{limiteSortie, limiteSortie};
		signal(SIGXFSZ, SIG_IGN);
		setrlimit(RLIMIT_FSIZE, &taille);
	}
	if (limite == Limite::memoire) {
		rlimit espace{limiteMemoire, limiteMemoire};
		setrlimit(RLIMIT_AS, &espace);
	}
}

static pid_t
demarrerAvec(const char *programme, int entree, int sortie, int erreurs,
             const Arguments &arguments, Limite limite)
{
	pid_t pid = fork();
	if (pid < 0)
		echouer("fork");
	if (pid == 0) {
		brancher(entree, 0);
		brancher(sortie, 1);
		brancher(erreurs, 2);
		limiter(limite);
		executer(programme, arguments);
	}
	return pid;
}

pid_t
demarrer(const char *programme, int entree, int sortie, int erreurs)
{
	return demarrerAvec(programme, entree, sortie, erreurs, {},
	                    Limite::aucune);
}

int
statut(int etat)
{
	if (WIFSIGNALED(etat) && WTERMSIG(etat) == SIGALRM)
		ADD_FAILURE()
		    << "still running after " << limiteDuree << " s, ended";
	return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

int
attendre(pid_t pid)
{
	int etat = 0;
	if (waitpid(pid, &etat, 0) != pid)
		echouer("waitpid");
	return statut(etat);
}

// Runs programme with entreeFd as its standard input (-1: closed) and
// standard output as asked.
static Resultat
lancerSur(const char *programme, int entreeFd, Sortie sortie,
          const Arguments &arguments, Limite limite)
{
	int sortieFd = fichierTemporaire();
	int erreursFd = fichierTemporaire();
	int versFd = sortieFd;
	if (sortie == Sortie::pleine &&
	    (versFd = open("/dev/full", O_WRONLY | O_CLOEXEC)) < 0)
		echouer("/dev/full");
	if (sortie == Sortie::fermee)
		versFd = -1;

	int etat = attendre(demarrerAvec(programme, entreeFd, versFd, erreursFd,
	                                 arguments, limite));
	Resultat resultat{lireTout(sortieFd), etat, lireTout(erreursFd)};
	if (versFd >= 0 && versFd != sortieFd)
		close(versFd);
	close(sortieFd);
	close(erreursFd);
	return resultat;
}

static Resultat
lancerDepuis(const char *programme, const std::string &entree, Sortie sortie,
             const Arguments &arguments, Limite limite)
{
	int entreeFd = fichierTemporaire();
	ecrireTout(entreeFd, entree);
	lseek(entreeFd, 0, SEEK_SET);
	Resultat resultat =
	    lancerSur(programme, entreeFd, sortie, arguments, limite);
	close(entreeFd);
	return resultat;
}

Resultat
lancer(const char *programme, const std::string &entree, Sortie sortie,
       const Arguments &arguments)
{
	return lancerDepuis(programme, entree, sortie, arguments,
	                    sortie == Sortie::limitee ? Limite::sortie
	                                              : Limite::aucune);
}

Resultat
lancerAvecPeuDeMemoire(const char *programme, const std::string &entree)
{
	return lancerDepuis(programme, entree, Sortie::fichier, {},
	                    Limite::memoire);
}

Resultat
lancer(const char *programme, Entree entree)
{
	int entreeFd = -1;
	if (entree == Entree::dossier &&
	    (entreeFd = open(dossierTemporaire().c_str(),
	                     O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0)
		echouer("open");
	Resultat resultat =
	    lancerSur(programme, entreeFd, Sortie::fichier, {}, Limite::aucune);
	if (entreeFd >= 0)
		close(entreeFd);
	return resultat;
}

bool
lireUnPeu(int fd, std::string &lu)
{
	pollfd attente{fd, POLLIN, 0};
	char tampon[4096];
	if (poll(&attente, 1, delaiMs) <= 0)
		return false;
	ssize_t n = read(fd, tampon, sizeof tampon);
	if (n <= 0)
		return false;
	lu.append(tampon, static_cast<size_t>(n));
	return true;
}

Connexion::Connexion(const char *programme, int attenteMs)
{
	int ecoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in adresse{};
	adresse.sin_family = AF_INET;
	adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t taille = sizeof adresse;
	sockaddr *a = reinterpret_cast<sockaddr *>(&adresse);
	pair = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	int tube[2];
	if (ecoute < 0 || pair < 0 || bind(ecoute, a, taille) != 0 ||
	    listen(ecoute, 1) != 0 || getsockname(ecoute, a, &taille) != 0 ||
	    connect(pair, a, taille) != 0 || pipe2(tube, O_CLOEXEC) != 0)
		echouer("loopback connection");
	int connexion = accept4(ecoute, nullptr, nullptr, SOCK_CLOEXEC);
	if (connexion < 0)
		echouer("accept4");
	close(ecoute);
	timeval attente{0, attenteMs * 1000};
	setsockopt(connexion, SOL_SOCKET, SO_RCVTIMEO, &attente,
	           sizeof attente);
	pid = demarrer(programme, connexion, tube[1], tube[1]);
	close(connexion);
	close(tube[1]);
	ecran = tube[0];
}

// A test that stopped short leaves no process behind.
Connexion::~Connexion()
{
	if (pair >= 0)
		close(pair);
	close(ecran);
	if (pid > 0) {
		kill(pid, SIGKILL);
		waitpid(pid, nullptr, 0);
	}
}

// The program may have ended already: that shows in what it wrote, not as
// SIGPIPE in the tests.
void
Connexion::envoyer(const std::string &octets)
{
	send(pair, octets.data(), octets.size(), MSG_NOSIGNAL);
}

bool
Connexion::attendreTexte(const std::string &texte)
{
	while (lu.find(texte) == std::string::npos)
		if (!lireUnPeu(ecran, lu))
			return false;
	return true;
}

void
Connexion::rompre()
{
	linger sansAttente{1, 0};
	setsockopt(pair, SOL_SOCKET, SO_LINGER, &sansAttente,
	           sizeof sansAttente);
	close(pair);
	pair = -1;
}

int
Connexion::terminer()
{
	while (lireUnPeu(ecran, lu))
		;
	int etat = attendre(pid);
	pid = -1;
	return etat;
}

void
verifierCas(const char *programme, const Cas &cas)
{
	Resultat r = lancer(programme, cas.entree);
	EXPECT_EQ(r.sortie, cas.attendu);
	EXPECT_EQ(r.statut, 0);
	EXPECT_EQ(r.erreurs, "");
}

void
verifierArguments(const char *programme, const std::string &entree,
                  const CasArguments &cas)
{
	Resultat r = lancer(programme, entree, Sortie::fichier, cas.arguments);
	EXPECT_EQ(r.sortie, cas.sortie);
	EXPECT_EQ(r.erreurs, cas.erreurs);
	EXPECT_EQ(r.statut, cas.statut);
}
