#include "core/ayar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/arka_is.h"
#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/hatalar.h"
#include "core/json_yaz.h"
#include "core/kalici_dosya.h"
#include "core/onbellek.h"
#include "core/saat.h"
#include "core/yollar.h"
#include "core/zaman.h"

namespace morvadelin::core {
namespace fs = std::filesystem;

namespace {

constexpr auto kOnbellekSuresi = std::chrono::duration<double>(3.0);  // AYAR_ONBELLEK_SN
constexpr std::string_view kSaatNotlari = "saat_notlari";
// Hesaplar erişim hakkıdır: bilgisayara özgü bir dosyadan asla okunmaz, oraya yazılmaz.
constexpr std::string_view kKullanicilar = "kullanicilar";

std::mutex depo_kilidi;
std::shared_ptr<OrtakAyarDeposu> depo;

// Süreç sonuna dek yaşar: kapanışta kilide takılmış bir arka okuma yok edilmiş önbelleğe dokunmasın.
SureliOnbellek<std::shared_ptr<const Sozluk>>& onbellek = *new SureliOnbellek<std::shared_ptr<const Sozluk>>;

// Yerel dosyanın oku-değiştir-yaz adımları bu kilitle sıraya girer.
std::mutex dosya_kilidi;
// Açılış denetiminde sorunlu bulunan dosya: bu süreç ona bir daha yazmaz (dosya_kilidi altında).
// Bozuk dosya kenara alındıktan sonra yerinde dosya yoktur; yine de yeni bir dosya yazılmaz.
fs::path yasakli_dosya;
std::string yasak_nedeni;

std::shared_ptr<OrtakAyarDeposu> bagli_depo() {
  std::lock_guard kilit(depo_kilidi);
  return depo;
}

struct Okuma {
  YerelDosyaDurumu durum = YerelDosyaDurumu::Yok;
  Sozluk veri = Sozluk::object();
  std::string neden;    // Türkçe, kullanıcıya
  std::string ayrinti;  // günlüğe
};

std::string sistem_hatasi(int e) { return std::error_code(e, std::generic_category()).message(); }

Okuma okunamadi(std::string neden, std::string ayrinti) {
  Okuma o;
  o.durum = YerelDosyaDurumu::Okunamadi;
  o.neden = std::move(neden);
  o.ayrinti = std::move(ayrinti);
  return o;
}

// Yalnızca "dosya yok" boş sayılır; var olup okunamayan ya da çözülemeyen dosya ayrı durumdur.
Okuma dosyayi_oku(const fs::path& yol) {
  if (yol.empty()) return {};
  // O_NONBLOCK: dosyanın yerinde bir FIFO varsa açılış takılmasın.
  const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT) return {};
    const bool izin = e == EACCES || e == EPERM;
    return okunamadi(izin ? "Dosyayı okuma izni yok." : "Dosya açılamadı (sistem hatası " + std::to_string(e) + ").",
                     "open: " + sistem_hatasi(e));
  }
  std::string icerik;
  struct stat st {};
  int hata = 0;
  if (::fstat(fd, &st) != 0) {
    hata = errno;
  } else if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return okunamadi("Bu adda bir dosya yok; yerinde bir klasör ya da başka türden bir kayıt var.",
                     "sıradan dosya değil");
  } else {
    char tampon[65536];
    for (;;) {
      const ssize_t n = ::read(fd, tampon, sizeof tampon);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) hata = errno;
      if (n <= 0) break;
      icerik.append(tampon, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (hata != 0)
    return okunamadi("Dosya okunurken sistem hatası oluştu (hata kodu " + std::to_string(hata) + ").",
                     "read: " + sistem_hatasi(hata));

  Okuma o;
  auto veri = json_oku(icerik);
  if (veri && veri->is_object()) {
    o.durum = YerelDosyaDurumu::Tamam;
    o.veri = std::move(*veri);
    return o;
  }
  o.durum = YerelDosyaDurumu::Bozuk;
  o.neden = "Dosyanın içeriği bozuk: geçerli bir ayar dosyası değil (yarım kalmış ya da elle değiştirilmiş olabilir).";
  o.ayrinti = std::to_string(icerik.size()) + " bayt; ";
  if (veri) {
    o.ayrinti += "JSON nesnesi değil";
  } else {
    try {
      [[maybe_unused]] const Sozluk cozum = Sozluk::parse(icerik);  // yalnızca hatanın ayrıntısı için
    } catch (const std::exception& e) {
      o.ayrinti += e.what();
    }
  }
  return o;
}

Hata okuma_hatasi(const Okuma& o) {
  return {o.durum == YerelDosyaDurumu::Bozuk ? "bozuk dosya" : "okuma hatası", o.neden + " (" + o.ayrinti + ")"};
}

Okuma yerel_oku_() {
  Okuma o = dosyayi_oku(yollar().AYAR_DOSYA);
  if (o.durum == YerelDosyaDurumu::Okunamadi || o.durum == YerelDosyaDurumu::Bozuk)
    hata_yaz("ayar", "ayarlar.json okunamadi", okuma_hatasi(o));
  return o;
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

  kalici_yaz(yol, icerik);
}

// `mevcut`: aynı kilit altında az önce okunan dosya. Okunamayan ya da bozuk dosya yerinde kalır.
bool yerel_kaydet_(const Sozluk& veri, const Okuma& mevcut) {
  try {
    if (!yasakli_dosya.empty() && yasakli_dosya == yollar().AYAR_DOSYA)
      throw std::runtime_error("dosya açılışta sorunlu bulundu, bu çalışmada yazılmaz: " + yasak_nedeni);
    if (mevcut.durum == YerelDosyaDurumu::Okunamadi || mevcut.durum == YerelDosyaDurumu::Bozuk)
      throw std::runtime_error("var olan dosya okunamadı, üzerine yazılmaz: " + mevcut.neden);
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

YerelDosyaBilgisi ayar_yerel_denetle() {
  std::lock_guard kilit(dosya_kilidi);
  YerelDosyaBilgisi b;
  b.yol = yollar().AYAR_DOSYA;
  const Okuma o = dosyayi_oku(b.yol);
  b.durum = o.durum;
  b.neden = o.neden;
  if (!b.sorunlu()) return b;
  yasakli_dosya = b.yol;
  yasak_nedeni = o.neden;
  if (o.durum == YerelDosyaDurumu::Okunamadi) {
    gunluk_yaz("ayar", "ayarlar.json okunamadi, dokunulmadi: " + b.yol.string(), okuma_hatasi(o));
    return b;
  }
  // Bozuk dosya silinmez: destek içeriğine bakabilsin, sonraki açılış da takılmasın.
  const std::string damga = zaman_yaz(Zaman::simdi(), "%Y-%m-%d_%H%M%S");
  fs::path hedef;
  std::error_code ec;
  for (int i = 1;; ++i) {
    hedef = b.yol;
    hedef += ".bozuk-" + damga + (i > 1 ? "-" + std::to_string(i) : "");
    if (!fs::exists(fs::symlink_status(hedef, ec))) break;
  }
  try {
    kalici_ad_degistir(b.yol, hedef);
    b.saklanan = hedef;
    gunluk_yaz("ayar", "ayarlar.json bozuk, kenara alindi: " + hedef.string(), okuma_hatasi(o));
  } catch (const std::system_error& h) {
    const int e = h.code().value();
    if (!fs::exists(fs::symlink_status(b.yol, ec)) && fs::exists(fs::symlink_status(hedef, ec))) {
      // Ad değişti, yalnız klasör diske indirilemedi: dosya yine kenarda.
      b.saklanan = hedef;
      gunluk_yaz("ayar", "ayarlar.json bozuk, kenara alindi (klasor diske indirilemedi): " + hedef.string(),
                 okuma_hatasi(o));
      return b;
    }
    b.saklama_hatasi = e == EACCES || e == EPERM || e == EROFS ? "klasöre yazma izni yok"
                                                               : "sistem hatası " + std::to_string(e);
    gunluk_yaz("ayar", "ayarlar.json bozuk, kenara alinamadi: " + b.yol.string(),
               Hata{"bozuk dosya", o.neden + " (" + o.ayrinti + "); rename: " + sistem_hatasi(e)});
  }
  return b;
}

Sozluk ayar_yerel_yukle(YerelDosyaBilgisi* durum) {
  Okuma o;
  try {
    o = yerel_oku_();
  } catch (...) {
    o = okunamadi("Dosya okunamadı.", "bilinmeyen hata");
  }
  if (durum) {
    durum->durum = o.durum;
    durum->yol = yollar().AYAR_DOSYA;
    durum->neden = o.neden;
    durum->saklanan.clear();
    durum->saklama_hatasi.clear();
  }
  return std::move(o.veri);
}

bool ayar_yerel_kaydet(const Sozluk& veri) {
  std::lock_guard kilit(dosya_kilidi);
  return yerel_kaydet_(veri, yerel_oku_());
}

bool ayar_yerel_guncelle(const std::function<void(Sozluk&)>& degistir) {
  std::lock_guard kilit(dosya_kilidi);
  const Okuma mevcut = yerel_oku_();
  Sozluk veri = mevcut.veri;
  degistir(veri);
  return yerel_kaydet_(veri, mevcut);
}

namespace {

// Arkada yazılacak yerel anahtarların son istenen değerleri ve bekleyen yazımların sayısı. Süreç
// sonuna dek yaşar: kapanışta süren bir yazım yok edilmiş bir nesneye dokunmasın.
struct ArkaYazim {
  std::mutex m;
  std::condition_variable cv;
  std::map<std::string, Sozluk, std::less<>> son;
  std::size_t bekleyen = 0;
};
ArkaYazim& arka_yazim() {
  static auto* a = new ArkaYazim;
  return *a;
}

}  // namespace

void ayar_yerel_arkada_yaz(const Sozluk& degerler, std::function<void()> basarisiz) {
  auto& a = arka_yazim();
  std::vector<std::string> anahtarlar;
  {
    std::lock_guard k(a.m);
    for (const auto& [anahtar, deger] : degerler.items()) {
      a.son[anahtar] = deger;
      anahtarlar.push_back(anahtar);
    }
    ++a.bekleyen;
  }
  auto bitti = [&a] {
    std::lock_guard k(a.m);
    if (--a.bekleyen == 0) a.cv.notify_all();
  };
  try {
    arkada_calistir([anahtarlar = std::move(anahtarlar), yol = yollar().AYAR_DOSYA, basarisiz = std::move(basarisiz),
                     bitti] {
      // Klasör değiştiyse (sınamalar her testte kurar) eski klasörün isteği yenisine yazılmaz.
      if (yollar().AYAR_DOSYA != yol) return bitti();
      bool tamam = false;
      try {
        tamam = ayar_yerel_guncelle([&](Sozluk& s) {
          auto& a = arka_yazim();
          std::lock_guard k(a.m);
          for (const auto& anahtar : anahtarlar) s[anahtar] = a.son[anahtar];
        });
      } catch (const std::exception& e) {
        hata_yaz("ayar", "ayarlar.json yazilamadi", e);
      }
      if (!tamam && basarisiz) basarisiz();
      bitti();
    });
  } catch (...) {
    bitti();
    throw;
  }
}

bool ayar_yerel_yazimlari_bekle(std::chrono::milliseconds sinir) {
  auto& a = arka_yazim();
  std::unique_lock k(a.m);
  return a.cv.wait_for(k, sinir, [&] { return a.bekleyen == 0; });
}

namespace {

Sozluk depodan_oku(OrtakAyarDeposu& d) {
  Sozluk yeni = Sozluk::object();
  for (const auto& [anahtar, deger] : d.hepsini_oku()) yeni[anahtar] = ayar_degeri_coz(deger);
  return yeni;
}

// Tablonun okunuşu; dosya yoksa nullopt (DosyaBulunamadi hata_firlat'ta). Depo hatası atılır.
std::optional<Sozluk> tabloyu_oku(bool hata_firlat) {
  const fs::path db = yollar().DB_YOLU;
  std::error_code ec;
  // Dosya yoksa bağlantı açılmaz: paylaşılan klasörün yerinde boş bir veritabanı oluşmasın.
  if (db.empty() || !fs::exists(db, ec)) {
    if (hata_firlat) throw DosyaBulunamadi("Veritabanı bulunamadı: " + db.string());
    return std::nullopt;
  }
  const auto d = bagli_depo();
  if (!d) throw std::runtime_error("paylaşılan ayar deposu bağlı değil");
  return depodan_oku(*d);
}

// Süreç sonuna dek yaşar: kapanışta kilide takılmış bir işçi yok edilmiş bir nesneye dokunmasın.
struct ArkaOkuma {
  std::mutex m;
  std::thread::id bekletmeyen;
  bool suruyor = false;
};
ArkaOkuma& arka() {
  static auto* a = new ArkaOkuma;
  return *a;
}

bool bekletmeyen_mi() {
  auto& a = arka();
  std::lock_guard kilit(a.m);
  return a.bekletmeyen != std::thread::id{} && a.bekletmeyen == std::this_thread::get_id();
}

// Tabloyu bir işçide okur; sürmekte olan okuma varsa ikincisi başlamaz.
void arkada_tazele(std::uint64_t kusak, std::chrono::steady_clock::time_point simdi) {
  const fs::path db = yollar().DB_YOLU;
  std::error_code ec;
  const auto d = bagli_depo();
  if (db.empty() || !fs::exists(db, ec) || !d) return;
  auto& a = arka();
  {
    std::lock_guard kilit(a.m);
    if (a.suruyor) return;
    a.suruyor = true;
  }
  try {
    core::arkada_calistir([kusak, d, simdi] {
      try {
        onbellek.koy(std::make_shared<const Sozluk>(depodan_oku(*d)), kusak, simdi);
      } catch (...) {
        // okunamadı: eski kopya kalır, sonraki okuma yeniden dener
      }
      std::lock_guard kilit(arka().m);
      arka().suruyor = false;
    });
  } catch (...) {
    std::lock_guard kilit(a.m);
    a.suruyor = false;
  }
}

}  // namespace

std::shared_ptr<const Sozluk> ayar_paylasilan_oku(bool hata_firlat) {
  const auto simdi = sabit_simdi();
  const auto okuma = onbellek.oku(simdi, kOnbellekSuresi);
  const std::shared_ptr<const Sozluk> eski = okuma.deger.value_or(nullptr);
  if (eski && okuma.taze) return eski;
  auto yedek = [&] { return eski && !eski->empty() ? eski : bos_sozluk(); };
  // Ana iş parçacığı kilit beklemez: eldeki kopya döner, tablo arkada okunur.
  if (eski && !hata_firlat && bekletmeyen_mi()) {
    arkada_tazele(okuma.kusak, simdi);
    return eski;
  }
  std::optional<Sozluk> yeni;
  try {
    yeni = tabloyu_oku(hata_firlat);
  } catch (...) {
    if (hata_firlat) throw;
    return yedek();  // önbelleğin zamanı yenilenmez: sonraki çağrı tabloyu yine dener
  }
  if (!yeni) return yedek();
  std::shared_ptr<const Sozluk> sonuc = std::make_shared<const Sozluk>(std::move(*yeni));
  onbellek.koy(sonuc, okuma.kusak, simdi);
  return sonuc;
}

void ayar_bekletmeyen_is_parcacigi(std::thread::id id) {
  std::lock_guard kilit(arka().m);
  arka().bekletmeyen = id;
}

bool ayar_arka_okuma_suruyor() {
  std::lock_guard kilit(arka().m);
  return arka().suruyor;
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
      // Yazılanlar eldeki kopyaya işlenir, kopya bayat sayılır: ana iş parçacığı kendi kaydını
      // hemen görür ve tabloyu beklemez; öteki okumalar tabloya gider.
      const auto okuma = onbellek.oku(sabit_simdi(), kOnbellekSuresi);
      if (okuma.deger && *okuma.deger) {
        Sozluk birlesik = **okuma.deger;
        for (auto it = paylasilan.begin(); it != paylasilan.end(); ++it) birlesik[it.key()] = it.value();
        onbellek.bayat_koy(std::make_shared<const Sozluk>(std::move(birlesik)));
      } else {
        ayar_onbellek_bosalt();
      }
    } catch (const std::exception& e) {
      gunluk_yaz("ayar", "Paylaşılan ayarlar yazılamadı", e);
      paylasilan_tamam = false;
    } catch (...) {
      gunluk_yaz("ayar", "Paylaşılan ayarlar yazılamadı", hata_bilgisi(std::current_exception()));
      paylasilan_tamam = false;
    }
  }

  std::lock_guard kilit(dosya_kilidi);
  const Okuma mevcut = yerel_oku_();
  const Sozluk& dosya = mevcut.veri;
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
  const bool yerel_tamam = yerel_kaydet_(yeni, mevcut);
  return paylasilan_tamam && yerel_tamam;
}

}  // namespace morvadelin::core
