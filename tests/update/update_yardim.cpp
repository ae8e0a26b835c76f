/*
 * Produces what an update test needs from outside the program: a throwaway signing key, small
 * packages signed with it, and local web servers run by a child Python process. External commands
 * do the work through calistir, and the two constructors return early when one fails, so a caller
 * checks hazir() before using the object. The C++ side and the Python script talk through files
 * under kok: site/ holds what is served, istekler.txt the requested paths, portlar the chosen
 * ports.
 */
#include "update/update_yardim.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <openssl/evp.h>

#include "platform/sistem.h"

// POSIX leaves this declaration to the program. posix_spawnp gets it below so that the child
// inherits the environment of the test.
extern char** environ;

namespace morvadelin::update::test {

namespace fs = std::filesystem;

namespace {

// Each server binds port 0, so the kernel picks a free port and parallel tests don't collide. The
// ports go to a temporary name and are then renamed, so the waiting constructor can't read a
// half-written line. The lock keeps log lines whole, because requests run in parallel threads. The
// last loop ends the script once its parent changes, which covers a test that died without running
// the destructor.
const char* SUNUCU = R"PY(
import http.server, os, socket, ssl, sys, threading, time
kok, ebeveyn = sys.argv[1], int(sys.argv[2])
site = os.path.join(kok, "site")
kilit = threading.Lock()

class Isleyici(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a):
        pass
    def yanit(self, durum, govde, uzunluk=None, ek=()):
        self.send_response(durum)
        for k, v in ek:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(govde) if uzunluk is None else uzunluk))
        self.end_headers()
        self.wfile.write(govde)
        self.wfile.flush()
    def do_GET(self):
        with kilit, open(os.path.join(kok, "istekler.txt"), "a") as f:
            f.write(self.path + "\n")
        yol = os.path.join(site, self.path.lstrip("/"))
        if os.path.exists(yol + ".yonlendir"):
            hedef = open(yol + ".yonlendir").read().strip()
            return self.yanit(302, b"", ek=[("Location", hedef)])
        if not os.path.isfile(yol):
            return self.yanit(404, b"<html><body>Bulunamadi</body></html>")
        govde = open(yol, "rb").read()
        durum = int(open(yol + ".durum").read()) if os.path.exists(yol + ".durum") else 200
        if os.path.exists(yol + ".dur"):
            # Yarısını verip susar: bağlantı açık kalır, bayt gelmez.
            self.send_response(durum)
            self.send_header("Content-Length", str(len(govde)))
            self.end_headers()
            self.wfile.write(govde[: len(govde) // 2])
            self.wfile.flush()
            time.sleep(120)
            self.close_connection = True
            return
        if os.path.exists(yol + ".kes"):
            self.yanit(durum, govde[: len(govde) // 2], uzunluk=len(govde))
            self.close_connection = True
            return
        self.yanit(durum, govde)

def sun(sertifika=None, anahtar=None):
    s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
    s.daemon_threads = True
    if sertifika:
        b = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        b.load_cert_chain(sertifika, anahtar)
        s.socket = b.wrap_socket(s.socket, server_side=True)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return s.server_address[1]

p = os.path.join(kok, "pki")
iyi = sun(os.path.join(p, "sunucu.pem"), os.path.join(p, "sunucu.key"))
yab = sun(os.path.join(p, "yabanci.pem"), os.path.join(p, "yabanci.key"))
duz = sun()
with open(os.path.join(kok, "portlar.tmp"), "w") as f:
    f.write("%d %d %d" % (iyi, yab, duz))
os.rename(os.path.join(kok, "portlar.tmp"), os.path.join(kok, "portlar"))
while os.getppid() == ebeveyn:
    time.sleep(0.2)
)PY";

// Success means that program_ciktisi returned a value; a command that prints nothing still counts.
bool calistir(const std::vector<std::string>& argv) {
  return platform::program_ciktisi(argv, std::chrono::seconds(60)).has_value();
}

void yaz(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the content is on file before a
  // following command reads it.
  std::ofstream(p, std::ios::binary) << s;
}

}  // namespace

std::string sha256(const std::string& veri) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(veri.data(), veri.size(), d, &n, EVP_sha256(), nullptr);
  static const char* H = "0123456789abcdef";
  std::string s;
  for (unsigned int i = 0; i < n; ++i) {
    // High half first: byte 0xAF gives 10 and 15, hence "af". The 32 bytes of SHA-256 become 64
    // digits.
    s += H[d[i] >> 4];
    s += H[d[i] & 15];
  }
  return s;
}

// A file that can't be opened yields an empty string, the same as an empty file.
std::string dosya_oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Yayinci::Yayinci(const fs::path& kok, const std::string& ad, const std::string& tur)
    : ev_(kok / "gnupg"), acik_(kok / (ad + ".gpg")) {
  fs::create_directories(ev_);
  // gpg warns about a home folder that others can access, so the mode is replaced with 0700.
  fs::permissions(ev_, fs::perms::owner_all, fs::perm_options::replace);
  // Passed through env for each command, which leaves the environment of the test process itself
  // unchanged.
  const std::string ev = "GNUPGHOME=" + ev_.string();
  // Batch mode with an empty passphrase keeps gpg from opening a prompt; "never" is the expiry.
  if (!calistir({"/usr/bin/env", ev, "gpg", "--batch", "--passphrase", "", "--quick-gen-key",
                 ad + " <" + ad + "@ornek.invalid>", tur, "sign", "never"}))
    return;
  const auto liste = platform::program_ciktisi({"/usr/bin/env", ev, "gpg", "--batch", "--with-colons", "--list-keys"},
                                               std::chrono::seconds(60));
  if (!liste) return;
  std::istringstream satirlar(*liste);
  std::string kimlik;
  for (std::string s; std::getline(satirlar, s);) {
    // The first public key record is the one used, so the folder is expected to hold a single key.
    if (s.rfind("pub:", 0) != 0) continue;
    // pub:u:255:22:<uzun kimlik>:...
    std::istringstream alanlar(s);
    std::string a;
    // Each field overwrites kimlik, so after five rounds it holds the fifth: u, 255 and 22 are
    // passed over and the long id stays.
    for (int i = 0; i < 5 && std::getline(alanlar, a, ':'); ++i) kimlik = a;
    break;
  }
  if (kimlik.size() != 16) return;
  if (!calistir({"/usr/bin/env", ev, "gpg", "--batch", "--yes", "--output", acik_.string(), "--export", kimlik})) return;
  // Set last, so hazir() turns true when both the key and its exported file exist.
  kimlik_ = kimlik;
}

// gpg starts an agent for this home folder in the background, and it would otherwise outlive the
// test.
Yayinci::~Yayinci() {
  platform::program_ciktisi({"/usr/bin/env", "GNUPGHOME=" + ev_.string(), "gpgconf", "--kill", "gpg-agent"},
                            std::chrono::seconds(30));
}

// The signature is added inside the package file, so a hash or size taken before this call no
// longer matches.
bool Yayinci::imzala(const fs::path& deb) const {
  return calistir({"/usr/bin/env", "GNUPGHOME=" + ev_.string(), "debsigs", "--sign=origin", "--default-key=" + kimlik_,
                   deb.string()});
}

bool deb_yap(const fs::path& hedef, const std::string& surum, const std::string& ad) {
  // The package tree is built beside the target: for a.deb it is a.deb.kok.
  const fs::path kok = fs::path(hedef.string() + ".kok");
  yaz(kok / "DEBIAN" / "control", "Package: " + ad + "\nVersion: " + surum +
                                      "\nArchitecture: all\nMaintainer: Deneme <deneme@ornek.invalid>\n"
                                      "Description: sinama paketi\n");
  yaz(kok / "usr" / "share" / "morvadelin-deneme" / "surum", surum + "\n");
  const bool tamam = calistir({"dpkg-deb", "--root-owner-group", "--build", kok.string(), hedef.string()});
  // With an error code a failed cleanup neither throws nor changes the result of the build.
  std::error_code e;
  fs::remove_all(kok, e);
  return tamam;
}

bool imza_klasoru_kur(const fs::path& acik_anahtar, const std::string& kimlik, const fs::path& hedef) {
  // cmake needs the -D definitions before -P, or the script doesn't see them.
  return calistir({MORVADELIN_CMAKE, "-DANAHTAR=" + acik_anahtar.string(), "-DKIMLIK=" + kimlik,
                   "-DHEDEF=" + hedef.string(), "-P", std::string(MORVADELIN_KAYNAK_DIR) + "/cmake/imza.cmake"});
}

HttpsSunucusu::HttpsSunucusu(const fs::path& kok) : kok_(kok) {
  const fs::path p = kok / "pki";
  fs::create_directories(p);
  fs::create_directories(kok / "site");
  ca_ = p / "ca.pem";
  const std::string ec = "ec", egri = "ec_paramgen_curve:prime256v1";
  yaz(p / "uzanti.cnf", "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
  const bool tamam =
      calistir({"openssl", "req", "-x509", "-newkey", ec, "-pkeyopt", egri, "-nodes", "-keyout", (p / "ca.key").string(),
                "-out", ca_.string(), "-days", "2", "-subj", "/CN=Morvadelin Test CA"}) &&
      calistir({"openssl", "req", "-newkey", ec, "-pkeyopt", egri, "-nodes", "-keyout", (p / "sunucu.key").string(),
                "-out", (p / "sunucu.csr").string(), "-subj", "/CN=127.0.0.1"}) &&
      calistir({"openssl", "x509", "-req", "-in", (p / "sunucu.csr").string(), "-CA", ca_.string(), "-CAkey",
                (p / "ca.key").string(), "-CAcreateserial", "-out", (p / "sunucu.pem").string(), "-days", "2",
                "-extfile", (p / "uzanti.cnf").string()}) &&
      // Aynı ad ve adresle, ama test yetkilisinin imzalamadığı kendinden imzalı sertifika.
      calistir({"openssl", "req", "-x509", "-newkey", ec, "-pkeyopt", egri, "-nodes", "-keyout",
                (p / "yabanci.key").string(), "-out", (p / "yabanci.pem").string(), "-days", "2", "-subj",
                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
  if (!tamam) return;
  yaz(kok / "sunucu.py", SUNUCU);
  // These strings must outlive argv, which holds bare pointers into them.
  const std::string betik = (kok / "sunucu.py").string(), k = kok.string(), ebeveyn = std::to_string(::getpid());
  std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>(betik.c_str()),
                             const_cast<char*>(k.c_str()), const_cast<char*>(ebeveyn.c_str()), nullptr};
  if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
    // The pid is unspecified after a failed spawn; -1 keeps hazir() false and the destructor idle.
    pid_ = -1;
    return;
  }
  // Sunucu dinlemeye başlayınca port dosyasını yazar.
  for (int i = 0; i < 600 && !fs::exists(kok / "portlar"); ++i) {
    int durum = 0;
    // A script that exited early is reaped here, and its pid is forgotten so the destructor can't
    // signal a reused number.
    if (::waitpid(pid_, &durum, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The order matches the script's write. Without the file the ports stay 0 and hazir() is false.
  std::ifstream(kok / "portlar") >> iyi_ >> yabanci_ >> duz_;
}

HttpsSunucusu::~HttpsSunucusu() {
  // The check matters because kill with -1 would signal every process the user may reach.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int durum = 0;
    ::waitpid(pid_, &durum, 0);
  }
}

// yol is relative: a leading slash would make the path join discard site/.
void HttpsSunucusu::dosya(const std::string& yol, const std::string& icerik) const { yaz(kok_ / "site" / yol, icerik); }

// Before the first request there is no log file, and the list is empty.
std::vector<std::string> HttpsSunucusu::istekler() const {
  std::vector<std::string> v;
  std::ifstream f(kok_ / "istekler.txt");
  for (std::string s; std::getline(f, s);) v.push_back(s);
  return v;
}

// The script reopens the log for each request, so it can be deleted while the server runs.
void HttpsSunucusu::istekleri_sil() const {
  std::error_code e;
  fs::remove(kok_ / "istekler.txt", e);
}

}  // namespace morvadelin::update::test
