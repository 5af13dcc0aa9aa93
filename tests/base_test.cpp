// Base as a user meets it: given standard input, the exact bytes written
// and the exit status.

#include "fiches.h"
#include "lancer.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{

// The listing expected for the typed line "Martin Zoé +3361234567 31 12 1999". The phone number is
// 11 bytes long, exactly what its field holds beside the terminator, so it comes back whole. The
// space before each newline belongs to the formats of AffichPersonne and AfficherDate, and the
// comparison is byte for byte: a change to those formats has to be made here too.
const std::string martin = "Nom : Martin \n"
                           "Prénom : Zoé \n"
                           "Numéro de téléphone : +3361234567 \n"
                           "Date de naissance : 31 / 12 / 1999 \n";

// The listing of a full directory. It has to agree with what fichesNumerotees(20) types: entry n
// carries n in its names and its number, and is born on day n of month 1 of the year 1900 + n, so
// that an entry lost, repeated or out of order shows. No text reaches its field's width,
// "Prenom20" being 8 bytes of 9 and "0600000020" 10 of 11. The case of nineteen entries keeps what
// precedes "Nom : Nom20"; were that text renamed, find would return npos and substr the whole
// string, and the case would fail.
const std::string vingt = "Nom : Nom01 \n"
                          "Prénom : Prenom01 \n"
                          "Numéro de téléphone : 0600000001 \n"
                          "Date de naissance : 1 / 1 / 1901 \n"
                          "Nom : Nom02 \n"
                          "Prénom : Prenom02 \n"
                          "Numéro de téléphone : 0600000002 \n"
                          "Date de naissance : 2 / 1 / 1902 \n"
                          "Nom : Nom03 \n"
                          "Prénom : Prenom03 \n"
                          "Numéro de téléphone : 0600000003 \n"
                          "Date de naissance : 3 / 1 / 1903 \n"
                          "Nom : Nom04 \n"
                          "Prénom : Prenom04 \n"
                          "Numéro de téléphone : 0600000004 \n"
                          "Date de naissance : 4 / 1 / 1904 \n"
                          "Nom : Nom05 \n"
                          "Prénom : Prenom05 \n"
                          "Numéro de téléphone : 0600000005 \n"
                          "Date de naissance : 5 / 1 / 1905 \n"
                          "Nom : Nom06 \n"
                          "Prénom : Prenom06 \n"
                          "Numéro de téléphone : 0600000006 \n"
                          "Date de naissance : 6 / 1 / 1906 \n"
                          "Nom : Nom07 \n"
                          "Prénom : Prenom07 \n"
                          "Numéro de téléphone : 0600000007 \n"
                          "Date de naissance : 7 / 1 / 1907 \n"
                          "Nom : Nom08 \n"
                          "Prénom : Prenom08 \n"
                          "Numéro de téléphone : 0600000008 \n"
                          "Date de naissance : 8 / 1 / 1908 \n"
                          "Nom : Nom09 \n"
                          "Prénom : Prenom09 \n"
                          "Numéro de téléphone : 0600000009 \n"
                          "Date de naissance : 9 / 1 / 1909 \n"
                          "Nom : Nom10 \n"
                          "Prénom : Prenom10 \n"
                          "Numéro de téléphone : 0600000010 \n"
                          "Date de naissance : 10 / 1 / 1910 \n"
                          "Nom : Nom11 \n"
                          "Prénom : Prenom11 \n"
                          "Numéro de téléphone : 0600000011 \n"
                          "Date de naissance : 11 / 1 / 1911 \n"
                          "Nom : Nom12 \n"
                          "Prénom : Prenom12 \n"
                          "Numéro de téléphone : 0600000012 \n"
                          "Date de naissance : 12 / 1 / 1912 \n"
                          "Nom : Nom13 \n"
                          "Prénom : Prenom13 \n"
                          "Numéro de téléphone : 0600000013 \n"
                          "Date de naissance : 13 / 1 / 1913 \n"
                          "Nom : Nom14 \n"
                          "Prénom : Prenom14 \n"
                          "Numéro de téléphone : 0600000014 \n"
                          "Date de naissance : 14 / 1 / 1914 \n"
                          "Nom : Nom15 \n"
                          "Prénom : Prenom15 \n"
                          "Numéro de téléphone : 0600000015 \n"
                          "Date de naissance : 15 / 1 / 1915 \n"
                          "Nom : Nom16 \n"
                          "Prénom : Prenom16 \n"
                          "Numéro de téléphone : 0600000016 \n"
                          "Date de naissance : 16 / 1 / 1916 \n"
                          "Nom : Nom17 \n"
                          "Prénom : Prenom17 \n"
                          "Numéro de téléphone : 0600000017 \n"
                          "Date de naissance : 17 / 1 / 1917 \n"
                          "Nom : Nom18 \n"
                          "Prénom : Prenom18 \n"
                          "Numéro de téléphone : 0600000018 \n"
                          "Date de naissance : 18 / 1 / 1918 \n"
                          "Nom : Nom19 \n"
                          "Prénom : Prenom19 \n"
                          "Numéro de téléphone : 0600000019 \n"
                          "Date de naissance : 19 / 1 / 1919 \n"
                          "Nom : Nom20 \n"
                          "Prénom : Prenom20 \n"
                          "Numéro de téléphone : 0600000020 \n"
                          "Date de naissance : 20 / 1 / 1920 \n";

// Holds no state: it ties the one TEST_P below to the five tables of cases that name it. Each
// table needs a prefix of its own, and GoogleTest builds a test's full name from the prefix, this
// class, the test and the printed case, as in
// BaseDeroulement/BaseTable.EcritLesInvitesPuisLaListe/vide. Labels must therefore be unique
// within a table and made of letters, digits and underscores.
class BaseTable : public testing::TestWithParam<Cas>
{
};

// A row gives a label, the input and the expected output. Base prompts before it knows whether an
// answer will come, so an input of n complete entries, n below 20, yields n full sets of prompts,
// then one more surname prompt that meets the end of input, then the listing. After a twentieth
// entry that last prompt is absent, because CreationAnnuaire tests the capacity before it calls
// lirePersonne. An entry cut after its surname still shows its remaining prompts, since
// lirePersonne gives up at the surname alone.
TEST_P(BaseTable, EcritLesInvitesPuisLaListe)
{
	// Two rows traced. "Hélèneéé": the 9 bytes read end with the first byte of the seventh letter;
	// garderCaracteresEntiers finds there the head of a character of 2 bytes with 1 present, and
	// zeroes it, leaving "Hélène". For the day, month and year "-0002147483649 02147483648
	// 10000000000", the zeros in front are skipped; the first two values keep ten digits and
	// exceed their limits, 2147483648 for a minus sign and 2147483647 otherwise, while the third
	// has an eleventh digit, which makes lus 2. The three become -2147483648, 2147483647 and
	// 2147483647.
	verifierCas(BASE, GetParam());
}

// Entry ends at the end of input, which may fall anywhere.
INSTANTIATE_TEST_SUITE_P(
    BaseDeroulement, BaseTable,
    testing::Values(
        Cas{"vide", "", inviteNom},
        Cas{"blancs_seuls", " \t\n \r\n\n", inviteNom},
        Cas{"une_valeur_par_ligne", "Dupont\nJean\n0601020304\n1\n2\n2000\n",
            invitesFiche + inviteNom + dupont},
        Cas{"tout_sur_une_ligne", "  Dupont Jean\t0601020304 1   2 2000",
            invitesFiche + inviteNom + dupont},
        Cas{"deux_dans_l_ordre_tape",
            "Dupont Jean 0601020304 1 2 2000\n"
            "Martin Zoé +3361234567 31 12 1999\n",
            invitesFiche + invitesFiche + inviteNom + dupont + martin},
        Cas{"fin_apres_le_nom", "Dupont",
            invitesFiche + inviteNom +
                "Nom : Dupont \n"
                "Prénom :  \n"
                "Numéro de téléphone :  \n"
                "Date de naissance : 0 / 0 / 0 \n"},
        Cas{"fin_dans_la_date", "Dupont Jean 0601 15\n",
            invitesFiche + inviteNom +
                "Nom : Dupont \n"
                "Prénom : Jean \n"
                "Numéro de téléphone : 0601 \n"
                "Date de naissance : 15 / 0 / 0 \n"}),
    testing::PrintToStringParamName());

// Any white space separates two values, after a short word or a long one
// whose rest is being dropped.
INSTANTIATE_TEST_SUITE_P(
    BaseBlancs, BaseTable,
    testing::Values(Cas{"chaque_blanc", "Dupont\rJean\v0601\f1\t2\n3",
                        invitesFiche + inviteNom +
                            "Nom : Dupont \n"
                            "Prénom : Jean \n"
                            "Numéro de téléphone : 0601 \n"
                            "Date de naissance : 1 / 2 / 3 \n"},
                    Cas{"chaque_blanc_apres_un_mot_trop_long",
                        "Abcdefghijk\tQrstuvwxyz\n0123456789012\v1 2 3 "
                        "Bcdefghijkl\fRstuvwxyza\r0123456789012 4 5 6",
                        invitesFiche + invitesFiche + inviteNom +
                            "Nom : Abcdefghi \n"
                            "Prénom : Qrstuvwxy \n"
                            "Numéro de téléphone : 01234567890 \n"
                            "Date de naissance : 1 / 2 / 3 \n"
                            "Nom : Bcdefghij \n"
                            "Prénom : Rstuvwxyz \n"
                            "Numéro de téléphone : 01234567890 \n"
                            "Date de naissance : 4 / 5 / 6 \n"}),
    testing::PrintToStringParamName());

// A number read that meets a word stores nothing and leaves the word to the
// next read, which may be the next entry's surname.
INSTANTIATE_TEST_SUITE_P(
    BaseNombres, BaseTable,
    testing::Values(
        Cas{"mot_au_jour", "Dupont Jean 0601 Martin Paul 0702 3 4 1990",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : Dupont \n"
                "Prénom : Jean \n"
                "Numéro de téléphone : 0601 \n"
                "Date de naissance : 0 / 0 / 0 \n"
                "Nom : Martin \n"
                "Prénom : Paul \n"
                "Numéro de téléphone : 0702 \n"
                "Date de naissance : 3 / 4 / 1990 \n"},
        Cas{"mot_au_mois", "Dupont Jean 0601 5 mai 1990",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : Dupont \n"
                "Prénom : Jean \n"
                "Numéro de téléphone : 0601 \n"
                "Date de naissance : 5 / 0 / 0 \n"
                "Nom : mai \n"
                "Prénom : 1990 \n"
                "Numéro de téléphone :  \n"
                "Date de naissance : 0 / 0 / 0 \n"},
        // A number ends at the first byte that is not a digit, which
        // stays in the input.
        Cas{"date_en_un_mot", "A B 0 1/2/2000",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 1 / 0 / 0 \n"
                "Nom : /2/2000 \n"
                "Prénom :  \n"
                "Numéro de téléphone :  \n"
                "Date de naissance : 0 / 0 / 0 \n"},
        Cas{"decimale_et_hexadecimal", "A B 0 1.5 0x10 7",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 1 / 0 / 0 \n"
                "Nom : .5 \n"
                "Prénom : 0x10 \n"
                "Numéro de téléphone : 7 \n"
                "Date de naissance : 0 / 0 / 0 \n"},
        Cas{"signe_seul", "A B 0 - 5 6",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 0 / 5 / 6 \n"},
        // A sign is taken, and a second one ends the number: it stays
        // in the input for the next read.
        Cas{"signes_doubles", "A B 0 +-5 -+5 --5",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 0 / -5 / 0 \n"
                "Nom : +5 \n"
                "Prénom : --5 \n"
                "Numéro de téléphone :  \n"
                "Date de naissance : 0 / 0 / 0 \n"},
        Cas{"hors_calendrier", "A B 0 0 13 -5",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 0 / 13 / -5 \n"},
        Cas{"signes_et_zeros_de_tete", "A B 0 +7 007 -0012",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 7 / 7 / -12 \n"},
        Cas{"limites_exactes", "A B 0 2147483647 -2147483648 -0",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 2147483647 / -2147483648 / 0 \n"},
        Cas{"dix_chiffres", "A B 0 1234567890 -1000000000 +1999999999",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 1234567890 / -1000000000 / 1999999999 \n"},
        Cas{"limites_et_zeros_de_tete",
            "A B 0 +0002147483647 -0002147483648 -02147483647",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 2147483647 / -2147483648 / -2147483647 "
                "\n"},
        Cas{"au_dela_des_limites", "A B 0 2147483648 -2147483649 4294967296",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 2147483647 / -2147483648 / 2147483647 \n"},
        Cas{"au_dela_des_limites_apres_des_zeros",
            "A B 0 -0002147483649 02147483648 10000000000",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : -2147483648 / 2147483647 / 2147483647 \n"},
        Cas{"zeros_de_tete_sans_fin",
            "A B 0 -00000000000000000000042 0000000000002147483648 "
            "+00000000000000000000000",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : -42 / 2147483647 / 0 \n"},
        Cas{"milliers_de_chiffres",
            "A B 0 -1" + std::string(5000, '9') + " 1" +
                std::string(5000, '0') + " 7 Suite",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : -2147483648 / 2147483647 / 7 \n"
                "Nom : Suite \n"
                "Prénom :  \n"
                "Numéro de téléphone :  \n"
                "Date de naissance : 0 / 0 / 0 \n"}),
    testing::PrintToStringParamName());

// Texts are kept as typed, up to the width of their field; the rest of a
// longer word is dropped, never read as the next value.
INSTANTIATE_TEST_SUITE_P(
    BaseTextes, BaseTable,
    testing::Values(
        Cas{"telephone_en_texte", "A B +0033612 1 1 1",
            invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : +0033612 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"pile_a_la_largeur", "Abcdefghi Jérémie 01234567890 1 1 1",
            invitesFiche + inviteNom +
                "Nom : Abcdefghi \n"
                "Prénom : Jérémie \n"
                "Numéro de téléphone : 01234567890 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"mots_trop_longs",
            "Abcdefghijklmnop Qrstuvwxyzabc 0123456789012345 1 2 3",
            invitesFiche + inviteNom +
                "Nom : Abcdefghi \n"
                "Prénom : Qrstuvwxy \n"
                "Numéro de téléphone : 01234567890 \n"
                "Date de naissance : 1 / 2 / 3 \n"},
        Cas{"coupe_entre_deux_lettres",
            "Françoise Jérémiexyz +33612345678 1 1 1",
            invitesFiche + inviteNom +
                "Nom : François \n"
                "Prénom : Jérémie \n"
                "Numéro de téléphone : +3361234567 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"coupe_dans_une_lettre", "Hélèneéé abcdefgh€ 0123456789é 1 1 1",
            invitesFiche + inviteNom +
                "Nom : Hélène \n"
                "Prénom : abcdefgh \n"
                "Numéro de téléphone : 0123456789 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"coupe_dans_trois_ou_quatre_octets",
            "abcdefg€ abcdefg😀 012345678😀 1 1 1",
            invitesFiche + inviteNom +
                "Nom : abcdefg \n"
                "Prénom : abcdefg \n"
                "Numéro de téléphone : 012345678 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        // A whole character that ends right at the width
        // stays.
        Cas{"lettre_entiere_au_bord",
            "Jean-Noëlle abcdef€xyz 012345678é9 1 1 1",
            invitesFiche + inviteNom +
                "Nom : Jean-Noë \n"
                "Prénom : abcdef€ \n"
                "Numéro de téléphone : 012345678é \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"lettre_entiere_au_bord_sur_trois_ou_quatre_octets",
            "abcde😀xyz abcdef€€ 0123456😀89 1 1 1",
            invitesFiche + inviteNom +
                "Nom : abcde😀 \n"
                "Prénom : abcdef€ \n"
                "Numéro de téléphone : 0123456😀 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"tel_coupe_dans_une_lettre",
            "A B 012345678€ 1 1 1 C D 0123456789😀 1 1 1",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : A \n"
                "Prénom : B \n"
                "Numéro de téléphone : 012345678 \n"
                "Date de naissance : 1 / 1 / 1 \n"
                "Nom : C \n"
                "Prénom : D \n"
                "Numéro de téléphone : 0123456789 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        // Beyond Latin, continuation bytes run up to 0xBF.
        Cas{"coupe_au_dela_du_latin", "abcdefg中 abcdefgक 0123456789中 1 1 1",
            invitesFiche + inviteNom +
                "Nom : abcdefg \n"
                "Prénom : abcdefg \n"
                "Numéro de téléphone : 0123456789 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"octet_de_tete_seul_a_la_coupe",
            "abcdefgh\xC3xyz abcdefg\xE2\x82xy "
            "0123456789\xF0xy 1 1 1",
            invitesFiche + inviteNom +
                "Nom : abcdefgh \n"
                "Prénom : abcdefg \n"
                "Numéro de téléphone : 0123456789 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        // 0xC0 and 0xC1 never begin a valid character, but they begin
        // one of two bytes all the same.
        Cas{"octets_c0_c1_a_la_coupe",
            "abcdefgh\xC0xy abcdefgh\xC1xy 0123456789\xC0x 1 1 1 "
            "abcdefgh\xC1xy abcdefgh\xC0xy 0123456789\xC1x 1 1 1",
            invitesFiche + invitesFiche + inviteNom +
                "Nom : abcdefgh \n"
                "Prénom : abcdefgh \n"
                "Numéro de téléphone : 0123456789 \n"
                "Date de naissance : 1 / 1 / 1 \n"
                "Nom : abcdefgh \n"
                "Prénom : abcdefgh \n"
                "Numéro de téléphone : 0123456789 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        // The cut is at the width, wherever a NUL byte stands.
        Cas{"octet_nul_avant_la_coupe",
            std::string("\xC3\0abcdefghij B 0 1 1 1", 22),
            invitesFiche + inviteNom +
                "Nom : \xC3 \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"octets_gardes_sans_coupe", "abcdefgh\xC3 B 0 1 1 1",
            invitesFiche + inviteNom +
                "Nom : abcdefgh\xC3 \n"
                "Prénom : B \n"
                "Numéro de téléphone : 0 \n"
                "Date de naissance : 1 / 1 / 1 \n"},
        Cas{"octets_gardes_en_fin_d_entree", "abcdefgh\xC3",
            invitesFiche + inviteNom +
                "Nom : abcdefgh\xC3 \n"
                "Prénom :  \n"
                "Numéro de téléphone :  \n"
                "Date de naissance : 0 / 0 / 0 \n"},
        Cas{"mot_de_deux_mega_octets",
            std::string(2 << 20, 'x') + " Jean 0601020304 1 2 2000",
            invitesFiche + inviteNom +
                "Nom : xxxxxxxxx \n"
                "Prénom : Jean \n"
                "Numéro de téléphone : 0601020304 \n"
                "Date de naissance : 1 / 2 / 2000 \n"}),
    testing::PrintToStringParamName());

// The directory holds 20 entries: the 20th ends the entry, with no further
// prompt, whatever follows in the input.
INSTANTIATE_TEST_SUITE_P(
    BaseCapacite, BaseTable,
    testing::Values(
        Cas{"dix_neuf", fichesNumerotees(19),
            repeter(invitesFiche, 19) + inviteNom +
                vingt.substr(0, vingt.find("Nom : Nom20"))},
        Cas{"vingt", fichesNumerotees(20), repeter(invitesFiche, 20) + vingt},
        Cas{"vingt_et_une", fichesNumerotees(21),
            repeter(invitesFiche, 20) + vingt},
        Cas{"cent", fichesNumerotees(100), repeter(invitesFiche, 20) + vingt}),
    testing::PrintToStringParamName());

// From a regular file, what follows the twentieth entry is left unread, for
// the next command that reads the same descriptor; from the first byte after
// the last year.
TEST(Base, LaisseLaSuiteDuFichierAuLecteurSuivant)
{
	// The braces give Base and cat the same open file, hence one shared offset: cat starts where
	// Base leaves it. The file is 21 lines of 12 bytes, 252 in all, which a single buffered read
	// may take whole, so the result depends on the C library moving the offset back over the
	// unread bytes when Base exits. Base must therefore end through a normal return or exit; _exit
	// would skip that step and leave cat with nothing.
	Resultat r = lancerCommande(
	    "i=0; while [ $i -lt 20 ]; do echo A B 0 1 2 3; i=$((i + 1)); done >fiches\n"
	    "echo Z Y 9 8 7 6 >>fiches\n"
	    "{ Base >/dev/null; cat; } <fiches");
	// The newline in front is the one that ends the twentieth line. The year's scan stops at it
	// and puts it back, and with the last slot filled no later read comes to skip it as white
	// space.
	EXPECT_EQ(r.sortie, "\nZ Y 9 8 7 6\n");
	// The directory is full and input remains, yet no warning is expected: ecarterLExcedent
	// returns false when standard input is not a terminal, and discards nothing.
	EXPECT_EQ(r.erreurs, "");
	// A group in braces ends with the status of its last command, here cat.
	EXPECT_EQ(r.statut, 0);
}

// A fixture apart from BaseTable because a parameterized fixture has one parameter type: the rows
// here also carry arguments, the text expected on standard error and the exit status.
class BaseArguments : public testing::TestWithParam<CasArguments>
{
};

// With an argument, Base reads nothing: the entry here would show as prompts.
TEST_P(BaseArguments, RepondSansRienLire)
{
	// An entry is offered on standard input so that a read would have something to find. With
	// "--help" or "--version", demandeLEntree returns false and main returns what repondre gives,
	// before CreationAnnuaire can write its first prompt.
	verifierArguments(BASE, saisieDupont, GetParam());
}

// A row lists the label, the arguments, standard output, standard error and the exit status. The
// help is written in three steps: the usage line by aider, the description by
// presentation.decrire, then the options. Its figures are computed in Base.cpp but stand here as
// literals: 20 is capacite, 9 is the 10 bytes of nom less the terminator, and 11 the 12 bytes of
// tel less the terminator. A change to one of those sizes must be copied here, whereas the version
// follows its macro.
INSTANTIATE_TEST_SUITE_P(
    BaseArguments, BaseArguments,
    testing::Values(
        CasArguments{
            "aide",
            {"--help"},
            "Utilisation : Base [--help | --version | --]\n"
            "Demander à la console, personne après personne et une valeur à la\n"
            "fois, le nom, le prénom, le numéro de téléphone et la date de\n"
            "naissance (jour, mois, année), puis afficher les fiches lues sur\n"
            "la sortie standard, quatre lignes par fiche. La saisie s'arrête\n"
            "après 20 fiches, ou plus tôt à la fin de l'entrée standard (au\n"
            "clavier : Ctrl-D en début de ligne).\n"
            "\n"
            "Chaque valeur est un seul mot : un nom en deux mots, comme\n"
            "« Le Gall », est lu comme deux valeurs. Le nom et le prénom sont\n"
            "tronqués à 9 octets, le numéro à 11 (une lettre accentuée en\n"
            "occupe deux). Appuyer sur Entrée sans rien taper ne saute pas la\n"
            "valeur : le programme attend toujours un mot.\n"
            "\n"
            "  --help     afficher cette aide et quitter\n"
            "  --version  afficher la version et quitter\n"
            "  --         fin des options : lire l'entrée standard\n"
            "\n"
            "Ces options ne se combinent pas et aucun autre argument n'est\n"
            "accepté : pour lire les fiches d'un fichier, utilisez\n"
            "« Base < fichier ». Pour en savoir plus : man Base.\n",
            "",
            0},
        CasArguments{"version",
                     {"--version"},
                     "Base " BASETRITROIS_VERSION "\n",
                     "",
                     0}),
    testing::PrintToStringParamName());

// The prompts went out, then the listing does not fit.
TEST(Base, EchoueQuandLaListeNePeutEtreEcrite)
{
	// What is written before the listing: three complete entries, then the surname prompt that
	// meets the end of input. inviter pushes each prompt out at once, so these bytes have left the
	// program before the listing begins.
	const std::string invites = repeter(invitesFiche, 3) + inviteNom;
	// The failure must fall inside the listing. Were the prompts as long as the limit or longer, a
	// prompt would fail first, or nothing of the listing would be written, and the checks below
	// would no longer test what the test is named for. Longer prompts or more entries call for
	// another look at this margin.
	ASSERT_LT(invites.size(), limiteSortie);

	Resultat r = lancer(BASE, fichesNumerotees(3), Sortie::limitee);
	// The start of the output is compared alone, since the place where the listing breaks off
	// depends on the limit.
	EXPECT_EQ(r.sortie.substr(0, invites.size()), invites);
	// The output is exactly as long as the limit: a write that crosses it stores the bytes that
	// still fit, and the listing is cut there and not dropped whole.
	EXPECT_EQ(r.sortie.size(), limiteSortie);
	EXPECT_EQ(r.statut, 1);
	// The prompts went out without error, so raisonDEcriture is still 0 and fermerLaSortie takes
	// the reason from errno, as the failed write of the listing left it. The message stands alone
	// because the input ended normally: terminer adds a line about the reading only when
	// ferror(stdin) is set. Base sets no locale, hence the English words of strerror after the
	// French ones.
	EXPECT_EQ(
	    r.erreurs,
	    "Base : erreur d'écriture sur la sortie standard : File too large\n");
}

// Input that cannot be read is a failure too: the reading ends as at the end
// of input, and standard error tells why.
TEST(Base, EchoueQuandLEntreeNePeutEtreLue)
{
	// Two inputs whose first read fails, each with its own errno: EISDIR for a directory, EBADF
	// for a closed descriptor. main copies errno as soon as CreationAnnuaire returns, because the
	// listing and the closing of the output that follow may change it.
	const std::pair<Entree, std::string> cas[] = {
	    {Entree::dossier,
	     "Base : erreur de lecture de l'entrée standard : Is a directory\n"},
	    {Entree::fermee,
	     "Base : erreur de lecture de l'entrée standard : Bad file descriptor\n"},
	};
	for (const auto &[entree, erreurs] : cas) {
		Resultat r = lancer(BASE, entree);
		// The same output as for an empty input: the surname's scanf returns EOF, finirMot returns
		// false, and dernier stays -1, so that nothing is listed. The status and the message below
		// are what set a failed read apart from the end of input.
		EXPECT_EQ(r.sortie, inviteNom);
		// Writing went well here; terminer returns 0 only if the output closed properly and the
		// reading met no error.
		EXPECT_EQ(r.statut, 1);
		EXPECT_EQ(r.erreurs, erreurs);
	}
}

// Each failure is told with its own reason: the write's, though the read
// fails after it, and the read's, though prompts fail after it, as a read
// in the middle of an entry does.
TEST(Base, DitChaqueEchecQuandLEntreeEtLaSortieEchouent)
{
	// The first prompt fails before the first read does. pousser keeps that reason in
	// raisonDEcriture and puts errno back, then the read sets errno to its own reason. Were both
	// left to errno alone, the later failure would hide the earlier one.
	Resultat r = lancer(BASE, Entree::dossier, Sortie::pleine);
	EXPECT_EQ(r.statut, 1);
	// The order of the two lines is fixed by terminer, which closes the output, and so reports the
	// write, before it speaks of the reading.
	EXPECT_EQ(
	    r.erreurs,
	    "Base : erreur d'écriture sur la sortie standard : No space left on device\n"
	    "Base : erreur de lecture de l'entrée standard : Is a directory\n");

	// The opposite order: standard output cannot be written from the start, and the reading fails
	// later, on a connection that the test breaks.
	EnCours base(BASE, EnCours::connexionSansSortie);
	// The space ends the word, so that Base can finish the surname and go on to the next prompt
	// without waiting for more bytes. When the read of the first name then fails, the prompts for
	// the phone number, the date and the next surname are still pushed, and those pushes fail in
	// turn: the reading's reason survives because pousser restores errno after each one.
	base.envoyer("Dupont ");
	base.rompre();
	EXPECT_EQ(base.recolter(), 1);
	// The write's reason is that of the first push that failed, since pousser records a reason
	// only while raisonDEcriture is 0.
	EXPECT_EQ(
	    base.lu,
	    "Base : erreur d'écriture sur la sortie standard : Bad file descriptor\n"
	    "Base : erreur de lecture de l'entrée standard : Connection reset by peer\n");
}

// The message that follows the listing once the harness fails a read.
const std::string lectureEchouee =
    "Base : erreur de lecture de l'entrée standard : Resource temporarily unavailable\n";

// What was read before the failure is not lost: the failed read ends the entry loop as the end of
// input would, the two complete entries are listed, and the failure is told afterwards.
TEST(Base, ListeCeQuiEstLuAvantUneErreurDeLecture)
{
	EnCours base(BASE, EnCours::connexion);
	base.envoyer("Dupont Jean 0601020304 1 2 2000\n"
	             "Martin Zoé +3361234567 31 12 1999\n");
	// The third surname prompt proves that both entries have been read to their last year.
	// Breaking the connection sooner could make a read fail in the middle of an entry and change
	// the listing. The test stops here if the prompt does not come, and shows what was received
	// instead.
	ASSERT_TRUE(base.attendre(invitesFiche + invitesFiche + inviteNom))
	    << base.lu;
	base.rompre();
	EXPECT_EQ(base.recolter(), 1);
	// The listing and the message are compared as one text, so their order counts too:
	// fermerLaSortie flushes the listing before signaler writes to standard error.
	EXPECT_EQ(
	    base.lu,
	    invitesFiche + invitesFiche + inviteNom + dupont + martin +
	        "Base : erreur de lecture de l'entrée standard : Connection reset by peer\n");
}

#ifdef BASETRITROIS_SECCOMP
// Once a read has failed, Base tries no other, though input would come: the
// first, with nothing listed; and one within each value, the rest of the
// entry empty.
TEST(Base, NeLitPlusApresUneErreurDeLecture)
{
	// With no piece to deliver, the very first read fails, before a byte of the surname is in.
	LecturesEchouees l = lancerJusquALEchec(BASE, {});
	// One prompt and no listing: lirePersonne returns 0, so the loop in CreationAnnuaire ends
	// without asking again.
	EXPECT_EQ(l.resultat.sortie, inviteNom);
	EXPECT_EQ(l.resultat.statut, 1);
	EXPECT_EQ(l.resultat.erreurs, lectureEchouee);
	// This depends on lisible() standing before the reads in finirMot, lirePersonne and
	// lireEntier. A scanf added to Base without that test could read again after the failure.
	verifierSansRelecture(l);
}

// The reads that succeed, one piece each, before the one that fails.
struct ApresErreur {
	// Becomes the end of the test's name through operator<< below: letters, digits and
	// underscores, different in each row.
	const char *libelle;
	// One element for each read that succeeds: "Dupont " then "Jean 06" makes two reads, and the
	// third one fails. Where the last piece stops decides which value the failure cuts.
	std::vector<std::string> morceaux;
	// Standard output alone, prompts and listing. The message on standard error is the same for
	// the rows, so the test compares it apart.
	std::string attendu;
};

// PrintToStringParamName makes the test's name from the printed value. Without this operator
// GoogleTest would print the bytes of the structure, whose punctuation is not accepted in a name.
// It stands in the same namespace as ApresErreur so that the lookup by argument type finds it.
std::ostream &
operator<<(std::ostream &os, const ApresErreur &cas)
{
	return os << cas.libelle;
}

class BaseApresErreur : public testing::TestWithParam<ApresErreur>
{
};

// Unlike the test above, at least the surname is in when the read fails, so one entry counts and
// is listed. The prompts still run to the end of that entry and on to the next surname, because
// inviter does not depend on the state of the input; only the reads are skipped.
TEST_P(BaseApresErreur, NeLitPlusRien)
{
	const ApresErreur &cas = GetParam();
	LecturesEchouees l = lancerJusquALEchec(BASE, cas.morceaux);
	EXPECT_EQ(l.resultat.sortie, cas.attendu);
	// The status is 1 although an entry was listed: a listing that may be incomplete does not pass
	// for a success.
	EXPECT_EQ(l.resultat.statut, 1);
	EXPECT_EQ(l.resultat.erreurs, lectureEchouee);
	verifierSansRelecture(l);
}

// The bytes that came before the failure are kept: "Jea" stays as the first name, since finirMot
// looks for the rest of a word only while the input is readable. With "-00", the scan that skips
// zeros has matched some and returns 0, not EOF; the lisible() after it is what stops the next
// scan, and with no digit stored the day is 0, its minus sign without effect. With a year of "3",
// the digit is already stored when the read fails, and the year is 3.
INSTANTIATE_TEST_SUITE_P(
    BaseApresErreur, BaseApresErreur,
    testing::Values(ApresErreur{"dans_le_nom",
                                {"Dupont"},
                                invitesFiche + inviteNom +
                                    "Nom : Dupont \n"
                                    "Prénom :  \n"
                                    "Numéro de téléphone :  \n"
                                    "Date de naissance : 0 / 0 / 0 \n"},
                    ApresErreur{"dans_le_prenom",
                                {"Dupont Jea"},
                                invitesFiche + inviteNom +
                                    "Nom : Dupont \n"
                                    "Prénom : Jea \n"
                                    "Numéro de téléphone :  \n"
                                    "Date de naissance : 0 / 0 / 0 \n"},
                    ApresErreur{"dans_le_telephone",
                                {"Dupont ", "Jean 06"},
                                invitesFiche + inviteNom +
                                    "Nom : Dupont \n"
                                    "Prénom : Jean \n"
                                    "Numéro de téléphone : 06 \n"
                                    "Date de naissance : 0 / 0 / 0 \n"},
                    ApresErreur{"dans_les_zeros_du_jour",
                                {"A B 0 -00"},
                                invitesFiche + inviteNom +
                                    "Nom : A \n"
                                    "Prénom : B \n"
                                    "Numéro de téléphone : 0 \n"
                                    "Date de naissance : 0 / 0 / 0 \n"},
                    ApresErreur{"dans_l_annee",
                                {"A B 0 1 2 3"},
                                invitesFiche + inviteNom +
                                    "Nom : A \n"
                                    "Prénom : B \n"
                                    "Numéro de téléphone : 0 \n"
                                    "Date de naissance : 1 / 2 / 3 \n"}),
    testing::PrintToStringParamName());
#endif

} // namespace
