/*
 * Finds, downloads, checks and installs a new program version. A check asks the server for an
 * offer; indir() fetches the offered package and admits it only after its digest, signature, name
 * and version all match. That admission is recorded in dogrulanan_ under kilit_, and kur() accepts
 * only recorded paths, merely noting the package as pending. bekleyen_kurulumu_calistir() then
 * does the installation once the program has closed, and restarts it. When an installation fails
 * it leaves a small note on disk, which kurulum_notu() hands over once at the next start.
 */
#include "update/guncelleyici.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <curl/curl.h>
#include <dlfcn.h>
#include <type_traits>
#include <openssl/evp.h>

#include "core/gunluk.h"
#include "core/kalici_dosya.h"
#include "core/metin.h"
#include "core/surum.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "platform/sistem.h"
#include "update/surum.h"

#ifndef MORVADELIN_GUNCELLEME_ADRESI
// The build may define this macro itself; the value only matters when the settings name no server,
// see guncelleme_sunucu_adresi().
#define MORVADELIN_GUNCELLEME_ADRESI ""
#endif

namespace morvadelin::update {

namespace fs = std::filesystem;

namespace {

constexpr const char* BOLUM = "guncelleme";

// Son başarısız indirmenin nedeni ve eczacıya söylenecek ayrıntısı, indiren iş parçacığında.
thread_local IndirmeHatasi son_hata = IndirmeHatasi::Yok;
// Being thread_local, both values must be read through son_indirme_hatasi() and
// son_indirme_ayrintisi() on the thread that ran indir(); another thread sees its own copies, not
// the result of that download.
thread_local std::string son_ayrinti;

// Geçici dosyanın yanında bırakılan pay: yer tam sınırda olmasın.
constexpr long long BOS_YER_PAYI = 1 << 20;

// libcurl'ün ve HTTP'nin hatası, nedeni adıyla.
struct AktarimHatasi : std::runtime_error {
  // Derives from std::runtime_error, so the handler for this type has to stand before the one for
  // std::exception in indir(); the other way round the reason would be lost.
  AktarimHatasi(IndirmeHatasi n, const std::string& m) : std::runtime_error(m), neden(n) {}
  IndirmeHatasi neden;
};

// Aborts caused by our own callbacks (a failed write, a superseded download) have no case here and
// end as Genel. indir() turns the write failure into DiskDolu itself when errno says so.
IndirmeHatasi curl_nedeni(CURLcode r) {
  switch (r) {
    case CURLE_OPERATION_TIMEDOUT:
      return IndirmeHatasi::Durdu;  // bağlanma sınırı ya da hızı sınırının altında kalan akış
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return IndirmeHatasi::Sertifika;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return IndirmeHatasi::Kesildi;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return IndirmeHatasi::Baglanamadi;
    default:
      return IndirmeHatasi::Genel;
  }
}

// SHA-256, OpenSSL'in EVP arayüzüyle; parça parça beslenir.
class Ozet {
 public:
  // The context is already owned by c_ when the check throws, so a failed initialisation still
  // frees it.
  Ozet() : c_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!c_ || EVP_DigestInit_ex(c_.get(), EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 kurulamadı");
  }
  void ekle(const char* p, std::size_t n) {
    if (EVP_DigestUpdate(c_.get(), p, n) != 1) throw std::runtime_error("SHA-256 beslenemedi");
  }
  // Finalises the context, so call it once and feed nothing afterwards. The text is lower case,
  // which is why indir() lowers the expected digest before comparing.
  std::string hex() {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(c_.get(), d, &n) != 1) throw std::runtime_error("SHA-256 bitirilemedi");
    static const char* H = "0123456789abcdef";
    std::string s;
    for (unsigned int i = 0; i < n; ++i) {
      // High half first: the byte 0x3F gives H[3] and then H[15], that is "3f".
      s += H[d[i] >> 4];
      s += H[d[i] & 15];
    }
    return s;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> c_;
};

// libcurl ilk istekte yüklenir: çoğu oturum hiç istek yapmaz, kütüphane ve yalnızca onun getirdiği
// bağımlılıklar (TLS, LDAP, SSH, HTTP/2) açılıştan kapanışa bir megabayt tutuyordu. Yüklenen
// kütüphane süreç boyunca kalır.
struct Curl {
  // The members copy the signatures of the libcurl functions they stand for. dlsym checks no
  // types, so a wrong signature here would compile and then misbehave at the call.
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
};

// The static is initialised once even if several threads arrive together. A failed load is
// remembered as nullptr: later calls throw at once and do not try again until the program
// restarts.
const Curl& curl() {
  static const Curl* const c = []() -> const Curl* {
    // RTLD_NOW resolves every symbol here, so an unusable library fails at this point and not in
    // the middle of a request; RTLD_LOCAL keeps its symbols out of the lookup of libraries loaded
    // later.
    void* k = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!k) return nullptr;
    auto* r = new Curl{};
    bool tam = true;
    // Takes the pointer type from the field itself, so no cast has to be repeated per function.
    // One missing symbol turns tam false for good.
    auto al = [&](auto& islev, const char* ad) {
      islev = reinterpret_cast<std::remove_reference_t<decltype(islev)>>(dlsym(k, ad));
      tam = tam && islev;
    };
    al(r->global_init, "curl_global_init");
    al(r->easy_init, "curl_easy_init");
    al(r->easy_setopt, "curl_easy_setopt");
    al(r->easy_perform, "curl_easy_perform");
    al(r->easy_getinfo, "curl_easy_getinfo");
    al(r->easy_cleanup, "curl_easy_cleanup");
    al(r->easy_strerror, "curl_easy_strerror");
    // The short circuit matters: global_init is called only when all pointers were found. Running
    // it inside the static initialiser also keeps it to one call, ahead of any handle.
    if (!tam || r->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      delete r;
      return nullptr;
    }
    return r;
  }();
  if (!c) throw std::runtime_error("libcurl yüklenemedi");
  return *c;
}

// Owns one easy handle for the length of a request. If the constructor throws, the destructor does
// not run, so easy_cleanup never gets a null handle from here.
struct Kolay {
  Kolay() : h(curl().easy_init()) {
    if (!h) throw std::runtime_error("libcurl kurulamadı");
  }
  ~Kolay() { curl().easy_cleanup(h); }
  CURL* h;
};

// Her adımın süre sınırı (bağlanma ve her veri beklemesi), yalnızca HTTPS, sertifika denetimi açık.
// Programın kendi başlığı yok: libcurl varsayılan olarak User-Agent göndermez.
void guvenli_kur(CURL* h, const std::string& adres, int asim, const std::string& ca) {
  curl().easy_setopt(h, CURLOPT_URL, adres.c_str());
  curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  // Applies the HTTPS restriction to redirects too; with the line above alone it would cover just
  // the first address.
  curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl().easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Stops libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
  // Together with the next line this limits silence, not total time: with asim = 30 a transfer
  // that stays under 1 byte per second for 30 seconds ends as CURLE_OPERATION_TIMEDOUT, while a
  // slow but moving download may take as long as it needs.
  curl().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(asim));
  // With no path given libcurl keeps its own default certificate store.
  if (!ca.empty()) curl().easy_setopt(h, CURLOPT_CAINFO, ca.c_str());
}

// İsteği yürütür; libcurl hatası ya da 200-299 dışı son durum açıklamasıyla istisnadır.
void yurut(CURL* h, const char* hata_tamponu) {
  const CURLcode r = curl().easy_perform(h);
  if (r != CURLE_OK) {
    std::string m = curl().easy_strerror(r);
    // The general text comes from the code; the buffer adds the detail of this transfer when
    // libcurl wrote one there.
    if (hata_tamponu && *hata_tamponu) m += ": " + std::string(hata_tamponu);
    throw AktarimHatasi(curl_nedeni(r), m);
  }
  // An HTTP error status is not a libcurl error here, so the body of a 404 has already gone
  // through the write callback. Callers must drop what they received when this throws: https_al()
  // loses its local text, indir() deletes the temporary file.
  long durum = 0;
  curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &durum);
  if (durum < 200 || durum > 299) throw AktarimHatasi(IndirmeHatasi::Sunucu, "HTTP " + std::to_string(durum));
}

size_t metne_yaz(char* p, size_t boy, size_t adet, void* u) {
  // The data carries no terminating zero, so the length must be passed. Returning anything but the
  // full count would make libcurl abort the transfer.
  static_cast<std::string*>(u)->append(p, boy * adet);
  return boy * adet;
}

// Collects the whole reply in memory, which suits the short version reply; the package itself is
// streamed to disk in indir().
std::string https_al(const std::string& adres, int asim, const std::string& ca) {
  Kolay k;
  char hata[CURL_ERROR_SIZE] = {0};
  std::string govde;
  guvenli_kur(k.h, adres, asim, ca);
  curl().easy_setopt(k.h, CURLOPT_ERRORBUFFER, hata);
  curl().easy_setopt(k.h, CURLOPT_WRITEFUNCTION, metne_yaz);
  curl().easy_setopt(k.h, CURLOPT_WRITEDATA, &govde);
  yurut(k.h, hata);
  return govde;
}

// Künyenin metin üyesi; yok, boş ya da metin değilse boş.
std::string metin_uye(const Kunye& k, const char* ad) {
  auto it = k.find(ad);
  if (it == k.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// Zero means unknown: indir() then skips the free-space check and the progress callback gets 0 as
// its total. Both 5242880 and the text "5242880" give 5242880. The value decides nothing about
// acceptance, the digest does that.
long long toplam_boyut(const Kunye& k) {
  auto it = k.find("boyut");
  if (it == k.end() || bos_mu(&*it)) return 0;
  try {
    if (it->is_number()) return static_cast<long long>(it->get<double>());
    if (it->is_string()) return std::stoll(core::kirp(it->get<std::string>()));
  } catch (...) {
    // sayı olmayan boyut yalnızca ilerlemenin toplamıydı
  }
  return 0;
}

// Ignores failure, a missing file included, because it is called on paths that are already
// reporting another error.
void sil(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Needs at least one character before the extension and ignores case: "a.DEB" passes, ".deb" alone
// does not.
bool deb_mi(const fs::path& p) {
  const std::string s = core::kucuk_harf(p.filename().string());
  return s.size() > 4 && s.compare(s.size() - 4, 4, ".deb") == 0;
}

// Paketin kendi köken imzası, programla kurulan anahtarlık ve ilkeyle.
bool debsig_dogrula(const fs::path& paket) {
  const fs::path kok = core::yollar().SD / "imza";
  const auto c = platform::program_ciktisi({"/usr/bin/debsig-verify", "--policies-dir", (kok / "policies").string(),
                                            "--keyrings-dir", (kok / "keyrings").string(), paket.string()},
                                           std::chrono::seconds(120));
  // The output is not read; having a result at all is what counts as verified, so a call without
  // one rejects the package.
  return c.has_value();
}

// Paket dosyasının control alanlarından adı ve sürümü.
std::optional<PaketKimligi> dpkg_deb_kimligi(const fs::path& paket) {
  const auto c = platform::program_ciktisi(
      {"/usr/bin/dpkg-deb", "--show", "--showformat=${Package}\t${Version}\n", paket.string()},
      std::chrono::seconds(60));
  if (!c) return std::nullopt;
  // Splits at the first tab: "ornek\t2.1.0\n" gives the name "ornek" and the version "2.1.0". The
  // version goes through kirp because the format ends in a newline.
  const auto sekme = c->find('\t');
  if (sekme == std::string::npos) return std::nullopt;
  return PaketKimligi{c->substr(0, sekme), core::kirp(c->substr(sekme + 1))};
}

// Sistemin paket veritabanında kurulu paketin sürümü; kurulu değilse (yalnızca açılmış, yarım
// yapılandırılmış, kaldırılmış) boş.
std::optional<std::string> dpkg_kurulu_surum() {
  const auto c = platform::program_ciktisi(
      {"/usr/bin/dpkg-query", "--show", "--showformat=${db:Status-Status}\t${Version}\n", PAKET_ADI},
      std::chrono::seconds(60));
  if (!c) return std::nullopt;
  const auto sekme = c->find('\t');
  if (sekme == std::string::npos) return std::nullopt;
  // Yapılandırılmış paket: tetikleyicileri (menü, kılavuz önbellekleri) bekleyen de kuruludur.
  const std::string durum = c->substr(0, sekme);
  // A state such as "half-configured" gives no version, so even after exit code 0 the installation
  // is reported as NOT_SURUM_TUTMADI.
  if (durum != "installed" && durum != "triggers-pending" && durum != "triggers-awaited") return std::nullopt;
  return core::kirp(c->substr(sekme + 1));
}

}  // namespace

// The exit code decides first; the error text is consulted only for PKEXEC_YETKISIZ, since that
// one code covers both a refusal and a question that could not be asked. If none of the messages
// is found, the result is Basarisiz.
KurucuBitisi kurucu_bitisi(const KurucuSonucu& s) {
  if (s.kod == 0) return KurucuBitisi::Tamam;
  if (s.kod == PKEXEC_IPTAL) return KurucuBitisi::Iptal;
  if (s.kod == PKEXEC_YETKISIZ) {
    // pkexec'in kendi iletileri (çevrilmez): izin sorulamadıysa ne aracı ne de polkit vardı.
    if (s.hata.find("Not authorized") != std::string::npos) return KurucuBitisi::Reddedildi;
    for (const char* n : {"No authentication agent found", "Error creating textual authentication agent",
                          "Error getting authority", "Error checking for authorization"})
      if (s.hata.find(n) != std::string::npos) return KurucuBitisi::AraciYok;
  }
  return KurucuBitisi::Basarisiz;
}

// Treats a missing member, null, false, 0, empty text and empty containers alike, so callers can
// pass a null pointer for a key that is absent. The text "0" is not empty.
bool bos_mu(const nlohmann::ordered_json* j) {
  if (!j || j->is_null()) return true;
  if (j->is_boolean()) return !j->get<bool>();
  if (j->is_number()) return j->get<double>() == 0.0;
  // nlohmann'ın empty()'si metni hep dolu sayar.
  if (j->is_string()) return j->get_ref<const std::string&>().empty();
  if (j->is_array() || j->is_object()) return j->empty();
  return false;
}

// Reduces a name sent by the server to its last component, because indir() appends it to klasor().
// "a/b\\c.deb" gives "c.deb", "C:x.deb" gives "x.deb", and a name ending in a separator gives
// nothing, which indir() refuses.
std::string dosya_adi_parcasi(std::string_view d) {
  const auto i = d.find_last_of("/\\");
  std::string_view ad = i == std::string_view::npos ? d : d.substr(i + 1);
  if (ad.size() >= 2 && ad[1] == ':' && ((ad[0] >= 'A' && ad[0] <= 'Z') || (ad[0] >= 'a' && ad[0] <= 'z')))
    ad.remove_prefix(2);
  // Must follow the removal of the drive prefix: "C:.." only becomes ".." there.
  if (ad == "." || ad == "..") return {};
  return std::string(ad);
}

// Reduces the name exactly as indir() does, so the window and the download judge the same offer
// alike.
bool deb_sunusu_mu(const Kunye& kunye) {
  return kunye.is_object() && deb_mi(dosya_adi_parcasi(metin_uye(kunye, "dosya_adi")));
}

// Lets the interface tell before any download that an offer cannot be installed. The order matches
// indir(): an offer that is no package is reported as PaketDegil even when the key is missing too.
IndirmeHatasi GuncellemeIstemcisi::kurulamama_nedeni(const Kunye& kunye) const {
  if (!deb_sunusu_mu(kunye)) return IndirmeHatasi::PaketDegil;
  if (!kurabilir_mi()) return IndirmeHatasi::AnahtarYok;
  return IndirmeHatasi::Yok;
}

std::string yerlesik_adres() { return MORVADELIN_GUNCELLEME_ADRESI; }

fs::path guncelleme_klasoru() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative value is ignored, as the XDG rules ask, and HOME is tried next. With
  // XDG_CACHE_HOME=/c the result is /c/morvadelin/guncelleme.
  if (xdg && *xdg == '/') return fs::path(xdg) / "morvadelin" / "guncelleme";
  const char* ev = std::getenv("HOME");
  if (ev && *ev == '/') return fs::path(ev) / ".cache" / "morvadelin" / "guncelleme";
  // Ev klasörü bilinmiyorsa bu bilgisayarın veri klasörü (ortak klasör değil).
  return core::yollar().VD / "guncelleme";
}

bool imza_klasoru_var_mi() {
  std::error_code ec;
  // debsig-verify keeps its policies in one subdirectory per key, so the search goes one level
  // down without knowing the key's name. A missing policies folder only sets ec and the loop does
  // not run.
  for (const auto& d : fs::directory_iterator(core::yollar().SD / "imza" / "policies", ec))
    if (d.is_directory(ec) && fs::exists(d.path() / "morvadelin.pol", ec)) return true;
  return false;
}

std::vector<std::string> kurucu_argumanlari(const fs::path& paket) {
  // The path must be absolute: pkexec changes the working directory, and apt-get takes an argument
  // without a slash for a package name. --yes is needed because nobody can answer at a terminal;
  // --no-remove makes apt-get fail sooner than remove other packages.
  return {"/usr/bin/pkexec", "/usr/bin/apt-get", "install", "--yes", "--no-remove", fs::absolute(paket).string()};
}

// Returns empty text on any failure. hala_dogru() relies on this: it never equals a recorded
// digest, so an unreadable file counts as changed. A file of zero bytes still has a real digest.
std::string dosya_ozeti(const fs::path& yol) {
  try {
    std::ifstream f(yol, std::ios::binary);
    if (!f) return {};
    Ozet o;
    std::vector<char> b(PARCA);
    while (f) {
      f.read(b.data(), static_cast<std::streamsize>(b.size()));
      // The last, shorter read sets the stream's fail state yet has delivered bytes; gcount() is
      // what keeps that tail in the digest.
      if (f.gcount() > 0) o.ekle(b.data(), static_cast<std::size_t>(f.gcount()));
    }
    if (f.bad()) return {};
    return o.hex();
  } catch (...) {
    return {};
  }
}

// Fills in only what the caller left unset, so each outside dependency (settings, date, signature
// check, installer, restart) can be replaced on its own. The other methods call these without
// testing them.
Guncelleyici::Guncelleyici(GuncelleyiciAyari ayar) : ayar_(std::move(ayar)) {
  if (ayar_.program_surumu.empty()) ayar_.program_surumu = std::string(core::VERSIYON);
  if (!ayar_.varsayilan_adres) ayar_.varsayilan_adres = yerlesik_adres();
  if (!ayar_.ayar_yukle) ayar_.ayar_yukle = [] { return core::ayar_yukle(); };
  if (!ayar_.ayar_kaydet) ayar_.ayar_kaydet = [](const core::Sozluk& s) { return core::ayar_kaydet(s); };
  if (!ayar_.bugun) ayar_.bugun = [] { return core::zaman_simdi().substr(0, 10); };
  if (!ayar_.imza_dogrula) ayar_.imza_dogrula = debsig_dogrula;
  if (!ayar_.anahtar_var) ayar_.anahtar_var = imza_klasoru_var_mi;
  if (!ayar_.calistir)
    ayar_.calistir = [](const std::vector<std::string>& argv) { return platform::sistem().program_calistir(argv); };
  if (!ayar_.paket_kimligi) ayar_.paket_kimligi = dpkg_deb_kimligi;
  if (!ayar_.kurulu_surum) ayar_.kurulu_surum = dpkg_kurulu_surum;
  if (!ayar_.yeniden_baslat)
    ayar_.yeniden_baslat = [] {
      // Açılışta alınmış yol: kurulum dosyayı yeniden adlandırarak değiştirdi, /proc/self/exe artık
      // silinmiş eski dosyayı gösterir.
      const std::string p = platform::calisan_program().string();
      // The call returns only if the program could not be replaced, and an empty path skips it;
      // bekleyen_kurulumu_calistir() takes any return as a failed restart.
      if (!p.empty()) platform::sistem().yerine_calistir({p});
    };
}

// The setting wins over the built-in address, and a blank setting counts as none. A setting of the
// wrong type throws, and denetle_ayrinti() lets that through to its caller.
std::string Guncelleyici::guncelleme_sunucu_adresi() const {
  const core::Sozluk ayar = ayar_.ayar_yukle();
  auto it = ayar.find("guncelleme_sunucu");
  if (it == ayar.end() || bos_mu(&*it)) return core::kirp(*ayar_.varsayilan_adres);
  if (!it->is_string()) throw std::runtime_error("guncelleme_sunucu metin değil");
  return core::kirp(it->get<std::string>());
}

// Returns "yok" without a server address, "hata" when the request or the parsing failed, "guncel"
// when there is nothing to offer, and "yeni", the only state that carries an offer. A reply that
// parses but has the wrong shape throws, so callers need a handler as well.
DenetimSonucu Guncelleyici::denetle_ayrinti(bool gun_sinirla) {
  const std::string adres = guncelleme_sunucu_adresi();
  if (adres.empty()) return {"yok", std::nullopt};
  if (gun_sinirla) {
    const core::Sozluk ayar = ayar_.ayar_yukle();
    const std::string bugun = ayar_.bugun();
    auto it = ayar.find("guncelleme_son_bakis");
    // With gun_sinirla a second check on the same day answers "guncel" without asking the server;
    // a manual check passes false to get round this.
    if (it != ayar.end() && it->is_string() && it->get<std::string>() == bugun) return {"guncel", std::nullopt};
    // Başarısız istek de günü kullanır: kayıt istekten önce.
    core::Sozluk k = core::Sozluk::object();
    k["guncelleme_son_bakis"] = bugun;
    ayar_.ayar_kaydet(k);
  }
  // Trailing slashes go first, so a base written with or without them leads to the same request
  // path.
  std::string taban = adres;
  while (!taban.empty() && taban.back() == '/') taban.pop_back();
  Kunye yanit;
  try {
    const std::string govde = https_al(taban + "/api/surum", ayar_.denetim_asimi, ayar_.ca_dosyasi);
    // Bayt sırası işaretiyle başlayan gövde geçerli JSON sayılmaz (ayrıştırıcı onu sessizce atlardı).
    if (govde.rfind("\xEF\xBB\xBF", 0) == 0) throw std::runtime_error("yanıt bayt sırası işaretiyle başlıyor");
    yanit = Kunye::parse(govde);
  } catch (const std::exception& e) {
    core::gunluk_yaz(BOLUM, std::string("Sunucuya bakilamadi: ") + e.what());
    return {"hata", std::nullopt};
  }
  if (!yanit.is_object()) throw std::runtime_error("sunucunun yanıtı bir nesne değil");
  auto s = yanit.find("surum");
  if (s == yanit.end() || bos_mu(&*s)) return {"guncel", std::nullopt};
  if (!s->is_string()) throw std::runtime_error("surum metin değil");
  Kunye kunye = yanit;
  // indir() refuses an offer without a digest, so announcing one would only open a window whose
  // download cannot succeed.
  if (bos_mu(kunye.contains("ozet") ? &kunye["ozet"] : nullptr)) {
    core::gunluk_yaz(BOLUM, "Surum kunyesinde ozet yok — yok sayildi");
    return {"guncel", std::nullopt};
  }
  if (!surum_yeni_mi(s->get<std::string>(), ayar_.program_surumu)) return {"guncel", std::nullopt};
  // Makes sure the key exists as text for whoever reads the offer later, even if the server sent
  // null or left it out.
  if (bos_mu(kunye.contains("indirme") ? &kunye["indirme"] : nullptr)) kunye["indirme"] = "";
  return {"yeni", std::move(kunye)};
}

// Returns the final path only when every check has passed; otherwise nothing, with the reason in
// son_hata. All data goes to a temporary name first, and each failure after that point deletes it,
// so hedef is never a half or unchecked file from this call.
std::optional<fs::path> Guncelleyici::indir(const Kunye& kunye, IlerlemeFn ilerleme) {
  // Set first so that the early returns below which name no reason of their own still report one.
  son_hata = IndirmeHatasi::Genel;
  son_ayrinti.clear();
  if (!kunye.is_object()) return std::nullopt;
  const std::string adres = metin_uye(kunye, "indirme");
  const std::string ad = dosya_adi_parcasi(metin_uye(kunye, "dosya_adi"));
  const std::string beklenen = core::kucuk_harf(metin_uye(kunye, "ozet"));
  if (adres.empty() || ad.empty() || beklenen.empty()) return std::nullopt;
  // Kurulabilecek tek şey yayıncının imzaladığı .deb paketidir: başka dosya, imzası denetlenemeyen
  // ve sunucunun (paylaşılan bir ayar) istediği bir program olurdu. Hiç indirilmez.
  if (!deb_mi(ad)) {
    son_hata = IndirmeHatasi::PaketDegil;
    core::gunluk_yaz(BOLUM, "Sunulan dosya .deb paketi degil — indirilmedi");
    return std::nullopt;
  }
  if (!ayar_.anahtar_var()) {
    son_hata = IndirmeHatasi::AnahtarYok;
    core::gunluk_yaz(BOLUM, "Yayinci anahtari olmadan derlenmis: paket indirilmedi");
    return std::nullopt;
  }
  // Önceki indirme (durmuş bir bağlantı) bu numarayı görünce bırakır: yeni deneme onu beklemez.
  const unsigned no = ++indirme_no_;
  // The number has to be taken before this lock. Say download 4 is stalled and holds it: the new
  // call makes the counter 5 and waits here, yoklama in 4 sees 5 instead of 4 and aborts, and the
  // lock comes free. Locking first would leave 4 unaware of the newcomer.
  std::lock_guard sira(indirme_kilidi_);
  {
    std::error_code ec;
    fs::create_directories(klasor(), ec);
    if (ec) {
      core::gunluk_yaz(BOLUM, "Klasor acilamadi", core::Hata{"std::filesystem::filesystem_error", ec.message()});
      return std::nullopt;
    }
  }
  const fs::path hedef = klasor() / ad;
  const fs::path gecici = fs::path(hedef.string() + ".iniyor");
  const long long toplam = toplam_boyut(kunye);
  if (toplam > 0) {
    std::error_code ec;
    const auto yer = fs::space(klasor(), ec);
    // For an offered 5,242,880 bytes the folder needs 6,291,456 free. If the free space cannot be
    // read the download goes ahead, and a full disk is then caught while writing.
    if (!ec && static_cast<long long>(yer.available) < toplam + BOS_YER_PAYI) {
      son_hata = IndirmeHatasi::DiskDolu;
      core::gunluk_yaz(BOLUM, "Indirme baslamadi: klasorde yer yok (" + std::to_string(yer.available) + " bayt bos, " +
                                  std::to_string(toplam) + " gerekli)");
      return std::nullopt;
    }
  }
  std::string ozet;
  try {
    Ozet o;
    long long inen = 0;
    {
      std::ofstream f(gecici, std::ios::binary | std::ios::trunc);
      if (!f) throw std::runtime_error("geçici dosya açılamadı: " + gecici.string());
      // The two callbacks are plain function pointers and cannot capture, so all they need travels
      // in this struct. It points at locals that outlive the transfer, and it is filled by
      // position: keep the initialiser in step with the field order.
      struct Akis {
        std::ofstream* f;
        Ozet* o;
        long long* inen;
        long long toplam;
        IlerlemeFn* ilerleme;
        int yazma_hatasi;
        std::atomic<unsigned>* son_no;
        unsigned no;
      } akis{&f, &o, &inen, toplam, &ilerleme, 0, &indirme_no_, no};
      auto yaz = +[](char* p, size_t boy, size_t adet, void* u) -> size_t {
        auto* a = static_cast<Akis*>(u);
        const size_t n = boy * adet;
        // Cleared so that the value read after a failure belongs to this write; EIO stands in when
        // the stream failed without setting errno, which keeps yazma_hatasi non-zero.
        errno = 0;
        a->f->write(p, static_cast<std::streamsize>(n));
        if (a->f->good()) a->f->flush();  // dolu disk yazarken görünsün
        if (!*a->f) {
          a->yazma_hatasi = errno ? errno : EIO;
          return 0;  // yazılamadı: libcurl aktarımı keser
        }
        // No exception may pass through libcurl's C code, so it becomes a return of 0, which ends
        // the transfer. Hashing comes after the successful write, so the digest covers the bytes
        // that were handed to the file.
        try {
          a->o->ekle(p, n);
        } catch (...) {
          return 0;
        }
        *a->inen += static_cast<long long>(n);
        // Runs on the downloading thread, so a callback that touches the interface has to pass the
        // work on itself.
        if (*a->ilerleme) {
          try {
            (*a->ilerleme)(*a->inen, a->toplam);
          } catch (...) {
            // ilerlemenin hatası indirmeyi durdurmaz
          }
        }
        return n;
      };
      // Veri gelmese de saniyede bir çağrılır: yeni bir indirme başladıysa bu bırakır.
      auto yoklama = +[](void* u, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
        auto* a = static_cast<Akis*>(u);
        // A non-zero return makes libcurl abort. The counter is atomic because the newer download
        // raises it from another thread while this one is running.
        return a->son_no->load() != a->no ? 1 : 0;
      };
      Kolay k;
      char hata[CURL_ERROR_SIZE] = {0};
      guvenli_kur(k.h, adres, ayar_.indirme_asimi, ayar_.ca_dosyasi);
      curl().easy_setopt(k.h, CURLOPT_ERRORBUFFER, hata);
      curl().easy_setopt(k.h, CURLOPT_BUFFERSIZE, static_cast<long>(PARCA));
      curl().easy_setopt(k.h, CURLOPT_WRITEFUNCTION, yaz);
      curl().easy_setopt(k.h, CURLOPT_WRITEDATA, &akis);
      curl().easy_setopt(k.h, CURLOPT_XFERINFOFUNCTION, yoklama);
      curl().easy_setopt(k.h, CURLOPT_XFERINFODATA, &akis);
      // Progress calls are off by default in libcurl; without this line yoklama would never run
      // and a stalled download could not be superseded.
      curl().easy_setopt(k.h, CURLOPT_NOPROGRESS, 0L);
      try {
        yurut(k.h, hata);
      } catch (const AktarimHatasi& e) {
        // libcurl only knows that the callback refused the data; the real cause was kept in akis,
        // and here it turns a general failure into DiskDolu.
        if (akis.yazma_hatasi == ENOSPC || akis.yazma_hatasi == EDQUOT)
          throw AktarimHatasi(IndirmeHatasi::DiskDolu, std::string(e.what()) + ": diskte yer yok");
        throw;
      }
      // Closed explicitly because the last write error may only show now, and because the
      // signature and package tools below must read a complete file.
      f.close();
      if (!f) {
        // Read before any other call can overwrite errno.
        const int e = errno;
        throw AktarimHatasi(e == ENOSPC || e == EDQUOT ? IndirmeHatasi::DiskDolu : IndirmeHatasi::Genel,
                            "geçici dosya yazılamadı: " + gecici.string());
      }
    }
    ozet = o.hex();
  } catch (const AktarimHatasi& e) {
    son_hata = e.neden;
    core::gunluk_yaz(BOLUM, "Indirme basarisiz", e);
    sil(gecici);
    return std::nullopt;
  } catch (const std::exception& e) {
    // Failures without a named reason, such as a temporary file that cannot be opened or a libcurl
    // that cannot be loaded, keep the Genel set at the start.
    core::gunluk_yaz(BOLUM, "Indirme basarisiz", e);
    sil(gecici);
    return std::nullopt;
  }
  // The digest arrives with the offer, so it shows that the file came through as offered; who made
  // the package is settled by the signature check that follows.
  if (ozet != beklenen) {
    son_hata = IndirmeHatasi::Ozet;
    core::gunluk_yaz(BOLUM, "Inen dosyanin ozeti TUTMADI — silindi");
    sil(gecici);
    return std::nullopt;
  }
  // Programın çalıştıracağı paket yalnızca kendi içindeki köken imzasıyla kabul edilir.
  if (!ayar_.imza_dogrula(gecici)) {
    son_hata = IndirmeHatasi::Imza;
    core::gunluk_yaz(BOLUM, "Paketin imzasi dogrulanamadi — silindi");
    sil(gecici);
    return std::nullopt;
  }
  // Kurulacak olan sunulan sürüm olmalı: başka paket ya da başka sürüm kurulursa kurulum "başarılı"
  // biter ama sunulan sürüm gelmez, her denetimde yeniden sunulur.
  const std::string sunulan = core::kirp(metin_uye(kunye, "surum"));
  const auto kimlik = ayar_.paket_kimligi(gecici);
  // The versions are compared as text, not by order: an offer of "2.1" with a package of "2.1-1"
  // is refused as BaskaPaket.
  if (!kimlik || kimlik->ad != PAKET_ADI || kimlik->surum != sunulan) {
    son_hata = IndirmeHatasi::BaskaPaket;
    const std::string paket = kimlik ? kimlik->ad + " " + kimlik->surum : "okunamadı";
    son_ayrinti = "Sunucu Morvadelin " + sunulan + " sürümünü sundu; inen paket: " +
                  (kimlik ? "\"" + kimlik->ad + "\", sürüm " + kimlik->surum : "adı ve sürümü okunamadı") + ".";
    core::gunluk_yaz(BOLUM, "Inen paket sunulan surum degil (paket: " + paket + ", sunulan: " + sunulan + ") — silindi");
    sil(gecici);
    return std::nullopt;
  }
  try {
    // Diske indirilip yerine konur, klasörü de indirilir: kesintiden sonra yarım paket kurulmaz.
    core::kalici_yerine_koy(gecici, hedef);
  } catch (const std::exception& e) {
    core::gunluk_yaz(BOLUM, "Dosya yerine konamadi", e);
    sil(gecici);
    return std::nullopt;
  }
  {
    std::lock_guard k(kilit_);
    // The key is the path exactly as returned below; kur() must be given that same path. A
    // repeated download of the same name replaces the earlier record.
    dogrulanan_[hedef] = {ozet, sunulan};
  }
  son_hata = IndirmeHatasi::Yok;
  core::gunluk_yaz(BOLUM, "Surum " + metin_uye(kunye, "surum") + " indirildi ve dogrulandi");
  return hedef;
}

IndirmeHatasi Guncelleyici::son_indirme_hatasi() const { return son_hata; }
std::string Guncelleyici::son_indirme_ayrintisi() const { return son_ayrinti; }

bool Guncelleyici::kuramaz_ilk_kez(const std::string& surum) {
  const core::Sozluk ayar = ayar_.ayar_yukle();
  auto it = ayar.find("guncelleme_kuramaz_surum");
  if (it != ayar.end() && it->is_string() && it->get<std::string>() == surum) return false;
  core::Sozluk k = core::Sozluk::object();
  k["guncelleme_kuramaz_surum"] = surum;
  ayar_.ayar_kaydet(k);
  return true;
}

fs::path Guncelleyici::klasor() const {
  // Yollar açılışta bir kez kurulur; klasör ilk kullanımda okunur.
  return ayar_.klasor.empty() ? guncelleme_klasoru() : ayar_.klasor;
}

// Repeats the digest and signature checks on the file as it is now; a path that was never recorded
// is false. The lock is held only for the lookup, since the checks may take long and would block
// the other methods.
bool Guncelleyici::hala_dogru(const fs::path& yol) {
  std::string beklenen;
  {
    std::lock_guard k(kilit_);
    auto it = dogrulanan_.find(yol);
    if (it == dogrulanan_.end()) return false;
    beklenen = it->second.ozet;
  }
  return dosya_ozeti(yol) == beklenen && ayar_.imza_dogrula(yol);
}

// Also drops the record, so a later kur() with this path answers Baslatilamadi until the package
// is downloaded again.
void Guncelleyici::reddet(const fs::path& yol) {
  sil(yol);
  std::lock_guard k(kilit_);
  dogrulanan_.erase(yol);
}

// Installs nothing yet: Basladi means that the package is noted for bekleyen_kurulumu_calistir()
// after closing. A second successful call replaces the first.
Kurulum Guncelleyici::kur(const fs::path& yol) {
  {
    {
      std::lock_guard k(kilit_);
      // Tested apart from hala_dogru() because the consequences differ: a changed package is
      // deleted, but a file this program never downloaded must be left alone. The inner block
      // releases kilit_, which hala_dogru() and reddet() take themselves.
      if (!dogrulanan_.count(yol)) {
        core::gunluk_yaz(BOLUM, "Kurulum baslatilamadi: paket bu programca indirilmedi");
        return Kurulum::Baslatilamadi;
      }
    }
    if (!hala_dogru(yol)) {
      core::gunluk_yaz(BOLUM, "Kurulum baslatilamadi: paket dogrulandigi andan beri degismis — silindi");
      reddet(yol);
      return Kurulum::Dogrulanamadi;
    }
    std::lock_guard k(kilit_);
    bekleyen_ = yol;
    return Kurulum::Basladi;
  }
}

std::optional<fs::path> Guncelleyici::bekleyen_kurulum() const {
  std::lock_guard k(kilit_);
  return bekleyen_;
}

void Guncelleyici::not_yaz(const KurulumNotu& n) {
  std::error_code ec;
  fs::create_directories(klasor(), ec);
  const nlohmann::json j = {{"durum", n.durum}, {"sunulan", n.sunulan}, {"kurulu", n.kurulu}, {"paket", n.paket},
                            {"kod", n.kod}};
  // Not yeni sürümün açılışında okunur: kesinti onu yarım bırakmasın.
  try {
    // dump() without indentation writes a single line, and kurulum_notu() reads just one line. A
    // failure is only logged, because the restart must still follow.
    core::kalici_yaz(not_dosyasi(), j.dump() + "\n");
  } catch (const std::exception& e) {
    core::gunluk_yaz(BOLUM, "Kurulum sonucu yazilamadi", e);
  }
}

void Guncelleyici::bekleyen_kurulumu_calistir(const KurulumEkrani& ekran) {
  std::optional<fs::path> yol;
  {
    std::lock_guard k(kilit_);
    // Taking the path out also empties the member, so a second call finds nothing and installs
    // nothing.
    yol.swap(bekleyen_);
  }
  if (!yol) return;
  // Program kapandı: sonuç ne olursa olsun yeniden açılır; kurulamadıysa açılınca ne olduğunu
  // söyler. Veriye dokunulmaz.
  KurulumNotu n;
  {
    std::lock_guard k(kilit_);
    // Copied before the checks below, as reddet() would erase the record and the note would lose
    // the offered version.
    if (auto it = dogrulanan_.find(*yol); it != dogrulanan_.end()) n.sunulan = it->second.surum;
  }
  n.paket = fs::absolute(*yol).string();
  bool kuruldu = false;
  // Kullanılmadan hemen önce yeniden: kayıttan bu yana dosya değiştiyse kurulmaz.
  if (!hala_dogru(*yol)) {
    core::gunluk_yaz(BOLUM, "Kurulum baslatilamadi: paket dogrulandigi andan beri degismis — silindi");
    reddet(*yol);
    n.durum = NOT_DOGRULANAMADI;
  } else {
    const auto argv = kurucu_argumanlari(*yol);
    KurucuSonucu s;
    // Writes into the local s, which is read right after the wait; ekran.bekle must therefore not
    // return before this work has finished.
    auto is = [this, &argv, &s] {
      s = ayar_.calistir(argv);
      return s.kod;
    };
    if (ekran.bekle)
      ekran.bekle(is);
    else
      is();
    n.kod = s.kod;
    const std::string kod = " (cikis kodu " + std::to_string(s.kod) + ")";
    switch (kurucu_bitisi(s)) {
      case KurucuBitisi::Tamam: {
        // Kurucunun 0'ı sunulan sürümün kurulduğu demek değildir: paket veritabanına bakılır.
        n.kurulu = ayar_.kurulu_surum().value_or("");
        // If 2.1.0 was offered and the database still says 2.0.0, kuruldu stays false and the note
        // says NOT_SURUM_TUTMADI despite exit code 0. An unreadable version ends the same way.
        kuruldu = !n.sunulan.empty() && n.kurulu == n.sunulan;
        if (kuruldu) {
          core::gunluk_yaz(BOLUM, "Kurulum bitti, surum " + n.kurulu + " kurulu; program yeniden aciliyor");
        } else {
          core::gunluk_yaz(BOLUM, "Kurucu bitti ama kurulu surum " + (n.kurulu.empty() ? "okunamadi" : n.kurulu) +
                                      ", sunulan " + n.sunulan);
          n.durum = NOT_SURUM_TUTMADI;
        }
        break;
      }
      case KurucuBitisi::Iptal:
        core::gunluk_yaz(BOLUM, "Kurulum yapilmadi: yonetici parolasi penceresi kapatildi" + kod);
        n.durum = NOT_IPTAL;
        break;
      case KurucuBitisi::Reddedildi:
        core::gunluk_yaz(BOLUM, "Kurulum yapilmadi: yonetici izni verilmedi" + kod);
        n.durum = NOT_IZIN_YOK;
        break;
      case KurucuBitisi::AraciYok:
        core::gunluk_yaz(BOLUM, "Kurulum yapilmadi: yonetici izni sorulamadi, polkit araci yok" + kod + ": " +
                                    core::kirp(s.hata));
        n.durum = NOT_ARACI_YOK;
        break;
      case KurucuBitisi::Basarisiz:
        core::gunluk_yaz(BOLUM, "Kurulum basarisiz" + kod + ", eski surum aciliyor");
        n.durum = NOT_KURULAMADI;
        break;
    }
  }
  // durum is still empty only after a confirmed installation, so success leaves no note. It must
  // be written before the restart, which does not return when it works.
  if (!n.durum.empty()) not_yaz(n);
  ayar_.yeniden_baslat();
  // Reached only when the restart failed; ekran.acilamadi gets kuruldu so that it can tell whether
  // the new or the old version is in place.
  core::gunluk_yaz(BOLUM, kuruldu ? "Program yeniden acilamadi (yeni surum kuruldu)" : "Program yeniden acilamadi");
  if (ekran.acilamadi) ekran.acilamadi(kuruldu);
}

std::optional<KurulumNotu> Guncelleyici::kurulum_notu() {
  std::ifstream f(not_dosyasi());
  if (!f) return std::nullopt;
  std::string s;
  std::getline(f, s);
  f.close();
  // Deleted before it is parsed, so a note is reported at most once and an unreadable one does not
  // come back at every start.
  sil(not_dosyasi());
  KurulumNotu n;
  try {
    const auto j = nlohmann::json::parse(s);
    if (!j.is_object()) return std::nullopt;
    // A missing member takes the default, while one of the wrong type throws and the whole note is
    // dropped below.
    n.durum = j.value("durum", "");
    n.sunulan = j.value("sunulan", "");
    n.kurulu = j.value("kurulu", "");
    n.paket = j.value("paket", "");
    n.kod = j.value("kod", 0);
  } catch (const std::exception&) {
    return std::nullopt;  // okunamayan not yalnızca bir bildirimdi
  }
  // Only the states written by bekleyen_kurulumu_calistir() pass; a note with any other state is
  // treated as none.
  for (const char* d : {NOT_KURULAMADI, NOT_IZIN_YOK, NOT_IPTAL, NOT_ARACI_YOK, NOT_SURUM_TUTMADI, NOT_DOGRULANAMADI})
    if (n.durum == d) return n;
  return std::nullopt;
}

}  // namespace morvadelin::update
