// Runs a program under test as a whole process: standard input from a file
// holding the given bytes, standard output and standard error captured whole.
// Also the texts that both programs' tests share.
#pragma once

#include <ostream>
#include <string>

enum class Sortie {
	fichier, // a regular file, read back after the run
	limitee, // a regular file that cannot grow past limiteSortie bytes
	pleine,  // /dev/full: every write fails with ENOSPC
	fermee,  // descriptor 1 closed
};

// Writes past it fail with EFBIG, SIGXFSZ being ignored.
constexpr unsigned long limiteSortie = 512;

struct Resultat {
	std::string sortie;
	int statut; // exit status, or 128 + the signal that ended the process
	std::string erreurs; // standard error: messages, sanitizer reports
};

Resultat lancer(const char *programme, const std::string &entree,
                Sortie sortie = Sortie::fichier,
                const char *argument = nullptr);

// The status of a process as waitpid reports it, decoded as a shell does.
int statut(int etat);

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

// Runs programme on the row's input: it must write exactly what the row
// expects, nothing on standard error, and exit 0.
void verifierCas(const char *programme, const Cas &cas);

// Base's prompts, each written once here.
inline const std::string inviteNom = "Saisir nom : ";
inline const std::string invitePrenom = "Saisir prénom : ";
inline const std::string inviteTel = "Saisir numéro de tel : ";
inline const std::string inviteNaissance = "Saisir Date de naissance : ";
inline const std::string inviteJour = "Saisir le jour : ";
inline const std::string inviteMois = "Saisir le mois : ";
inline const std::string inviteAnnee = "Saisir l'année : ";

// What Base writes while it reads one entry. The prompt for the surname comes
// once more where the input ends.
inline const std::string invitesFiche = inviteNom + invitePrenom + inviteTel +
                                        inviteNaissance + inviteJour +
                                        inviteMois + inviteAnnee;
