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
  const fs::path dosya = klasor / DENEME_DOSYASI;
  const int fd = ::open(dosya.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
  if (fd < 0) return std::generic_category().message(errno);
  const bool yazildi = ::write(fd, "x", 1) == 1;
  const int yazma_hatasi = errno;
  if (::close(fd) != 0 || !yazildi) return std::generic_category().message(yazildi ? errno : yazma_hatasi);
  if (::unlink(dosya.c_str()) != 0) return std::generic_category().message(errno);
  return std::nullopt;
}

}  // namespace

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
      const std::string pay = adres->paylasim();
      return {false, "Paylaşım bu bilgisayara bağlı değil:\n" + y + "\n\nÖnce " + pay +
                         " paylaşımını bu bilgisayarda bağlayın: Dosya Yöneticisi'nde smb://" + adres->sunucu + "/" +
                         adres->pay + " adresini açın ya da kalıcı olarak bağlayın (ör. mount -t cifs " + pay +
                         " /mnt/morvadelin). Sonra yeniden deneyin.\n\nPaylaşım bağlıysa adresi bağlanırken "
                         "kullanılan adla (bilgisayar adı ya da IP) yazın ya da bağlandığı klasörün yolunu girin." +
                         tarif_satiri};
    }
    klasor = *bag;
  }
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
