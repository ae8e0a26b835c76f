#include "data/ortak_klasor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/ascii.h"
#include "core/gecici_dosya.h"
#include "core/metin.h"
#include "core/yollar.h"
#include "platform/sistem.h"

namespace morvadelin::data {

namespace fs = std::filesystem;

namespace {

constexpr const char* DENEME_DOSYASI = ".morvadelin_yazma_denemesi";
constexpr auto SAMBA_SINIRI = std::chrono::seconds(10);

// Deneme dosyasını yazar ve siler; başarısızsa sistemin hata açıklaması.
std::optional<std::string> yazma_denemesi(const fs::path& klasor) {
  const fs::path dosya = klasor / (std::string(DENEME_DOSYASI) + "." + core::surec_imi());
  const int fd = ::open(dosya.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
  if (fd < 0) return std::generic_category().message(errno);
  const bool yazildi = ::write(fd, "x", 1) == 1;
  const int yazma_hatasi = errno;
  if (::close(fd) != 0 || !yazildi) return std::generic_category().message(yazildi ? errno : yazma_hatasi);
  if (::unlink(dosya.c_str()) != 0) return std::generic_category().message(errno);
  return std::nullopt;
}

// mount komutunda boşluklu adres tırnaklanır; fstab'da boşluk \040, ters eğik çizgi \134 yazılır.
std::string komut_sozcugu(const std::string& s) {
  if (s.find_first_of(" \t'\\") == std::string::npos) return s;
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}
std::string fstab_alani(const std::string& s) {
  std::string r;
  for (char c : s) r += c == ' ' ? std::string("\\040") : c == '\\' ? std::string("\\134") : std::string(1, c);
  return r;
}

// Paylaşımı çekirdeğin CIFS istemcisiyle bağlayan komutlar ve kalıcı bağ için /etc/fstab satırı,
// bu kullanıcının uid ve gid'iyle (dosyalar onun olsun), nobrl olmadan (kilitler sunucuya gitsin).
std::string cifs_komutlari(const std::string& pay) {
  const std::string kimlik = "uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid());
  return "sudo mkdir -p /mnt/morvadelin\n"
         "sudo mount.cifs " + komut_sozcugu(pay) + " /mnt/morvadelin -o username=KULLANICI," + kimlik +
         "\nHer açılışta bağlansın diye /etc/fstab satırı (kullanıcı adı ve parola /etc/morvadelin-pay "
         "dosyasında, username= ve password= satırlarıyla):\n" +
         fstab_alani(pay) + " /mnt/morvadelin cifs credentials=/etc/morvadelin-pay," + kimlik + ",_netdev 0 0";
}

// "kul@sunucu:/yol" ya da "sunucu:/yol" kaynağının sunucusu; yoksa boş.
std::string kaynagin_sunucusu(const std::string& kaynak) {
  const auto iki_nokta = kaynak.find(':');
  if (iki_nokta == std::string::npos || iki_nokta == 0) return {};
  std::string sunucu = kaynak.substr(0, iki_nokta);
  if (const auto at = sunucu.rfind('@'); at != std::string::npos) sunucu = sunucu.substr(at + 1);
  return sunucu.find('/') == std::string::npos ? sunucu : std::string();
}

}  // namespace

std::optional<std::string> kilitsiz_bag_tarifi(std::string_view yazilan, const fs::path& klasor) {
  try {
    const auto bag = platform::klasorun_bagi(klasor);
    if (!bag || bag->kilit != platform::KilitDurumu::Ulasmaz) return std::nullopt;
    // Doğru bağlanacak paylaşım: yazılan adresten, yoksa bağın kendisinden (cifs kaynağı, gvfs
    // klasörünün adı); sshfs ve NFS'te yalnızca sunucu bilinir.
    std::optional<platform::PaylasimAdresi> adres = platform::paylasim_adresi_coz(core::kirp(yazilan));
    if (!adres) {
      std::error_code ec;
      const fs::path gercek = fs::weakly_canonical(fs::absolute(klasor, ec), ec);
      const fs::path alt = gercek.lexically_relative(bag->nokta);
      if (bag->tur == "cifs" || bag->tur == "smb3") adres = platform::paylasim_adresi_coz(bag->kaynak);
      std::vector<std::string> parcalar;
      for (const auto& p : alt) {
        if (p.empty() || p == ".") continue;
        if (adres)
          parcalar.push_back(p.string());
        else
          adres = platform::gvfs_paylasim_adresi(p.string());  // gvfs kökünün altındaki pay klasörü
      }
      if (adres) {
        adres->alt.insert(adres->alt.end(), parcalar.begin(), parcalar.end());
      } else {
        const std::string sunucu = kaynagin_sunucusu(bag->kaynak);
        adres = platform::PaylasimAdresi{sunucu.empty() ? "ADRES" : sunucu, "PAYLASIM", {}};
      }
    }
    std::string yazilacak = adres->paylasim();
    for (const auto& a : adres->alt) yazilacak += "/" + a;
    std::string tarif =
        std::string("Masaüstünün \"Sunucuya Bağlan\" bağları ve sshfs kilitleri yalnızca bu bilgisayarda tutar; "
                    "paylaşılan veritabanı için kullanılamaz.\n\n") +
        "Paylaşımı çekirdeğin CIFS istemcisiyle, nobrl seçeneği olmadan bağlayın:\n" + cifs_komutlari(adres->paylasim()) +
        "\nSonra ortak klasör olarak " + yazilacak + " yazın.";
    if (bag->tur == "nfs" || bag->tur == "nfs4")
      tarif += "\nNFS ile bağlanacaksa kilit yöneticisi açık olmalı: nolock ve local_lock=all|posix olmadan.";
    return tarif;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> yazilamama_nedeni(const fs::path& klasor, const fs::path& dosya) {
  if (auto hata = yazma_denemesi(klasor)) return hata;
  std::error_code ec;
  if (dosya.empty() || !fs::exists(dosya, ec)) return std::nullopt;
  // Dosya açılıp kapanmaz: bu sürecin o dosyadaki SQLite kilitleri düşerdi.
  if (::access(dosya.c_str(), W_OK) != 0) return std::generic_category().message(errno);
  return std::nullopt;
}

KlasorSonucu ortak_klasor_dene(std::optional<std::string_view> yol, std::string_view tarif) {
  const std::string y = core::kirp(yol.value_or(""));
  if (y.empty()) return {false, "Klasör yolu boş."};
  // Rehberin adresi yoksa satırı da yok: boş bir "Ayrıntılı tarif:" kullanıcıyı boşluğa yollar.
  const std::string tarif_satiri = tarif.empty() ? "" : "\n\nAyrıntılı tarif: " + std::string(tarif);
  const std::string ulasilamadi =
      "Klasöre ulaşılamadı:\n" + y + "\n\nAna bilgisayar açık mı, klasör paylaşımda mı, yol doğru mu?" + tarif_satiri;
  // //ADRES/pay/alt bağlandığı klasörde denenir; Linux onu kendisi "/ADRES/pay/alt" diye okurdu.
  fs::path klasor = y;
  if (platform::paylasim_adresi_mi(y)) {
    const auto adres = platform::paylasim_adresi_coz(y);
    if (!adres) return {false, ulasilamadi};
    const auto bag = platform::paylasim_bag_yolu(*adres, platform::sistem().bag_listesi());
    if (!bag) {
      // Dosya Yöneticisi'nin smb:// bağı (gvfs) kilitleri taşımaz: yalnızca çekirdeğin bağı önerilir.
      return {false, "Paylaşım bu bilgisayara bağlı değil:\n" + y + "\n\nÖnce " + adres->paylasim() +
                         " paylaşımını bu bilgisayarda çekirdeğin CIFS istemcisiyle, nobrl seçeneği olmadan "
                         "bağlayın:\n" + cifs_komutlari(adres->paylasim()) + "\nSonra yeniden deneyin.\n\nPaylaşım bağlıysa adresi bağlanırken kullanılan adla "
                         "(bilgisayar adı ya da IP) yazın ya da bağlandığı klasörün yolunu girin." +
                         tarif_satiri};
    }
    klasor = *bag;
  }
  // Kilitleri taşımayan bağdaki klasöre deneme dosyası bile yazılmaz.
  if (auto tarif = kilitsiz_bag_tarifi(y, klasor))
    return {false, std::string(KILITSIZ_PAYLASIM_METNI) + ":\n" + y + "\n\n" + *tarif + tarif_satiri};
  std::error_code ec;
  if (!fs::is_directory(klasor, ec)) return {false, ulasilamadi};
  if (auto hata = yazma_denemesi(klasor)) {
    return {false, "Klasöre YAZILAMIYOR:\n" + y +
                       "\n\nKısa yolu yazdığınızdan emin olun: //BILGISAYARADI/veri\nYol doğruysa ana "
                       "bilgisayarda klasörün Paylaşım VE Güvenlik izinlerinde yazma hakkı verilmeli." +
                       tarif_satiri + "\n(" + *hata + ")"};
  }
  if (fs::exists(klasor / "morvadelin.db", ec)) return {true, "Klasör kullanılabilir. Mevcut veritabanı bulundu."};
  return {true, "Klasör kullanılabilir. Burada henüz veritabanı yok — yeni kurulum olarak başlayacak."};
}

std::string varsayilan_arayuz() {
  std::ifstream f("/proc/net/route");
  std::string satir;
  std::getline(f, satir);  // başlık
  while (std::getline(f, satir)) {
    std::istringstream s(satir);
    std::string arayuz, hedef;
    if (s >> arayuz >> hedef && hedef == "00000000") return arayuz;
  }
  return {};
}

std::vector<std::string> ipleri_sirala(const std::vector<std::pair<std::string, std::string>>& adresler,
                                       const std::string& varsayilan) {
  std::vector<std::string> r;
  auto ekle = [&](const std::string& ip) {
    if (ip.starts_with("127.") || ip.starts_with("169.254.")) return;
    if (std::find(r.begin(), r.end(), ip) == r.end()) r.push_back(ip);
  };
  if (!varsayilan.empty()) {
    for (const auto& [arayuz, ip] : adresler) {
      if (arayuz == varsayilan) ekle(ip);
    }
  }
  for (const auto& [arayuz, ip] : adresler) ekle(ip);
  return r;
}

std::vector<std::string> yerel_ipler() {
  std::vector<std::pair<std::string, std::string>> adresler;
  ifaddrs* liste = nullptr;
  if (::getifaddrs(&liste) != 0) return {};
  for (ifaddrs* a = liste; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP)) continue;
    char metin[INET_ADDRSTRLEN] = {};
    const auto* sin = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if (::inet_ntop(AF_INET, &sin->sin_addr, metin, sizeof metin)) adresler.emplace_back(a->ifa_name, metin);
  }
  ::freeifaddrs(liste);
  return ipleri_sirala(adresler, varsayilan_arayuz());
}

std::vector<Paylasim> paylasim_ciktisini_oku(std::string_view cikti) {
  struct Bolum {
    std::string ad, yol;
    bool yazici = false, kapali = false;
  };
  std::vector<Bolum> bolumler;
  for (const std::string& ham : core::bol(std::string(cikti), "\n")) {
    const std::string satir = core::kirp(ham);
    if (satir.empty() || satir[0] == '#' || satir[0] == ';') continue;
    if (satir.front() == '[' && satir.back() == ']') {
      bolumler.push_back({core::kirp(satir.substr(1, satir.size() - 2)), {}});
      continue;
    }
    if (bolumler.empty()) continue;
    const auto esit = satir.find('=');
    if (esit == std::string::npos) continue;
    const std::string anahtar = core::ascii::kucuk(core::kirp(satir.substr(0, esit)));
    const std::string deger = core::kirp(satir.substr(esit + 1));
    const std::string d = core::ascii::kucuk(deger);
    const bool evet = d == "yes" || d == "true" || d == "1";
    if (anahtar == "path") bolumler.back().yol = deger;
    if (anahtar == "printable" || anahtar == "print ok") bolumler.back().yazici = evet;
    if (anahtar == "available") bolumler.back().kapali = !(evet || d.empty());
  }
  std::vector<Paylasim> r;
  for (const auto& b : bolumler) {
    const std::string ad = core::ascii::kucuk(b.ad);
    if (b.ad.empty() || b.yol.empty() || b.ad.back() == '$' || ad == "global" || ad == "homes" || ad == "printers")
      continue;
    // "%H" gibi yer tutucular kullanıcıya göre değişir: tek bir klasör adlandırmaz.
    if (b.yazici || b.kapali || b.yol.find('%') != std::string::npos) continue;
    Paylasim p{b.ad, b.yol};
    if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(p);
  }
  return r;
}

std::vector<Paylasim> paylasimlar() {
  try {
    std::vector<Paylasim> r;
    for (const std::vector<std::string>& komut :
         {std::vector<std::string>{"/usr/bin/net", "usershare", "info"}, std::vector<std::string>{"/usr/bin/testparm", "-s"}}) {
      const auto cikti = platform::program_ciktisi(komut, SAMBA_SINIRI);
      if (!cikti) continue;
      for (auto& p : paylasim_ciktisini_oku(*cikti)) {
        if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(std::move(p));
      }
    }
    return r;
  } catch (const std::exception&) {
    return {};
  }
}

PaylasimAdresleri paylasim_adresleri(const fs::path& veri_klasoru, const std::vector<Paylasim>& liste,
                                     const std::vector<std::string>& ipler) {
  std::error_code ec;
  const fs::path kaynak = veri_klasoru.empty() ? core::yollar().VD : veri_klasoru;
  const fs::path hedef = fs::absolute(kaynak, ec).lexically_normal();
  struct Eslesme {
    std::size_t derinlik;
    std::string ad;
    fs::path alt;
  };
  std::vector<Eslesme> eslesmeler;
  PaylasimAdresleri sonuc;
  for (const auto& p : liste) {
    const fs::path kok = fs::absolute(p.yol, ec).lexically_normal();
    if (ec) continue;
    // Linux'ta yollar harf büyüklüğüne duyarlıdır: klasörler parça parça, birebir karşılaştırılır.
    auto k = kok.begin(), h = hedef.begin();
    bool icinde = true;
    for (; k != kok.end(); ++k, ++h) {
      if (k->empty()) continue;  // sondaki "/" boş parça verir
      if (h == hedef.end() || *k != *h) {
        icinde = false;
        break;
      }
    }
    if (!icinde) continue;
    sonuc.paylasim_var = true;
    const fs::path alt = hedef.lexically_relative(kok);
    std::size_t derinlik = 0;
    for (const auto& parca : alt) {
      if (!parca.empty() && parca != ".") ++derinlik;
    }
    eslesmeler.push_back({derinlik, p.ad, alt});
  }
  std::stable_sort(eslesmeler.begin(), eslesmeler.end(),
                   [](const Eslesme& a, const Eslesme& b) { return a.derinlik < b.derinlik; });
  for (const auto& e : eslesmeler) {
    for (const auto& ip : ipler) {
      std::string adres = "//" + ip + "/" + e.ad;
      if (e.derinlik > 0) adres += "/" + e.alt.generic_string();
      if (std::find(sonuc.adaylar.begin(), sonuc.adaylar.end(), adres) == sonuc.adaylar.end()) {
        sonuc.adaylar.push_back(adres);
      }
    }
  }
  return sonuc;
}

PaylasimAdresleri paylasim_adresleri(const fs::path& veri_klasoru) {
  return paylasim_adresleri(veri_klasoru, paylasimlar(), yerel_ipler());
}

}  // namespace morvadelin::data
