// Base's texts and inputs that several files of tests share, each written
// once here: its prompts, an entry and its listing, and inputs of many
// entries.
#ifndef FICHES_H
#define FICHES_H

#include <cstdio>
#include <string>

// Base's prompts.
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

// One entry as typed, and as Base lists it.
inline const std::string saisieDupont = "Dupont Jean 0601020304 1 2 2000";
inline const std::string dupont = "Nom : Dupont \n"
                                  "Prénom : Jean \n"
                                  "Numéro de téléphone : 0601020304 \n"
                                  "Date de naissance : 1 / 2 / 2000 \n";

// texte, fois times over.
inline std::string
repeter(const std::string &texte, int fois)
{
	std::string tout;
	for (int i = 0; i < fois; i++)
		tout += texte;
	return tout;
}

// nombre entries, numbered from 1: "Nom01 Prenom01 0600000001 1 1 1901",
// and so on.
inline std::string
fichesNumerotees(int nombre)
{
	std::string texte;
	for (int i = 1; i <= nombre; i++) {
		char ligne[128];
		std::snprintf(ligne, sizeof ligne,
		              "Nom%02d Prenom%02d 06000000%02d %d 1 19%02d\n",
		              i, i, i, i, i);
		texte += ligne;
	}
	return texte;
}

#endif
