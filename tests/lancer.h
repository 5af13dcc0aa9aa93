// Runs a program under test as a whole process: standard input from a file
// holding the given bytes, a directory, a closed descriptor or a connection
// that the test drives; standard output and standard error captured whole.
// Also the texts that both programs' tests share.
#pragma once

#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

// Standard input other than a file of bytes.
enum class Entree {
	dossier, // a directory: every read fails with EISDIR
	fermee,  // descriptor 0 closed: every read fails with EBADF
};

enum class Sortie {
	fichier, // a regular file, read back after the run
	limitee, // a regular file that cannot grow past limiteSortie bytes
	pleine,  // /dev/full: every write fails with ENOSPC
	fermee,  // descriptor 1 closed
};

// Writes past it fail with EFBIG, SIGXFSZ being ignored.
constexpr unsigned long limiteSortie = 512;

// Seconds a program under test may run. The slowest case takes about a second
// in the sanitizer builds and under qemu-user; past the limit the program is
// ended and the case fails.
constexpr unsigned limiteDuree = 10;

// The arguments that follow the program's name.
using Arguments = std::vector<const char *>;

struct Resultat {
	std::string sortie;
	int statut; // exit status, or 128 + the signal that ended the process
	std::string erreurs; // standard error: messages, sanitizer reports
};

Resultat lancer(const char *programme, const std::string &entree,
                Sortie sortie = Sortie::fichier,
                const Arguments &arguments = {});
Resultat lancer(const char *programme, Entree entree);

// An address space that holds an uninstrumented program, not tens of
// megabytes more.
constexpr unsigned long limiteMemoire = 20ul << 20;

// Runs programme in an address space of limiteMemoire bytes.
Resultat lancerAvecPeuDeMemoire(const char *programme,
                                const std::string &entree);

// In a child process: becomes programme, through the emulator when the tests
// run under one, ended with SIGALRM after limiteDuree seconds.
[[noreturn]] void executer(const char *programme, const Arguments &arguments);

// Starts programme with the given descriptors as its standard input and
// output; standard error goes to erreurs.
pid_t demarrer(const char *programme, int entree, int sortie, int erreurs);

// Waits for pid and returns its status as statut decodes it.
int attendre(pid_t pid);

// How long a test waits for output that it expects.
constexpr int delaiMs = 5000;

// Waits up to delaiMs for bytes on fd and appends what comes to lu. Returns
// false when nothing came, or when fd is at its end or fails.
bool lireUnPeu(int fd, std::string &lu);

// A program reading from a loopback TCP connection that the test writes to,
// its standard output and standard error read through a pipe as they come.
// Past attenteMs without input, a read fails with EAGAIN; with 0, a read
// waits for as long as it takes.
class Connexion
{
      public:
	explicit Connexion(const char *programme, int attenteMs = 0);
	~Connexion();
	// Small writes: they fit in the connection's buffer.
	void envoyer(const std::string &octets);
	// Reads the output until it holds texte, for delaiMs at most.
	bool attendreTexte(const std::string &texte);
	// Resets the connection: the program's next read fails with
	// ECONNRESET.
	void rompre();
	// Reads the output to its end and returns the exit status.
	int terminer();

	std::string lu;

      private:
	int pair = -1;
	int ecran = -1;
	pid_t pid = -1;
};

// The status of a process as waitpid reports it, decoded as a shell does. A
// process that ran past limiteDuree fails the current test.
int statut(int etat);

// Where temporary files go: TMPDIR, or /tmp.
std::string dossierTemporaire();

// One row of a table of cases: a name for the report, the standard input and
// the exact output expected.
struct Cas {
	const char *nom;
	std::string entree;
	std::string attendu;
};

inline std::ostream &
operator<<(std::ostream &os, const Cas &cas)
{
	return os << cas.nom;
}

// Runs programme on the row's input: it must write exactly what the row
// expects, nothing on standard error, and exit 0.
void verifierCas(const char *programme, const Cas &cas);

// One row of a table of command lines: the arguments, and what the program
// must write on standard output and standard error, and its exit status.
struct CasArguments {
	const char *nom;
	Arguments arguments;
	std::string sortie;
	std::string erreurs;
	int statut;
};

inline std::ostream &
operator<<(std::ostream &os, const CasArguments &cas)
{
	return os << cas.nom;
}

// Runs programme with the row's arguments on standard input entree, which
// must not be read.
void verifierArguments(const char *programme, const std::string &entree,
                       const CasArguments &cas);

// Base's prompts, each written once here.
inline const std::string inviteNom = "Saisir nom : ";
inline const std::string invitePrenom = "Saisir prénom : ";
inline const std::string inviteTel = "Saisir numéro de tel : ";
inline const std::string inviteNaissance = "Saisir Date de naissance : ";
inline const std::string inviteJour = "Saisir le jour : ";
inline const std::string inviteMois = "Saisir le mois : ";
inline const std::string inviteAnnee = "Saisir l'année : ";

// What Base writes while it reads one entry. The prompt for the surname comes
// once more where the input ends.
inline const std::string invitesFiche = inviteNom + invitePrenom + inviteTel +
                                        inviteNaissance + inviteJour +
                                        inviteMois + inviteAnnee;
