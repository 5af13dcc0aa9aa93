// TriTrois: reads three real numbers and writes them in ascending order, on
// one line, with no prompt and no message.

#include <cstdio>

// The read converts each number straight to single precision: going through a
// double would round twice.
static void
lecture(float *a, float *b, float *c)
{
	std::scanf("%f %f %f", a, b, c);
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
	// A number that the input does not supply is taken as 0.
	float premier = 0, second = 0, troisieme = 0;

	lecture(&premier, &second, &troisieme);
	Tri(&premier, &second, &troisieme);
	affichage(premier, second, troisieme);
	// Output that could not be written is a failure, though nothing is
	// said of it.
	return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
