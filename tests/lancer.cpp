#include "lancer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

namespace
{

// Past the program's own limit, how long the harness waits before it kills a
// program that its SIGALRM did not end.
constexpr int margeMs = 2000 * BASETRITROIS_LENTEUR;

[[noreturn]] void
echouer(const char *quoi)
{
	std::perror(quoi);
	std::abort();
}

// Started without some of 0, 1 and 2, the harness would open its own files
// there, and a program under test would then find one of them as its
// standard input or output: /dev/null takes each missing one first.
const bool descripteursStandard = [] {
	for (int fd = 0; fd <= 2; fd++) {
		if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
			continue;
		int nul = open("/dev/null", O_RDWR);
		if (nul != fd)
			echouer(
			    "/dev/null in place of a closed standard descriptor");
	}
	return true;
}();

timeval
enTimeval(int ms)
{
	return timeval{ms / 1000, ms % 1000 * 1000};
}

// Where temporary files go: TMPDIR, or /tmp.
std::string
dossierTemporaire()
{
	const char *dossier = std::getenv("TMPDIR");
	return dossier != nullptr && *dossier != '\0' ? dossier : "/tmp";
}

// Opened close-on-exec, as every descriptor of the harness: the program under
// test inherits 0, 1 and 2 alone.
int
fichierTemporaire()
{
	std::string chemin = dossierTemporaire() + "/lancer.XXXXXX";
	int fd = mkostemp(chemin.data(), O_CLOEXEC);
	if (fd < 0)
		echouer("mkostemp");
	unlink(chemin.c_str());
	return fd;
}

void
ecrireTout(int fd, const std::string &octets)
{
	size_t fait = 0;
	while (fait < octets.size()) {
		ssize_t n =
		    write(fd, octets.data() + fait, octets.size() - fait);
		if (n <= 0)
			echouer("write");
		fait += static_cast<size_t>(n);
	}
}

std::string
lireTout(int fd)
{
	std::string octets;
	char tampon[65536];
	ssize_t n;
	if (lseek(fd, 0, SEEK_SET) != 0)
		echouer("lseek");
	while ((n = read(fd, tampon, sizeof tampon)) > 0)
		octets.append(tampon, static_cast<size_t>(n));
	if (n < 0)
		echouer("read");
	return octets;
}

// Waits up to attenteMs for bytes on fd and appends what comes to lu.
// Returns false when nothing came, or when fd is at its end or fails (EIO on
// a terminal whose program has gone).
bool
lireUnPeu(int fd, std::string &lu, int attenteMs)
{
	pollfd attente{fd, POLLIN, 0};
	char tampon[4096];
	if (poll(&attente, 1, attenteMs) <= 0)
		return false;
	ssize_t n = read(fd, tampon, sizeof tampon);
	if (n <= 0)
		return false;
	lu.append(tampon, static_cast<size_t>(n));
	return true;
}

// What a run may not exceed besides the size of a file written, which
// Sortie::limitee sets: set in the child before exec.
enum class Limite {
	aucune,
	memoire, // the address space: limiteMemoire bytes
};

// SIGPIPE as a caller leaves it to the program: its default, whatever the
// harness inherited, or ignored.
void
disposerDeSigpipe(Sortie sortie)
{
	bool ignore = sortie == Sortie::tubeSansLecteurSigpipeIgnore;
	if (signal(SIGPIPE, ignore ? SIG_IGN : SIG_DFL) == SIG_ERR)
		echouer("SIGPIPE");
}

// Where a filter of the kernel's (seccomp) finds the low half of a call's
// first argument, a descriptor, which is 64 bits wide.
constexpr unsigned basseMoitie =
    offsetof(seccomp_data, args[0]) +
    (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);

// The architecture whose calls the filters read, which the programs under
// test share. A call of another, whose numbers mean other calls, goes
// through, as the machine's own /bin/sh does under a harness built for
// i386; where the architecture is not known here (0), every call is read.
#if defined(__x86_64__) && !defined(__ILP32__)
constexpr unsigned architecture = AUDIT_ARCH_X86_64;
#elif defined(__i386__)
constexpr unsigned architecture = AUDIT_ARCH_I386;
#elif defined(__aarch64__)
constexpr unsigned architecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned architecture = 0;
#endif

// Sets a filter of the kernel's on this process and those that it starts,
// in which the instructions given read the call's number, of this
// architecture; with SECCOMP_FILTER_FLAG_NEW_LISTENER among the flags,
// returns the descriptor of its notifications.
long
filtrer(std::initializer_list<sock_filter> appels, unsigned drapeaux)
{
	std::vector<sock_filter> filtre = {
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, architecture, 1,
	             architecture == 0 ? 1 : 0),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
	};
	filtre.insert(filtre.end(), appels);
	sock_fprog programme{static_cast<unsigned short>(filtre.size()),
	                     filtre.data()};
	if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
		echouer("PR_SET_NO_NEW_PRIVS");
	long resultat =
	    syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, drapeaux, &programme);
	if (resultat < 0)
		echouer("seccomp");
	return resultat;
}

// For Sortie::fermetureEchouee: the kernel refuses the program's close of
// descriptor 1 with ENOSPC, and lets every other call through.
void
fairEchouerLaFermeture(Sortie sortie)
{
	if (sortie != Sortie::fermetureEchouee)
		return;
	filtrer(
	    {
	        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_close, 0, 3),
	        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, basseMoitie),
	        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 1, 0, 1),
	        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSPC),
	        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	    },
	    0);
}

void
limiter(Sortie sortie, Limite limite)
{
	if (sortie == Sortie::limitee) {
		rlimit taille{limiteSortie, limiteSortie};
		if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR ||
		    setrlimit(RLIMIT_FSIZE, &taille) != 0)
			echouer("RLIMIT_FSIZE");
	}
	if (limite == Limite::memoire) {
		rlimit espace{limiteMemoire, limiteMemoire};
		if (setrlimit(RLIMIT_AS, &espace) != 0)
			echouer("RLIMIT_AS");
	}
}

// For lancerJusquALEchec, in the child: the kernel holds each read of
// descriptor 0 (read, and readv, which musl's stdio calls) until the harness
// answers it (seccomp's notifications). The descriptor that they come on is
// sent to the harness through envoi.
void
soumettreLesLectures(int envoi)
{
	long notifications = filtrer(
	    {
	        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_read, 1, 0),
	        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_readv, 0, 3),
	        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, basseMoitie),
	        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
	        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
	        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	    },
	    SECCOMP_FILTER_FLAG_NEW_LISTENER);
	int fd = static_cast<int>(notifications);
	char place[CMSG_SPACE(sizeof fd)] = {};
	char octet = 0;
	iovec contenu{&octet, 1};
	msghdr message{};
	message.msg_iov = &contenu;
	message.msg_iovlen = 1;
	message.msg_control = place;
	message.msg_controllen = sizeof place;
	cmsghdr *joint = CMSG_FIRSTHDR(&message);
	joint->cmsg_level = SOL_SOCKET;
	joint->cmsg_type = SCM_RIGHTS;
	joint->cmsg_len = CMSG_LEN(sizeof fd);
	std::memcpy(CMSG_DATA(joint), &fd, sizeof fd);
	if (sendmsg(envoi, &message, 0) != 1)
		echouer("sendmsg");
}

// The descriptor that soumettreLesLectures sent on recu; -1 when the child
// ended before it could.
int
recevoirLesLectures(int recu)
{
	int fd = -1;
	char place[CMSG_SPACE(sizeof fd)] = {};
	char octet;
	iovec contenu{&octet, 1};
	msghdr message{};
	message.msg_iov = &contenu;
	message.msg_iovlen = 1;
	message.msg_control = place;
	message.msg_controllen = sizeof place;
	if (recvmsg(recu, &message, MSG_CMSG_CLOEXEC) != 1)
		return -1;
	cmsghdr *joint = CMSG_FIRSTHDR(&message);
	if (joint == nullptr || joint->cmsg_type != SCM_RIGHTS)
		return -1;
	std::memcpy(&fd, CMSG_DATA(joint), sizeof fd);
	return fd;
}

// The reads of a program that lancerJusquALEchec runs, as the harness answers
// them.
struct LecturesRetenues {
	int notifications; // where the kernel holds each read
	int tube;          // the writing end of the program's standard input
	const std::vector<std::string> &morceaux;
	size_t faites = 0;
};

// Answers the read that the kernel holds, if any: the Nth goes on once the
// Nth piece is in the pipe, whole; those past the pieces fail.
void
repondreALaLecture(LecturesRetenues &lectures)
{
	pollfd attente{lectures.notifications, POLLIN, 0};
	if (poll(&attente, 1, 1) <= 0 || !(attente.revents & POLLIN))
		return;
	seccomp_notif demande = {};
	if (ioctl(lectures.notifications, SECCOMP_IOCTL_NOTIF_RECV, &demande) !=
	    0) {
		if (errno == ENOENT) // the program ended meanwhile
			return;
		echouer("SECCOMP_IOCTL_NOTIF_RECV");
	}
	seccomp_notif_resp reponse = {};
	reponse.id = demande.id;
	if (lectures.faites < lectures.morceaux.size()) {
		ecrireTout(lectures.tube, lectures.morceaux[lectures.faites]);
		reponse.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
	} else
		reponse.error = -EAGAIN;
	lectures.faites++;
	if (ioctl(lectures.notifications, SECCOMP_IOCTL_NOTIF_SEND, &reponse) !=
	        0 &&
	    errno != ENOENT)
		echouer("SECCOMP_IOCTL_NOTIF_SEND");
}

// The emulator's command, when the programs are built for another machine,
// as a list of quoted words each followed by a comma.
const char *const emulateur[] = {EMULATEUR nullptr};

// In a child process: becomes programme, through the emulator when it is a
// program under test and the tests run under one, and is ended with SIGALRM
// after dureeMs, whatever SIGALRM's disposition and mask in the harness.
[[noreturn]] void
executer(const char *programme, const Arguments &arguments, int dureeMs,
         bool emule)
{
	std::vector<const char *> mots;
	if (emule)
		mots.assign(std::begin(emulateur), std::end(emulateur) - 1);
	mots.push_back(programme);
	mots.insert(mots.end(), arguments.begin(), arguments.end());
	mots.push_back(nullptr);

	// A library preloaded into the suite, as faketime preloads its own,
	// would open its files in the program under test too, on a standard
	// descriptor that the test closed.
	if (unsetenv("LD_PRELOAD") != 0)
		echouer("LD_PRELOAD");

	sigset_t alarme;
	itimerval duree{{0, 0}, enTimeval(dureeMs)};
	if (signal(SIGALRM, SIG_DFL) == SIG_ERR || sigemptyset(&alarme) != 0 ||
	    sigaddset(&alarme, SIGALRM) != 0 ||
	    sigprocmask(SIG_UNBLOCK, &alarme, nullptr) != 0 ||
	    setitimer(ITIMER_REAL, &duree, nullptr) != 0)
		echouer("SIGALRM");
	execvp(mots[0], const_cast<char *const *>(mots.data()));
	_exit(127);
}

// In the child, between fork and exec: descriptor cible becomes a copy of fd,
// or is closed when fd is -1.
void
brancher(int fd, int cible)
{
	if (fd < 0)
		close(cible);
	else if (fd != cible && dup2(fd, cible) != cible)
		echouer("dup2");
}

// Starts programme; with envoi, a socket, its reads of standard input are
// held for the harness, whose descriptor for them goes through envoi.
pid_t
demarrer(const char *programme, int entree, int sortie, int erreurs,
         const Arguments &arguments, Sortie branchement, Limite limite,
         bool emule, int envoi = -1)
{
	pid_t pid = fork();
	if (pid < 0)
		echouer("fork");
	if (pid == 0) {
		brancher(entree, 0);
		brancher(sortie, 1);
		brancher(erreurs, 2);
		disposerDeSigpipe(branchement);
		limiter(branchement, limite);
		fairEchouerLaFermeture(branchement);
		if (envoi >= 0)
			soumettreLesLectures(envoi);
		executer(programme, arguments, dureeMaxMs, emule);
	}
	return pid;
}

// What a failure says of a run that outlived its limit, and how to give it
// more time.
std::string
tropLong(const char *programme, int dureeMs)
{
	return std::string(programme) + " still running after " +
	       std::to_string(dureeMs) +
	       " ms, its limit: it hangs, or this machine runs it more than " +
	       std::to_string(BASETRITROIS_LENTEUR) +
	       " times slower than a quiet one; configure with a larger "
	       "-DBASETRITROIS_LENTEUR to allow for it";
}

// Waits for pid, which runs programme, to end, at most dureeMs and the
// margin, then kills it; meanwhile answers its reads, if lectures holds
// them. Returns its status as a shell shows it; a program that had to be
// ended fails the current test.
int
recolterLeProcessus(pid_t pid, const char *programme, int dureeMs,
                    LecturesRetenues *lectures = nullptr)
{
	int etat = 0;
	auto fin = std::chrono::steady_clock::now() +
	           std::chrono::milliseconds(dureeMs + margeMs);
	for (;;) {
		pid_t fini = waitpid(pid, &etat, WNOHANG);
		if (fini == pid)
			break;
		if (fini != 0)
			echouer("waitpid");
		if (std::chrono::steady_clock::now() >= fin) {
			kill(pid, SIGKILL);
			if (waitpid(pid, &etat, 0) != pid)
				echouer("waitpid");
			ADD_FAILURE() << tropLong(programme, dureeMs + margeMs)
			              << ", and killed";
			break;
		}
		if (lectures != nullptr)
			repondreALaLecture(*lectures);
		else
			usleep(1000);
	}
	if (WIFSIGNALED(etat) && WTERMSIG(etat) == SIGALRM)
		ADD_FAILURE() << tropLong(programme, dureeMs) << ", and ended";
	return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

// Runs programme with entreeFd as its standard input (-1: closed) and
// standard output as asked, through the emulator if emule; with lectures,
// whose tube is entreeFd's other end, the harness answers its reads.
Resultat
lancerSur(const char *programme, int entreeFd, Sortie sortie,
          const Arguments &arguments, Limite limite, bool emule = true,
          LecturesRetenues *lectures = nullptr)
{
	int sortieFd = fichierTemporaire();
	int erreursFd = fichierTemporaire();
	int versFd = sortieFd;
	if (sortie == Sortie::pleine &&
	    (versFd = open("/dev/full", O_WRONLY | O_CLOEXEC)) < 0)
		echouer("/dev/full");
	if (sortie == Sortie::fermee)
		versFd = -1;
	if (sortie == Sortie::tubeSansLecteur ||
	    sortie == Sortie::tubeSansLecteurSigpipeIgnore) {
		int tube[2];
		if (pipe2(tube, O_CLOEXEC) != 0)
			echouer("pipe2");
		close(tube[0]);
		versFd = tube[1];
	}

	int envoi[2] = {-1, -1};
	if (lectures != nullptr &&
	    socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, envoi) != 0)
		echouer("socketpair");
	pid_t pid = demarrer(programme, entreeFd, versFd, erreursFd, arguments,
	                     sortie, limite, emule, envoi[1]);
	if (lectures != nullptr) {
		close(envoi[1]);
		lectures->notifications = recevoirLesLectures(envoi[0]);
		close(envoi[0]);
		if (lectures->notifications < 0)
			ADD_FAILURE() << programme << " could not start";
	}
	int etat = recolterLeProcessus(
	    pid, programme, dureeMaxMs,
	    lectures != nullptr && lectures->notifications >= 0 ? lectures
	                                                        : nullptr);
	if (lectures != nullptr && lectures->notifications >= 0)
		close(lectures->notifications);
	Resultat resultat{lireTout(sortieFd), lireTout(erreursFd), etat};
	// A program built for gcov cannot write its counts past the size
	// limit either, and its runtime says so, a line for each of its
	// sources: those lines are not the program's.
	const std::string gcov = "libgcov profiling error:";
	size_t debut;
	while (sortie == Sortie::limitee &&
	       (debut = resultat.erreurs.find(gcov)) != std::string::npos &&
	       (debut == 0 || resultat.erreurs[debut - 1] == '\n'))
		resultat.erreurs.erase(
		    debut, resultat.erreurs.find('\n', debut) + 1 - debut);
	if (versFd >= 0 && versFd != sortieFd)
		close(versFd);
	close(sortieFd);
	close(erreursFd);
	return resultat;
}

Resultat
lancerDepuis(const char *programme, const std::string &entree, Sortie sortie,
             const Arguments &arguments, Limite limite)
{
	int entreeFd = fichierTemporaire();
	ecrireTout(entreeFd, entree);
	if (lseek(entreeFd, 0, SEEK_SET) != 0)
		echouer("lseek");
	Resultat resultat =
	    lancerSur(programme, entreeFd, sortie, arguments, limite);
	close(entreeFd);
	return resultat;
}

// A connection of two Unix sockets, which needs no network: returns the
// program's end, and sets pair to the test's.
int
connecter(int &pair)
{
	int bouts[2];
	if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, bouts) != 0)
		echouer("socketpair");
	pair = bouts[1];
	return bouts[0];
}

// A word for sh, quoted as it stands.
std::string
cite(const std::string &mot)
{
	std::string cite = "'";
	for (char c : mot)
		cite += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return cite + "'";
}

// Writes into dossier/nom a script that runs programme, through the
// emulator if there is one, with the script's arguments.
void
ecrireLanceur(const std::string &dossier, const char *nom,
              const char *programme)
{
	std::string script =
	    "#!/bin/sh\nexec " + enCommande(programme) + " \"$@\"\n";
	std::string chemin = dossier + "/" + nom;
	int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
	              0755);
	if (fd < 0)
		echouer("open");
	ecrireTout(fd, script);
	close(fd);
}

} // namespace

std::string
enCommande(const char *programme)
{
	std::string commande;
	for (const char *const *mot = emulateur; *mot != nullptr; mot++)
		commande += cite(*mot) + " ";
	return commande + cite(programme);
}

BibliothequeC
bibliothequeC()
{
#if defined(BASETRITROIS_MUSL) || !defined(__GLIBC__)
	return {true, 0};
#else
	// Programs linked to glibc run with the one that the harness runs with.
	int majeure = 0, mineure = 0;
	if (std::sscanf(gnu_get_libc_version(), "%d.%d", &majeure, &mineure) !=
	    2)
		echouer("gnu_get_libc_version");
	return {false, mineure};
#endif
}

Resultat
lancer(const char *programme, const std::string &entree, Sortie sortie,
       const Arguments &arguments)
{
	return lancerDepuis(programme, entree, sortie, arguments,
	                    Limite::aucune);
}

Resultat
lancerAvecPeuDeMemoire(const char *programme, const std::string &entree)
{
	return lancerDepuis(programme, entree, Sortie::fichier, {},
	                    Limite::memoire);
}

LecturesEchouees
lancerJusquALEchec(const char *programme,
                   const std::vector<std::string> &morceaux,
                   const Arguments &arguments)
{
	int tube[2];
	if (pipe2(tube, O_CLOEXEC) != 0)
		echouer("pipe2");
	LecturesRetenues lectures{-1, tube[1], morceaux};
	Resultat resultat =
	    lancerSur(programme, tube[0], Sortie::fichier, arguments,
	              Limite::aucune, true, &lectures);
	close(tube[0]);
	close(tube[1]);
	int apres = static_cast<int>(lectures.faites) -
	            static_cast<int>(morceaux.size()) - 1;
	return {resultat, apres > 0 ? apres : 0};
}

Resultat
lancer(const char *programme, Entree entree, Sortie sortie,
       const Arguments &arguments)
{
	int entreeFd = -1;
	if (entree == Entree::dossier &&
	    (entreeFd = open(dossierTemporaire().c_str(),
	                     O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0)
		echouer("open");
	Resultat resultat =
	    lancerSur(programme, entreeFd, sortie, arguments, Limite::aucune);
	if (entreeFd >= 0)
		close(entreeFd);
	return resultat;
}

Resultat
lancerCommande(const std::string &commande)
{
	std::string dossier = dossierTemporaire() + "/commande.XXXXXX";
	if (mkdtemp(dossier.data()) == nullptr)
		echouer("mkdtemp");
	const std::string build = dossier + "/build";
	const std::string programmes = build + "/programmes";
	if (mkdir(build.c_str(), 0755) != 0 ||
	    mkdir(programmes.c_str(), 0755) != 0)
		echouer("mkdir");
	ecrireLanceur(programmes, "Base", BASE);
	ecrireLanceur(programmes, "TriTrois", TRITROIS);

	int nul = open("/dev/null", O_RDONLY | O_CLOEXEC);
	if (nul < 0)
		echouer("/dev/null");
	std::string script = "cd " + cite(dossier) +
	                     " && PATH=" + cite(programmes) + ":\"$PATH\" && " +
	                     commande;
	Resultat resultat =
	    lancerSur("/bin/sh", nul, Sortie::fichier, {"-c", script.c_str()},
	              Limite::aucune, false);
	close(nul);
	// With what the command wrote there.
	std::error_code erreur;
	if (std::filesystem::remove_all(dossier, erreur) ==
	    static_cast<std::uintmax_t>(-1))
		ADD_FAILURE()
		    << dossier << " could not be removed: " << erreur.message();
	return resultat;
}

EnCours::EnCours(const char *programme, Branchement branchement,
                 const Reglages &reglages)
    : mode(branchement), programmeEnCours(programme), limiteMs(reglages.dureeMs)
{
	int tube[2] = {-1, -1};
	if (branchement != terminal && pipe2(tube, O_CLOEXEC) != 0)
		echouer("pipe2");
	if (branchement == connexion || branchement == connexionSansSortie) {
		programmeFd = connecter(entree);
		pid = fork();
		if (pid == 0) {
			brancher(programmeFd, 0);
			brancher(branchement == connexion ? tube[1] : -1, 1);
			brancher(tube[1], 2);
		}
	} else {
		pid = forkpty(&entree, nullptr, nullptr, nullptr);
		if (pid == 0 && branchement == terminalEtTube)
			brancher(tube[1], 1);
		if (pid > 0 && fcntl(entree, F_SETFD, FD_CLOEXEC) != 0)
			echouer("FD_CLOEXEC");
	}
	if (pid < 0)
		echouer("fork");
	if (pid == 0)
		executer(programme, reglages.arguments, reglages.dureeMs,
		         reglages.emule);
	ecran = entree;
	if (branchement != terminal) {
		close(tube[1]);
		ecran = tube[0];
	}
}

EnCours::~EnCours()
{
	if (pid > 0) {
		kill(pid, SIGKILL);
		waitpid(pid, nullptr, 0);
	}
	if (mode != terminal)
		close(ecran);
	if (entree >= 0)
		close(entree);
	if (programmeFd >= 0)
		close(programmeFd);
}

void
EnCours::envoyer(const std::string &octets)
{
	if (mode == connexion || mode == connexionSansSortie)
		send(entree, octets.data(), octets.size(), MSG_NOSIGNAL);
	else if (write(entree, octets.data(), octets.size()) !=
	         static_cast<ssize_t>(octets.size()))
		ADD_FAILURE() << "could not type on the terminal";
}

bool
EnCours::lire()
{
	// What the terminal echoes of the typing must not fill it while the
	// screen is read from a pipe.
	if (mode == terminalEtTube) {
		pollfd attente{entree, POLLIN, 0};
		char tampon[4096];
		while (poll(&attente, 1, 0) > 0 &&
		       read(entree, tampon, sizeof tampon) > 0)
			;
	}
	// The program's own limit ends a wait for output that never comes.
	return lireUnPeu(ecran, lu, limiteMs + margeMs);
}

bool
EnCours::attendre(const std::string &texte)
{
	for (;;) {
		size_t trouve = lu.find(texte, vu);
		if (trouve != std::string::npos) {
			vu = trouve + texte.size();
			return true;
		}
		if (!lire())
			return false;
	}
}

// A Unix socket closed while bytes wait unread in it resets its peer: a byte
// is put there, through the program's end, first.
void
EnCours::rompre()
{
	if (send(programmeFd, "x", 1, MSG_NOSIGNAL) != 1)
		echouer("send");
	close(entree);
	entree = -1;
}

int
EnCours::recolter()
{
	while (lire())
		;
	int etat = recolterLeProcessus(pid, programmeEnCours, limiteMs);
	pid = -1;
	return etat;
}

void
verifierSansRelecture(const LecturesEchouees &lectures)
{
	if (!bibliothequeC().musl) {
		EXPECT_EQ(lectures.lecturesApres, 0)
		    << "reads tried after the one that failed";
	}
}

void
verifierCas(const char *programme, const Cas &cas)
{
	Resultat r = lancer(programme, cas.entree);
	EXPECT_EQ(r.sortie, cas.attendu);
	EXPECT_EQ(r.statut, 0);
	EXPECT_EQ(r.erreurs, "");
}

void
verifierArguments(const char *programme, const std::string &entree,
                  const CasArguments &cas)
{
	Resultat r = lancer(programme, entree, Sortie::fichier, cas.arguments);
	EXPECT_EQ(r.sortie, cas.sortie);
	EXPECT_EQ(r.erreurs, cas.erreurs);
	EXPECT_EQ(r.statut, cas.statut);
}
