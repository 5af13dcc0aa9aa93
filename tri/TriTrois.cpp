// TriTrois: reads three real numbers and writes them in ascending order, on
// one line, with no prompt and no message.

#include <cstdio>
#include <cstring>

static const char usage[] = "Utilisation : TriTrois [--help | --version]\n";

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
	int lus = std::scanf("%f %f %f", a, b, c);
	return !std::ferror(stdin) && (lus != EOF || std::feof(stdin));
}

// Equal values are never exchanged, and a comparison with a NaN is false, so
// a NaN never moves.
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
	std::printf("%f %f %f", a, b, c);
}

static bool
ecrite()
{
	return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

static void
aider()
{
	std::printf(
	    "%s"
	    "Lire trois nombres réels sur l'entrée standard et les afficher "
	    "sur\n"
	    "la sortie standard dans l'ordre croissant, sur une seule ligne,\n"
	    "avec six décimales chacun.\n"
	    "\n"
	    "  --help     afficher cette aide et quitter\n"
	    "  --version  afficher la version et quitter\n"
	    "\n"
	    "Ces options ne se combinent pas, et aucun autre argument n'est\n"
	    "accepté.\n",
	    usage);
}

// Arguments ask for help or for the version, never for a sort: with any of
// them, nothing is read.
static int
repondre(int argc, char *argv[])
{
	if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
		aider();
		return ecrite() ? 0 : 1;
	}
	if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
		std::printf("TriTrois %s\n", BASETRITROIS_VERSION);
		return ecrite() ? 0 : 1;
	}
	std::fprintf(stderr, "%s", usage);
	return 2;
}

int
main(int argc, char *argv[])
{
	if (argc > 1)
		return repondre(argc, argv);

	float premier, second, troisieme;

	bool lue = lecture(&premier, &second, &troisieme);
	Tri(&premier, &second, &troisieme);
	affichage(premier, second, troisieme);
	// Input that could not be read, or output that could not be written,
	// is a failure, though nothing is said of it.
	return lue && ecrite() ? 0 : 1;
}
