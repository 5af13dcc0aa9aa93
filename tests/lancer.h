// Runs a program under test as a whole process: standard input from a file
// holding the given bytes, a directory or a closed descriptor, standard
// output and standard error captured whole; or live, on a pseudo-terminal or
// a connection, while the test talks to it. Also the texts that both
// programs' tests share. Every duration is in milliseconds.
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
	// A pipe whose reader has gone: a write raises SIGPIPE, whose default
	// ends the program...
	tubeSansLecteur,
	// ...unless the caller left it ignored: then the write fails with
	// EPIPE.
	tubeSansLecteurSigpipeIgnore,
	// A regular file whose every write goes in, but whose close fails with
	// ENOSPC, as on a file system that reports a full disk only then (NFS).
	// Where the programs run natively alone.
	fermetureEchouee,
};

// Writes past it fail with EFBIG, SIGXFSZ being ignored.
constexpr unsigned long limiteSortie = 512;

// The arguments that follow the program's name.
using Arguments = std::vector<const char *>;

struct Resultat {
	std::string sortie;
	std::string erreurs; // standard error: messages, sanitizer reports
	int statut; // exit status, or 128 + the signal that ended the process
};

Resultat lancer(const char *programme, const std::string &entree,
                Sortie sortie = Sortie::fichier,
                const Arguments &arguments = {});
Resultat lancer(const char *programme, Entree entree,
                Sortie sortie = Sortie::fichier,
                const Arguments &arguments = {});

// A program under test as a word of a shell command, through the emulator
// when there is one.
std::string enCommande(const char *programme);

// Runs commande with /bin/sh, as a person runs it from the source folder once
// the programs are built: in a folder of its own, with Base and TriTrois, the
// programs under test, both in build/programmes and first on PATH, and
// standard input /dev/null.
Resultat lancerCommande(const std::string &commande);

// An address space that holds an uninstrumented program, not tens of
// megabytes more.
constexpr unsigned long limiteMemoire = 20ul << 20;

// Runs programme in an address space of limiteMemoire bytes.
Resultat lancerAvecPeuDeMemoire(const char *programme,
                                const std::string &entree);

// How long a program under test may run: far above the slowest run, which
// takes a second at most, so that only a hang reaches it, on a machine
// however busy. BASETRITROIS_LENTEUR, set at configure, multiplies
// it where every run is slower (an emulator, the sanitizers) or the machine
// is. Past the limit the program is ended with SIGALRM and the case fails.
constexpr int dureeMaxMs = 60000 * BASETRITROIS_LENTEUR;

// The program's Nth read of its standard input gets the Nth of morceaux, each
// one whole and not empty, and the read after the last fails with EAGAIN, as
// on a descriptor that does not wait for input: the failure comes at the read
// that the test chose, however fast the program runs. So does each read
// after that one, which lecturesApres counts. The harness answers each read
// through a filter of the kernel's (seccomp): where the programs run
// natively alone.
struct LecturesEchouees {
	Resultat resultat;
	int lecturesApres;
};
LecturesEchouees lancerJusquALEchec(const char *programme,
                                    const std::vector<std::string> &morceaux,
                                    const Arguments &arguments = {});

// No read was tried after the failed one. musl's scanf tries a failed read
// again within the same conversion, which a program cannot keep it from:
// there the count is the C library's, and is not checked.
void verifierSansRelecture(const LecturesEchouees &lectures);

// A program that runs while the test talks to it, what it writes read as it
// comes. Ended and reaped when the test stops short.
// How an EnCours runs its program, each setting with its default.
struct Reglages {
	int dureeMs = dureeMaxMs; // the program is ended after this
	Arguments arguments;
	// Through the emulator, if any: a program of this machine, such as
	// /bin/sh, runs without.
	bool emule = true;
};

// This machine's /bin/sh running commande, which must outlive the EnCours.
inline Reglages
commandeDuShell(const std::string &commande)
{
	Reglages reglages;
	reglages.arguments = {"-c", commande.c_str()};
	reglages.emule = false;
	return reglages;
}

class EnCours
{
      public:
	enum Branchement {
		terminal,       // a pseudo-terminal, as a person types
		terminalEtTube, // typed on a terminal, standard output to a
		                // pipe, as in "Base | tee journal"
		connexion,      // standard input from a connection of Unix
		                // sockets, output and errors to a pipe
		connexionSansSortie, // the same, standard output closed
	};

	EnCours(const char *programme, Branchement branchement,
	        const Reglages &reglages = Reglages());
	~EnCours();
	EnCours(const EnCours &) = delete;
	EnCours &operator=(const EnCours &) = delete;

	// Types on the terminal, or writes on the connection. The program may
	// have ended already: that shows in what it wrote, not as SIGPIPE.
	void envoyer(const std::string &octets);
	// Reads the screen until texte shows after what was already seen, or
	// the program ends.
	bool attendre(const std::string &texte);
	// Resets the connection: the program's next read fails with
	// ECONNRESET.
	void rompre();
	// Reads the screen to its end and returns the exit status; fails the
	// test if the program outlives its duration.
	int recolter();

	std::string lu; // all that the screen showed

      private:
	bool lire();

	Branchement mode;
	int entree = -1;      // the terminal's master side, or the connection
	int programmeFd = -1; // the program's end of the connection, which
	                      // resets it
	int ecran = -1;       // where the program's output is read
	size_t vu = 0;
	pid_t pid = -1;
	const char *programmeEnCours;
	int limiteMs;
};

// The C library that the programs under test run with, which decides how
// some malformed numbers read: musl, or glibc 2.mineure.
struct BibliothequeC {
	bool musl;
	int mineure;
};
BibliothequeC bibliothequeC();

// One row of a table of cases: a label for the report, the standard input and
// the exact output expected.
struct Cas {
	const char *libelle;
	std::string entree;
	std::string attendu;
};

inline std::ostream &
operator<<(std::ostream &os, const Cas &cas)
{
	return os << cas.libelle;
}

// Runs programme on the row's input: it must write exactly what the row
// expects, nothing on standard error, and exit 0.
void verifierCas(const char *programme, const Cas &cas);

// One row of a table of command lines: the arguments, and what the program
// must write on standard output and standard error, and its exit status.
struct CasArguments {
	const char *libelle;
	Arguments arguments;
	std::string sortie;
	std::string erreurs;
	int statut;
};

inline std::ostream &
operator<<(std::ostream &os, const CasArguments &cas)
{
	return os << cas.libelle;
}

// Runs programme with the row's arguments on standard input entree, which
// must not be read.
void verifierArguments(const char *programme, const std::string &entree,
                       const CasArguments &cas);
