// Runs a program under test as a whole process: standard input from a file
// holding the given bytes, standard output and standard error captured whole.
#pragma once

#include <ostream>
#include <string>

enum class Sortie {
	fichier, // a regular file, read back after the run
	pleine,  // /dev/full: every write fails with ENOSPC
	fermee,  // descriptor 1 closed
};

struct Resultat {
	std::string sortie;
	int statut; // exit status, or 128 + the signal that ended the process
	std::string erreurs; // standard error: messages, sanitizer reports
};

Resultat lancer(const char *programme, const std::string &entree,
                Sortie sortie = Sortie::fichier,
                const char *argument = nullptr);

// One row of a table of cases: a name for the report, the standard input and
// the exact output expected.
struct Cas {
	const char *nom;
	std::string entree;
	std::string attendu;
};

inline std::ostream &
operator<<(std::ostream &os, const Cas &cas)
{
	return os << cas.nom;
}
