// TriTrois: reads three real numbers and writes them in ascending order, on
// one line, with no prompt.

#include <errno.h>
#include <stdio.h>

#include "commande.h"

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
	ecrire("%f %f %f", a, b, c);
}

static void
decrire()
{
	ecrire(
	    "Lire trois nombres réels sur l'entrée standard et les afficher\n"
	    "par ordre croissant sur la sortie standard, sur une seule ligne,\n"
	    "avec six décimales chacun. Aucune invite n'est affichée : tapez\n"
	    "les trois nombres séparés par des blancs, puis appuyez sur Entrée.\n"
	    "Le séparateur décimal est le point : 1.5, et non 1,5.\n");
}

extern const Presentation presentation = {
    "TriTrois", "les nombres",
    "TriTrois lit ses nombres sur l'entrée standard :\n"
    "« TriTrois < fichier » ou « echo 3 1 2 | TriTrois »",
    decrire};

int
main(int argc, char *argv[])
{
	if (!demandeLEntree(argc, argv))
		return repondre(argc, argv);

	float premier, second, troisieme;

	bool lue = lecture(&premier, &second, &troisieme);
	int raisonDeLecture = errno;
	if (ecarterLExcedent())
		avertir(
		    "trois nombres lus ; la suite de la saisie a été ignorée");
	Tri(&premier, &second, &troisieme);
	affichage(premier, second, troisieme);
	bool sortieFermee = fermerLaSortie();
	if (!lue)
		signaler("erreur de lecture de l'entrée standard",
		         raisonDeLecture);
	return lue && sortieFermee ? 0 : 1;
}
