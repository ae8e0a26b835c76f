#include "data/goc.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/hatalar.h"
#include "core/kalici_dosya.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/sema_gunlugu.h"
#include "data/yedek_kopya.h"
#include "data/degisim_kaydi.h"
#include "data/yerler.h"

namespace morvadelin::data {

namespace fs = std::filesystem;

namespace {
int neden_kodu(const std::exception& e) {
  if (const auto* v = dynamic_cast<const VeritabaniHatasi*>(&e)) return v->kod();
  if (const auto* g = dynamic_cast<const GocHatasi*>(&e)) return g->sqlite_kodu();
  return 0;
}
}  // namespace

std::optional<fs::path> en_yeni_yedek(const fs::path& klasor) {
  std::optional<fs::path> en_yeni;
  fs::file_time_type zaman{};
  std::error_code ec;
  if (klasor.empty()) return en_yeni;
  for (fs::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec)) {
    const std::string ad = it->path().filename().string();
    if (!ad.starts_with("morvadelin_") || !ad.ends_with(".db") || core::gecici_dosya_adi_mi(ad)) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2) || it->file_size(e2) < 512 || e2) continue;
    // Başlığı SQLite'ınki olmayan dosya (yarım kopya, başka dosya) yedek sayılmaz.
    std::ifstream f(it->path(), std::ios::binary);
    char baslik[16] = {};
    if (!f.read(baslik, sizeof baslik) || std::string_view(baslik, 16) != std::string_view("SQLite format 3\0", 16))
      continue;
    const auto z = it->last_write_time(e2);
    if (e2) continue;
    if (!en_yeni || z > zaman) {
      en_yeni = it->path();
      zaman = z;
    }
  }
  return en_yeni;
}

GocHatasi::GocHatasi(const std::string& mesaj, const std::exception& neden, HazirlikHatasi tur)
    : std::runtime_error(mesaj), sqlite_kodu_(neden_kodu(neden)), tur_(tur) {}

bool bozuk_veritabani_hatasi(const std::exception& e) {
  const int birincil = neden_kodu(e) & 0xFF;
  return birincil == SQLITE_CORRUPT || birincil == SQLITE_NOTADB;
}

// Yerel dosyada kalması gereken, listede olmayan anahtar: veri yerinin bu bilgisayarda seçildiği
// işareti. Tabloya taşınırsa paylaşımdan çalışan bir terminal bir sonraki açılışta yeniden sorar.
constexpr std::string_view DOSYADA_KALAN[] = {"veri_yeri_secildi"};

void goc_1(GocBaglami& b) {
  b.con.calistir(
      "CREATE TABLE IF NOT EXISTS aski_yerleri ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " etiket TEXT NOT NULL UNIQUE,"
      " tur TEXT NOT NULL DEFAULT 'dis',"
      " sira INTEGER NOT NULL DEFAULT 0)");
  kolon_ekle(b.con, "askiler", "aski_yeri", "TEXT");
}

void goc_2(GocBaglami& b) {
  kolon_ekle(b.con, "askiler", "aski_yeri_soguk", "TEXT");
  kolon_ekle(b.con, "askiler", "ucret_alindi", "INTEGER");
  kolon_ekle(b.con, "aski_kalemler", "soguk", "INTEGER DEFAULT 0");
  kolon_ekle(b.con, "urun_katalogu", "soguk_zincir", "INTEGER DEFAULT 0");
}

void goc_3(GocBaglami& b) {
  b.con.calistir("CREATE TABLE IF NOT EXISTS ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)");
  // Dosya yoksa, okunamıyorsa ya da nesne değilse boş sözlük gelir: taşınacak bir şey yok.
  const core::Sozluk dosyadaki = core::ayar_yerel_yukle();
  std::vector<std::string> tasinan;
  for (const auto& [anahtar, deger] : dosyadaki.items()) {
    if (core::yerel_mi(anahtar)) continue;
    bool kalir = false;
    for (auto k : DOSYADA_KALAN) kalir = kalir || k == anahtar;
    if (kalir) continue;
    b.con.calistir("INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar) DO NOTHING",
                   {anahtar, core::ayar_degeri_kodla(deger)});
    tasinan.push_back(anahtar);
  }
  if (tasinan.empty()) return;
  // Dosya ancak işlem commit edildikten sonra sadeleşir: geri alınan göç hiçbir anahtarı kaybetmez.
  b.commit_sonrasi.push_back([tasinan] {
    core::gunluk_yaz("goc", std::to_string(tasinan.size()) + " ayar veritabanina tasindi");
    const bool tamam = core::ayar_yerel_guncelle([&](core::Sozluk& s) {
      for (const auto& k : tasinan) s.erase(k);
    });
    if (!tamam) core::gunluk_yaz("goc", "ayarlar.json sadeleştirilemedi");
  });
}

void goc_4(GocBaglami& b) {
  b.con.calistir(
      "CREATE TABLE IF NOT EXISTS notlar ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " baslik TEXT,"
      " icerik TEXT NOT NULL,"
      " renk TEXT DEFAULT 'sari',"
      " sabit INTEGER DEFAULT 0,"
      " hatirlat_zaman TEXT,"
      " hatirlatildi INTEGER DEFAULT 0,"
      " olusturan TEXT,"
      " olusturma_tarihi TEXT,"
      " guncelleme_tarihi TEXT)");
  b.con.calistir("CREATE INDEX IF NOT EXISTS idx_notlar_hatirlat ON notlar(hatirlat_zaman)");
}

void goc_5(GocBaglami& b) {
  b.con.calistir(
      "CREATE TABLE IF NOT EXISTS gorev_tamamlanan ("
      " gorev_id INTEGER NOT NULL,"
      " tarih TEXT NOT NULL,"
      " personel TEXT,"
      " zaman TEXT,"
      " PRIMARY KEY (gorev_id, tarih))");
}

void goc_6(GocBaglami& b) {
  for (Ad tablo : {Ad("notlar"), Ad("gorevler")}) {
    kolon_ekle(b.con, tablo, "silindi", "INTEGER DEFAULT 0");
    kolon_ekle(b.con, tablo, "silinme_tarihi", "TEXT");
    kolon_ekle(b.con, tablo, "silen", "TEXT");
  }
}

void goc_7(GocBaglami& b) {
  // Gün önce yazılmış "GG/AA/YYYY ss:dd" metinleri metin sırasıyla zaman sırası tutmuyordu.
  struct Hedef {
    Ad t, k;
  };
  static constexpr Hedef hedefler[] = {
      {"askiler", "koyma_zamani"},  {"askiler", "teslim_zamani"},       {"askiler", "recete_zamani"},
      {"gorevler", "olusturma_tarihi"}, {"gorevler", "tarih"}, {"aski_hatirlatma", "gonderim_zamani"},
  };
  for (const auto& [t, k] : hedefler) {
    if (!kolonlar(b.con, t).count(std::string(k.metin()))) continue;
    b.con.calistir("UPDATE " + t + Sql(" SET ") + k + Sql(" = substr(") + k + Sql(", 7, 4) || '-' || substr(") +
                       k + Sql(", 4, 2) || '-' || substr(") + k + Sql(", 1, 2) || substr(") + k +
                       Sql(", 11) WHERE ") + k + Sql(" GLOB ?"),
                   {"[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*"});
  }
}

namespace {

std::string dosya_oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) throw core::DosyaBulunamadi("sema.sql okunamadı: " + yol.string());
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) throw std::runtime_error("sema.sql okunamadı: " + yol.string());
  return s.str();
}

std::string birlestir(const std::vector<std::string>& adlar) {
  std::string s;
  for (std::size_t i = 0; i < adlar.size(); ++i) s += (i ? ", " : "") + adlar[i];
  return s;
}

// Sürüm değişmez: eski programlı terminaller dosyayı açmaya devam eder. Başarısızlık açılışı
// durdurmaz; veritabanı onarımdan önceki hâliyle kalır ve bir sonraki açılış yeniden dener (false).
bool kimlik_onarimini_uygula(Baglanti& con, const std::vector<Ad>& tablolar, const HazirlikSecenekleri& secenek,
                             HazirlikRaporu& rapor) {
  auto aciklama_yap = [](const std::vector<std::string>& adlar) {
    return "Kimlik numaraları yeniden verilmez (AUTOINCREMENT): " + birlestir(adlar);
  };
  std::vector<std::string> adlar;
  for (Ad t : tablolar) adlar.emplace_back(t.metin());
  const std::string aciklama = aciklama_yap(adlar);
  try {
    rapor.kimlik_onarilan = kimlikleri_onar(con, tablolar, secenek.kimlik_adimi);
  } catch (const std::exception& e) {
    core::gunluk_yaz("goc", "Kimlik onarımı BAŞARISIZ — " + aciklama, e);
    if (!con.islem_acik()) {
      try {
        sema_gunluk_yaz(con, SEMA_SURUM, aciklama, "hata", core::dilim(e.what(), 0, 500));
      } catch (const std::exception&) {
        // Göç zaten başarısız: şema günlüğüne yazılamaması asıl hatayı örtmesin, o yukarı gider.
      }
    }
    return false;
  }
  if (rapor.kimlik_onarilan.empty()) return true;  // bu arada başka bir terminal onardı
  const std::string yapilan = aciklama_yap(rapor.kimlik_onarilan);
  sema_gunluk_yaz(con, SEMA_SURUM, yapilan, "tamam");
  core::gunluk_yaz("goc", "Kimlik onarımı uygulandı — " + yapilan);
  return true;
}

// Göç öncesi kopyanın yanındaki işaret: kopyanın ait olduğu göç bitmedi. Kopya yazılmadan önce
// konur, göçler bitince kalkar; öldürülen göçün işareti kalır ve sonraki açılış kopyayı tanır.
constexpr std::string_view GOC_SURUYOR_EKI = ".suruyor";
constexpr std::string_view GOC_ONCESI_EKI = "_goc_oncesi.db";

fs::path isaret_yolu(const fs::path& kopya) {
  fs::path p = kopya;
  p += GOC_SURUYOR_EKI;
  return p;
}

// Kopyanın başlığındaki user_version (SQLite başlığında 60. bayttan 4 bayt); okunamazsa yok.
std::optional<int> kopya_surumu(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  unsigned char b[64];
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(b), 16) != std::string_view("SQLite format 3\0", 16))
    return std::nullopt;
  return static_cast<int>((std::uint32_t(b[60]) << 24) | (std::uint32_t(b[61]) << 16) | (std::uint32_t(b[62]) << 8) |
                          std::uint32_t(b[63]));
}

struct YarimKopya {
  fs::path yol;
  int surum;
};

// Bitmemiş göçlerin kopyaları, ada (zamana) göre eskiden yeniye. Kopyası hiç tamamlanmamış işaret
// (kopyalanırken öldürülmüş) kaldırılır; okunamayan kopyanın yalnız işareti kalkar, dosyaya dokunulmaz.
std::vector<YarimKopya> yarim_kopyalar(const fs::path& klasor) {
  std::vector<YarimKopya> r;
  std::error_code ec;
  for (const auto& g : fs::directory_iterator(klasor, ec)) {
    const std::string ad = g.path().filename().string();
    if (!ad.ends_with(std::string(GOC_ONCESI_EKI) + std::string(GOC_SURUYOR_EKI))) continue;
    fs::path kopya = g.path();
    kopya.replace_extension();  // ".suruyor" gider
    std::error_code yok;
    if (const auto s = fs::is_regular_file(kopya, yok) ? kopya_surumu(kopya) : std::nullopt) {
      r.push_back({kopya, *s});
    } else {
      fs::remove(g.path(), yok);
    }
  }
  std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.yol.filename() < b.yol.filename(); });
  return r;
}

void isaret_kaldir(const fs::path& kopya) {
  std::error_code yok;
  fs::remove(isaret_yolu(kopya), yok);
}

// Göç öncesi kopya: öldürülmüş bir göçün kopyası yeniden kullanılır ya da yenisi alınınca budanır;
// böylece kaç kez yarıda kalırsa kalsın bitmemiş bir güncellemenin tek kopyası olur.
// - Canlı dosyadan daha eski sürümdeki kopya (arada göçler işlenmiş) güncellemenin başındaki veridir:
//   o kullanılır, yenisi alınmaz (yarı göçmüş dosyanın kopyası eski programla açılamaz, hatalı bir
//   göçün bozduğunu da taşıyabilir).
// - Yoksa yeni kopya alınır; aynı sürümdeki eski yarım kopyalar onun içindekinin daha eskisidir, ancak
//   yeni kopya tamamlandıktan sonra silinir. Başka sürümdeki kopya (arada geri yükleme yapılmış) silinmez,
//   yalnız işareti kalkar.
fs::path goc_oncesi_kopya(int canli_surum) {
  const auto& y = core::yollar();
  const auto yarimlar = yarim_kopyalar(y.YEDEK_KLASOR);
  const YarimKopya* secilen = nullptr;
  for (const auto& k : yarimlar)
    if (k.surum < canli_surum && (!secilen || k.surum <= secilen->surum)) secilen = &k;
  YarimKopya tutulan;
  if (secilen) {
    tutulan = *secilen;
    core::gunluk_yaz("goc", "Yarım kalan güncellemenin göç öncesi yedeği kullanılıyor: " + tutulan.yol.string());
  } else {
    // Aynı saniyede göç başlatan iki terminal, ya da aynı saniyede yeniden deneyen bu süreç, eski
    // kopyanın üstüne yazmasın.
    const std::string kok = "morvadelin_" + core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d_%H%M%S") + "_" +
                            core::surec_imi();
    fs::path hedef = y.YEDEK_KLASOR / (kok + std::string(GOC_ONCESI_EKI));
    for (int n = 2; fs::exists(hedef) || fs::exists(isaret_yolu(hedef)); ++n)
      hedef = y.YEDEK_KLASOR / (kok + "-" + std::to_string(n) + std::string(GOC_ONCESI_EKI));
    fs::create_directories(y.YEDEK_KLASOR);
    try {
      core::kalici_yaz(isaret_yolu(hedef), "");
    } catch (const std::exception&) {
      throw std::runtime_error("Yedek klasörüne yazılamadı: " + y.YEDEK_KLASOR.string());
    }
    try {
      db_yedek_al(hedef);
    } catch (...) {
      isaret_kaldir(hedef);
      throw;
    }
    tutulan = {hedef, canli_surum};
    core::gunluk_yaz("goc", "Göç öncesi yedek alındı: " + hedef.string());
  }
  for (const auto& k : yarimlar) {
    if (k.yol == tutulan.yol) continue;
    if (k.surum == tutulan.surum) {
      std::error_code ec;
      fs::remove(k.yol, ec);
      if (ec) continue;  // silinemeyen kopya işaretiyle kalır, sonraki açılış yeniden dener
      core::gunluk_yaz("goc", "Yarım kalan göçün eski yedeği silindi: " + k.yol.string());
    }
    isaret_kaldir(k.yol);
  }
  return tutulan.yol;
}

// Güncelleme bitti: yarım kopyaların işaretleri kalkar, kopyalar olağan korumalı yedek olur.
void goc_isaretlerini_kaldir() {
  for (const auto& k : yarim_kopyalar(core::yollar().YEDEK_KLASOR)) isaret_kaldir(k.yol);
}

}  // namespace

HazirlikRaporu db_hazirla(const HazirlikSecenekleri& secenek) {
  const auto& y = core::yollar();
  const bool yeni = !fs::exists(y.DB_YOLU);
  if (yeni && y.ORTAK != y.VD && !y.AG_UZERINDE) {
    throw PaylasimBaglanmamis("Paylaşılan klasörde veritabanı yok (paylaşım bağlı değil mi?): " + y.DB_YOLU.string());
  }
  Baglanti con = db_baglan();

  HazirlikRaporu rapor;
  rapor.yeni = yeni;

  // Dosyaya hiçbir şey yazılmadan önce: daha yeni bir programın, bozuk ya da başka bir programın
  // veritabanı olduğu anlaşılırsa dokunulmadan durulur.
  const auto satir = con.tek("PRAGMA user_version");
  const int onceki = satir ? static_cast<int>((*satir)[0].tam()) : 0;
  rapor.onceki = rapor.surum = onceki;
  if (onceki > SEMA_SURUM) {
    core::gunluk_yaz("goc", "Veritabani surumu " + std::to_string(onceki) + " > program " + std::to_string(SEMA_SURUM));
    throw GocHatasi(eski_program_metni(onceki, SEMA_SURUM), HazirlikHatasi::DahaYeni);
  }
  // Tablo listesi okunamıyorsa dosya bozuktur (kısalmış dosyayı SQLite sürümü okurken tanır): onarım
  // diye üstüne şema yazılmaz.
  const auto tablolar =
      con.calistir("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
  const auto eksik = temel_sema_eksik(con);
  // Tabloları olup hiçbiri şemanın tablosu olmayan dosya başka bir programındır.
  auto yabanci = [&] {
    const std::string sema = dosya_oku(y.SD / "sema.sql");
    for (const auto& t : tablolar)
      if (sema.find("CREATE TABLE IF NOT EXISTS " + t[0].metin() + " (") != std::string::npos) return false;
    return true;
  };
  if (!yeni && !tablolar.empty() && eksik.size() == TEMEL_TABLOLAR.size() && yabanci()) {
    core::gunluk_yaz("sema", "Veritabanında temel tabloların hiçbiri yok, başka bir programın dosyası: " + y.DB_YOLU.string());
    throw GocHatasi(std::string(YABANCI_VERITABANI_METNI) + "\n" + y.DB_YOLU.string(), HazirlikHatasi::Yabanci);
  }
  // Boş (ya da yarım kopyalanmış) dosyanın yanında bu eczanenin yedekleri varsa bu bir ilk açılış
  // değildir: "onarım" yeni bir eczane kurar, yedekteki kayıtlar hiç anılmazdı.
  if (!yeni && !eksik.empty()) {
    if (auto son = en_yeni_yedek(y.YEDEK_KLASOR)) {
      core::gunluk_yaz("sema", "Temel tablolar eksik (" + birlestir(eksik) + "), yedekler var; onarilmadi: " +
                                   y.DB_YOLU.string() + ", en yeni yedek " + son->string());
      throw GocHatasi(std::string(TABLOLAR_EKSIK_METNI) + "\n" + y.DB_YOLU.string() + "\n\nEn yeni yedek: " +
                          son->filename().string(),
                      HazirlikHatasi::TablolarEksik);
    }
  }
  if (yeni || !eksik.empty()) {
    if (!yeni) core::gunluk_yaz("sema", "Temel tablolar eksik, sema.sql yeniden calistiriliyor: " + birlestir(eksik));
    try {
      con.betik_calistir(dosya_oku(y.SD / "sema.sql"));
      con.commit();
      core::gunluk_yaz("sema", std::string("Veritabani sema.sql ile ") + (yeni ? "kuruldu" : "onarildi") + ".");
    } catch (const std::exception& e) {
      core::gunluk_yaz("sema", "Veritabani KURULAMADI", e);
      throw GocHatasi(std::string("Veritabanı oluşturulamadı: ") + e.what(), e);
    }
  }

  sema_gunlugu_hazirla(con);
  try {
    if (ilk_aski_yerlerini_kur(con)) {
      core::gunluk_yaz("sema", "Baslangic aski yerleri kuruldu: " + std::to_string(ILK_DIS_SAYISI) + " dis + " +
                                   std::to_string(ILK_OZEL_YERLER.size()) + " ozel.");
    }
  } catch (const std::exception& e) {
    core::gunluk_yaz("sema", "Baslangic aski yerleri kurulamadi", e);
  }
  dizinleri_kur(con);
  etiket_tablolarini_kur(con);
  degisim_kaydini_kur(con);
  con.commit();

  std::vector<const Goc*> bekleyen;
  for (std::size_t i = 0; i < secenek.goc_sayisi; ++i) {
    if (secenek.gocler[i].surum > onceki) bekleyen.push_back(&secenek.gocler[i]);
  }

  // Kimlik onarımı göçlerden sonra yapılır ama kopyayı o da gerektirir.
  const std::vector<Ad> onarilacak = kimlik_onarimi_gereken(con);
  const bool sema_degisecek = !bekleyen.empty() || !onarilacak.empty();

  // Yeni veritabanında kopyalanacak bir şey yok: betiğin tabloları ve başlangıç yerlerinden ibaret.
  if (sema_degisecek && !yeni) {
    try {
      rapor.yedek = goc_oncesi_kopya(onceki).string();
    } catch (const std::exception& e) {
      core::gunluk_yaz("goc", "Göç öncesi YEDEK ALINAMADI — göç iptal", e);
      throw GocHatasi(std::string("Güncelleme öncesi yedek alınamadı, veritabanına dokunulmadı.\n\n") + e.what(), e);
    }
  }

  for (const Goc* g : bekleyen) {
    const std::string aciklama(g->aciklama);
    GocBaglami baglam{con, {}};
    try {
      con.calistir("BEGIN");
      g->islev(baglam);
      con.calistir("PRAGMA user_version = " + SqlMetni::sayi(g->surum));
      con.commit();
    } catch (const std::exception& e) {
      try {
        con.rollback();
      } catch (const std::exception&) {
        // Geri alınamazsa işlemi bağlantının kapanışı geri alır; asıl hata yukarı gider.
      }
      core::gunluk_yaz("goc", "Göç " + std::to_string(g->surum) + " BAŞARISIZ — " + aciklama, e);
      // Geri alma da başarısız olduysa işlem hâlâ açıktır: günlük satırının commit'i yarım göçü
      // kalıcı kılardı. O durumda satır yazılmaz.
      if (!con.islem_acik()) {
        try {
          sema_gunluk_yaz(con, g->surum, aciklama, "hata", core::dilim(e.what(), 0, 500));
        } catch (const std::exception&) {
          // Göç zaten başarısız: şema günlüğüne yazılamaması asıl hatayı örtmesin, o yukarı gider.
        }
      }
      std::string mesaj = "Veritabanı güncellemesi " + std::to_string(g->surum) + " uygulanamadı:\n" + e.what() + "\n\n";
      if (!rapor.yedek.empty()) mesaj += "Göç öncesi yedek: " + rapor.yedek;
      throw GocHatasi(mesaj, e);
    }
    for (auto& is : baglam.commit_sonrasi) is();
    sema_gunluk_yaz(con, g->surum, aciklama, "tamam");
    rapor.uygulanan.push_back(g->surum);
    rapor.surum = g->surum;
    core::gunluk_yaz("goc", "Göç " + std::to_string(g->surum) + " uygulandı — " + aciklama);
  }

  // Göçlerin yeni kurduğu tabloların dizinleri bir sonraki açılışı beklemesin.
  if (!rapor.uygulanan.empty()) {
    dizinleri_kur(con);
    degisim_kaydini_kur(con);
    con.commit();
  }

  // Onarım başarısızsa güncelleme bitmemiştir: sonraki açılış aynı kopyayı tanısın.
  if (onarilacak.empty() || kimlik_onarimini_uygula(con, onarilacak, secenek, rapor)) goc_isaretlerini_kaldir();
  return rapor;
}

}  // namespace morvadelin::data
