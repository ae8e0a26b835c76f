#include "hold/aski_listesi.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <variant>
#include <limits>
#include <tuple>
#include <exception>

#include <sqlite3.h>

#include "core/esikler.h"
#include "core/metin.h"
#include "data/baglanti.h"

namespace morvadelin::hold {

namespace {

// Kolonların yeri adlarıyla; satir_kur alanları bu sırayla yazar, sıranın KOLONLAR'la aynı olduğunu
// derleyici sınar (bir kolon eklenir ya da yeri değişirse değerler başka başlığın altına kaymaz).
constexpr std::size_t K_HASTA = kolon_yeri("hasta_adi"), K_YER = kolon_yeri("aski_yeri"),
                      K_RECETE = kolon_yeri("recete_no"), K_ILAC = kolon_yeri("ilaclar"), K_TEL = kolon_yeri("telefon"),
                      K_KOYMA = kolon_yeri("koyma_zamani"), K_BEKLEME = kolon_yeri("bekleme"),
                      K_UCRET = kolon_yeri("ucret"), K_TUTAR = kolon_yeri("tutar"), K_KOSAN = kolon_yeri("kosan_personel"),
                      K_NOT = kolon_yeri("not_"), K_TZAMAN = kolon_yeri("teslim_zamani"),
                      K_TPERSONEL = kolon_yeri("teslim_personel"), K_TKIME = kolon_yeri("teslim_kime"),
                      K_TNOT = kolon_yeri("teslim_notu"), K_DURUM = kolon_yeri("durum");
static_assert(K_HASTA == 0 && K_YER == 1 && K_RECETE == 2 && K_ILAC == 3 && K_TEL == 4 && K_KOYMA == 5 &&
                  K_BEKLEME == 6 && K_UCRET == 7 && K_TUTAR == 8 && K_KOSAN == 9 && K_NOT == 10 && K_TZAMAN == 11 &&
                  K_TPERSONEL == 12 && K_TKIME == 13 && K_TNOT == 14 && K_DURUM == 15 && KOLONLAR.size() == 16,
              "satir_kur kolonları bu sırayla yazar: sırası değişen kolonun yazılışı da değişmeli");


}  // namespace

bool sola_yasli(std::string_view kolon) {
  return kolon == "hasta_adi" || kolon == "ilaclar" || kolon == "not_" || kolon == "teslim_notu";
}

int kolon_no(std::string_view kolon) {
  for (std::size_t i = 0; i < TUM_KOL.size(); ++i)
    if (TUM_KOL[i] == kolon) return static_cast<int>(i);
  return -1;
}

std::vector<std::string_view> sekme_kolonlari(std::string_view sekme) {
  if (sekme == "teslim") return {"hasta_adi", "teslim_zamani", "teslim_personel", "teslim_kime"};
  if (sekme == "tumu")
    return {"hasta_adi", "aski_yeri", "koyma_zamani", "bekleme", "ucret", "tutar", "teslim_zamani", "durum"};
  return {"hasta_adi", "aski_yeri", "koyma_zamani", "bekleme", "ucret", "tutar"};
}

std::optional<std::string_view> sifreli_sekme(std::string_view sekme) {
  if (sekme == "teslim") return "Teslim Edilenler";
  if (sekme == "tumu") return "Tümü";
  return std::nullopt;
}

std::string sekme_ac_anahtari(std::string_view istenen, bool yonetici) {
  const bool sekme = std::find(SEKMELER.begin(), SEKMELER.end(), istenen) != SEKMELER.end();
  if (!sekme || (sifreli_sekme(istenen) && !yonetici)) return "yerlesim";
  return std::string(istenen);
}

namespace {

// Zamanın satırdaki kodu: alanlar bit bit; okunamayan ya da 1900-2155 dışındaki zaman ekran
// metniyle havuzda.
std::uint32_t zaman_kodu(const core::Zaman& z) {
  return static_cast<std::uint32_t>(z.yil - 1900) << 20 | static_cast<std::uint32_t>(z.ay) << 16 |
         static_cast<std::uint32_t>(z.gun) << 11 | static_cast<std::uint32_t>(z.saat) << 6 |
         static_cast<std::uint32_t>(z.dakika);
}
bool kodlanir(const core::Zaman& z) {
  return z.yil >= 1900 && z.yil < 1900 + 256 && z.ay >= 0 && z.ay < 16 && z.gun >= 0 && z.gun < 32 && z.saat >= 0 &&
         z.saat < 32 && z.dakika >= 0 && z.dakika < 64;
}

// "%02d/%02d/%04d %02d:%02d", snprintf'siz (alanlar bu hanelere sığar).
void zaman_yaz16(int gun, int ay, int yil, int saat, int dakika, char* b) {
  auto hane = [](int v, int n, char* p) {
    for (int k = n - 1; k >= 0; --k, v /= 10) p[k] = static_cast<char>('0' + v % 10);
  };
  hane(gun, 2, b);
  b[2] = '/';
  hane(ay, 2, b + 3);
  b[5] = '/';
  hane(yil, 4, b + 6);
  b[10] = ' ';
  hane(saat, 2, b + 11);
  b[13] = ':';
  hane(dakika, 2, b + 14);
}

}  // namespace

std::string_view AskiSatiri::alan(std::size_t i, std::string& t) const {
  const AskiHavuzu& h = *havuz;
  auto zaman = [&](std::uint32_t k) -> std::string_view {
    if (k & ZAMAN_METIN) return h[k & ~ZAMAN_METIN];
    t.resize(16);
    zaman_yaz16(static_cast<int>(k >> 11 & 31), static_cast<int>(k >> 16 & 15), static_cast<int>(k >> 20) + 1900,
                static_cast<int>(k >> 6 & 31), static_cast<int>(k & 63), t.data());
    return t;
  };
  switch (i) {
    case kolon_yeri("hasta_adi"): return h[m[M_HASTA]];
    case kolon_yeri("aski_yeri"): {
      const std::string_view y = yer(), s = yer_soguk();
      if (!y.empty() && !s.empty()) {
        t.assign(y).append(" + ").append(s);
        return t;
      }
      if (!y.empty() || !s.empty()) return y.empty() ? s : y;
      return "—";
    }
    case kolon_yeri("recete_no"): return recete(t);
    case kolon_yeri("ilaclar"): {
      auto l = h.ilaclar(ilac);
      const std::uint32_t n = l.sayi();
      if (n == 1) return l.sonraki();
      t.clear();
      for (std::uint32_t k = 0; k < n; ++k) {
        if (k > 0) t.append(" / ");
        t.append(l.sonraki());
      }
      return t;
    }
    case kolon_yeri("telefon"): return h[m[M_TEL]];
    case kolon_yeri("koyma_zamani"): return zaman(koyma);
    case kolon_yeri("bekleme"):
      if (!(bayrak & GUN_VAR)) return "?";
      t = std::to_string(gun_);
      t.append(" g");
      return t;
    case kolon_yeri("ucret"): {
      const auto u = ucret();
      return !u ? "—" : *u == 1 ? "✓  Ücret Alındı" : *u == 0 ? "✕  Ücret Alınmadı" : "—";
    }
    case kolon_yeri("tutar"): {
      const std::string_view v = h[m[M_TUTAR]];
      if (v.empty()) return "—";
      t.assign(v).append(" TL");
      return t;
    }
    case kolon_yeri("kosan_personel"): return ek_metni(E_KOSAN);
    case kolon_yeri("not_"): return ek_metni(E_NOT);
    case kolon_yeri("teslim_zamani"): return zaman(tzaman);
    case kolon_yeri("teslim_personel"): return ek_metni(E_TPERSONEL);
    case kolon_yeri("teslim_kime"): return ek_metni(E_TKIME);
    case kolon_yeri("teslim_notu"): return ek_metni(E_TNOT);
    case kolon_yeri("durum"): return askida() ? "Askıda" : "Teslim";
    case YER_HAM: return yer();
    case SOGUK_HAM: return yer_soguk();
    case TUTAR_HAM: return h[m[M_TUTAR]];
    default: return {};
  }
}

std::string_view AskiSatiri::recete(std::string& t) const {
  if (!(bayrak & RECETE_HAVUZDA)) {
    t.assign(recete_.data(), std::find(recete_.begin(), recete_.end(), '\0') - recete_.begin());
    return t;
  }
  std::uint32_t i;
  std::memcpy(&i, recete_.data(), sizeof i);
  return (*havuz)[i];
}

std::optional<std::int64_t> AskiSatiri::ucret() const {
  if (!(bayrak & UCRET_VAR)) return std::nullopt;
  if (!(bayrak & UCRET_METIN)) return ucret_;
  const std::string_view v = (*havuz)[static_cast<std::uint32_t>(ucret_)];
  std::int64_t u = 0;
  std::from_chars(v.data(), v.data() + v.size(), u);
  return u;
}

std::uint8_t AskiSatiri::etiket_no() const {
  if (bayrak & TESLIM) return 3;
  if (bayrak & GUN_VAR) {
    if (gun_ >= 60) return 1;
    if (gun_ >= 30) return 2;
  }
  return ucret() == 0 ? 4 : 0;
}

std::string AskiSatiri::operator[](std::string_view kolon) const {
  const int i = kolon_no(kolon);
  return i < 0 ? std::string() : metin(static_cast<std::size_t>(i));
}

SekmeSayilari sekme_sayilari(data::Baglanti& con) {
  SekmeSayilari n;
  if (const auto a = con.tek("SELECT COUNT(*) FROM askiler WHERE durum='askida'")) n.askida = (*a)[0].tam();
  if (const auto t = con.tek("SELECT COUNT(*) FROM askiler WHERE durum='teslim'")) n.teslim = (*t)[0].tam();
  return n;
}

namespace {

// Durumları bitlerde tutulan en büyük kimlik: ötesinde (elle verilmiş dev kimlik) her değişimde sayılır.
constexpr std::int64_t BITLI_KIMLIK_SINIRI = std::int64_t{1} << 26;

}  // namespace

void SekmeSayaci::kur(data::Baglanti& con) {
  std::vector<bool> askida, teslim;
  SekmeSayilari n;
  bool sigdi = true;
  const auto topla = [&](data::Sql sql, std::vector<bool>& bitler, long long& sayi) {
    con.her_satir(sql, {}, [&](const data::Baglanti::SatirGorunumu& r) {
      ++sayi;
      const std::int64_t id = r.tam(0);
      if (id < 0 || id >= BITLI_KIMLIK_SINIRI) {
        sigdi = false;
        return;
      }
      const auto i = static_cast<std::size_t>(id);
      if (i >= bitler.size()) bitler.resize(std::max(i + 1, bitler.size() * 3 / 2));
      bitler[i] = true;
    });
  };
  topla("SELECT id FROM askiler WHERE durum='askida'", askida, n.askida);
  topla("SELECT id FROM askiler WHERE durum='teslim'", teslim, n.teslim);
  son_ = n;
  bitli_ = sigdi;
  if (!sigdi) {
    askida.clear();
    teslim.clear();
  }
  askida.shrink_to_fit();
  teslim.shrink_to_fit();
  askida_ = std::move(askida);
  teslim_ = std::move(teslim);
}

void SekmeSayaci::unut() {
  son_.reset();
  bitli_ = false;
  std::vector<bool>().swap(askida_);
  std::vector<bool>().swap(teslim_);
}

void SekmeSayaci::guncelle(data::Baglanti& con, const std::vector<std::int64_t>& kimlikler) {
  const auto bit = [](const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; };
  const auto koy = [](std::vector<bool>& v, std::size_t i, bool b) {
    if (i >= v.size()) {
      if (!b) return;
      v.resize(std::max(i + 1, v.size() * 3 / 2));
    }
    v[i] = b;
  };
  for (const std::int64_t id : kimlikler) {
    if (id < 0 || id >= BITLI_KIMLIK_SINIRI) {
      kur(con);
      return;
    }
    const auto i = static_cast<std::size_t>(id);
    std::string durum;
    if (const auto r = con.tek("SELECT durum FROM askiler WHERE id=?", {id}); r && !(*r)[0].bos())
      durum = (*r)[0].metin();
    const bool a = durum == "askida", t = durum == "teslim";
    son_->askida += static_cast<long long>(a) - static_cast<long long>(bit(askida_, i));
    son_->teslim += static_cast<long long>(t) - static_cast<long long>(bit(teslim_, i));
    koy(askida_, i, a);
    koy(teslim_, i, t);
  }
}

SekmeSayilari SekmeSayaci::oku(data::Baglanti& con) {
  std::lock_guard k(m_);
  // Kayıt ve sayım aynı anın verisi: araya giren yazı ya kayıtta görünür ya sayıma girer.
  const bool islem = !con.islem_acik();
  if (islem) con.calistir("BEGIN");
  try {
    const auto d = izleyici_.esitle(con);
    if (!d || d->bastan || !son_) {
      kur(con);
    } else if (!d->askilar.empty()) {
      if (bitli_)
        guncelle(con, d->askilar);
      else
        kur(con);
    }
    const SekmeSayilari r = *son_;
    if (!d) unut();  // kayıt yok: sonraki okumada yine sayılır
    if (islem) con.commit();
    return r;
  } catch (...) {
    izleyici_.unut();
    unut();
    if (islem) con.rollback();
    throw;
  }
}

std::shared_ptr<SekmeSayaci> ortak_sekme_sayaci() {
  // Süreç bitene dek yaşar: kapanışta süren bir okumanın işçisi yıkılmış nesneye dokunmasın.
  static auto* s = new std::shared_ptr<SekmeSayaci>(std::make_shared<SekmeSayaci>());
  return *s;
}

void sekme_sayaclarini_isit() {
  try {
    core::arkada_calistir([sayac = ortak_sekme_sayaci()] {
      try {
        auto con = data::db_baglan();
        (void)sayac->oku(con);
      } catch (...) {
        // Isınmadan da açılır: ilk açılış kendisi sayar.
      }
    });
  } catch (...) {
    // İşçi başlatılamadı: ilk açılış kendisi sayar.
  }
}

namespace {

// Bütün poşetler: poşetler ve kalemler id aralıklarıyla taranıp burada birleşir. Birleştirme her
// poşet için kalem dizininde arayıp kalem satırına gidiyordu; yüz bin poşette okumanın çoğu oydu.
// Sonuç aski_oku'nun deyimiyle aynıdır: ilaçlar kalem sırasıyla (aynı poşette id sırası, dizinin
// sırası) " / " ile birleşir, NULL ad atlanır, adı olan kalemi yoksa NULL.
constexpr data::Sql TUM_POSETLER =
    "SELECT id, hasta_adi, recete_no, kosan_personel, koyma_zamani, not_, telefon, durum,\n"
    "teslim_personel, teslim_zamani, teslim_kime, teslim_notu,\n"
    "aski_yeri, aski_yeri_soguk, ucret_alindi, hasta_payi\n"
    "FROM askiler WHERE id BETWEEN ? AND ? ORDER BY id";
// Yalnızca tamsayı poşet numarası poşetin id'sine eşit olabilir.
constexpr data::Sql TUM_KALEMLER =
    "SELECT aski_id, ilac_adi FROM aski_kalemler\n"
    "WHERE id BETWEEN ? AND ? AND ilac_adi IS NOT NULL AND typeof(aski_id) = 'integer' ORDER BY id";

// Bir poşet aralığı ve bir kalem aralığı. Kalemler (poşet, adın tampondaki başlangıcı ve
// uzunluğu): adlar tek tamponda. İşçinin bağlantısı iki adım boyunca okuma işlemini açık tutar.
struct TumuParcasi {
  std::int64_t poset_bas = 0, poset_son = 0, kalem_bas = 0, kalem_son = 0;
  std::size_t tahmin = 0;
  std::vector<std::tuple<std::int64_t, std::size_t, std::size_t>> kalemler;
  std::string adlar;
  std::optional<data::Baglanti> con;
  bool kalem_okundu = false, poset_okundu = false;
};

void kalemleri_oku(data::Baglanti& con, TumuParcasi& p) {
  p.kalemler.clear();
  p.adlar.clear();
  con.her_satir(TUM_KALEMLER, {p.kalem_bas, p.kalem_son}, [&](const data::Baglanti::SatirGorunumu& g) {
    const std::string_view ad = *g.metin(1);
    p.kalemler.emplace_back(g.tam(0), p.adlar.size(), ad.size());
    p.adlar.append(ad);
  });
  p.kalem_okundu = true;
}

void ham_oku(const data::Baglanti::SatirGorunumu& g, int sutun, HamDeger& d) {
  d.tur = g.tur(sutun);
  switch (d.tur) {
    case data::Deger::Tur::Tam: d.tam = g.tam(sutun); break;
    case data::Deger::Tur::Ondalik: d.ondalik = g.ondalik(sutun); break;
    case data::Deger::Tur::Metin:
    case data::Deger::Tur::Ikili: d.metin = *g.metin(sutun); break;
    case data::Deger::Tur::Bos: break;
  }
}

// TUM_POSETLER satırının değerleri aski_oku kolon sırasıyla (ilaçlar, h[12], çağıranın).
void poset_ham(const data::Baglanti::SatirGorunumu& g, HamAski& h) {
  for (int i = 0; i < 12; ++i) ham_oku(g, i, h[static_cast<std::size_t>(i)]);
  for (int i = 12; i < 16; ++i) ham_oku(g, i, h[static_cast<std::size_t>(i) + 1]);
  h[0].tam = g.tam(0);
}

// k. poşet aralığı, bütün parçaların kalemleriyle birleşerek; satırlar kopyalanmadan tarayıcıya gider.
void posetleri_oku(data::Baglanti& con, const std::vector<TumuParcasi>& parcalar, std::size_t k, AskiTarayici& t) {
  const auto& p = parcalar[k];
  // Aralığın adları poşet sırasıyla; aynı poşetinkiler kalem id sırasında kalır (parçalar sırayla).
  struct Ad {
    std::int64_t aski;
    std::string_view ad;
  };
  std::vector<Ad> adlar;
  for (const auto& kp : parcalar)
    for (const auto& [aski, bas, uzunluk] : kp.kalemler)
      if (aski >= p.poset_bas && aski <= p.poset_son) adlar.push_back({aski, std::string_view(kp.adlar).substr(bas, uzunluk)});
  std::stable_sort(adlar.begin(), adlar.end(), [](const Ad& a, const Ad& b) { return a.aski < b.aski; });
  t.bastan(k, p.tahmin);
  std::size_t j = 0;
  std::string ilac;
  HamAski h;
  con.her_satir(TUM_POSETLER, {p.poset_bas, p.poset_son}, [&](const data::Baglanti::SatirGorunumu& g) {
    poset_ham(g, h);
    const std::int64_t id = h[0].tam;
    while (j < adlar.size() && adlar[j].aski < id) ++j;
    ilac.clear();
    bool var = false;
    for (; j < adlar.size() && adlar[j].aski == id; ++j) {
      if (var) ilac.append(" / ");
      ilac.append(adlar[j].ad);
      var = true;
    }
    h[12] = var ? HamDeger{data::Deger::Tur::Metin, 0, 0, ilac} : HamDeger{};
    t.satir(k, h);
  });
}

// [bas, son] aralığını n ardışık parçaya böler; k. parçanın ilk değeri.
std::int64_t bolum(std::int64_t bas, std::int64_t son, std::size_t n, std::size_t k) {
  if (k == 0) return bas;
  const __int128 genislik = static_cast<__int128>(son) - bas + 1;
  return static_cast<std::int64_t>(bas + genislik * static_cast<__int128>(k) / static_cast<__int128>(n));
}

// Okumanın kaç parçaya bölüneceği: küçük tabloda, çağıranın açık işleminde (kendi yazdıklarını
// yalnızca o bağlantı görür) ve WAL'da (her bağlantının kendi anı olur) tek parça.
std::size_t parca_sayisi(data::Baglanti& con, std::int64_t poset_genislik, std::size_t istenen, std::int64_t esik) {
  if (istenen <= 1 || poset_genislik < esik || poset_genislik < static_cast<std::int64_t>(istenen)) return 1;
  const char* dosya = sqlite3_db_filename(con.ham(), "main");
  if (!dosya || !*dosya) return 1;
  const auto kip = con.tek("PRAGMA journal_mode");
  if (!kip || core::kucuk_harf((*kip)[0].metin()) == "wal") return 1;
  return istenen;
}

data::Deger deger(const HamDeger& d) {
  switch (d.tur) {
    case data::Deger::Tur::Tam: return data::Deger(d.tam);
    case data::Deger::Tur::Ondalik: return data::Deger(d.ondalik);
    case data::Deger::Tur::Metin: return data::Deger(d.metin);
    case data::Deger::Tur::Ikili: return data::Deger(data::Deger::Blob(d.metin.begin(), d.metin.end()));
    case data::Deger::Tur::Bos: break;
  }
  return data::Deger();
}

// Satırları bellekte toplayan tarayıcı.
struct Toplayici final : AskiTarayici {
  std::vector<std::vector<data::Satir>> parcalar;
  explicit Toplayici(std::size_t n) : parcalar(std::max<std::size_t>(n, 1)) {}
  void bastan(std::size_t k, std::size_t) override { parcalar[k].clear(); }
  void satir(std::size_t k, const HamAski& r) override {
    std::vector<data::Deger> d;
    d.reserve(r.size());
    for (const auto& h : r) d.push_back(deger(h));
    parcalar[k].emplace_back(std::move(d));
  }
  std::vector<data::Satir> hepsi() {
    std::vector<data::Satir> r;
    for (auto& p : parcalar)
      for (auto& s : p) r.push_back(std::move(s));
    return r;
  }
};

// Yalnızca teslim edilmiş poşetleri geçiren tarayıcı.
struct TeslimSuzgeci final : AskiTarayici {
  AskiTarayici& t;
  explicit TeslimSuzgeci(AskiTarayici& hedef) : t(hedef) {}
  void bastan(std::size_t k, std::size_t tahmin) override { t.bastan(k, tahmin); }
  void satir(std::size_t k, const HamAski& r) override {
    if (r[7].tur == data::Deger::Tur::Metin && r[7].metin == "teslim") t.satir(k, r);
  }
};

}  // namespace

HamAski ham_aski(const data::Satir& r) {
  HamAski h;
  for (std::size_t i = 0; i < h.size() && i < r.size(); ++i) {
    const data::Deger& d = r[i];
    HamDeger& x = h[i];
    x.tur = d.tur();
    x.tam = d.tam();
    if (x.tur == data::Deger::Tur::Ondalik) x.ondalik = d.ondalik();
    if (const auto* m = d.metin_isaretcisi()) x.metin = *m;
    if (const auto* b = d.ikili()) x.metin = std::string_view(reinterpret_cast<const char*>(b->data()), b->size());
  }
  return h;
}

std::size_t tum_askileri_tara(data::Baglanti& con, std::size_t istenen_parca, std::int64_t esik, AskiTarayici& t) {
  // Bütün parçalar aynı anın verisini görsün: bu bağlantının okuma işlemi (paylaşılan kilit) sürdükçe
  // başka terminal yazmasını bitiremez; öteki bağlantılar kilidi o açıkken alır.
  const bool kendi_islemi = !con.islem_acik();
  std::size_t n = 1;
  std::vector<TumuParcasi> parcalar;
  if (kendi_islemi) con.calistir("BEGIN");
  try {
    const auto sinir = con.tek("SELECT (SELECT min(id) FROM askiler), (SELECT max(id) FROM askiler),\n"
                               "(SELECT min(id) FROM aski_kalemler), (SELECT max(id) FROM aski_kalemler)");
    const bool poset_var = sinir && !(*sinir)[0].bos();
    const std::int64_t pb = poset_var ? (*sinir)[0].tam() : 0, ps = poset_var ? (*sinir)[1].tam() : -1;
    const bool kalem_var = sinir && !(*sinir)[2].bos();
    const std::int64_t kb = kalem_var ? (*sinir)[2].tam() : 0, ks = kalem_var ? (*sinir)[3].tam() : -1;
    // Çağıranın açık işleminin içindeyken bağlantının BEGIN'i yoktur: parça sayısına bakılır.
    n = kendi_islemi ? parca_sayisi(con, ps - pb + 1, istenen_parca, esik) : 1;
    parcalar.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
      auto& p = parcalar[k];
      p.poset_bas = bolum(pb, ps, n, k);
      p.poset_son = k + 1 == n ? ps : bolum(pb, ps, n, k + 1) - 1;
      p.kalem_bas = bolum(kb, ks, n, k);
      p.kalem_son = k + 1 == n ? ks : bolum(kb, ks, n, k + 1) - 1;
      // Yer ayırma ipucu; seyrek id'lerde bir milyonla sınırlı.
      p.tahmin = static_cast<std::size_t>(std::clamp<std::int64_t>(p.poset_son - p.poset_bas + 1, 0, 1 << 20));
    }
    t.islem_acildi(con);
    if (n == 1) {
      // Tek parça: bütün id'ler (aralık sınırları okunduktan sonra eklenen satır da).
      parcalar[0].poset_bas = parcalar[0].kalem_bas = std::numeric_limits<std::int64_t>::min();
      parcalar[0].poset_son = parcalar[0].kalem_son = std::numeric_limits<std::int64_t>::max();
      kalemleri_oku(con, parcalar[0]);
      posetleri_oku(con, parcalar, 0, t);
    } else {
      const std::string dosya = sqlite3_db_filename(con.ham(), "main");
      // Önce bütün kalemler: her poşet parçası bütün kalem parçalarının adlarını ister. Her parça
      // kendi bağlantısında (iki adım arasında iş parçacığı değişse de aynı anda tek iş parçacığında).
      parcalarda(n, [&](std::size_t k) {
        auto& p = parcalar[k];
        // Kilit beklenmez: yazan terminal bekleyen kilidi (PENDING) almışsa yeni okuyucu giremez;
        // o parça aşağıda bu bağlantının kilidi altında okunur.
        try {
          p.con.emplace(data::Baglanti::ac(dosya, 0, true));
          p.con->calistir("BEGIN");
          kalemleri_oku(*p.con, p);
        } catch (const std::exception&) {
          p.con.reset();
          p.kalem_okundu = false;
        }
      });
      for (auto& p : parcalar)
        if (!p.kalem_okundu) kalemleri_oku(con, p);
      parcalarda(n, [&](std::size_t k) {
        auto& p = parcalar[k];
        if (!p.con) return;
        try {
          posetleri_oku(*p.con, parcalar, k, t);
          p.con->calistir("COMMIT");
          p.poset_okundu = true;
        } catch (const std::exception&) {
          p.poset_okundu = false;
        }
        p.con.reset();
      });
      for (std::size_t k = 0; k < n; ++k)
        if (!parcalar[k].poset_okundu) posetleri_oku(con, parcalar, k, t);
    }
    if (kendi_islemi) con.calistir("COMMIT");
  } catch (...) {
    for (auto& p : parcalar) p.con.reset();
    if (kendi_islemi) {
      try {
        con.calistir("ROLLBACK");
      } catch (const std::exception&) {
        // Bağlantı gidince işlem de gider; asıl hata yukarı.
      }
    }
    throw;
  }
  return n;
}

void posetleri_tara(data::Baglanti& con, std::span<const std::int64_t> idler, AskiTarayici& t) {
  // Poşetler ve kalemleri iki deyimle, id'ler tek JSON dizisiyle: poşet başına iki deyim (ilk
  // ekranın yüz poşetinde ~200) okumanın çoğuydu.
  constexpr data::Sql POSETLER =
      "SELECT id, hasta_adi, recete_no, kosan_personel, koyma_zamani, not_, telefon, durum,\n"
      "teslim_personel, teslim_zamani, teslim_kime, teslim_notu,\n"
      "aski_yeri, aski_yeri_soguk, ucret_alindi, hasta_payi\n"
      "FROM askiler WHERE id IN (SELECT value FROM json_each(?)) ORDER BY id";
  // Bir poşetin adlı kalemleri kalem id sırasıyla (TUM_KALEMLER'in süzgeciyle).
  constexpr data::Sql KALEMLER =
      "SELECT aski_id, ilac_adi FROM aski_kalemler\n"
      "WHERE aski_id IN (SELECT value FROM json_each(?)) AND ilac_adi IS NOT NULL AND typeof(aski_id) = 'integer'\n"
      "ORDER BY aski_id, id";
  t.bastan(0, idler.size());
  if (idler.empty()) return;
  std::string dizi = "[";
  for (const std::int64_t id : idler) {
    if (dizi.size() > 1) dizi.push_back(',');
    dizi += std::to_string(id);
  }
  dizi.push_back(']');
  std::vector<std::tuple<std::int64_t, std::size_t, std::size_t>> kalemler;
  std::string adlar;
  con.her_satir(KALEMLER, {dizi}, [&](const data::Baglanti::SatirGorunumu& g) {
    const std::string_view ad = g.metin(1).value_or(std::string_view());
    kalemler.emplace_back(g.tam(0), adlar.size(), ad.size());
    adlar.append(ad);
  });
  std::size_t j = 0;
  HamAski h;
  std::string ilac;
  con.her_satir(POSETLER, {dizi}, [&](const data::Baglanti::SatirGorunumu& g) {
    poset_ham(g, h);
    const std::int64_t id = h[0].tam;
    while (j < kalemler.size() && std::get<0>(kalemler[j]) < id) ++j;
    ilac.clear();
    bool var = false;
    for (; j < kalemler.size() && std::get<0>(kalemler[j]) == id; ++j) {
      if (var) ilac.append(" / ");
      ilac.append(std::string_view(adlar).substr(std::get<1>(kalemler[j]), std::get<2>(kalemler[j])));
      var = true;
    }
    h[12] = var ? HamDeger{data::Deger::Tur::Metin, 0, 0, ilac} : HamDeger{};
    t.satir(0, h);
  });
}

std::vector<data::Satir> tum_askiler_oku(data::Baglanti& con, std::size_t istenen_parca, std::int64_t esik) {
  Toplayici t(istenen_parca);
  tum_askileri_tara(con, istenen_parca, esik, t);
  return t.hepsi();
}

std::size_t isci_sayisi() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, core::esik::EN_COK_ISCI);
}

std::size_t sekmeyi_tara(data::Baglanti& con, std::string_view sekme, AskiTarayici& t) {
  constexpr std::int64_t ESIK = core::esik::PARCALI_OKUMA_POSETI;
  if (sekme == "tumu") return tum_askileri_tara(con, isci_sayisi(), ESIK, t);
  if (sekme == "teslim") {
    // Teslim edilenler poşetlerin neredeyse hepsidir: tek deyimin GROUP BY'ı bütün kalemleri
    // sıralıyordu; bütün poşetler parça parça okunur, askıdakiler atılır.
    TeslimSuzgeci s(t);
    return tum_askileri_tara(con, isci_sayisi(), ESIK, s);
  }
  // Deyim sabit parçalardan kurulur; sekme anahtarı SQL'e girmez, yalnızca süzgeci seçer.
  constexpr data::Sql ASKIDAKILER =
      "SELECT a.id, a.hasta_adi, a.recete_no, a.kosan_personel,\n"
      "a.koyma_zamani, a.not_, a.telefon, a.durum,\n"
      "a.teslim_personel, a.teslim_zamani,\n"
      "a.teslim_kime, a.teslim_notu,\n"
      "GROUP_CONCAT(k.ilac_adi, ' / ') as ilaclar,\n"
      "a.aski_yeri, a.aski_yeri_soguk,\n"
      "a.ucret_alindi, a.hasta_payi\n"
      "FROM askiler a\n"
      "LEFT JOIN aski_kalemler k ON k.aski_id = a.id\n"
      "WHERE a.durum='askida'\n"
      "GROUP BY a.id\nORDER BY a.id";
  t.bastan(0, 0);
  HamAski h;
  con.her_satir(ASKIDAKILER, {}, [&](const data::Baglanti::SatirGorunumu& g) {
    for (int i = 0; i < 17; ++i) ham_oku(g, i, h[static_cast<std::size_t>(i)]);
    h[0].tam = g.tam(0);
    t.satir(0, h);
  });
  return 1;
}

std::vector<data::Satir> aski_oku(data::Baglanti& con, std::string_view sekme) {
  Toplayici t(isci_sayisi());
  sekmeyi_tara(con, sekme, t);
  return t.hepsi();
}

AskiSatiri satir_kur(const data::Satir& r, const core::Zaman& simdi) { return satir_kur(ham_aski(r), simdi); }

AskiSatiri satir_kur(const HamAski& r, const core::Zaman& simdi) {
  const HavuzBagi h = HavuzBagi::yeni();
  AskiSatiri s = satir_kur(r, simdi, h);
  h->bitir();
  return s;
}

AskiSatiri satir_kur(const HamAski& r, const core::Zaman& simdi, const HavuzBagi& havuz) {
  AskiSatiri s;
  s.havuz = havuz;
  AskiHavuzu& hv = *havuz;
  s.id = r[0].tam;
  thread_local char sayi[32];  // son okunan sayının metni
  // Değerin metni Deger::metin gibi: NULL boş, sayılar ondalık yazılır.
  auto gor = [](const HamDeger& d) -> std::string_view {
    std::to_chars_result c{sayi, std::errc()};
    switch (d.tur) {
      case data::Deger::Tur::Metin:
      case data::Deger::Tur::Ikili: return d.metin;
      case data::Deger::Tur::Tam: c = std::to_chars(sayi, sayi + sizeof sayi, d.tam); break;
      case data::Deger::Tur::Ondalik: c = std::to_chars(sayi, sayi + sizeof sayi, d.ondalik); break;
      case data::Deger::Tur::Bos: return {};
    }
    return c.ec == std::errc() ? std::string_view(sayi, static_cast<std::size_t>(c.ptr - sayi)) : std::string_view();
  };
  // Python'un "değer ya da varsayılan" okuması: NULL ve boş metin boştur.
  auto ya = [&](const HamDeger& d, std::string_view yoksa) {
    const std::string_view v = gor(d);
    return hv.ekle(v.empty() ? yoksa : v);
  };
  // zaman_goster'in "-" boşuyla aynısı, okunmuş zamanla.
  auto zaman = [&](const HamDeger& d, std::uint32_t& kod) -> std::optional<core::Zaman> {
    std::optional<std::string_view> metin;
    if (d.tur != data::Deger::Tur::Bos) metin = gor(d);
    const auto z = core::zaman_coz(metin);
    if (z && kodlanir(*z)) {
      kod = zaman_kodu(*z);
    } else if (z) {
      char b[16];
      zaman_yaz16(z->gun, z->ay, z->yil, z->saat, z->dakika, b);
      kod = AskiSatiri::ZAMAN_METIN | hv.ekle(std::string_view(b, 16));
    } else {
      const std::string k = metin ? core::kirp(*metin) : std::string();
      kod = AskiSatiri::ZAMAN_METIN | hv.ekle(k.empty() ? std::string_view("-") : std::string_view(k));
    }
    return z;
  };
  s.m[AskiSatiri::M_HASTA] = hv.ekle(gor(r[1]));
  {
    const std::string_view v = gor(r[2]);
    if (!v.empty() && v.size() <= s.recete_.size() && v.find('\0') == std::string_view::npos) {
      std::memcpy(s.recete_.data(), v.data(), v.size());
    } else {
      const std::uint32_t i = v.empty() ? hv.ekle("-") : hv.tekil_ekle(v);
      std::memcpy(s.recete_.data(), &i, sizeof i);
      s.bayrak |= AskiSatiri::RECETE_HAVUZDA;
    }
  }
  s.ilac = hv.ilaclar_ekle(gor(r[12]).empty() ? std::string_view("-") : gor(r[12]));
  s.m[AskiSatiri::M_TEL] = ya(r[6], "-");
  if (const auto z = zaman(r[4], s.koyma)) {
    const auto fark = (simdi.an() - z->an()).count();
    // Tam gün, eksi sonsuza doğru (Python timedelta.days): bir günden az ileride -1.
    const long long g = fark >= 0 ? fark / 86400 : -((-fark + 86399) / 86400);
    // Okunan yıllar (0-9999) günleri 32 bite sığdırır.
    s.gun_ = static_cast<std::int32_t>(g);
    s.bayrak |= AskiSatiri::GUN_VAR;
  }
  const HamDeger& u = r[15];
  if (u.tur == data::Deger::Tur::Tam) {
    s.bayrak |= AskiSatiri::UCRET_VAR;
    if (u.tam >= std::numeric_limits<std::int32_t>::min() && u.tam <= std::numeric_limits<std::int32_t>::max()) {
      s.ucret_ = static_cast<std::int32_t>(u.tam);
    } else {
      s.ucret_ = static_cast<std::int32_t>(hv.tekil_ekle(gor(u)));
      s.bayrak |= AskiSatiri::UCRET_METIN;
    }
  }
  s.m[AskiSatiri::M_TUTAR] = hv.ekle(gor(r[16]));
  std::array<std::uint32_t, AskiHavuzu::EK> ek{};
  ek[AskiSatiri::E_KOSAN] = ya(r[3], "-");
  ek[AskiSatiri::E_NOT] = hv.ekle(gor(r[5]));
  zaman(r[9], s.tzaman);
  ek[AskiSatiri::E_TPERSONEL] = ya(r[8], "-");
  ek[AskiSatiri::E_TKIME] = hv.ekle(gor(r[10]));
  ek[AskiSatiri::E_TNOT] = hv.ekle(gor(r[11]));
  const bool teslim = gor(r[7]) == "teslim";
  if (gor(r[7]) == "askida") s.bayrak |= AskiSatiri::ASKIDA;
  if (teslim) s.bayrak |= AskiSatiri::TESLIM;
  ek[AskiSatiri::E_YER] = hv.ekle(gor(r[13]));
  ek[AskiSatiri::E_SOGUK] = hv.ekle(gor(r[14]));
  s.ek = hv.ek_ekle(ek);

  return s;
}

std::string sorgu(std::string_view ara_metni) { return core::ara_norm(core::kirp(ara_metni)); }

bool suzgec_acik(const std::string& q, const Suzgec& f) { return !q.empty() || f.gun || f.ucret; }

bool bos_gizle(const std::string& q, const Suzgec& f) { return suzgec_acik(q, f) || f.dolu || f.tarih; }

namespace {

constexpr std::size_t ARANAN[] = {K_HASTA, K_ILAC, K_RECETE, K_KOYMA, K_TZAMAN};

}  // namespace

void AskiSatiri::ara(std::string& hedef) const {
  thread_local std::array<std::string, std::size(ARANAN)> tampon;
  std::array<std::string_view, std::size(ARANAN)> v;
  std::size_t toplam = std::size(ARANAN) - 1;
  for (std::size_t k = 0; k < v.size(); ++k) toplam += (v[k] = alan(ARANAN[k], tampon[k])).size();
  hedef.resize(toplam);
  char* o = hedef.data();
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k) *o++ = ' ';
    o = core::ara_norm_hizli(v[k], o);
    if (!o) break;
  }
  if (o) {
    hedef.resize(static_cast<std::size_t>(o - hedef.data()));
    return;
  }
  // Türkçe dışı bir harf bütün birleşik metni genel yola götürür (tek tek katlanan alanlarınkinden
  // başka sonuç verebilir).
  std::string birlesik;
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k) birlesik.push_back(' ');
    birlesik.append(v[k]);
  }
  hedef.clear();
  core::ara_norm_ekle(birlesik, hedef);
}

std::string AskiSatiri::ara() const {
  std::string r;
  ara(r);
  return r;
}

namespace {

// Boşluksuz sorgu ancak tek bir alanın içinde bulunur (alanlar boşlukla birleşir): alanlar sırayla
// katlanıp aranır, ilk bulunanda durulur; yüz binlerce satırın çoğu ilk alanda (adda) biter. Bellek
// verilirse adın sonucu ondan okunur, yoksa bulunup ona yazılır.
bool arama_uyar(const AskiSatiri& s, const std::string& q, AramaBellegi* b) {
  if (q.find(' ') == std::string::npos) {
    thread_local std::string alan, tampon;
    bool hizli = true;
    for (std::size_t i : ARANAN) {
      std::uint8_t* not_ = i == K_HASTA && b ? &b->ad(s) : nullptr;
      if (not_ && *not_) {
        if (*not_ == 2) return true;
        if (*not_ == 3) {
          hizli = false;
          break;
        }
        continue;
      }
      const std::string_view v = s.alan(i, tampon);
      alan.resize(v.size());
      const char* o = core::ara_norm_hizli(v, alan.data());
      if (!o) {
        if (not_) *not_ = 3;
        hizli = false;
        break;
      }
      const bool var = std::string_view(alan.data(), static_cast<std::size_t>(o - alan.data())).find(q) != std::string_view::npos;
      if (not_) *not_ = var ? 2 : 1;
      if (var) return true;
    }
    if (hizli) return false;
  }
  thread_local std::string anahtar;
  s.ara(anahtar);
  return anahtar.find(q) != std::string::npos;
}

}  // namespace

std::uint8_t& AramaBellegi::ad(const AskiSatiri& s) {
  if (s.havuz.get() != havuz_) {
    havuz_ = s.havuz.get();
    ad_.clear();
  }
  const std::uint32_t i = s.m[AskiSatiri::M_HASTA];
  if (ad_.size() <= i) ad_.resize(std::max<std::size_t>(i + 1, ad_.size() * 2), 0);
  return ad_[i];
}

bool satir_uyar(const AskiSatiri& s, const std::string& q, const Suzgec& f) {
  if (f.gun && !(s.gun() && *s.gun() >= *f.gun)) return false;
  if (f.ucret && s.ucret() != f.ucret) return false;
  return q.empty() || arama_uyar(s, q, nullptr);
}

bool satir_uyar(const AskiSatiri& s, const std::string& q, const Suzgec& f, AramaBellegi& b) {
  if (f.gun && !(s.gun() && *s.gun() >= *f.gun)) return false;
  if (f.ucret && s.ucret() != f.ucret) return false;
  return q.empty() || arama_uyar(s, q, &b);
}

std::string tarih_kolonu(std::string_view sekme) { return sekme == "teslim" ? "teslim_zamani" : "koyma_zamani"; }

void cip_bas(Suzgec& f, Siralama& s, std::string_view grup, const std::string& deger, std::string_view sekme) {
  if (grup == "gun") {
    const int g = std::stoi(deger);
    f.gun = f.gun == g ? std::nullopt : std::optional<int>(g);
  } else if (grup == "ucret") {
    const std::int64_t u = std::stoll(deger);
    f.ucret = f.ucret == u ? std::nullopt : std::optional<std::int64_t>(u);
  } else if (grup == "dolu") {
    f.dolu = !f.dolu;
  } else if (grup == "tarih") {
    f.tarih = f.tarih == deger ? std::nullopt : std::optional<std::string>(deger);
    if (f.tarih) {
      s.kolon = tarih_kolonu(sekme);
      s.yon = *f.tarih == "eski";
    } else {
      s.kolon = "hasta_adi";
      s.yon = true;
    }
  }
}

CipSayilari cip_sayilari(const std::vector<AskiSatiri>& satirlar) {
  CipSayilari c;
  for (const auto& s : satirlar) {
    if (const auto g = s.gun()) {
      c.gun10 += *g >= 10;
      c.gun30 += *g >= 30;
      c.gun60 += *g >= 60;
    }
    c.ucret1 += s.ucret() == 1;
    c.ucret0 += s.ucret() == 0;
  }
  return c;
}


std::string_view gorunen_etiket(std::string_view etiket, std::size_t sira) {
  const bool tek = sira % 2 == 1;
  if (etiket == "odenmedi") return tek ? "odenmedi_tek" : "odenmedi_cift";
  if (etiket == "normal") return tek ? "tek" : "cift";
  return etiket;
}

std::optional<std::int64_t> kayit_no(std::string_view iid) {
  std::int64_t n = 0;
  const auto [son, hata] = std::from_chars(iid.data(), iid.data() + iid.size(), n);
  if (iid.empty() || hata != std::errc() || son != iid.data() + iid.size()) return std::nullopt;
  return n;
}

std::vector<SagMenuGirdisi> sag_menu(std::string_view durum) {
  using E = SagMenuEylemi;
  const SagMenuGirdisi ayrac{E::Ayrac, ""};
  return {{E::Duzenle, "✏️   Düzenle"},
          ayrac,
          {E::FisBas, "🖨   Fiş Bas"},
          {E::WhatsApp, "💬   WhatsApp"},
          ayrac,
          durum == "teslim" ? SagMenuGirdisi{E::YenidenAski, "🔄   Yeniden Askıya Al"}
                            : SagMenuGirdisi{E::Teslim, "✅   Teslim Edildi Yap"},
          ayrac,
          {E::Sil, "🗑   Sil"}};
}

}  // namespace morvadelin::hold
