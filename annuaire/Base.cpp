// Base: a phone directory typed in at the console, one value at a time, in
// answer to French prompts, until the input ends; then every entry is listed.

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

struct Date {
	int jour;
	int mois;
	int annee;
};

// Text fields are zero-terminated bytes: at most 9 bytes of a name, 11 of a
// phone number; an accented letter takes two of them.
struct Personne {
	char nom[10];
	char prenom[10];
	char tel[12];
	Date naissance;
};

constexpr int capacite = 20;

// dernier is the index of the last filled slot, -1 when the directory is
// empty: not a count.
struct Annuaire {
	Personne personnes[capacite];
	int dernier;
};

static const char usage[] = "Utilisation : Base [--help | --version | --]\n";

// errno as the first failed prompt left it: a failed write drops what it
// could not write, so that no later flush fails again to tell why.
static int raisonDEcriture;

// Standard output may go to a pipe or a log while a person types: each prompt
// is pushed out before the read that waits for its answer. errno is left as
// it was, the reason of a failed read.
static void
inviter(const char *invite)
{
	int raison = errno;

	printf("%s", invite);
	if (fflush(stdout) != 0 && raisonDEcriture == 0)
		raisonDEcriture = errno;
	errno = raison;
}

// A cut that falls inside a character of several bytes drops that character
// whole, so that the field holds valid UTF-8 still. The cut is at largeur,
// not at the first zero byte: a word may hold NUL bytes.
static void
garderCaracteresEntiers(char *champ, int largeur)
{
	int tete = largeur - 1;
	while (largeur - tete < 4 && (champ[tete] & 0xC0) == 0x80)
		tete--;

	int octet = champ[tete] & 0xFF;
	int longueur = octet >= 0xF0   ? 4
	               : octet >= 0xE0 ? 3
	               : octet >= 0xC0 ? 2
	                               : 1;
	if (largeur - tete < longueur)
		champ[tete] = '\0';
}

// A failed read ends the reading as the end of input does. The C library
// keeps the end of input, but it would try a failed read again at the next
// call: nothing is stored once a read has failed.
static bool
lisible()
{
	return !ferror(stdin);
}

// lus is the result of the read of a word's first bytes into champ, a field of
// taille bytes, with "%Ns" where N is taille less the terminator (the width
// must stand in the format itself). The rest of a longer word is read and
// dropped, so that it never becomes the next value. Returns false when the
// input ended before the word, leaving the field as it was.
static bool
finirMot(int lus, char *champ, int taille)
{
	char suite[2];

	if (lus == EOF)
		return false;
	// A word whose read failed may be shorter than its field: it was not
	// cut.
	if (lisible() && scanf("%1[^ \t\n\v\f\r]%*[^ \t\n\v\f\r]", suite) == 1)
		garderCaracteresEntiers(champ, taille - 1);
	return true;
}

// Reads an integer as "%d" does: white space, an optional sign, digits; 0 when
// there are none. "%d" itself is undefined beyond the range of int and holds
// every digit in memory: here leading zeros are skipped, at most 10
// significant digits are kept, and a longer or larger value becomes the
// nearest limit, its remaining digits read and dropped.
static void
lireEntier(int *valeur)
{
	char signe[2] = "+";
	char chiffres[11] = "";
	char suite[2];
	int lus = 0;

	// Each read may fail after some bytes are in: then nothing more is
	// read. A digit after the tenth tells a value too long for int.
	if (lisible() && scanf(" %1[-+]", signe) != EOF &&
	    scanf("%*[0]") != EOF && lisible())
		lus = scanf("%10[0-9]%1[0-9]%*[0-9]", chiffres, suite);

	long long absolu = 0;
	for (int i = 0; chiffres[i] != '\0'; i++)
		absolu = absolu * 10 + (chiffres[i] - '0');
	long long limite = signe[0] == '-' ? 2147483648LL : 2147483647LL;
	if (lus == 2 || absolu > limite)
		absolu = limite;
	*valeur = static_cast<int>(signe[0] == '-' ? -absolu : absolu);
}

static void
lireDate(Date *d)
{
	inviter("Saisir le jour : ");
	lireEntier(&d->jour);
	inviter("Saisir le mois : ");
	lireEntier(&d->mois);
	inviter("Saisir l'année : ");
	lireEntier(&d->annee);
}

// Only the surname's read is examined: an entry that the input cuts short
// still counts, with its missing texts left empty.
static int
lirePersonne(Personne *p)
{
	inviter("Saisir nom : ");
	static_assert(sizeof p->nom == 9 + 1);
	if (!finirMot(lisible() ? scanf("%9s", p->nom) : EOF, p->nom,
	              sizeof p->nom))
		return 0;
	p->prenom[0] = '\0';
	p->tel[0] = '\0';

	inviter("Saisir prénom : ");
	static_assert(sizeof p->prenom == 9 + 1);
	finirMot(lisible() ? scanf("%9s", p->prenom) : EOF, p->prenom,
	         sizeof p->prenom);
	inviter("Saisir numéro de tel : ");
	static_assert(sizeof p->tel == 11 + 1);
	finirMot(lisible() ? scanf("%11s", p->tel) : EOF, p->tel,
	         sizeof p->tel);
	inviter("Saisir Date de naissance : ");
	lireDate(&p->naissance);
	return 1;
}

// Entry stops at the end of input, or once the last slot is filled.
static void
CreationAnnuaire(Annuaire *a)
{
	int i = -1;

	while (i + 1 < capacite && lirePersonne(&a->personnes[i + 1]))
		i++;
	a->dernier = i;
}

// At a terminal, the lines typed or pasted past the last entry's would be
// read next by the shell, as commands: they are thrown away, and said so.
// The rest of the last entry's own line, which the C library holds, goes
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
	fprintf(
	    stderr,
	    "Base : annuaire plein (%d fiches) : la suite de la saisie est ignorée\n",
	    capacite);
}

static void
AfficherDate(Date d)
{
	printf("Date de naissance : ");
	printf("%d / %d / %d \n", d.jour, d.mois, d.annee);
}

static void
AffichPersonne(Personne p)
{
	printf("Nom : %s \n", p.nom);
	printf("Prénom : %s \n", p.prenom);
	printf("Numéro de téléphone : %s \n", p.tel);
	AfficherDate(p.naissance);
}

static void
AfficherAnnuaire(Annuaire a)
{
	for (int i = 0; i <= a.dernier; i++)
		AffichPersonne(a.personnes[i]);
}

static void
signaler(const char *echec, int raison)
{
	fprintf(stderr, "Base : %s : %s\n", echec, strerror(raison));
}

// Pushes out what remains of the output and closes it, whose failure some
// file systems report alone (NFS, a quota): false, and said on standard
// error, when any of it could not be written. errno is then the last failed
// write's, this flush's, a printf's or the close's, unless a prompt's
// failure came first.
static bool
ecrite()
{
	fflush(stdout);
	if (!ferror(stdout) && close(STDOUT_FILENO) == 0)
		return true;
	signaler("erreur d'écriture sur la sortie standard",
	         raisonDEcriture != 0 ? raisonDEcriture : errno);
	return false;
}

// Once the listing is out, says what failed, the reading with the reason
// that errno gave for it: returns the exit status.
static int
terminer(int raisonDeLecture)
{
	bool sortieEcrite = ecrite();
	bool lue = !ferror(stdin);

	if (!lue)
		signaler("erreur de lecture de l'entrée standard",
		         raisonDeLecture);
	return sortieEcrite && lue ? 0 : 1;
}

static void
aider()
{
	printf(
	    "%s"
	    "Saisir un annuaire téléphonique à la console, puis l'afficher :\n"
	    "demander, valeur par valeur, le nom, le prénom, le numéro de\n"
	    "téléphone et la date de naissance (jour, mois, année) de\n"
	    "plusieurs personnes, l'une après l'autre, puis afficher sur la\n"
	    "sortie standard les fiches lues, à raison de quatre lignes par\n"
	    "fiche. La saisie s'arrête après %d fiches, ou plus tôt à la fin\n"
	    "de l'entrée standard : au clavier, Ctrl-D en début de ligne.\n"
	    "\n"
	    "  --help     afficher cette aide et quitter\n"
	    "  --version  afficher la version et quitter\n"
	    "  --         fin des options : lire l'entrée standard\n"
	    "\n"
	    "Ces options ne se combinent pas et aucun autre argument n'est\n"
	    "accepté : pour lire les fiches d'un fichier, tapez\n"
	    "« Base < fichier ». Pour en savoir plus : man Base.\n",
	    usage, capacite);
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
// status of a wrong use. A word that is no option may be the name of a file
// to read, which goes to standard input.
static int
refuser(const char *motif, const char *argument, bool operande)
{
	fprintf(stderr, "Base : %s « %s »\n", motif, argument);
	if (operande)
		fprintf(
		    stderr,
		    "Base lit ses fiches sur l'entrée standard : Base < fichier\n");
	fprintf(stderr,
	        "Saisissez « Base --help » pour plus d'informations.\n");
	return 2;
}

// Arguments ask for help or for the version, never for a directory: with any
// of them, nothing is read. No operand is taken: one in the option's place
// is an operand too many, a word after the option or after "--", which ends
// the options, an argument too many.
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
		printf("Base %s\n", BASETRITROIS_VERSION);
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

	Annuaire annuaire;

	CreationAnnuaire(&annuaire);
	int raisonDeLecture = errno;
	if (annuaire.dernier == capacite - 1)
		ecarterLaSuite();
	AfficherAnnuaire(annuaire);
	return terminer(raisonDeLecture);
}
