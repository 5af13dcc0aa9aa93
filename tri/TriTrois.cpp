// TriTrois: reads three real numbers and writes them in ascending order, on
// one line, with no prompt and no message.

#include <cstdio>

// The read converts each number straight to single precision: going through a
// double would round twice. A number that the input does not supply, as it
// ends early, holds a word or cannot be read, is taken as 0. Returns false
// when the read failed: the stream's error flag, or no number and no end of
// input, as when the C library runs out of memory for a number's digits.
static bool
lecture(float *a, float *b, float *c)
{
	int lus = std::scanf("%f %f %f", a, b, c);

	if (lus < 1)
		*a = 0;
	if (lus < 2)
		*b = 0;
	if (lus < 3)
		*c = 0;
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

int
main()
{
	float premier, second, troisieme;

	bool lue = lecture(&premier, &second, &troisieme);
	Tri(&premier, &second, &troisieme);
	affichage(premier, second, troisieme);
	// Input that could not be read, or output that could not be written,
	// is a failure, though nothing is said of it.
	bool ecrite = std::fflush(stdout) == 0 && !std::ferror(stdout);
	return lue && ecrite ? 0 : 1;
}
