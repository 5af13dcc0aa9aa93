// Base: a phone directory typed in at the console, one value at a time, in
// answer to French prompts, until the input ends; then every entry is listed.

#include <errno.h>
#include <stdio.h>

#include "commande.h"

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

static void
inviter(const char *invite)
{
	ecrire("%s", invite);
	pousser();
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
	char reste[2];

	if (lus == EOF)
		return false;
	// A word whose read failed may be shorter than its field: it was not
	// cut.
	if (lisible() && scanf("%1[^ \t\n\v\f\r]%*[^ \t\n\v\f\r]", reste) == 1)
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
	char chiffreEnTrop[2];
	int lus = 0;

	// Each read may fail after some bytes are in: then nothing more is
	// read. A digit after the tenth tells a value too long for int.
	if (lisible() && scanf(" %1[-+]", signe) != EOF &&
	    scanf("%*[0]") != EOF && lisible())
		lus = scanf("%10[0-9]%1[0-9]%*[0-9]", chiffres, chiffreEnTrop);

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

static void
AfficherDate(Date d)
{
	ecrire("Date de naissance : ");
	ecrire("%d / %d / %d \n", d.jour, d.mois, d.annee);
}

static void
AffichPersonne(Personne p)
{
	ecrire("Nom : %s \n", p.nom);
	ecrire("Prénom : %s \n", p.prenom);
	ecrire("Numéro de téléphone : %s \n", p.tel);
	AfficherDate(p.naissance);
}

static void
AfficherAnnuaire(Annuaire a)
{
	for (int i = 0; i <= a.dernier; i++)
		AffichPersonne(a.personnes[i]);
}

// Once the listing is out, says what failed, the reading with the reason
// that errno gave for it: returns the exit status.
static int
terminer(int raisonDeLecture)
{
	bool sortieFermee = fermerLaSortie();
	bool lue = !ferror(stdin);

	if (!lue)
		signaler("erreur de lecture de l'entrée standard",
		         raisonDeLecture);
	return sortieFermee && lue ? 0 : 1;
}

static void
decrire()
{
	ecrire(
	    "Demander à la console, personne après personne et une valeur à la\n"
	    "fois, le nom, le prénom, le numéro de téléphone et la date de\n"
	    "naissance (jour, mois, année), puis afficher les fiches lues sur\n"
	    "la sortie standard, quatre lignes par fiche. La saisie s'arrête\n"
	    "après %d fiches, ou plus tôt à la fin de l'entrée standard (au\n"
	    "clavier : Ctrl-D en début de ligne).\n"
	    "\n"
	    "Chaque valeur est un seul mot : un nom en deux mots, comme\n"
	    "« Le Gall », est lu comme deux valeurs. Le nom et le prénom sont\n"
	    "tronqués à %d octets, le numéro à %d (une lettre accentuée en\n"
	    "occupe deux). Appuyer sur Entrée sans rien taper ne saute pas la\n"
	    "valeur : le programme attend toujours un mot.\n",
	    capacite, static_cast<int>(sizeof Personne::nom) - 1,
	    static_cast<int>(sizeof Personne::tel) - 1);
}

extern const Presentation presentation = {
    "Base", "les fiches",
    "Base lit ses fiches sur l'entrée standard : « Base < fichier »", decrire};

int
main(int argc, char *argv[])
{
	if (!demandeLEntree(argc, argv))
		return repondre(argc, argv);

	Annuaire annuaire;

	CreationAnnuaire(&annuaire);
	int raisonDeLecture = errno;
	if (annuaire.dernier == capacite - 1 && ecarterLExcedent())
		avertir(
		    "annuaire plein (%d fiches) ; la suite de la saisie a été ignorée",
		    capacite);
	AfficherAnnuaire(annuaire);
	return terminer(raisonDeLecture);
}
