// The command line and the messages that Base and TriTrois share.

#include "commande.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// errno as the first failed push left it: a failed write drops what it could
// not write, so that no later flush fails again to tell why.
static int raisonDEcriture;

// Whether standard output and standard error are one terminal, -1 until the
// first write, which asks while standard output is still open.
static int unTerminal = -1;

// Whether, at that terminal, the last byte written ended no line: a message
// on standard error then starts one of its own, not glued to a prompt or a
// result.
static bool ligneOuverte;

static bool
estUnTerminal()
{
	struct stat sortie, erreurs;

	return isatty(STDOUT_FILENO) && fstat(STDOUT_FILENO, &sortie) == 0 &&
	       fstat(STDERR_FILENO, &erreurs) == 0 &&
	       sortie.st_rdev == erreurs.st_rdev;
}

// A line is ended by the format's own "\n", never by a converted value's.
void
ecrire(const char *format, ...)
{
	va_list arguments;

	va_start(arguments, format);
	vprintf(format, arguments);
	va_end(arguments);
	// errno stays as the write left it: musl keeps no bytes of a failed
	// write to try again, so no later flush can tell its reason.
	if (unTerminal < 0) {
		int raison = errno;
		unTerminal = estUnTerminal();
		errno = raison;
	}
	ligneOuverte = unTerminal && format[0] != '\0' &&
	               format[strlen(format) - 1] != '\n';
}

// Standard output may go to a pipe or a log while a person types: a prompt is
// pushed out before the read that waits for its answer. errno is left as it
// was, the reason of a failed read.
void
pousser()
{
	int raison = errno;

	if (fflush(stdout) != 0 && raisonDEcriture == 0)
		raisonDEcriture = errno;
	errno = raison;
}

void
avertir(const char *format, ...)
{
	va_list arguments;

	if (ligneOuverte)
		fputs("\n", stderr);
	ligneOuverte = false;
	fprintf(stderr, "%s : ", presentation.programme);
	va_start(arguments, format);
	vfprintf(stderr, format, arguments);
	va_end(arguments);
	fputs("\n", stderr);
}

void
signaler(const char *echec, int raison)
{
	avertir("%s : %s", echec, strerror(raison));
}

// Pushes out what remains of the output and closes it, whose failure some
// file systems report alone (NFS, a quota): false, and said on standard
// error, when any of it could not be written. errno is then the last failed
// write's, this flush's, a printf's or the close's, unless a push's failure
// came first.
bool
fermerLaSortie()
{
	fflush(stdout);
	if (!ferror(stdout) && close(STDOUT_FILENO) == 0)
		return true;
	signaler("erreur d'écriture sur la sortie standard",
	         raisonDEcriture != 0 ? raisonDEcriture : errno);
	return false;
}

// At a terminal, the lines typed or pasted past what the program reads would
// be read next by the shell, as commands: they are thrown away, and the
// program says so. The rest of the last line read, which the C library
// holds, goes with the program. A file or a pipe keeps what follows for the
// next command that reads it. Returns whether anything was thrown away.
bool
ecarterLExcedent()
{
	int enAttente = 0;

	if (!isatty(STDIN_FILENO) ||
	    ioctl(STDIN_FILENO, FIONREAD, &enAttente) != 0 || enAttente == 0)
		return false;
	tcflush(STDIN_FILENO, TCIFLUSH);
	return true;
}

// No argument, or "--" alone, which ends the options: the program reads its
// input.
bool
demandeLEntree(int argc, char *argv[])
{
	return argc == 1 || (argc == 2 && strcmp(argv[1], "--") == 0);
}

static void
aider()
{
	ecrire("Utilisation : %s [--help | --version | --]\n",
	       presentation.programme);
	presentation.decrire();
	ecrire("\n"
	       "  --help     afficher cette aide et quitter\n"
	       "  --version  afficher la version et quitter\n"
	       "  --         fin des options : lire l'entrée standard\n"
	       "\n"
	       "Ces options ne se combinent pas et aucun autre argument n'est\n"
	       "accepté : pour lire %s d'un fichier, utilisez\n"
	       "« %s < fichier ». Pour en savoir plus : man %s.\n",
	       presentation.donneesLues, presentation.programme,
	       presentation.programme);
}

// "-" is no option, nor a word that reads whole as a number, such as "-1":
// those are operands, whose refusal tells where the input comes from.
static bool
estUneOption(const char *argument)
{
	float nombre;
	int lus = 0;

	return argument[0] == '-' && argument[1] != '\0' &&
	       !(sscanf(argument, "%f%n", &nombre, &lus) == 1 &&
	         argument[lus] == '\0');
}

// Names the argument at fault, and where the right ones are told: the exit
// status of a wrong use. An operand may be the name of a file to read, which
// goes to standard input.
static int
refuser(const char *argument, bool operande, const char *motif)
{
	avertir("%s « %s »", operande ? "opérande supplémentaire" : motif,
	        argument);
	if (operande)
		fprintf(stderr, "%s\n", presentation.rappelDeLEntree);
	fprintf(stderr, "Saisissez « %s --help » pour plus d'informations.\n",
	        presentation.programme);
	return 2;
}

// Arguments ask for help or for the version, never for the program's work:
// with any of them, nothing is read. No operand is taken, in any place; after
// "--", which ends the options, every word is one. An option after the
// option is an argument too many.
int
repondre(int argc, char *argv[])
{
	bool aide = strcmp(argv[1], "--help") == 0;
	bool version = strcmp(argv[1], "--version") == 0;

	if (argc == 2 && aide) {
		aider();
		return fermerLaSortie() ? 0 : 1;
	}
	if (argc == 2 && version) {
		ecrire("%s %s\n", presentation.programme, BASETRITROIS_VERSION);
		return fermerLaSortie() ? 0 : 1;
	}
	if (strcmp(argv[1], "--") == 0)
		return refuser(argv[2], true, nullptr);
	if (aide || version)
		return refuser(argv[2], !estUneOption(argv[2]),
		               "argument supplémentaire");
	return refuser(argv[1], !estUneOption(argv[1]), "option inconnue");
}
