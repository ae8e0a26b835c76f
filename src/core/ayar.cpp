#include "core/ayar.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/hatalar.h"
#include "core/json_yaz.h"
#include "core/onbellek.h"
#include "core/saat.h"
#include "core/yollar.h"

namespace morvadelin::core {
namespace fs = std::filesystem;

namespace {

constexpr auto kOnbellekSuresi = std::chrono::duration<double>(3.0);  // AYAR_ONBELLEK_SN
constexpr std::string_view kSaatNotlari = "saat_notlari";
// Hesaplar erişim hakkıdır: bilgisayara özgü bir dosyadan asla okunmaz, oraya yazılmaz.
constexpr std::string_view kKullanicilar = "kullanicilar";

std::mutex depo_kilidi;
std::shared_ptr<OrtakAyarDeposu> depo;

SureliOnbellek<std::shared_ptr<const Sozluk>> onbellek;

// Yerel dosyanın oku-değiştir-yaz adımları bu kilitle sıraya girer.
std::mutex dosya_kilidi;

std::shared_ptr<OrtakAyarDeposu> bagli_depo() {
  std::lock_guard kilit(depo_kilidi);
  return depo;
}

Sozluk yerel_oku_() {
  const fs::path yol = yollar().AYAR_DOSYA;
  if (yol.empty()) return Sozluk::object();
  std::ifstream f(yol, std::ios::binary);
  if (!f) return Sozluk::object();
  std::ostringstream icerik;
  icerik << f.rdbuf();
  auto veri = json_oku(icerik.str());
  if (!veri || !veri->is_object()) return Sozluk::object();
  return std::move(*veri);
}

void tamamen_yaz(int fd, const std::string& veri) {
  std::size_t yazilan = 0;
  while (yazilan < veri.size()) {
    const ssize_t n = ::write(fd, veri.data() + yazilan, veri.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::system_error(n < 0 ? errno : ENOSPC, std::generic_category(), "yazma");
    yazilan += static_cast<std::size_t>(n);
  }
}

// Geçici dosyaya yaz, diske indir, yerine koy: çöken ya da dolu diske yazan bir kayıt eski ya da
// yeni dosyayı bırakır, asla boş ya da yarım bir dosyayı (boş dosya ortak_klasor'u kaybettirirdi).
void yerel_yaz_(const Sozluk& veri) {
  const fs::path yol = yollar().AYAR_DOSYA;
  if (yol.empty()) throw std::runtime_error("veri klasörü belirlenmedi");
  JsonBicim bicim;
  bicim.girinti = 2;
  bicim.satir_sonu = "\r\n";
  const std::string icerik = json_yaz(veri, bicim);

  const fs::path gecici = gecici_yol(yol);
  const int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), gecici.string());
  try {
    tamamen_yaz(fd, icerik);
    if (::fsync(fd) != 0) throw std::system_error(errno, std::generic_category(), "fsync");
  } catch (...) {
    ::close(fd);
    ::unlink(gecici.c_str());
    throw;
  }
  // close bir kez: başarısız olsa da tanıtıcı serbesttir; ikinci close başka iş parçacığının
  // o arada aynı numarayla açtığı dosyayı kapatırdı.
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(gecici.c_str());
    throw std::system_error(e, std::generic_category(), "close");
  }
  if (::rename(gecici.c_str(), yol.c_str()) != 0) {
    const int e = errno;
    ::unlink(gecici.c_str());
    throw std::system_error(e, std::generic_category(), yol.string());
  }
  // Yeniden adlandırma da kalıcı olsun.
  const int dfd = ::open(yol.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

bool yerel_kaydet_(const Sozluk& veri) {
  try {
    yerel_yaz_(veri);
    return true;
  } catch (const std::exception& e) {
    hata_yaz("ayar", "ayarlar.json yazilamadi", e);
    return false;
  }
}

std::shared_ptr<const Sozluk> bos_sozluk() { return std::make_shared<const Sozluk>(Sozluk::object()); }

}  // namespace

bool yerel_mi(std::string_view anahtar) {
  return std::find(YEREL_AYARLAR.begin(), YEREL_AYARLAR.end(), anahtar) != YEREL_AYARLAR.end();
}

std::string ayar_degeri_kodla(const nlohmann::ordered_json& deger) { return json_yaz(deger); }

nlohmann::ordered_json ayar_degeri_coz(std::string_view deger) {
  auto cozulmus = json_oku(deger);
  if (cozulmus) return std::move(*cozulmus);
  return nlohmann::ordered_json(std::string(deger));
}

void ortak_ayar_deposu_kur(std::shared_ptr<OrtakAyarDeposu> yeni) {
  {
    std::lock_guard kilit(depo_kilidi);
    depo = std::move(yeni);
  }
  ayar_onbellek_bosalt();
}

Sozluk ayar_yerel_yukle() {
  try {
    return yerel_oku_();
  } catch (...) {
    return Sozluk::object();
  }
}

bool ayar_yerel_kaydet(const Sozluk& veri) {
  std::lock_guard kilit(dosya_kilidi);
  return yerel_kaydet_(veri);
}

bool ayar_yerel_guncelle(const std::function<void(Sozluk&)>& degistir) {
  std::lock_guard kilit(dosya_kilidi);
  Sozluk veri = yerel_oku_();
  degistir(veri);
  return yerel_kaydet_(veri);
}

std::shared_ptr<const Sozluk> ayar_paylasilan_oku(bool hata_firlat) {
  const auto simdi = sabit_simdi();
  const auto okuma = onbellek.oku(simdi, kOnbellekSuresi);
  const std::shared_ptr<const Sozluk> eski = okuma.deger.value_or(nullptr);
  if (eski && okuma.taze) return eski;
  auto yedek = [&] { return eski && !eski->empty() ? eski : bos_sozluk(); };

  const fs::path db = yollar().DB_YOLU;
  std::error_code ec;
  // Dosya yoksa bağlantı açılmaz: paylaşılan klasörün yerinde boş bir veritabanı oluşmasın.
  if (db.empty() || !fs::exists(db, ec)) {
    if (hata_firlat) throw DosyaBulunamadi("Veritabanı bulunamadı: " + db.string());
    return yedek();
  }
  auto yeni = std::make_shared<Sozluk>(Sozluk::object());
  try {
    const auto d = bagli_depo();
    if (!d) throw std::runtime_error("paylaşılan ayar deposu bağlı değil");
    for (const auto& [anahtar, deger] : d->hepsini_oku()) (*yeni)[anahtar] = ayar_degeri_coz(deger);
  } catch (...) {
    if (hata_firlat) throw;
    return yedek();  // önbelleğin zamanı yenilenmez: sonraki çağrı tabloyu yine dener
  }
  std::shared_ptr<const Sozluk> sonuc = std::move(yeni);
  onbellek.koy(sonuc, okuma.kusak, simdi);
  return sonuc;
}

void ayar_onbellek_bosalt() { onbellek.bosalt(); }

Sozluk ayar_yukle() {
  Sozluk sonuc = *ayar_paylasilan_oku(false);
  for (const auto anahtar : SADECE_YEREL) sonuc.erase(std::string(anahtar));
  sonuc.erase(std::string(kSaatNotlari));
  const Sozluk yerel = ayar_yerel_yukle();
  for (auto it = yerel.begin(); it != yerel.end(); ++it) {
    // Sayım anlık görüntüsü birleşik sözlüğe hiç girmez: dosyada kalmış eski bir kopyası da.
    if (it.key() == kKullanicilar || it.key() == kSaatNotlari) continue;
    if (yerel_mi(it.key()) || !sonuc.contains(it.key())) sonuc[it.key()] = it.value();
  }
  return sonuc;
}

bool ayar_kaydet(const Sozluk& veri) {
  if (!veri.is_object()) return false;

  // Önce paylaşılan kısım: dosyaya neyin park edileceği ve neyin düşeceği bunun sonucuna bağlı.
  Sozluk paylasilan = Sozluk::object();
  for (auto it = veri.begin(); it != veri.end(); ++it)
    if (!yerel_mi(it.key())) paylasilan[it.key()] = it.value();

  bool paylasilan_tamam = true;
  if (!paylasilan.empty()) {
    try {
      const fs::path db = yollar().DB_YOLU;
      std::error_code ec;
      // Bağlanmamış bir paylaşım noktasında yeni, boş bir veritabanı doğmasın.
      if (db.empty() || !fs::exists(db, ec)) throw DosyaBulunamadi("Veritabanı bulunamadı: " + db.string());
      const auto d = bagli_depo();
      if (!d) throw std::runtime_error("paylaşılan ayar deposu bağlı değil");
      std::vector<std::pair<std::string, std::string>> kayitlar;
      for (auto it = paylasilan.begin(); it != paylasilan.end(); ++it)
        kayitlar.emplace_back(it.key(), ayar_degeri_kodla(it.value()));
      d->yaz(kayitlar);
      ayar_onbellek_bosalt();
    } catch (const std::exception& e) {
      gunluk_yaz("ayar", "Paylaşılan ayarlar yazılamadı", e);
      paylasilan_tamam = false;
    } catch (...) {
      gunluk_yaz("ayar", "Paylaşılan ayarlar yazılamadı", hata_bilgisi(std::current_exception()));
      paylasilan_tamam = false;
    }
  }

  std::lock_guard kilit(dosya_kilidi);
  const Sozluk dosya = yerel_oku_();
  Sozluk yeni = Sozluk::object();
  for (auto it = veri.begin(); it != veri.end(); ++it)
    if (yerel_mi(it.key())) yeni[it.key()] = it.value();
  for (auto it = dosya.begin(); it != dosya.end(); ++it)
    if (yerel_mi(it.key()) && !yeni.contains(it.key())) yeni[it.key()] = it.value();
  // Liste dışı anahtarlar (veri_yeri_secildi, önceki park edilmiş değerler) korunur; yalnızca bu
  // çağrıda tabloya yazılmış olanlar düşer.
  for (auto it = dosya.begin(); it != dosya.end(); ++it) {
    if (yerel_mi(it.key()) || it.key() == kKullanicilar) continue;
    if (paylasilan_tamam && paylasilan.contains(it.key())) continue;
    yeni[it.key()] = it.value();
  }
  if (!paylasilan_tamam) {
    for (auto it = paylasilan.begin(); it != paylasilan.end(); ++it)
      if (it.key() != kKullanicilar) yeni[it.key()] = it.value();
  }
  const bool yerel_tamam = yerel_kaydet_(yeni);
  return paylasilan_tamam && yerel_tamam;
}

}  // namespace morvadelin::core
