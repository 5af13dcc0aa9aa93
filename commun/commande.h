// The command line and the messages that Base and TriTrois share: their
// options, their refusals, their failures, their output and its close.

// What a program tells of itself: the name that begins its messages and its
// usage; what it reads, in the help's words ("les fiches"); how to give it
// its input, the line that follows the refusal of an operand; and its help's
// first paragraph, written to standard output.
struct Presentation {
	const char *programme;
	const char *donneesLues;
	const char *rappelDeLEntree;
	void (*decrire)();
};

// Each program defines its own.
extern const Presentation presentation;

bool demandeLEntree(int argc, char *argv[]);
int repondre(int argc, char *argv[]);
void ecrire(const char *format, ...) __attribute__((format(printf, 1, 2)));
void pousser();
bool fermerLaSortie();
void avertir(const char *format, ...) __attribute__((format(printf, 1, 2)));
void signaler(const char *echec, int raison);
bool ecarterLExcedent();
