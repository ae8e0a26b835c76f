// Programın kendi dosyaları için elektrik kesintisi sınaması: ayarlar, yedek durumu, son yedek işareti,
// geri yüklemenin güvenlik kopyası ve bozuk canlı dosyanın ayrılan kopyası. Dosya çağrılarının altına
// (sistem tablosu) diske inmemiş olanı ayıran bir model girer: fsync'lenmemiş içerik ve klasörü
// indirilmemiş ad işlemleri (oluşturma, yeniden adlandırma, silme) kesintide ya hiç, ya hepsi, ya da
// rastgele bir kısmı (sırasız; yırtık sektörler dahil) diske geçmiş sayılır. Her çağrıdan sonra kesinti
// kurulur; kalan klasör boş bir yere yazılıp denetlenir: hedef dosya ya eskisi ya yenisi bütünüyle,
// "yazıldı" dendikten sonra yalnız yenisi; artakalan her dosya geçici ad kalıbına uyar.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backup/backup_yardim.h"
#include "backup/durum.h"
#include "backup/yedek.h"
#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/yedek_kopya.h"
#include "platform/sistem.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;
using Icerik = std::shared_ptr<const std::string>;

std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::optional<std::string> varsa_oku(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return oku(p);
}

// ---------------------------------------------------------------- diske inmeyeni ayıran model

struct Yazi {
  bool kes = false;  // ftruncate/O_TRUNC: konum yeni boy
  long long konum = 0;
  std::string veri;
};

void uygula(std::string& icerik, const Yazi& y, std::size_t bayt) {
  if (y.kes) {
    icerik.resize(static_cast<std::size_t>(y.konum));
    return;
  }
  const auto k = static_cast<std::size_t>(y.konum);
  if (icerik.size() < k + bayt) icerik.resize(k + bayt, '\0');
  std::memcpy(icerik.data() + k, y.veri.data(), bayt);
}

struct Dugum {  // bir dosyanın kendisi (adından bağımsız)
  Icerik kalici = std::make_shared<const std::string>();
  std::vector<Yazi> bekleyen;
};

struct AdIslemi {
  enum Tur { Ekle, Sil, Tasi } tur;
  std::string ad, yeni;
  int dugum;
};

void uygula(std::map<std::string, int>& adlar, const AdIslemi& i) {
  switch (i.tur) {
    case AdIslemi::Ekle:
      adlar[i.ad] = i.dugum;
      break;
    case AdIslemi::Sil:
      if (auto it = adlar.find(i.ad); it != adlar.end() && it->second == i.dugum) adlar.erase(it);
      break;
    case AdIslemi::Tasi:
      if (auto it = adlar.find(i.ad); it != adlar.end() && it->second == i.dugum) adlar.erase(it);
      adlar[i.yeni] = i.dugum;
      break;
  }
}

struct Klasor {
  std::map<std::string, int> kalici, simdiki;
  std::vector<AdIslemi> bekleyen;
};

// Bir kesintiden kalan: tam yol → içerik.
struct Kesik {
  std::string an;
  std::map<fs::path, Icerik> dosyalar;
};

class KesintiModeli {
 public:
  explicit KesintiModeli(std::vector<fs::path> klasorler)
      : gercek_(platform::sistem()), degisiklik_([this](platform::SistemCagrilari& s) { kur(s); }) {
    for (auto& k : klasorler) {
      fs::create_directories(k);
      Klasor& m = klasorler_[k.lexically_normal()];
      // Sınamadan önce yazılmış her şey diske inmiş sayılır.
      for (const auto& e : fs::directory_iterator(k)) {
        if (!e.is_regular_file()) continue;
        const int id = yeni_dugum();
        dugumler_[id].kalici = std::make_shared<const std::string>(oku(e.path()));
        m.kalici[e.path().filename().string()] = id;
      }
      m.simdiki = m.kalici;
    }
  }

  // Şu anki hâlden birkaç kesinti: hiç, hepsi, rastgele kısımlar.
  void kesik_kur(const std::string& an) {
    std::lock_guard k(m_);
    kesik_kur_(an);
  }
  std::vector<Kesik> al() {
    std::lock_guard k(m_);
    return std::exchange(kesikler_, {});
  }
  bool kayitta = true;

 private:
  struct Acik {
    bool klasor = false;
    fs::path yer;
    int dugum = -1;
  };

  int yeni_dugum() {
    dugumler_.emplace_back();
    return static_cast<int>(dugumler_.size()) - 1;
  }

  Klasor* izlenen(const fs::path& klasor) {
    auto it = klasorler_.find(klasor.lexically_normal());
    return it == klasorler_.end() ? nullptr : &it->second;
  }

  // Model dışında (SQLite'ın kendi yazdığı geçici kopya gibi) oluşmuş dosya: içeriği de adı da henüz
  // diske inmemiş sayılır.
  int disaridan(Klasor& k, const std::string& ad, const fs::path& yol) {
    const int id = yeni_dugum();
    dugumler_[id].bekleyen.push_back({false, 0, oku(yol)});
    k.simdiki[ad] = id;
    k.bekleyen.push_back({AdIslemi::Ekle, ad, {}, id});
    return id;
  }

  void kur(platform::SistemCagrilari& s) {
    s.dosya_ac = [this](const char* yol, int bayrak, unsigned kip) {
      const fs::path p = fs::path(yol).lexically_normal();
      std::error_code ec;
      const bool vardi = fs::exists(p, ec);
      const int fd = gercek_.dosya_ac(yol, bayrak, kip);
      if (fd < 0) return fd;
      std::lock_guard k(m_);
      if (bayrak & O_DIRECTORY) {
        if (izlenen(p)) acik_[fd] = {true, p, -1};
        return fd;
      }
      Klasor* kl = izlenen(p.parent_path());
      if (!kl) return fd;
      const std::string ad = p.filename().string();
      auto it = kl->simdiki.find(ad);
      int id;
      bool degisti = false;
      if (it != kl->simdiki.end()) {
        id = it->second;
      } else if (vardi) {
        id = disaridan(*kl, ad, p);
      } else {
        id = yeni_dugum();
        kl->simdiki[ad] = id;
        kl->bekleyen.push_back({AdIslemi::Ekle, ad, {}, id});
        degisti = true;
      }
      if ((bayrak & O_TRUNC) && vardi) {
        dugumler_[id].bekleyen.push_back({true, 0, {}});
        degisti = true;
      }
      acik_[fd] = {false, p.parent_path(), id};
      if (degisti) olay_("açılış");
      return fd;
    };
    s.dosya_yaz = [this](int fd, const void* veri, std::size_t boy) {
      const off_t konum = ::lseek(fd, 0, SEEK_CUR);
      const long n = gercek_.dosya_yaz(fd, veri, boy);
      if (n <= 0) return n;
      std::lock_guard k(m_);
      auto it = acik_.find(fd);
      if (it == acik_.end() || it->second.klasor) return n;
      dugumler_[it->second.dugum].bekleyen.push_back(
          {false, konum, std::string(static_cast<const char*>(veri), static_cast<std::size_t>(n))});
      olay_("yazma");
      return n;
    };
    s.dosya_oku = gercek_.dosya_oku;
    s.diske_indir = [this](int fd) {
      const int rc = gercek_.diske_indir(fd);
      if (rc != 0) return rc;
      std::lock_guard k(m_);
      auto it = acik_.find(fd);
      if (it == acik_.end()) return rc;
      if (it->second.klasor) {
        Klasor& kl = klasorler_[it->second.yer];
        for (const auto& i : kl.bekleyen) uygula(kl.kalici, i);
        kl.bekleyen.clear();
        olay_("klasörün fsync'i");
      } else {
        Dugum& d = dugumler_[it->second.dugum];
        auto yeni = std::make_shared<std::string>(*d.kalici);
        for (const auto& y : d.bekleyen) uygula(*yeni, y, y.veri.size());
        d.kalici = std::move(yeni);
        d.bekleyen.clear();
        olay_("fsync");
      }
      return rc;
    };
    s.dosya_kapat = [this](int fd) {
      {
        std::lock_guard k(m_);
        acik_.erase(fd);
      }
      return gercek_.dosya_kapat(fd);
    };
    s.ad_degistir = [this](const char* eski, const char* yeni) {
      const fs::path a = fs::path(eski).lexically_normal(), b = fs::path(yeni).lexically_normal();
      const int rc = gercek_.ad_degistir(eski, yeni);
      if (rc != 0) return rc;
      std::lock_guard k(m_);
      Klasor* kl = izlenen(a.parent_path());
      if (!kl || a.parent_path() != b.parent_path()) return rc;
      const std::string ad = a.filename().string();
      auto it = kl->simdiki.find(ad);
      const int id = it != kl->simdiki.end() ? it->second : disaridan(*kl, ad, b);
      kl->simdiki.erase(ad);
      kl->simdiki[b.filename().string()] = id;
      kl->bekleyen.push_back({AdIslemi::Tasi, ad, b.filename().string(), id});
      olay_("yeniden adlandırma");
      return rc;
    };
    s.dosya_sil = [this](const char* yol) {
      const fs::path p = fs::path(yol).lexically_normal();
      const int rc = gercek_.dosya_sil(yol);
      if (rc != 0) return rc;
      std::lock_guard k(m_);
      Klasor* kl = izlenen(p.parent_path());
      if (!kl) return rc;
      auto it = kl->simdiki.find(p.filename().string());
      if (it == kl->simdiki.end()) return rc;
      kl->bekleyen.push_back({AdIslemi::Sil, it->first, {}, it->second});
      kl->simdiki.erase(it);
      olay_("silme");
      return rc;
    };
  }

  void olay_(const char* ne) {
    if (kayitta) kesik_kur_(std::string(ne) + " sonrası");
  }

  // m_ tutulurken. Kip: 0 hiçbiri, 1 hepsi, 2 ad işlemlerinden rastgele bir alt küme ve içeriklerden
  // rastgele parçalar, 3 ad işlemlerinin rastgele bir öneki ve yırtık sektörler; rastgele kiplerden üçer.
  void kesik_kur_(const std::string& an) {
    for (int deneme = 0; deneme < 8; ++deneme) {
      const int kip = deneme < 2 ? deneme : 2 + (deneme - 2) % 2;
      Kesik k;
      k.an = an + " (kip " + std::to_string(kip) + ")";
      std::map<int, Icerik> icerikler;
      auto icerik = [&](int id) -> Icerik {
        if (auto it = icerikler.find(id); it != icerikler.end()) return it->second;
        const Dugum& d = dugumler_[id];
        Icerik c = d.kalici;
        if (kip != 0 && !d.bekleyen.empty()) {
          auto s = std::make_shared<std::string>(*d.kalici);
          for (const auto& y : d.bekleyen) {
            const int secim = kip == 1 ? 1 : std::uniform_int_distribution<int>(0, 2)(rng_);
            if (secim == 0) continue;
            if (secim == 1 || y.kes) {
              uygula(*s, y, y.veri.size());
              continue;
            }
            const std::size_t sektor = 512, n = (y.veri.size() + sektor - 1) / sektor;
            uygula(*s, y, std::min(y.veri.size(), std::uniform_int_distribution<std::size_t>(0, n)(rng_) * sektor));
          }
          c = std::move(s);
        }
        icerikler[id] = c;
        return c;
      };
      for (const auto& [yer, kl] : klasorler_) {
        std::map<std::string, int> adlar = kl.kalici;
        const std::size_t n = kl.bekleyen.size();
        const std::size_t onek = kip == 3 ? std::uniform_int_distribution<std::size_t>(0, n)(rng_) : n;
        for (std::size_t i = 0; i < n; ++i) {
          if (kip == 0) break;
          if (kip == 2 && !std::bernoulli_distribution(0.5)(rng_)) continue;
          if (kip == 3 && i >= onek) break;
          uygula(adlar, kl.bekleyen[i]);
        }
        for (const auto& [ad, id] : adlar) k.dosyalar[yer / ad] = icerik(id);
      }
      kesikler_.push_back(std::move(k));
    }
  }

  platform::SistemCagrilari gercek_;
  platform::SistemDegisikligi degisiklik_;
  std::mutex m_;
  std::map<fs::path, Klasor> klasorler_;
  std::vector<Dugum> dugumler_;
  std::map<int, Acik> acik_;
  std::vector<Kesik> kesikler_;
  std::mt19937 rng_{20261229};
};

// ---------------------------------------------------------------- denetim

struct Sayac {
  int kesinti = 0, bildirilen = 0, kayip = 0;
  std::vector<std::string> ornekler;
  void sorun(const std::string& an, const std::string& m) {
    if (ornekler.size() < 6) ornekler.push_back(an + ": " + m);
  }
};

// Kesintiden kalanı boş bir klasöre yazar: gerçek yol → oradaki yol.
class Geri {
 public:
  Geri(const Kesik& k, const fs::path& kok) : k_(k), kok_(kok) {
    fs::remove_all(kok);
    for (const auto& [yol, icerik] : k.dosyalar) {
      const fs::path p = yer(yol);
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << *icerik;
    }
  }
  fs::path yer(const fs::path& gercek) const { return kok_ / gercek.relative_path(); }
  std::optional<std::string> icerik(const fs::path& gercek) const {
    auto it = k_.dosyalar.find(gercek);
    if (it == k_.dosyalar.end()) return std::nullopt;
    return *it->second;
  }
  // Klasördeki adlar (kesintiden kalan).
  std::vector<std::string> adlar(const fs::path& klasor) const {
    std::vector<std::string> v;
    for (const auto& [yol, _] : k_.dosyalar)
      if (yol.parent_path() == klasor) v.push_back(yol.filename().string());
    return v;
  }

 private:
  const Kesik& k_;
  fs::path kok_;
};

// SQLite'ın kendi katmanıyla açar (sıcak günlük geri sarılır): bütünlük "ok" ise hasta adları.
std::optional<std::set<std::string>> hastalar(const fs::path& yol, std::string* hata) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(yol.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
    *hata = std::string("açılamadı: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<std::set<std::string>> r;
  sqlite3_stmt* st = nullptr;
  std::string butunluk;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    butunluk = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (butunluk != "ok") {
    *hata = "bütünlük: " + (butunluk.empty() ? std::string(sqlite3_errmsg(db)) : butunluk.substr(0, 80));
  } else if (sqlite3_prepare_v2(db, "SELECT ad_soyad FROM hastalar", -1, &st, nullptr) == SQLITE_OK) {
    r.emplace();
    while (sqlite3_step(st) == SQLITE_ROW) r->insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  } else {
    *hata = std::string("okunamadı: ") + sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return r;
}

class DosyaKesintisiTest : public YedekTest {
 protected:
  // Kesintiden kalan klasördeki her ad: önceden vardı, beklenen bir dosyadır ya da geçici kalıba uyar.
  static void artakalan(const Geri& g, const fs::path& klasor, const std::set<std::string>& bilinen, Sayac& s,
                        const std::string& an) {
    for (const auto& ad : g.adlar(klasor))
      if (!bilinen.count(ad) && !core::gecici_dosya_adi_mi(ad)) {
        ++s.kayip;
        s.sorun(an, "tanınmayan artık dosya: " + ad);
      }
  }
  static std::set<std::string> adlari(const fs::path& klasor) {
    std::set<std::string> v;
    for (const auto& e : fs::directory_iterator(klasor)) v.insert(e.path().filename().string());
    return v;
  }
  fs::path kesik_kok() const { return klasor->yol() / "kesik"; }
  static void yazdir(const char* ne, const Sayac& s) {
    std::cout << "[elektrik kesintisi, " << ne << "] denenen kesinti: " << s.kesinti
              << ", bildirilmiş yazım: " << s.bildirilen << ", kaybolan ya da yarım: " << s.kayip << "\n";
  }
};

// Ayarlar, yedek durumu ve son yedek işareti art arda yazılır: yazım sürerken her kesinti ya eski ya
// yeni içeriği bütünüyle bırakır, yazım döndükten sonra yalnız yenisini.
TEST_F(DosyaKesintisiTest, AyarDurumVeIsaretYaziminKesintisi) {
  const fs::path ayar = core::yollar().AYAR_DOSYA, durum = oto_yedek_durum_yolu(),
                 isaret = core::yollar().VD / SON_YEDEK_ISARETI;
  ASSERT_TRUE(core::ayar_yerel_kaydet({{"eczane_adi", "Deniz Eczanesi"}}));
  const std::set<std::string> bilinen = [&] {
    auto a = adlari(veri());
    a.insert({ayar.filename().string(), durum.filename().string(), isaret.filename().string()});
    return a;
  }();
  struct Adim {
    fs::path hedef;
    std::function<void()> yaz;
  };
  std::vector<Adim> adimlar;
  for (int i = 1; i <= 3; ++i) {
    adimlar.push_back({ayar, [i] {
                         ASSERT_TRUE(core::ayar_yerel_kaydet(
                             {{"eczane_adi", "Deniz Eczanesi " + std::to_string(i)}, {"yedek_saati", "2" + std::to_string(i) + ":00"},
                              {"uzun", std::string(static_cast<std::size_t>(700 * i), 'x')}}));
                       }});
    adimlar.push_back({durum, [i] {
                         Durum d = Durum::object();
                         d["son_tam"] = "2026-12-2" + std::to_string(i);
                         d["hata"] = std::string(static_cast<std::size_t>(900 * (4 - i)), 'h');
                         oto_yedek_durum_yaz(d);
                       }});
    adimlar.push_back({isaret, [i] { son_yedek_isaretle("2026-12-2" + std::to_string(i) + " 21:0" + std::to_string(i)); }});
  }

  KesintiModeli model({veri()});
  Sayac s;
  std::map<fs::path, std::optional<std::string>> simdi;
  for (const auto& p : {ayar, durum, isaret}) simdi[p] = varsa_oku(p);
  int no = 0;
  for (const auto& a : adimlar) {
    const auto once = simdi[a.hedef];
    a.yaz();
    const auto sonra = varsa_oku(a.hedef);
    ASSERT_TRUE(sonra.has_value()) << a.hedef;
    simdi[a.hedef] = sonra;
    auto surerken = model.al();
    model.kesik_kur("yazım döndükten sonra");
    auto bitince = model.al();
    ++s.bildirilen;
    auto denetle = [&](const Kesik& k, bool bitti) {
      ++s.kesinti;
      Geri g(k, kesik_kok() / std::to_string(no++ % 4));
      for (const auto& [hedef, deger] : simdi) {
        const auto kalan = g.icerik(hedef);
        const bool dogru = kalan == deger || (!bitti && hedef == a.hedef && kalan == once);
        if (!dogru) {
          ++s.kayip;
          s.sorun(k.an, hedef.filename().string() + " " +
                            (kalan ? std::to_string(kalan->size()) + " bayt, ne eski ne yeni" : "yok"));
        }
      }
      artakalan(g, veri(), bilinen, s, k.an);
    };
    for (const auto& k : surerken) denetle(k, false);
    for (const auto& k : bitince) denetle(k, true);
  }
  yazdir("ayarlar, yedek durumu, işaret", s);
  RecordProperty("denenen_kesinti", s.kesinti);
  EXPECT_GE(s.kesinti, 400);
  EXPECT_EQ(s.kayip, 0) << ::testing::PrintToString(s.ornekler);
}

// Geri yükleme: canlı verinin güvenlik kopyası (kilit altında SQLite'la geçici ada yazılır, diske
// indirilip adını alır). Kesintiden sonra güvenlik kopyası ya hiç yoktur ya bütündür ve geri yükleme
// öncesinin bütün kayıtlarını tutar; geri yükleme bildirildikten sonra hep vardır. Yedeğin kendisi
// değişmez.
TEST_F(DosyaKesintisiTest, GuvenlikKopyasiKesintidenBututCikar) {
  const fs::path yedek = data::db_yedek_al(yedek_klasoru() / "morvadelin_2026-12-29_090000.db");
  const std::string yedek_baytlari = oku(yedek);
  std::set<std::string> canlidakiler = {"Zeynep Çelik", "Ömer Şahin"};
  {
    data::Baglanti con = data::Baglanti::ac(db());
    for (const char* ad : {"Ayşe Yıldız", "İbrahim Öztürk"}) {
      con.calistir("INSERT INTO hastalar(ad_soyad, adres) VALUES (?, ?)", {std::string(ad), std::string(3000, 'a')});
      canlidakiler.insert(ad);
    }
    con.commit();
  }
  const std::set<std::string> bilinen = adlari(yedek_klasoru());
  KesintiModeli model({yedek_klasoru()});
  saat({2026, 12, 29, 9, 30, 0});
  const GeriYuklemeSonucu r = db_geri_yukle(yedek);
  ASSERT_FALSE(r.guvenlik.empty());
  ASSERT_TRUE(r.bozukluk.empty()) << r.bozukluk;
  auto surerken = model.al();
  model.kesik_kur("geri yükleme döndükten sonra");
  auto bitince = model.al();

  Sayac s;
  s.bildirilen = 1;
  int no = 0;
  auto denetle = [&](const Kesik& k, bool bitti) {
    ++s.kesinti;
    Geri g(k, kesik_kok() / std::to_string(no++ % 4));
    if (g.icerik(yedek) != yedek_baytlari) {
      ++s.kayip;
      s.sorun(k.an, "yedeğin kendisi değişti");
    }
    const auto kopya = g.icerik(r.guvenlik);
    if (!kopya) {
      if (bitti) {
        ++s.kayip;
        s.sorun(k.an, "bildirilmiş güvenlik kopyası yok");
      }
    } else {
      std::string hata;
      const auto adlar = hastalar(g.yer(r.guvenlik), &hata);
      if (adlar != canlidakiler) {
        ++s.kayip;
        s.sorun(k.an, "güvenlik kopyası " + (adlar ? std::to_string(adlar->size()) + " kayıt" : hata));
      }
    }
    std::set<std::string> b = bilinen;
    b.insert(r.guvenlik.filename().string());
    artakalan(g, yedek_klasoru(), b, s, k.an);
  };
  for (const auto& k : surerken) denetle(k, false);
  for (const auto& k : bitince) denetle(k, true);
  yazdir("güvenlik kopyası", s);
  EXPECT_GE(s.kesinti, 50);
  EXPECT_EQ(s.kayip, 0) << ::testing::PrintToString(s.ornekler);
}

// Bozuk canlı dosya (ilk sayfası çöp, yanında günlüğü): olduğu gibi ayrılır, günlüğü silinir, yedek
// yanında kurulup yerine konur. Hangi anda kesilirse kesilsin ayrılan kopya (varsa) bozuk dosyanın
// ve günlüğünün baytı baytına aynısıdır; canlı yer ya bozuk dosyanın kendisidir ya geri yüklenen
// bütün veritabanı, ve geri yüklenenin yanında eski günlük asla durmaz (açılışta ona geri sarılırdı);
// bozuk dosyanın günlüğü kaybolduysa ayrılan kopyası vardır.
TEST_F(DosyaKesintisiTest, BozukCanliDosyaninAyrilmasiKesintidenSagCikar) {
  const fs::path yedek = data::db_yedek_al(yedek_klasoru() / "morvadelin_2026-12-29_090000.db");
  const std::set<std::string> yedektekiler = {"Zeynep Çelik", "Ömer Şahin"};
  {
    data::Baglanti con = data::Baglanti::ac(db());
    con.calistir("INSERT INTO hastalar(ad_soyad, adres) VALUES ('Son Kayıt', ?)", {std::string(20000, 's')});
    con.commit();
  }
  const std::string saglam = oku(db());
  const std::string bozuk = std::string(100, '\x5a') + saglam.substr(100);
  const std::string gunce = std::string(512, '\0') + "yarim-islem" + std::string(3000, 'g');
  const fs::path gunce_yolu = db().string() + "-journal";
  std::ofstream(db(), std::ios::binary | std::ios::trunc) << bozuk;
  std::ofstream(gunce_yolu, std::ios::binary) << gunce;

  const std::set<std::string> bilinen_veri = adlari(veri()), bilinen_yedek = adlari(yedek_klasoru());
  KesintiModeli model({veri(), yedek_klasoru()});
  saat({2026, 12, 29, 9, 31, 0});
  const GeriYuklemeSonucu r = db_geri_yukle(yedek);
  ASSERT_FALSE(r.bozukluk.empty());
  ASSERT_TRUE(r.guvenlik.filename().string().ends_with(BOZUK_CANLI_EKI)) << r.guvenlik;
  const fs::path ayrilan_gunce = r.guvenlik.string() + "-journal";
  auto surerken = model.al();
  model.kesik_kur("geri yükleme döndükten sonra");
  auto bitince = model.al();

  Sayac s;
  s.bildirilen = 1;
  int no = 0;
  auto denetle = [&](const Kesik& k, bool bitti) {
    ++s.kesinti;
    Geri g(k, kesik_kok() / std::to_string(no++ % 4));
    auto sorun = [&](const std::string& m) {
      ++s.kayip;
      s.sorun(k.an, m);
    };
    const auto kopya = g.icerik(r.guvenlik), kopya_gunce = g.icerik(ayrilan_gunce);
    if (kopya && kopya != bozuk) sorun("ayrılan kopya bozuk dosyanın aynısı değil");
    if (kopya_gunce && kopya_gunce != gunce) sorun("ayrılan günlük aynı değil");
    const bool ayrildi = kopya == bozuk && kopya_gunce == gunce;
    if (bitti && !ayrildi) sorun("bildirilmiş ayrılan kopya eksik");
    const auto canli = g.icerik(db()), canli_gunce = g.icerik(gunce_yolu);
    if (canli == bozuk) {
      if (canli_gunce != gunce && !ayrildi) sorun("bozuk dosyanın günlüğü kayboldu, kopyası da yok");
      if (bitti) sorun("bildirilmiş geri yükleme canlı yerde yok");
    } else if (!canli) {
      sorun("canlı dosya yok");
    } else {
      if (canli_gunce) sorun("geri yüklenen dosyanın yanında eski günlük duruyor");
      std::string hata;
      const auto adlar = hastalar(g.yer(db()), &hata);
      if (adlar != yedektekiler) sorun("canlı dosya " + (adlar ? std::to_string(adlar->size()) + " kayıt" : hata));
    }
    std::set<std::string> bv = bilinen_veri, by = bilinen_yedek;
    by.insert({r.guvenlik.filename().string(), ayrilan_gunce.filename().string()});
    artakalan(g, veri(), bv, s, k.an);
    artakalan(g, yedek_klasoru(), by, s, k.an);
  };
  for (const auto& k : surerken) denetle(k, false);
  for (const auto& k : bitince) denetle(k, true);
  yazdir("bozuk canlı dosyanın ayrılması", s);
  EXPECT_GE(s.kesinti, 100);
  EXPECT_EQ(s.kayip, 0) << ::testing::PrintToString(s.ornekler);
}

// Sınamanın kendisi hatayı görebiliyor mu: programın eski yazım biçimleri (dosyanın üstüne doğrudan
// yazmak; geçici ada yazıp fsync'siz yeniden adlandırmak) aynı kesintilerde yarım ya da boş dosya bırakır.
TEST_F(DosyaKesintisiTest, EskiYazimBicimleriKaybettirir) {
  const fs::path hedef = veri() / "db_yedek_son.txt";
  std::ofstream(hedef, std::ios::binary) << std::string(3000, 'e');
  auto os = []() -> const platform::SistemCagrilari& { return platform::sistem(); };
  const struct {
    const char* ad;
    std::function<void(const std::string&)> yaz;
  } bicimler[] = {
      {"doğrudan üstüne",
       [&](const std::string& icerik) {
         const int fd = os().dosya_ac(hedef.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0666);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(os().dosya_yaz(fd, icerik.data(), icerik.size()), static_cast<long>(icerik.size()));
         os().dosya_kapat(fd);
       }},
      {"fsync'siz yeniden adlandırma",
       [&](const std::string& icerik) {
         const fs::path g = core::gecici_yol(hedef);
         const int fd = os().dosya_ac(g.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(os().dosya_yaz(fd, icerik.data(), icerik.size()), static_cast<long>(icerik.size()));
         os().dosya_kapat(fd);
         ASSERT_EQ(os().ad_degistir(g.c_str(), hedef.c_str()), 0);
       }},
  };
  for (const auto& b : bicimler) {
    SCOPED_TRACE(b.ad);
    KesintiModeli model({veri()});
    Sayac s;
    for (int i = 1; i <= 4; ++i) {
      const std::string once = oku(hedef), yeni = std::string(static_cast<std::size_t>(2000 + 900 * i), 'a' + i);
      b.yaz(yeni);
      for (const auto& k : model.al()) {
        ++s.kesinti;
        const auto it = k.dosyalar.find(hedef);
        if (it == k.dosyalar.end() || (*it->second != once && *it->second != yeni)) ++s.kayip;
      }
    }
    std::cout << "[elektrik kesintisi, eski biçim: " << b.ad << "] denenen: " << s.kesinti << ", kaybolan: " << s.kayip
              << "\n";
    EXPECT_GT(s.kayip, 0) << "sınama " << b.ad << " yazımın kaybını görmedi: kesinti modeli işlemiyor";
  }
}

}  // namespace
}  // namespace morvadelin::backup::test
