// TriTrois: reads three real numbers and writes them in ascending order, on
// one line, with no prompt.

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static const char usage[] =
    "Utilisation : TriTrois [--help | --version | --]\n";

// The read converts each number straight to single precision: going through a
// double would round twice. A number that the input does not supply, as it
// ends early, holds a word or cannot be read, is taken as 0; a number read
// stays, though a later one fails. Returns false when the read failed: the
// stream's error flag, or no end of input behind an EOF result, as when the C
// library runs out of memory for a number's digits.
static bool
lecture(float *a, float *b, float *c)
{
	*a = 0;
	*b = 0;
	*c = 0;
	int lus = scanf("%f %f %f", a, b, c);
	return !ferror(stdin) && (lus != EOF || feof(stdin));
}

// Equal values are never exchanged, and a comparison with a NaN is false, so
// a NaN never moves.
// At a terminal, the lines typed or pasted past the third number's would be
// read next by the shell, as commands: they are thrown away, and said so.
// The rest of the third number's own line, which the C library holds, goes
// with the program. A file or a pipe keeps what follows for the next
// command that reads it.
static void
ecarterLaSuite()
{
	int enAttente = 0;

	if (!isatty(STDIN_FILENO) ||
	    ioctl(STDIN_FILENO, FIONREAD, &enAttente) != 0 || enAttente == 0)
		return;
	tcflush(STDIN_FILENO, TCIFLUSH);
	fprintf(stderr, "TriTrois : la suite de la saisie est ignorée\n");
}

static void
MinMax2(float *x, float *y)
{
	if (*x > *y) {
		float t = *x;
		*x = *y;
		*y = t;
	}
}

static void
Tri(float *a, float *b, float *c)
{
	MinMax2(a, b);
	MinMax2(a, c);
	MinMax2(b, c);
}

static void
affichage(float a, float b, float c)
{
	printf("%f %f %f", a, b, c);
}

static void
signaler(const char *echec, int raison)
{
	fprintf(stderr, "TriTrois : %s : %s\n", echec, strerror(raison));
}

// Pushes out the output and closes it, whose failure some file systems report
// alone (NFS, a quota): false, and said on standard error, when it could not
// be written.
static bool
ecrite()
{
	if (fflush(stdout) == 0 && !ferror(stdout) && close(STDOUT_FILENO) == 0)
		return true;
	signaler("erreur d'écriture sur la sortie standard", errno);
	return false;
}

static void
aider()
{
	printf(
	    "%s"
	    "Lire trois nombres réels sur l'entrée standard et les afficher\n"
	    "sur la sortie standard dans l'ordre croissant, sur une seule\n"
	    "ligne, avec six décimales chacun. Aucune invite n'est affichée :\n"
	    "tapez les trois nombres séparés par des blancs, puis appuyez\n"
	    "sur Entrée.\n"
	    "Le séparateur décimal est le point : 1.5, et non 1,5.\n"
	    "\n"
	    "  --help     afficher cette aide et quitter\n"
	    "  --version  afficher la version et quitter\n"
	    "  --         fin des options : lire l'entrée standard\n"
	    "\n"
	    "Ces options ne se combinent pas et aucun autre argument n'est\n"
	    "accepté : pour lire les nombres d'un fichier, tapez\n"
	    "« TriTrois < fichier ». Pour en savoir plus : man TriTrois.\n",
	    usage);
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
// status of a wrong use. A word that is no option may be a number or the
// name of a file to read, which go to standard input.
static int
refuser(const char *motif, const char *argument, bool operande)
{
	fprintf(stderr, "TriTrois : %s « %s »\n", motif, argument);
	if (operande)
		fprintf(
		    stderr,
		    "TriTrois lit les nombres sur l'entrée standard : echo 3 1 2 | TriTrois\n");
	fprintf(stderr,
	        "Saisissez « TriTrois --help » pour plus d'informations.\n");
	return 2;
}

// Arguments ask for help or for the version, never for a sort: with any of
// them, nothing is read. No operand is taken: one in the option's place is
// an operand too many, a word after the option or after "--", which ends the
// options, an argument too many.
static int
repondre(int argc, char *argv[])
{
	bool aide = strcmp(argv[1], "--help") == 0;
	bool version = strcmp(argv[1], "--version") == 0;

	if (argc == 2 && aide) {
		aider();
		return ecrite() ? 0 : 1;
	}
	if (argc == 2 && version) {
		printf("TriTrois %s\n", BASETRITROIS_VERSION);
		return ecrite() ? 0 : 1;
	}
	if (strcmp(argv[1], "--") == 0)
		return refuser("argument en trop", argv[2], true);
	if (aide || version)
		return refuser("argument en trop", argv[2],
		               !estUneOption(argv[2]));
	if (estUneOption(argv[1]))
		return refuser("option inconnue", argv[1], false);
	return refuser("opérande supplémentaire", argv[1], true);
}

int
main(int argc, char *argv[])
{
	if (argc > 2 || (argc == 2 && strcmp(argv[1], "--") != 0))
		return repondre(argc, argv);

	float premier, second, troisieme;

	bool lue = lecture(&premier, &second, &troisieme);
	int raisonDeLecture = errno;
	ecarterLaSuite();
	Tri(&premier, &second, &troisieme);
	affichage(premier, second, troisieme);
	bool sortieEcrite = ecrite();
	if (!lue)
		signaler("erreur de lecture de l'entrée standard",
		         raisonDeLecture);
	return lue && sortieEcrite ? 0 : 1;
}
