// Terminale özel poşet dizini (aski_dizini.h'deki bildirimler).
#include "hold/aski_dizini.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/parcalar.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "hold/aski_modeli.h"

namespace morvadelin::hold {

namespace {

// Sıralanan kolonlar: tablonun kolonları ve soyadı; dizindeki anahtar kolonu sırasıyla k0, k1, ...
constexpr std::size_t ANAHTAR = TUM_KOL.size() + 1;
constexpr std::array<data::Ad, ANAHTAR> ANAHTAR_KOLONU = {"k0", "k1",  "k2",  "k3",  "k4",  "k5",
                                                         "k6", "k7",  "k8",  "k9",  "k10", "k11",
                                                         "k12", "k13", "k14", "k15", "k16"};
static_assert(TUM_KOL.size() == 16, "anahtar kolonları tablonun kolonlarıyla birlikte değişmeli");
static_assert(TUM_KOL[0] == "hasta_adi", "k_ad dizini hasta adının anahtarındadır");

// Kuruluşta bir seferde okunan poşet sayısı: öbeğin satırları, kayıtları ve havuzları birlikte
// bellekte (bir milyon poşette 2048'lik öbekle kuruluşun tepesi +13 MB'tı, 512'likle +7; süre aynı).
constexpr std::size_t OKUMA_OBEGI = 512;

std::string_view anahtar_kolonu(std::size_t i) { return i < TUM_KOL.size() ? TUM_KOL[i] : "soyisim"; }

// Poşetin dizindeki satırı.
struct Kayit {
  std::int64_t id = 0;
  bool teslim = false;
  std::string ara;
  std::optional<std::int64_t> koyma, ucret;
  std::array<std::string, ANAHTAR> anahtar;
};

// Bir poşetten dizin satırı: arama metni ve anahtarlar satırın ekran metinlerinden (tablonunkilerle aynı).
void kayit_kur(const HamAski& r, const HavuzBagi& havuz, Kayit& k) {
  const AskiSatiri s = satir_kur(r, core::Zaman{}, havuz);
  k.id = s.id;
  // "Teslim Edilenler"in kuralı (sekmenin okumasındaki gibi): durum tam "teslim" metni.
  k.teslim = r[ham::DURUM].tur == data::Deger::Tur::Metin && r[ham::DURUM].metin == "teslim";
  s.ara(k.ara);
  k.koyma = koyma_ani(r[ham::KOYMA]);
  k.ucret = ucret_degeri(r[ham::UCRET]);
  for (std::size_t i = 0; i < ANAHTAR; ++i) {
    k.anahtar[i].clear();
    siralama_anahtari(s, anahtar_kolonu(i), k.anahtar[i]);
  }
}

void hata_yoksa(sqlite3* db, int kod) {
  if (kod != SQLITE_OK && kod != SQLITE_DONE && kod != SQLITE_ROW) throw data::VeritabaniHatasi(kod, sqlite3_errmsg(db));
}

// Dizine yazan hazır deyim: değerler kopyasız bağlanır (data::Ifade her değeri Deger'e kopyalar;
// kuruluşta poşet başına yirmi dört değer, bir milyon poşette saniyeler).
class Deyim {
 public:
  Deyim(sqlite3* db, const std::string& sql) : db_(db) { hata_yoksa(db_, sqlite3_prepare_v2(db_, sql.c_str(), -1, &s_, nullptr)); }
  Deyim(const Deyim&) = delete;
  Deyim& operator=(const Deyim&) = delete;
  ~Deyim() { sqlite3_finalize(s_); }
  sqlite3_stmt* operator*() const { return s_; }
  void calistir() {
    const int kod = sqlite3_step(s_);
    sqlite3_reset(s_);
    if (kod != SQLITE_DONE) hata_yoksa(db_, kod);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

std::string anahtar_ekleme() {
  std::string sql = "INSERT OR REPLACE INTO k(id, teslim";
  for (const auto& a : ANAHTAR_KOLONU) sql += ", " + std::string(a.metin());
  sql += ") VALUES (?, ?";
  for (std::size_t i = 0; i < ANAHTAR; ++i) sql += ", ?";
  return sql + ")";
}

// Dizine yazan hazır deyimler: arama tablosu (dar: her arama yalnız onu tarar) ve anahtarlar.
class Yazici {
 public:
  explicit Yazici(sqlite3* db)
      : a_(db, "INSERT OR REPLACE INTO a(id, teslim, koyma, ucret, ara) VALUES (?, ?, ?, ?, ?)"),
        k_(db, anahtar_ekleme()) {}
  void yaz(const Kayit& k) {
    auto sayi = [](sqlite3_stmt* s, int i, const std::optional<std::int64_t>& v) {
      if (v)
        sqlite3_bind_int64(s, i, *v);
      else
        sqlite3_bind_null(s, i);
    };
    sqlite3_bind_int64(*a_, 1, k.id);
    sqlite3_bind_int(*a_, 2, k.teslim ? 1 : 0);
    sayi(*a_, 3, k.koyma);
    sayi(*a_, 4, k.ucret);
    sqlite3_bind_text(*a_, 5, k.ara.data(), static_cast<int>(k.ara.size()), SQLITE_STATIC);
    a_.calistir();
    sqlite3_bind_int64(*k_, 1, k.id);
    sqlite3_bind_int(*k_, 2, k.teslim ? 1 : 0);
    for (std::size_t i = 0; i < ANAHTAR; ++i)
      sqlite3_bind_blob(*k_, static_cast<int>(3 + i), k.anahtar[i].data(), static_cast<int>(k.anahtar[i].size()),
                        SQLITE_STATIC);
    k_.calistir();
  }

 private:
  Deyim a_, k_;
};

// Okunan poşetler, kendi değerleriyle (öbek öbek okunur, kayıtları işçilerde kurulur).
struct Toplayan final : AskiTarayici {
  std::vector<data::Satir> satirlar;
  void bastan(std::size_t, std::size_t) override { satirlar.clear(); }
  void satir(std::size_t, const HamAski& r) override { satirlar.push_back(ham_satir(r)); }
};

// Toplanan poşetlerin kayıtları işçilerde kurulur, sırayla yazılır. Kayıtlar ve dilimlerin havuzları
// öbekten öbeğe yeniden kullanılır: programın tek ayırma alanında her kaydın metinlerini yeniden
// ayırmak işçileri birbirine bekletiyordu. Havuzlar birkaç öbekte bir yenilenir: geçmişin metinleri
// bir havuzda birikmez.
class KayitYazici {
 public:
  explicit KayitYazici(Yazici& y) : y_(y) {}
  void yaz(const std::vector<data::Satir>& satirlar) {
    const std::size_t n = satirlar.size();
    if (kayitlar_.size() < n) kayitlar_.resize(n);
    const std::size_t dilim = std::min<std::size_t>(core::isci_sayisi(), n / 256 + 1);
    if (havuzlar_.size() < dilim) havuzlar_.resize(dilim);
    if (++obek_ % 16 == 0) havuzlar_.assign(havuzlar_.size(), HavuzBagi());
    for (auto& h : havuzlar_)
      if (!h) h = HavuzBagi::yeni();
    core::parcalarda(dilim, [&](std::size_t k) {
      for (std::size_t i = n * k / dilim, son = n * (k + 1) / dilim; i < son; ++i)
        kayit_kur(ham_aski(satirlar[i]), havuzlar_[k], kayitlar_[i]);
    });
    for (std::size_t i = 0; i < n; ++i) y_.yaz(kayitlar_[i]);
  }

 private:
  Yazici& y_;
  std::vector<Kayit> kayitlar_;
  std::vector<HavuzBagi> havuzlar_;
  std::size_t obek_ = 0;
};

// Sekmenin koşulu: deyim sabit parçalardan, sekme adı SQL'e girmez.
data::Sql sekme_kosulu(std::string_view sekme) {
  if (sekme == "teslim") return " WHERE teslim = 1";
  if (sekme == "tumu") return " WHERE 1";
  throw std::invalid_argument("dizinde olmayan sekme");
}

std::int64_t an(const core::Zaman& z) { return z.an().time_since_epoch().count(); }

// Sorguların dizinleri: sekmenin ilk sırası (hasta adı) sıralanmadan taranır, çip sayıları arama
// metnini taşıyan büyük tablo yerine dizinlerde aralık olarak sayılır (285k'da sıra ~310 ms, çipler
// ~90 ms sürüyordu; "Tümü"nün son boyaması yalın tablonunkini geçiyordu).
void dizinleri_kur(data::Baglanti& d) {
  d.calistir("CREATE INDEX IF NOT EXISTS k_ad ON k(k0, id, teslim)");
  d.calistir("CREATE INDEX IF NOT EXISTS a_koyma ON a(koyma, teslim)");
  d.calistir("CREATE INDEX IF NOT EXISTS a_ucret ON a(ucret, teslim)");
}

// Bağlantının ayarları; kur: tablolar da (boş dosyada).
void ayarla_ve_kur(data::Baglanti& d, bool kur) {
  d.calistir("PRAGMA temp_store=FILE");
  // Sayfalar dosyada ve işletim sisteminin önbelleğinde; süreçte yalnızca küçük bir önbellek.
  d.calistir("PRAGMA cache_size=-1024");
  if (!kur) return;
  d.calistir("BEGIN");
  d.calistir("CREATE TABLE IF NOT EXISTS a(id INTEGER PRIMARY KEY, teslim INTEGER NOT NULL, koyma INTEGER, "
             "ucret INTEGER, ara TEXT NOT NULL)");
  data::SqlMetni sql = data::Sql("CREATE TABLE IF NOT EXISTS k(id INTEGER PRIMARY KEY, teslim INTEGER NOT NULL");
  for (const auto& a : ANAHTAR_KOLONU) sql = sql + data::Sql(", ") + a + data::Sql(" BLOB");
  d.calistir(sql + data::Sql(")"));
  dizinleri_kur(d);
  // Tamamlanmış kuruluşun izleyici yeri: satır yoksa dizin yarımdır.
  d.calistir("CREATE TABLE IF NOT EXISTS m(tek INTEGER PRIMARY KEY, dosya TEXT, son INTEGER, isaret INTEGER)");
  d.commit();
}

// Dizin dosyasının biçimi: tablolar ya da anahtarların kuralı değişince artar, eski dosya baştan kurulur.
constexpr int DIZIN_SURUMU = 2;

// Veri klasöründeki dosyası: terminale özeldir, paylaşılan klasöre yazılmaz.
constexpr const char* DIZIN_DOSYASI = "aski_dizini.db";

// Süreç bitene dek yaşar: kapanışta süren bir eşitlemenin işçisi yıkılmış nesneye dokunmasın.
std::mutex& ortak_dizin_kilidi() {
  static auto* m = new std::mutex;
  return *m;
}
std::shared_ptr<AskiDizini>& ortak_dizin() {
  static auto* d = new std::shared_ptr<AskiDizini>;
  return *d;
}

// Dizinin bağlantısı; yol boşsa geçici veritabanı.
data::Baglanti baglan(const std::filesystem::path& yol) {
  auto d = data::Baglanti::ac(yol);
  d.elle_kip(true);
  if (yol.empty()) {
    // Geçici dizin süreçle biter: kesintide kaybolması bir şey kaybettirmez.
    d.calistir("PRAGMA journal_mode=OFF");
    d.calistir("PRAGMA synchronous=OFF");
    return d;
  }
  // Kesintide son işlemler kaybolabilir, dosya bozulmaz; izleyicinin yeri dizinle aynı işlemde.
  d.calistir("PRAGMA journal_mode=WAL");
  d.calistir("PRAGMA synchronous=NORMAL");
  // Kuruluşun büyük işlemi WAL'ı dizin boyuna büyütür: aktarıldıktan sonra kısalsın.
  d.calistir("PRAGMA journal_size_limit=4194304");
  return d;
}

}  // namespace

AskiDizini::AskiDizini(std::filesystem::path yol) : yol_(std::move(yol)), d_(baglan({})) {
  if (yol_.empty())
    ayarla_ve_kur(d_, true);
  else
    ac();
}

void AskiDizini::ac() {
  kurulu_ = false;
  izleyici_.unut();
  try {
    d_ = baglan(yol_);
    const auto surum = d_.tek("PRAGMA user_version");
    if (surum && (*surum)[0].tam() == DIZIN_SURUMU) {
      ayarla_ve_kur(d_, false);
      if (const auto m = d_.tek("SELECT dosya, son, isaret FROM m WHERE tek = 1")) {
        izleyici_.konum_kur({(*m)[0].metin(), (*m)[1].tam(), (*m)[2].tam()});
        saklanan_son_ = (*m)[1].tam();
        kurulu_ = true;
      }
      return;
    }
    // Başka biçim ya da boş dosya: baştan.
  } catch (const std::exception& e) {
    core::gunluk_yaz("aski", "Aski dizini acilamadi, yeniden kuruluyor", e);
  }
  d_.kapat();
  std::error_code ec;
  for (const char* ek : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(yol_.string() + ek, ec);
  try {
    d_ = baglan(yol_);
    ayarla_ve_kur(d_, true);
    d_.calistir(data::Sql("PRAGMA user_version=") + data::SqlMetni::sayi(DIZIN_SURUMU));
    return;
  } catch (const std::exception& e) {
    core::gunluk_yaz("aski", "Aski dizini kurulamadi", e);
    d_.kapat();
  }
  // Dosya kurulamıyor (klasör yazılamaz, disk dolu): dizin geçici veritabanında sürer.
  yol_.clear();
  d_ = baglan({});
  ayarla_ve_kur(d_, true);
}

void AskiDizini::konumu_sakla() {
  const auto k = izleyici_.konum();
  saklanan_son_ = k.son;
  d_.calistir("DELETE FROM m");
  d_.calistir("INSERT INTO m(tek, dosya, son, isaret) VALUES (1, ?, ?, ?)", {k.dosya, k.son, k.isaret});
}

void AskiDizini::dizin_islemi(const std::function<void()>& is) {
  d_.calistir("BEGIN");
  try {
    is();
    // İzleyicinin yeri dizinle aynı işlemde: kesintiden sonra da ikisi birbirini tutar.
    konumu_sakla();
    d_.commit();
  } catch (...) {
    d_.rollback();
    kurulu_ = false;
    throw;
  }
}

void AskiDizini::kur(data::Baglanti& ortak, bool obek_islemleri) {
  dizin_islemi([&] {
    // Dizinler yüklemeden sonra bir kez kurulur: her satırda ağaca rastgele ekleme kuruluşu yavaşlatır.
    d_.calistir("DROP INDEX IF EXISTS k_ad");
    d_.calistir("DROP INDEX IF EXISTS a_koyma");
    d_.calistir("DROP INDEX IF EXISTS a_ucret");
    d_.calistir("DELETE FROM a");
    d_.calistir("DELETE FROM k");
    Yazici y(d_.ham());
    KayitYazici ky(y);
    Toplayan t;
    // Poşetler kimlik aralıklarıyla öbek öbek okunur: bütün poşetlerin parçalı okuması her parçanın
    // kalemlerini birlikte tutuyordu (bir milyon poşette kuruluşun tepesi ~48 MB'tı).
    std::vector<std::int64_t> idler;
    for (std::int64_t son = std::numeric_limits<std::int64_t>::min();;) {
      idler.clear();
      // Öbeğin iki deyimi aynı anın verisi; öbekler arasında kilit bırakılır.
      if (obek_islemleri) ortak.calistir("BEGIN");
      try {
        ortak.her_satir("SELECT id FROM askiler WHERE id > ? ORDER BY id LIMIT ?",
                        {son, static_cast<std::int64_t>(OKUMA_OBEGI)},
                        [&](const data::Baglanti::SatirGorunumu& g) { idler.push_back(g.tam(0)); });
        if (!idler.empty()) aralik_tara(ortak, idler.front(), idler.back(), t);
        if (obek_islemleri) ortak.commit();
      } catch (...) {
        if (obek_islemleri && ortak.islem_acik()) ortak.rollback();
        throw;
      }
      if (obek_islemleri && obek_sonrasi_) obek_sonrasi_();
      if (idler.empty()) break;
      ky.yaz(t.satirlar);
      son = idler.back();
    }
    dizinleri_kur(d_);
    // Saklanan yer kuruluştan öncekidir: arada yazılanlar (kesintiden sonra da) oradan yeniden okunur.
  });
  kurulu_ = true;
}

void AskiDizini::guncelle(data::Baglanti& ortak, const std::vector<std::int64_t>& idler) {
  dizin_islemi([&] {
    // Kayıttaki her poşet önce silinir; hâlâ duranlar yeniden yazılır.
    {
      auto sil_a = d_.hazirla("DELETE FROM a WHERE id = ?");
      auto sil_k = d_.hazirla("DELETE FROM k WHERE id = ?");
      for (const std::int64_t id : idler) {
        sil_a.calistir({id});
        sil_k.calistir({id});
      }
    }
    Yazici y(d_.ham());
    KayitYazici ky(y);
    Toplayan t;
    posetleri_tara(ortak, idler, t);
    ky.yaz(t.satirlar);
  });
}

bool AskiDizini::esitle(data::Baglanti& ortak) {
  std::lock_guard k(m_);
  // Çıkışta (dönüşte de atışta da) dizinin yanıt verip veremeyeceği.
  struct Hazirlik {
    AskiDizini& d;
    ~Hazirlik() {
      d.hazir_ = d.kurulu_;
      d.kuruluyor_ = false;
    }
  } hazirlik{*this};
  const bool islem = !ortak.islem_acik();
  try {
    if (islem) ortak.calistir("BEGIN");
    const auto d = izleyici_.esitle(ortak);
    if (d && !d->bastan && kurulu_) {
      if (!d->askilar.empty()) {
        guncelle(ortak, d->askilar);
      } else if (!yol_.empty() && izleyici_.konum().son != saklanan_son_) {
        // Yalnız siparişler değişti: yer yine saklanır (kayıt kırpılınca sonraki açılış baştan kurmasın).
        dizin_islemi([] {});
      }
      if (islem) ortak.commit();
      return false;
    }
    if (!islem) {
      // Çağıranın işleminde: kuruluş onun anının verisidir.
      kuruluyor_ = true;
      kur(ortak, false);
      if (!d) kurulu_ = false;  // kayıt tutulmuyor: sonraki eşitleme de baştan kurar
      return true;
    }
    // Kendi işlemlerimizle: kuruluş uzun sürer (bir milyon poşette saniyeler), tek işlem o süre
    // boyunca öteki terminallerin kaydını bekletirdi. Öbekler ayrı işlemlerde okunur; kuruluş
    // sürerken yazılanlar kayıttan yeniden okunur (kaydın konumu kuruluştan önce alındı).
    ortak.commit();
    kuruluyor_ = true;
    for (int deneme = 0;; ++deneme) {
      kur(ortak, true);
      if (!d) {
        kurulu_ = false;
        return true;
      }
      ortak.calistir("BEGIN");
      const auto arada = izleyici_.esitle(ortak);
      if (arada && !arada->bastan) {
        if (!arada->askilar.empty()) guncelle(ortak, arada->askilar);
        ortak.commit();
        return true;
      }
      ortak.commit();
      // Kayıt arada baştan kuruldu ya da kırpıldı: bir kez daha; olmazsa sonraki eşitleme kurar.
      if (!arada || deneme == 1) {
        kurulu_ = false;
        return true;
      }
    }
  } catch (...) {
    izleyici_.unut();
    kurulu_ = false;
    if (islem && ortak.islem_acik()) ortak.rollback();
    throw;
  }
}

Kimlikler AskiDizini::sira(std::string_view sekme, const Siralama& s, const core::Zaman& simdi,
                           const Kimlikler& onceki) {
  std::lock_guard k(m_);
  const data::Sql yon = s.yon ? data::Sql(" ASC") : data::Sql(" DESC");
  data::Degerler p;
  data::SqlMetni sql = data::Sql("SELECT id, NULL FROM a") + sekme_kosulu(sekme) + data::Sql(" ORDER BY id");
  if (s.kolon == "bekleme") {
    // Bekleme günü satir_kur'unki: tam gün, eksi sonsuza doğru; okunamayan askı zamanında -1.
    sql = data::Sql("SELECT id, coalesce(CASE WHEN koyma IS NULL THEN NULL WHEN ? >= koyma THEN (? - koyma) / 86400 "
                    "ELSE -((koyma - ? + 86399) / 86400) END, -1) AS g FROM a") +
          sekme_kosulu(sekme) + data::Sql(" ORDER BY g") + yon + data::Sql(", id");
    for (int i = 0; i < 3; ++i) p.emplace_back(an(simdi));
  } else {
    for (std::size_t i = 0; i < ANAHTAR; ++i)
      if (anahtar_kolonu(i) == s.kolon)
        sql = data::Sql("SELECT id, ") + ANAHTAR_KOLONU[i] + data::Sql(" FROM k") + sekme_kosulu(sekme) +
              data::Sql(" ORDER BY ") + ANAHTAR_KOLONU[i] + yon + data::Sql(", id");
  }
  // Eşitler önceki sıradaki yerleriyle (bellekteki kararlı sıralamanın kuralı): yerler kimlikle
  // dizilir, sığmayan kimlikler sıralı çiftlerde aranır. Önceki sırada olmayanlar sonda, kimlik sırasıyla.
  constexpr std::uint32_t YOK = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> yer_dizi;
  std::vector<std::pair<std::int64_t, std::uint32_t>> yer_cift;
  if (!onceki.empty()) {
    std::int64_t en_buyuk = onceki[0], en_kucuk = onceki[0];
    for (std::size_t i = 1; i < onceki.size(); ++i) {
      en_buyuk = std::max(en_buyuk, onceki[i]);
      en_kucuk = std::min(en_kucuk, onceki[i]);
    }
    if (en_kucuk >= 0 && static_cast<std::uint64_t>(en_buyuk) < 4 * onceki.size() + 1024) {
      yer_dizi.assign(static_cast<std::size_t>(en_buyuk) + 1, YOK);
      for (std::size_t i = 0; i < onceki.size(); ++i) yer_dizi[static_cast<std::size_t>(onceki[i])] = static_cast<std::uint32_t>(i);
    } else {
      for (std::size_t i = 0; i < onceki.size(); ++i) yer_cift.emplace_back(onceki[i], static_cast<std::uint32_t>(i));
      std::sort(yer_cift.begin(), yer_cift.end());
    }
  }
  const auto yeri = [&](std::int64_t id) -> std::uint32_t {
    if (!yer_dizi.empty()) return id >= 0 && static_cast<std::size_t>(id) < yer_dizi.size() ? yer_dizi[static_cast<std::size_t>(id)] : YOK;
    const auto it = std::lower_bound(yer_cift.begin(), yer_cift.end(), std::pair<std::int64_t, std::uint32_t>{id, 0});
    return it != yer_cift.end() && it->first == id ? it->second : YOK;
  };
  Kimlikler r;
  std::string son_anahtar;
  std::size_t kume = 0;  // eşit anahtarlı son kümenin başı
  const auto kumeyi_diz = [&](std::size_t bitis) {
    if (onceki.empty() || bitis - kume < 2) return;
    r.aralik_sirala(kume, bitis, yeri);
  };
  d_.her_satir(sql, p, [&](const data::Baglanti::SatirGorunumu& g) {
    const std::string_view anahtar = g.metin(1).value_or(std::string_view());
    if (r.empty() || anahtar != son_anahtar) {
      kumeyi_diz(r.size());
      kume = r.size();
      son_anahtar.assign(anahtar);
    }
    r.ekle(g.tam(0));
  });
  kumeyi_diz(r.size());
  return r;
}

std::optional<std::vector<std::int64_t>> AskiDizini::uyanlar(std::string_view sekme, const std::string& sorgu,
                                                             const Suzgec& f, const core::Zaman& simdi) {
  if (sorgu.empty() && !f.gun && !f.ucret) return std::nullopt;
  std::lock_guard k(m_);
  data::SqlMetni sql = data::Sql("SELECT id FROM a") + sekme_kosulu(sekme);
  data::Degerler p;
  // Gün çipi: bekleme günü en az N ⇔ askı anı simdi'den en az N gün önce.
  if (f.gun) {
    sql = sql + data::Sql(" AND koyma <= ?");
    p.emplace_back(an(simdi) - std::int64_t{*f.gun} * 86400);
  }
  if (f.ucret) {
    sql = sql + data::Sql(" AND ucret = ?");
    p.emplace_back(*f.ucret);
  }
  if (!sorgu.empty()) {
    sql = sql + data::Sql(" AND instr(ara, ?) > 0");
    p.emplace_back(sorgu);
  }
  std::vector<std::int64_t> r;
  d_.her_satir(sql + data::Sql(" ORDER BY id"), p, [&](const data::Baglanti::SatirGorunumu& g) { r.push_back(g.tam(0)); });
  return r;
}

Kimlikler AskiDizini::sirala(std::string_view sekme, const std::string& sorgu, const Suzgec& f, const Siralama& s,
                             const core::Zaman& simdi) {
  auto r = sira(sekme, s, simdi);
  const auto u = uyanlar(sekme, sorgu, f, simdi);
  // Aramasız sıra kopyalanmadan döner (koşullu ifade r'yi taşıyamazdı).
  if (!u) return r;
  return sirada_uyanlar(r, *u);
}

Kimlikler sirada_uyanlar(const Kimlikler& sira, const std::vector<std::int64_t>& uyan) {
  Kimlikler r;
  r.reserve(uyan.size());
  for (std::size_t i = 0; i < sira.size(); ++i)
    if (std::binary_search(uyan.begin(), uyan.end(), sira[i])) r.ekle(sira[i]);
  return r;
}

CipSayilari AskiDizini::cipler(std::string_view sekme, const core::Zaman& simdi) {
  std::lock_guard k(m_);
  const std::int64_t t = an(simdi);
  // Her sayı kendi dizininde bir aralık: tek taramada beş toplam satır başına beş ifadeydi.
  (void)sekme_kosulu(sekme);  // bilinmeyen sekme atar
  const data::Sql teslim = sekme == "teslim" ? data::Sql(" AND teslim = 1") : data::Sql("");
  auto say = [&](const data::Sql& kosul, std::int64_t deger) {
    const auto r = d_.tek(data::Sql("SELECT count(*) FROM a WHERE ") + kosul + teslim, {deger});
    return r ? static_cast<int>((*r)[0].tam()) : 0;
  };
  CipSayilari c;
  c.gun10 = say("koyma <= ?", t - 10 * 86400);
  c.gun30 = say("koyma <= ?", t - 30 * 86400);
  c.gun60 = say("koyma <= ?", t - 60 * 86400);
  c.ucret1 = say("ucret = ?", 1);
  c.ucret0 = say("ucret = ?", 0);
  return c;
}

std::size_t AskiDizini::sayi(std::string_view sekme) {
  std::lock_guard k(m_);
  const auto r = d_.tek(data::Sql("SELECT count(*) FROM a") + sekme_kosulu(sekme));
  return r ? static_cast<std::size_t>((*r)[0].tam()) : 0;
}

std::int64_t AskiDizini::boyu() {
  std::lock_guard k(m_);
  const auto n = d_.tek("PRAGMA page_count");
  const auto b = d_.tek("PRAGMA page_size");
  return n && b ? (*n)[0].tam() * (*b)[0].tam() : 0;
}

std::shared_ptr<AskiDizini> ortak_aski_dizini() {
  std::lock_guard k(ortak_dizin_kilidi());
  return ortak_dizin();
}

void aski_dizinini_isit() {
  try {
    core::arkada_calistir([] {
      try {
        const auto yol = core::yollar().VD / DIZIN_DOSYASI;
        auto con = data::db_baglan();
        std::shared_ptr<AskiDizini> d = ortak_aski_dizini();
        if (!d) {
          std::error_code ec;
          // Küçük geçmişte dizin kurulmaz: sayım bir kez, sayacın kendi kaydıyla.
          if (!std::filesystem::exists(yol, ec) &&
              static_cast<std::size_t>(ortak_sekme_sayaci()->oku(con).toplam()) < DIZIN_POSETI)
            return;
          std::lock_guard k(ortak_dizin_kilidi());
          if (!ortak_dizin()) ortak_dizin() = std::make_shared<AskiDizini>(yol);
          d = ortak_dizin();
        }
        d->esitle(con);
      } catch (const std::exception& e) {
        // Dizinsiz de açılır: "Tümü" satırlarını bellekte tutar.
        core::gunluk_yaz("aski", "Aski dizini isitilamadi", e);
      }
    });
  } catch (...) {
    // İşçi başlatılamadı: "Tümü" bellekteki okumayla açılır.
  }
}

}  // namespace morvadelin::hold
