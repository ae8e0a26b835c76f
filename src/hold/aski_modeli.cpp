// Askı sekmelerinin okuması ve modeli (aski_modeli.h'deki bildirimler).
#include "hold/aski_modeli.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

#include "core/esikler.h"
#include "core/metin.h"
#include "core/parcalar.h"
#include "data/baglanti.h"
#include "platform/bellek.h"

namespace morvadelin::hold {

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

// Deyimin SELECT ile FROM arasındaki sütunları HAM_ALANLAR'ın sırasıyla mı: "a." öneki atılır,
// "... as ad" takma adıyla okunur; ilacsiz: deyimde ilaclar yok (kalemlerden birleşir).
consteval bool sutunlar_uyar(std::string_view sql, bool ilacsiz) {
  constexpr std::string_view SEC = "SELECT ";
  if (sql.substr(0, SEC.size()) != SEC) return false;
  std::size_t alan = 0, bas = SEC.size();
  int derinlik = 0;
  auto bosluk = [](char c) { return c == ' ' || c == '\n'; };
  auto denetle = [&](std::string_view s) {
    while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
    while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
    if (const auto t = s.rfind(" as "); t != std::string_view::npos) s = s.substr(t + 4);
    if (s.substr(0, 2) == "a.") s.remove_prefix(2);
    if (ilacsiz && alan == ham::ILACLAR) ++alan;
    if (alan >= HAM_ALANLAR.size() || HAM_ALANLAR[alan] != s) return false;
    ++alan;
    return true;
  };
  for (std::size_t i = bas; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '(') {
      ++derinlik;
    } else if (c == ')') {
      --derinlik;
    } else if (derinlik == 0 && c == ',') {
      if (!denetle(sql.substr(bas, i - bas))) return false;
      bas = i + 1;
    } else if (derinlik == 0 && bosluk(c) && sql.substr(i + 1, 5) == "FROM ") {
      if (!denetle(sql.substr(bas, i - bas))) return false;
      if (ilacsiz && alan == ham::ILACLAR) ++alan;
      return alan == HAM_ALANLAR.size();
    }
  }
  return false;
}
static_assert(sutunlar_uyar(TUM_POSETLER.metin(), true), "TUM_POSETLER'in sütunları HAM_ALANLAR'ın sırasıyla değil");

// TUM_POSETLER satırının değerleri (ilaçlar çağıranın): ilaclar'dan sonraki sütunlar bir ileri alana.
void poset_ham(const data::Baglanti::SatirGorunumu& g, HamAski& h) {
  for (std::size_t j = 0; j + 1 < h.size(); ++j) ham_oku(g, static_cast<int>(j), h[j < ham::ILACLAR ? j : j + 1]);
  h[ham::ID].tam = g.tam(static_cast<int>(ham::ID));
}

// Bir kalem: poşetinin numarası ve ilaç adının sırası (üst dört bit kalem parçası, kalanı o parçanın ad
// tablosundaki yeri). Adlar parçanın tablosunda bir kez: bir milyon poşetin birkaç milyon kaleminde
// birkaç bin farklı ad var; her kalem adını ayrıca tutuyordu, poşet parçaları da onları bir kez daha
// kopyalayıp sıralıyordu (okumanın tepesi ~200 MB). Poşet numarası okumanın en küçük poşet id'sinden
// farkıyla dört baytta (sekiz baytlık kalem; bir milyon poşetin üç milyon kalemi poşetler kurulurken
// bellekte durur: 36 MB'tı, 24 MB); id'ler dört milyardan geniş bir aralığa yayılmışsa id'nin kendisiyle
// (on iki bayt).
template <class Numara>
struct __attribute__((packed, aligned(4))) KalemT {
  Numara aski;
  std::uint32_t ad;
};
using DarKalem = KalemT<std::uint32_t>;
using GenisKalem = KalemT<std::int64_t>;
static_assert(sizeof(DarKalem) == 8 && sizeof(GenisKalem) == 12);
constexpr unsigned AD_PARCA_BITI = 28;

// Okumanın poşet numaraları: dar kalemde numara id - taban (okuma işleminde poşetlerin id'leri
// [taban, tavan] aralığındadır; aralığın dışındaki kalem hiçbir okunan poşete ait olamaz, atlanır).
struct KalemNumarasi {
  bool dar = false;
  std::int64_t taban = 0, tavan = -1;
};

struct AdOzeti {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Bir poşet aralığı ve bir kalem aralığı. Kalemler kalem id sırasıyla okunur, sonra poşete göre
// kararlı sıralanır (çoğu zaman zaten sıralıdır). İşçinin bağlantısı iki adım boyunca okuma işlemini
// açık tutar. Kalemler numaranın türüne göre iki diziden birinde.
struct TumuParcasi {
  std::int64_t poset_bas = 0, poset_son = 0, kalem_bas = 0, kalem_son = 0;
  std::size_t tahmin = 0;
  std::vector<DarKalem> dar;
  std::vector<GenisKalem> genis;
  std::vector<std::string> adlar;
  std::optional<data::Baglanti> con;
  bool kalem_okundu = false, poset_okundu = false;
  template <class K>
  std::vector<K>& kalemler() {
    if constexpr (std::is_same_v<K, DarKalem>) return dar; else return genis;
  }
  template <class K>
  const std::vector<K>& kalemler() const {
    if constexpr (std::is_same_v<K, DarKalem>) return dar; else return genis;
  }
};

void kalemleri_oku(data::Baglanti& con, TumuParcasi& p, std::size_t parca_no, const KalemNumarasi& kn) {
  p.dar.clear();
  p.genis.clear();
  p.adlar.clear();
  // Aralığın genişliği kalem sayısının üstü (id'ler tekil): dizi baştan o boyda, iki katına çıka çıka
  // büyümez, sonda da kopyalanarak küçülmez (okumanın tepesinde kalemlerin iki-üç kopyası vardı).
  if (const auto g = static_cast<__int128>(p.kalem_son) - p.kalem_bas + 1; g > 0 && g <= (1 << 26)) {
    if (kn.dar)
      p.dar.reserve(static_cast<std::size_t>(g));
    else
      p.genis.reserve(static_cast<std::size_t>(g));
  }
  std::unordered_map<std::string, std::uint32_t, AdOzeti, std::equal_to<>> dizin;
  const std::uint32_t ust = static_cast<std::uint32_t>(parca_no) << AD_PARCA_BITI;
  con.her_satir(TUM_KALEMLER, {p.kalem_bas, p.kalem_son}, [&](const data::Baglanti::SatirGorunumu& g) {
    const std::int64_t aski = g.tam(0);
    if (kn.dar && (aski < kn.taban || aski > kn.tavan)) return;
    const std::string_view ad = *g.metin(1);
    auto it = dizin.find(ad);
    if (it == dizin.end()) {
      if (p.adlar.size() >= (1u << AD_PARCA_BITI)) throw std::length_error("kalem adları sığmıyor");
      it = dizin.emplace(std::string(ad), static_cast<std::uint32_t>(p.adlar.size())).first;
      p.adlar.emplace_back(ad);
    }
    if (kn.dar)
      p.dar.push_back({static_cast<std::uint32_t>(aski - kn.taban), ust | it->second});
    else
      p.genis.push_back({aski, ust | it->second});
  });
  // Aynı poşetin kalemleri kalem id sırasında kalır.
  auto sirala = [](auto& v) {
    auto once = [](const auto& a, const auto& b) { return a.aski < b.aski; };
    if (!std::is_sorted(v.begin(), v.end(), once)) std::stable_sort(v.begin(), v.end(), once);
    // Silinmiş kalemlerin boşluğu çoksa küçülür (kopya tek parçanın kalemleri kadar).
    if (v.capacity() - v.size() > v.size() / 8) v.shrink_to_fit();
  };
  sirala(p.dar);
  sirala(p.genis);
  p.kalem_okundu = true;
}

// k. poşet aralığı, bütün parçaların kalemleriyle birleşerek; satırlar kopyalanmadan tarayıcıya gider.
// [bas, son) içindeki tam sayfaları sisteme geri verir (içerikleri sıfırlanır; kenarlardaki yarım
// sayfalar kalır). Bir şey bıraktıysa true.
bool sayfalari_birak(const char* bas, const char* son) {
  static const auto sayfa = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto b = (reinterpret_cast<std::uintptr_t>(bas) + sayfa - 1) / sayfa * sayfa;
  const auto e = reinterpret_cast<std::uintptr_t>(son) / sayfa * sayfa;
  if (e <= b) return false;
  return madvise(reinterpret_cast<void*>(b), e - b, MADV_DONTNEED) == 0;
}
constexpr std::ptrdiff_t KALEM_BIRAKMA_ADIMI = 256 << 10;

// birakti: geçilen kalemlerin sayfaları bırakıldı (bu aralık yeniden okunacaksa kalemler de yeniden
// okunmalı).
template <class K>
void posetleri_birlestir(data::Baglanti& con, const std::vector<TumuParcasi>& parcalar, std::size_t k,
                         const KalemNumarasi& kn, AskiTarayici& t, bool& birakti) {
  const auto& p = parcalar[k];
  // Poşet id'sinin kalemdeki numarası (dar kalemde tabandan farkı).
  auto numara = [&](std::int64_t id) -> decltype(K::aski) {
    if constexpr (std::is_same_v<K, DarKalem>)
      return static_cast<std::uint32_t>(std::clamp(id, kn.taban, kn.tavan) - kn.taban);
    else
      return id;
  };
  // Her kalem parçasında bu aralığın kalemleri (poşete göre sıralı); aynı poşetinkiler parça
  // sırasıyla birleşir: önceki parçanın kalemlerinin id'leri küçüktür.
  struct Imlec {
    const K* bas;
    const K* son;
    const char* birakilan;  // aralığın buraya dek geçilen sayfaları bırakıldı
  };
  std::vector<Imlec> imlecler;
  // Dar kalemde aralık okumanın poşet aralığına kırpılır (dışındaki kalem okunmadı).
  const bool bos_aralik = std::is_same_v<K, DarKalem> && (p.poset_son < kn.taban || p.poset_bas > kn.tavan);
  if (!bos_aralik) {
    const auto alt = numara(p.poset_bas), ust = numara(p.poset_son);
    for (const auto& kp : parcalar) {
      const auto& v = kp.kalemler<K>();
      const auto a = std::lower_bound(v.begin(), v.end(), alt, [](const K& x, auto id) { return x.aski < id; });
      const auto b = std::upper_bound(a, v.end(), ust, [](auto id, const K& x) { return id < x.aski; });
      if (a != b) imlecler.push_back({&*a, &*a + (b - a), reinterpret_cast<const char*>(&*a)});
    }
  }
  t.bastan(k, p.tahmin);
  std::string ilac;
  HamAski h;
  con.her_satir(TUM_POSETLER, {p.poset_bas, p.poset_son}, [&](const data::Baglanti::SatirGorunumu& g) {
    poset_ham(g, h);
    const std::int64_t id = h[ham::ID].tam;
    ilac.clear();
    bool var = false;
    // Aralığın dışındaki poşetin (okuma işleminde olmaz) dar kalemi yoktur.
    const bool kalemli = !std::is_same_v<K, DarKalem> || (id >= kn.taban && id <= kn.tavan);
    const auto n = numara(id);
    for (auto& m : imlecler) {
      if (!kalemli) break;
      while (m.bas != m.son && m.bas->aski < n) ++m.bas;
      for (; m.bas != m.son && m.bas->aski == n; ++m.bas) {
        if (var) ilac.append(" / ");
        ilac.append(parcalar[m.bas->ad >> AD_PARCA_BITI].adlar[m.bas->ad & ((1u << AD_PARCA_BITI) - 1)]);
        var = true;
      }
      // Geçilen kalemlere bu aralık bir daha bakmaz, başka aralık hiç bakmaz (aralıklar ayrık):
      // içlerindeki tam sayfalar sisteme geri verilir. Bütün kalemler okumanın sonuna dek
      // duruyordu, satırlar ve havuzlar dolarken (okumanın tepesi; 1M'de ~24 MB).
      if (const char* geldi = reinterpret_cast<const char*>(m.bas); geldi - m.birakilan >= KALEM_BIRAKMA_ADIMI) {
        if (sayfalari_birak(m.birakilan, geldi)) birakti = true;
        m.birakilan = geldi;
      }
    }
    h[ham::ILACLAR] = var ? HamDeger{data::Deger::Tur::Metin, 0, 0, ilac} : HamDeger{};
    t.satir(k, h);
  });
}

void posetleri_oku(data::Baglanti& con, const std::vector<TumuParcasi>& parcalar, std::size_t k,
                   const KalemNumarasi& kn, AskiTarayici& t, bool& birakti) {
  if (kn.dar)
    posetleri_birlestir<DarKalem>(con, parcalar, k, kn, t, birakti);
  else
    posetleri_birlestir<GenisKalem>(con, parcalar, k, kn, t, birakti);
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
  // Kalemin ad sırası parçayı dört bitte taşır.
  return std::min<std::size_t>(istenen, std::size_t{1} << (32 - AD_PARCA_BITI));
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

}  // namespace

data::Satir ham_satir(const HamAski& r) {
  std::vector<data::Deger> d;
  d.reserve(r.size());
  for (const auto& h : r) d.push_back(deger(h));
  return data::Satir(std::move(d));
}

namespace {

// Satırları bellekte toplayan tarayıcı.
struct Toplayici final : AskiTarayici {
  std::vector<std::vector<data::Satir>> parcalar;
  explicit Toplayici(std::size_t n) : parcalar(std::max<std::size_t>(n, 1)) {}
  void bastan(std::size_t k, std::size_t) override { parcalar[k].clear(); }
  void satir(std::size_t k, const HamAski& r) override { parcalar[k].push_back(ham_satir(r)); }
  std::vector<data::Satir> hepsi() {
    std::vector<data::Satir> r;
    for (auto& p : parcalar)
      for (auto& s : p) r.push_back(std::move(s));
    return r;
  }
};

// "Teslim Edilenler"in poşeti: durumu tam "teslim" metni.
bool teslim_mi(const HamDeger& durum) { return durum.tur == data::Deger::Tur::Metin && durum.metin == "teslim"; }

// Yalnızca teslim edilmiş poşetleri geçiren tarayıcı.
struct TeslimSuzgeci final : AskiTarayici {
  AskiTarayici& t;
  explicit TeslimSuzgeci(AskiTarayici& hedef) : t(hedef) {}
  void bastan(std::size_t k, std::size_t tahmin) override { t.bastan(k, tahmin); }
  void satir(std::size_t k, const HamAski& r) override {
    if (teslim_mi(r[ham::DURUM])) t.satir(k, r);
  }
  void islem_acildi(data::Baglanti& con) override { t.islem_acildi(con); }
  // Sayılar bütün poşetlerindir: teslim edilmeyenlerin yeri sonda kapanır.
  bool sayi_ister() const override { return t.sayi_ister(); }
  void sayilar(const std::vector<std::size_t>& en_cok) override { t.sayilar(en_cok); }
};

}  // namespace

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
    // Okuma işleminde poşetlerin id'leri [pb, ps] aralığında: aralık dört bayta sığıyorsa kalemler dar.
    KalemNumarasi kn;
    kn.taban = pb;
    kn.tavan = ps;
    kn.dar = poset_var && static_cast<__int128>(ps) - pb <= std::numeric_limits<std::uint32_t>::max();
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
    if (t.sayi_ister()) {
      // Her parçanın en çok kaç poşeti olabilir, aynı işlemin içinde: tek parçada bütün poşetler;
      // parçalarda aralığın genişliği (id'ler tekil), id'ler seyrekse (silinmişler) her aralığın sayımı.
      const auto r = con.tek("SELECT count(*) FROM askiler");
      const std::size_t toplam = r ? static_cast<std::size_t>(std::max<std::int64_t>((*r)[0].tam(), 0)) : 0;
      std::vector<std::size_t> sayi(n, 0);
      if (n == 1) {
        sayi[0] = toplam;
      } else {
        std::size_t genislik = 0;
        bool seyrek = false;
        for (std::size_t k = 0; k < n && !seyrek; ++k) {
          const auto g = static_cast<__int128>(parcalar[k].poset_son) - parcalar[k].poset_bas + 1;
          seyrek = g > static_cast<__int128>(toplam);
          sayi[k] = seyrek ? 0 : static_cast<std::size_t>(std::max<__int128>(g, 0));
          genislik += sayi[k];
        }
        if (seyrek || genislik > toplam + toplam / 8 + 4096)
          for (std::size_t k = 0; k < n; ++k) {
            const auto c = con.tek("SELECT count(*) FROM askiler WHERE id BETWEEN ? AND ?",
                                   {parcalar[k].poset_bas, parcalar[k].poset_son});
            sayi[k] = c ? static_cast<std::size_t>(std::max<std::int64_t>((*c)[0].tam(), 0)) : 0;
          }
      }
      t.sayilar(sayi);
    }
    if (n == 1) {
      // Tek parça: bütün id'ler (aralık sınırları okunduktan sonra eklenen satır da).
      parcalar[0].poset_bas = parcalar[0].kalem_bas = std::numeric_limits<std::int64_t>::min();
      parcalar[0].poset_son = parcalar[0].kalem_son = std::numeric_limits<std::int64_t>::max();
      kalemleri_oku(con, parcalar[0], 0, kn);
      bool birakti = false;
      posetleri_oku(con, parcalar, 0, kn, t, birakti);
    } else {
      const std::string dosya = sqlite3_db_filename(con.ham(), "main");
      // Önce bütün kalemler: her poşet parçası bütün kalem parçalarının adlarını ister. Her parça
      // kendi bağlantısında (iki adım arasında iş parçacığı değişse de aynı anda tek iş parçacığında).
      core::okuma_parcalarinda(n, [&](std::size_t k) {
        auto& p = parcalar[k];
        // Kilit beklenmez: yazan terminal bekleyen kilidi (PENDING) almışsa yeni okuyucu giremez;
        // o parça aşağıda bu bağlantının kilidi altında okunur.
        try {
          p.con.emplace(data::Baglanti::ac(dosya, 0, true));
          // Parça tablonun kendi aralığını bir kez, sırayla tarar: sayfa önbelleği işe yaramaz,
          // bağlantı başına öntanımlı 2 MB okuma sürerken her parçada dolup duruyordu.
          p.con->calistir("PRAGMA cache_size=-256");
          p.con->calistir("BEGIN");
          kalemleri_oku(*p.con, p, k, kn);
        } catch (const std::exception&) {
          p.con.reset();
          p.kalem_okundu = false;
        }
      });
      for (std::size_t k = 0; k < n; ++k)
        if (!parcalar[k].kalem_okundu) kalemleri_oku(con, parcalar[k], k, kn);
      std::vector<char> birakti(n, 0);  // her işçi yalnız kendi parçasınınkini yazar
      core::okuma_parcalarinda(n, [&](std::size_t k) {
        auto& p = parcalar[k];
        if (!p.con) return;
        bool b = false;
        try {
          posetleri_oku(*p.con, parcalar, k, kn, t, b);
          p.con->calistir("COMMIT");
          p.poset_okundu = true;
        } catch (const std::exception&) {
          p.poset_okundu = false;
        }
        birakti[k] = b;
        p.con.reset();
      });
      // Yarıda kalan aralık kalemlerinin bir kısmını bırakmış olabilir: yeniden okunmadan önce
      // bütün kalemler aynı işlemin içinde yeniden okunur (aynı anın verisi).
      bool yeniden = false;
      for (std::size_t k = 0; k < n; ++k) {
        if (parcalar[k].poset_okundu) continue;
        if (!yeniden && std::find(birakti.begin(), birakti.end(), 1) != birakti.end()) {
          for (std::size_t j = 0; j < n; ++j) kalemleri_oku(con, parcalar[j], j, kn);
          yeniden = true;
        }
        bool b = false;
        posetleri_oku(con, parcalar, k, kn, t, b);
      }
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

namespace {

// posetleri_tara ve aralik_tara'nın ortak yolu: önce süzgecin kalemleri (poşet ve kalem id sırasıyla),
// sonra poşetleri; aynı parametrelerle.
void poset_deyimleriyle_tara(data::Baglanti& con, const data::Sql& posetler, const data::Sql& kalemler,
                             const data::Degerler& p, AskiTarayici& t) {
  std::vector<std::tuple<std::int64_t, std::size_t, std::size_t>> k;
  std::string adlar;
  con.her_satir(kalemler, p, [&](const data::Baglanti::SatirGorunumu& g) {
    const std::string_view ad = g.metin(1).value_or(std::string_view());
    k.emplace_back(g.tam(0), adlar.size(), ad.size());
    adlar.append(ad);
  });
  std::size_t j = 0;
  HamAski h;
  std::string ilac;
  con.her_satir(posetler, p, [&](const data::Baglanti::SatirGorunumu& g) {
    poset_ham(g, h);
    const std::int64_t id = h[ham::ID].tam;
    while (j < k.size() && std::get<0>(k[j]) < id) ++j;
    ilac.clear();
    bool var = false;
    for (; j < k.size() && std::get<0>(k[j]) == id; ++j) {
      if (var) ilac.append(" / ");
      ilac.append(std::string_view(adlar).substr(std::get<1>(k[j]), std::get<2>(k[j])));
      var = true;
    }
    h[ham::ILACLAR] = var ? HamDeger{data::Deger::Tur::Metin, 0, 0, ilac} : HamDeger{};
    t.satir(0, h);
  });
}

}  // namespace

void posetleri_tara(data::Baglanti& con, std::span<const std::int64_t> idler, AskiTarayici& t) {
  // Poşetler ve kalemleri iki deyimle, id'ler tek JSON dizisiyle: poşet başına iki deyim (ilk
  // ekranın yüz poşetinde ~200) okumanın çoğuydu.
  static constexpr data::Sql POSETLER =
      "SELECT id, hasta_adi, recete_no, kosan_personel, koyma_zamani, not_, telefon, durum,\n"
      "teslim_personel, teslim_zamani, teslim_kime, teslim_notu,\n"
      "aski_yeri, aski_yeri_soguk, ucret_alindi, hasta_payi\n"
      "FROM askiler WHERE id IN (SELECT value FROM json_each(?)) ORDER BY id";
  static_assert(sutunlar_uyar(POSETLER.metin(), true), "POSETLER'in sütunları HAM_ALANLAR'ın sırasıyla değil");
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
  poset_deyimleriyle_tara(con, POSETLER, KALEMLER, {dizi}, t);
}

void aralik_tara(data::Baglanti& con, std::int64_t bas, std::int64_t son, AskiTarayici& t) {
  // Poşetler bütün poşetlerin okumasının deyimiyle; kalemler poşet aralığıyla (kalem dizini).
  constexpr data::Sql KALEMLER =
      "SELECT aski_id, ilac_adi FROM aski_kalemler\n"
      "WHERE aski_id BETWEEN ? AND ? AND ilac_adi IS NOT NULL AND typeof(aski_id) = 'integer'\n"
      "ORDER BY aski_id, id";
  t.bastan(0, 0);
  poset_deyimleriyle_tara(con, TUM_POSETLER, KALEMLER, {bas, son}, t);
}

std::vector<data::Satir> tum_askiler_oku(data::Baglanti& con, std::size_t istenen_parca, std::int64_t esik) {
  Toplayici t(istenen_parca);
  tum_askileri_tara(con, istenen_parca, esik, t);
  return t.hepsi();
}

std::size_t sekmeyi_tara(data::Baglanti& con, std::string_view sekme, AskiTarayici& t, const Bolme& b) {
  const std::size_t parca = b.parca ? b.parca : core::isci_sayisi();
  const std::int64_t ESIK = b.esik >= 0 ? b.esik : core::esik::PARCALI_OKUMA_POSETI;
  if (sekme == "tumu") return tum_askileri_tara(con, parca, ESIK, t);
  if (sekme == "teslim") {
    // Teslim edilenler poşetlerin neredeyse hepsidir: tek deyimin GROUP BY'ı bütün kalemleri
    // sıralıyordu; bütün poşetler parça parça okunur, askıdakiler atılır.
    TeslimSuzgeci s(t);
    return tum_askileri_tara(con, parca, ESIK, s);
  }
  // Deyim sabit parçalardan kurulur; sekme anahtarı SQL'e girmez, yalnızca süzgeci seçer.
  static constexpr data::Sql ASKIDAKILER =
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
  static_assert(sutunlar_uyar(ASKIDAKILER.metin(), false), "ASKIDAKILER'in sütunları HAM_ALANLAR'ın sırasıyla değil");
  t.bastan(0, 0);
  HamAski h;
  con.her_satir(ASKIDAKILER, {}, [&](const data::Baglanti::SatirGorunumu& g) {
    for (std::size_t i = 0; i < h.size(); ++i) ham_oku(g, static_cast<int>(i), h[i]);
    h[ham::ID].tam = g.tam(static_cast<int>(ham::ID));
    t.satir(0, h);
  });
  return 1;
}

std::vector<data::Satir> aski_oku(data::Baglanti& con, std::string_view sekme) {
  Toplayici t(core::isci_sayisi());
  sekmeyi_tara(con, sekme, t);
  return t.hepsi();
}

namespace {

// Değerler türleri ve uzunluklarıyla tek tampona yazılır: "1" metni ile 1 sayısı, ya da iki kolonun
// sınırı kayan metinler aynı özeti vermez.
template <class Degerler>
std::uint64_t ozet(const Degerler& r) {
  thread_local std::string t;
  t.clear();
  auto uzunluk = [](std::size_t n) {
    const auto u = static_cast<std::uint64_t>(n);
    t.append(reinterpret_cast<const char*>(&u), sizeof u);
  };
  for (const HamDeger& d : r) {
    t.push_back(static_cast<char>(d.tur));
    switch (d.tur) {
      case data::Deger::Tur::Bos: break;
      case data::Deger::Tur::Tam: t.append(reinterpret_cast<const char*>(&d.tam), sizeof d.tam); break;
      case data::Deger::Tur::Ondalik: t.append(reinterpret_cast<const char*>(&d.ondalik), sizeof d.ondalik); break;
      case data::Deger::Tur::Metin:
      case data::Deger::Tur::Ikili:
        uzunluk(d.metin.size());
        t.append(d.metin);
        break;
    }
  }
  return std::hash<std::string_view>{}(t);
}

// Okunan poşetlerden satırları parça parça kuran tarayıcı; parçalar sonra sırayla birleşir. Bütün
// poşetlerin okumasında her parça baştan sayılan yerine, tek listenin kendi dilimine yazar: parçaların
// listeleri ve birleşik liste (bir milyon poşette iki kez ~70 MB) birlikte bellekte durmaz.
struct Kurucu final : AskiTarayici {
  struct Parca {
    std::vector<AskiSatiri> satirlar;  // dilimi yoksa ya da dilimine sığmayanlar
    std::vector<std::uint64_t> ozetler;
    HavuzBagi havuz;
    std::size_t bas = 0, yer = 0, yazilan = 0;  // dilimi: ortak[bas, bas + yer), ilk yazilan'ı dolu
  };
  std::vector<Parca> parcalar;
  core::Zaman simdi;
  std::function<void(data::Baglanti&)> acilinca;
  bool dilimli = false, sayi_istenir = false;
  std::vector<AskiSatiri> ortak;
  std::vector<std::uint64_t> ortak_ozet;
  Kurucu(std::size_t n, const core::Zaman& z) : parcalar(std::max<std::size_t>(n, 1)), simdi(z) {}
  void islem_acildi(data::Baglanti& con) override {
    if (acilinca) acilinca(con);
  }
  bool sayi_ister() const override { return sayi_istenir; }
  void sayilar(const std::vector<std::size_t>& en_cok) override {
    if (en_cok.size() != parcalar.size()) return;
    std::size_t toplam = 0;
    for (std::size_t k = 0; k < parcalar.size(); ++k) {
      parcalar[k].bas = toplam;
      parcalar[k].yer = en_cok[k];
      toplam += en_cok[k];
    }
    ortak.resize(toplam);
    ortak_ozet.resize(toplam);
    dilimli = true;
  }
  void bastan(std::size_t k, std::size_t tahmin) override {
    auto& p = parcalar[k];
    const std::size_t bas = p.bas, yer = p.yer;
    p = Parca{};
    p.bas = bas;
    p.yer = yer;
    p.havuz = HavuzBagi::yeni();
    // Satır başına bir farklı metin kadar (hasta adı, telefon, tutar): dizin okurken büyümez.
    p.havuz->dizin_ayir(tahmin);
    if (!dilimli) {
      p.satirlar.reserve(tahmin);
      p.ozetler.reserve(tahmin);
    }
  }
  void satir(std::size_t k, const HamAski& r) override {
    auto& p = parcalar[k];
    if (dilimli && p.yazilan < p.yer && p.satirlar.empty()) {
      ortak[p.bas + p.yazilan] = satir_kur(r, simdi, p.havuz);
      ortak_ozet[p.bas + p.yazilan] = ozet(r);
      ++p.yazilan;
      return;
    }
    p.satirlar.push_back(satir_kur(r, simdi, p.havuz));
    p.ozetler.push_back(ozet(r));
  }
  // Parçaların satırları, okuma sırasıyla: dilimler listenin başına kayar (boşlukları kapanır); bir
  // parça dilimine sığmadıysa (sayımdan çok poşet: olmaz, ama olursa) satırlar eskisi gibi birleşir.
  void birlestir(std::vector<AskiSatiri>& satirlar, std::vector<std::uint64_t>& ozetler) {
    bool tasan = false;
    for (const auto& p : parcalar) tasan |= !p.satirlar.empty();
    if (dilimli && !tasan) {
      std::size_t j = 0;
      for (const auto& p : parcalar) {
        if (p.bas != j) {
          std::move(ortak.begin() + static_cast<std::ptrdiff_t>(p.bas),
                    ortak.begin() + static_cast<std::ptrdiff_t>(p.bas + p.yazilan), ortak.begin() + static_cast<std::ptrdiff_t>(j));
          std::copy(ortak_ozet.begin() + static_cast<std::ptrdiff_t>(p.bas),
                    ortak_ozet.begin() + static_cast<std::ptrdiff_t>(p.bas + p.yazilan),
                    ortak_ozet.begin() + static_cast<std::ptrdiff_t>(j));
        }
        j += p.yazilan;
      }
      ortak.resize(j);
      ortak_ozet.resize(j);
      satirlar = std::move(ortak);
      ozetler = std::move(ortak_ozet);
      return;
    }
    std::size_t toplam = 0;
    for (const auto& p : parcalar) toplam += p.yazilan + p.satirlar.size();
    satirlar.reserve(toplam);
    ozetler.reserve(toplam);
    for (auto& p : parcalar) {
      const auto bas = ortak.begin() + static_cast<std::ptrdiff_t>(p.bas);
      std::move(bas, bas + static_cast<std::ptrdiff_t>(p.yazilan), std::back_inserter(satirlar));
      const auto obas = ortak_ozet.begin() + static_cast<std::ptrdiff_t>(p.bas);
      ozetler.insert(ozetler.end(), obas, obas + static_cast<std::ptrdiff_t>(p.yazilan));
      std::move(p.satirlar.begin(), p.satirlar.end(), std::back_inserter(satirlar));
      ozetler.insert(ozetler.end(), p.ozetler.begin(), p.ozetler.end());
      p = Parca{};
    }
    ortak = {};
    ortak_ozet = {};
  }
  // Parçaların satırları havuzlarıyla (birleştirmeden önce; havuzlar birleşince satırlar yer değiştirebilir).
  std::vector<std::span<AskiSatiri>> dilimler() {
    std::vector<std::span<AskiSatiri>> r;
    for (auto& p : parcalar) {
      if (p.yazilan > 0) r.emplace_back(ortak.data() + p.bas, p.yazilan);
      if (!p.satirlar.empty()) r.emplace_back(p.satirlar);
    }
    return r;
  }
};

// Kurulmuş satırlar: sıra ve özet; büyük sıralama birkaç iş parçacığında.
void sirala_ve_birak(HazirAskilar& h, const Siralama& s) {
  for (std::size_t i = 0; i < h.satirlar.size(); ++i) h.satirlar[i].no = static_cast<std::uint32_t>(i);
  sirayla_yerlestir(h.satirlar, sira_hesapla(h.satirlar, s));
  if (h.satirlar.size() >= core::esik::BELLEK_GERI_VERME_SATIRI) platform::bos_bellegi_birak();
}

}  // namespace

std::uint64_t satir_ozeti(const data::Satir& r) {
  std::vector<HamDeger> h(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    const data::Deger& d = r[i];
    h[i].tur = d.tur();
    if (h[i].tur == data::Deger::Tur::Tam) h[i].tam = d.tam();
    if (h[i].tur == data::Deger::Tur::Ondalik) h[i].ondalik = d.ondalik();
    if (const auto* m = d.metin_isaretcisi()) h[i].metin = *m;
    if (const auto* b = d.ikili()) h[i].metin = std::string_view(reinterpret_cast<const char*>(b->data()), b->size());
  }
  return ozet(h);
}

std::uint64_t satir_ozeti(const HamAski& r) { return ozet(r); }

HazirAskilar askilari_hazirla(std::vector<data::Satir> okunan, const core::Zaman& simdi, const Siralama& s) {
  HazirAskilar h;
  h.siralama = s;
  h.simdi = simdi;
  const std::size_t n = okunan.size();
  h.satirlar.resize(n);
  h.ozet.ozetler.resize(n);
  auto isle = [&](std::size_t bas, std::size_t son) {
    // Her dilimin kendi havuzu: dilimler birbirini beklemeden kurulur, sonra tek havuzda birleşir.
    const HavuzBagi havuz = HavuzBagi::yeni();
    for (std::size_t i = bas; i < son; ++i) {
      const HamAski r = ham_aski(okunan[i]);
      h.satirlar[i] = satir_kur(r, simdi, havuz);
      h.ozet.ozetler[i] = ozet(r);
      // Ham satır kurulur kurulmaz bırakılır: iki kopyanın birlikte kapladığı tepe küçülür.
      okunan[i] = data::Satir(std::vector<data::Deger>{});
    }
  };
  // Büyük okuma birkaç iş parçacığında; bunlar yalnızca kendi aralıklarındaki satırlara dokunur.
  const std::size_t parca = n < core::esik::PARALEL_KURMA_SATIRI ? 1 : core::isci_sayisi();
  core::dilimlerde(n, parca, isle);
  okunan = {};
  std::vector<std::span<AskiSatiri>> dilimler;
  for (std::size_t k = 0; k < parca; ++k)
    dilimler.emplace_back(h.satirlar.data() + n * k / parca, n * (k + 1) / parca - n * k / parca);
  havuzlari_birlestir(dilimler);
  sirala_ve_birak(h, s);
  return h;
}

// Bütün poşetlerin adları ve id'leri, çip sayıları için askı zamanları ve ücretleri; teslim
// edilenlerin süzgeci için durumları.
constexpr data::Sql ILK_EKRAN_ADLARI = "SELECT id, hasta_adi, koyma_zamani, ucret_alindi, durum FROM askiler";

std::optional<IlkEkran> ilk_ekran_oku(data::Baglanti& con, const core::Zaman& simdi, const Siralama& s, std::size_t k,
                                      std::string_view sekme) {
  if (s.kolon != "hasta_adi" || k == 0 || (sekme != "tumu" && sekme != "teslim")) return std::nullopt;
  // Teslim edilenler bütün okumanın süzgeciyle (TeslimSuzgeci) seçilir: aynı poşetler, aynı sayılar.
  const bool yalniz_teslim = sekme == "teslim";
  // Tam sıralamanın kuralı: anahtar (Türk abecesi) yönüne göre, eşitler id sırasıyla (kararlı).
  struct Aday {
    std::string anahtar;
    std::int64_t id;
  };
  auto once_mi = [yon = s.yon](const std::string& anahtar, std::int64_t id, const Aday& b) {
    const int c = anahtar.compare(b.anahtar);
    if (c != 0) return yon ? c < 0 : c > 0;
    return id < b.id;
  };
  auto once = [&](const Aday& a, const Aday& b) { return once_mi(a.anahtar, a.id, b); };
  std::vector<Aday> yigin;  // en iyi k aday; başında en sonda geleni
  yigin.reserve(k + 1);
  std::size_t toplam = 0;
  std::string kurulan;  // tabloya girmeyen adın anahtarı
  char sayi[32];
  // Aynı ad çok poşette: anahtarı bir kez kurulur (285k'da 285.000 poşette ~14.000 ad); tablo
  // sınırlı, dolunca kalan adların anahtarı her satırda kurulur.
  constexpr std::size_t ANAHTAR_SINIRI = 1 << 15;
  std::unordered_map<std::string, std::string, MetinOzeti, std::equal_to<>> anahtarlar;
  CipSayilari cipler;
  HamDeger koyma, ucret, durum;
  con.her_satir(ILK_EKRAN_ADLARI, {}, [&](const data::Baglanti::SatirGorunumu& g) {
    if (yalniz_teslim) {
      ham_oku(g, 4, durum);
      if (!teslim_mi(durum)) return;
    }
    ++toplam;
    ham_oku(g, 2, koyma);
    ham_oku(g, 3, ucret);
    cip_say(cipler, bekleme_gunu(koyma, simdi), ucret_degeri(ucret));
    // Satırın adının metni satir_kur'unki gibi: NULL boş, sayılar ondalık yazılır.
    std::string_view ad;
    switch (g.tur(1)) {
      case data::Deger::Tur::Metin:
      case data::Deger::Tur::Ikili: ad = g.metin(1).value_or(std::string_view()); break;
      case data::Deger::Tur::Tam: {
        const auto c = std::to_chars(sayi, sayi + sizeof sayi, g.tam(1));
        if (c.ec == std::errc()) ad = std::string_view(sayi, static_cast<std::size_t>(c.ptr - sayi));
        break;
      }
      case data::Deger::Tur::Ondalik: {
        const auto c = std::to_chars(sayi, sayi + sizeof sayi, g.ondalik(1));
        if (c.ec == std::errc()) ad = std::string_view(sayi, static_cast<std::size_t>(c.ptr - sayi));
        break;
      }
      case data::Deger::Tur::Bos: break;
    }
    const std::string* anahtar = nullptr;
    if (const auto it = anahtarlar.find(ad); it != anahtarlar.end()) {
      anahtar = &it->second;
    } else {
      kurulan.clear();
      tr_key(ad, kurulan);
      anahtar = anahtarlar.size() < ANAHTAR_SINIRI ? &anahtarlar.emplace(ad, kurulan).first->second : &kurulan;
    }
    const std::int64_t id = g.tam(0);
    if (yigin.size() < k) {
      yigin.push_back({*anahtar, id});
      std::push_heap(yigin.begin(), yigin.end(), once);
    } else if (once_mi(*anahtar, id, yigin.front())) {
      std::pop_heap(yigin.begin(), yigin.end(), once);
      yigin.back().anahtar = *anahtar;
      yigin.back().id = id;
      std::push_heap(yigin.begin(), yigin.end(), once);
    }
  });
  std::vector<std::int64_t> idler;
  for (const auto& a : yigin) idler.push_back(a.id);
  std::sort(idler.begin(), idler.end());
  Kurucu kur(1, simdi);
  posetleri_tara(con, idler, kur);
  auto& p = kur.parcalar[0];
  if (p.satirlar.size() != idler.size()) return std::nullopt;
  if (!p.satirlar.empty()) havuzlari_birlestir({std::span<AskiSatiri>(p.satirlar)});
  IlkEkran r;
  r.toplam = toplam;
  r.cipler = cipler;
  r.satirlar.siralama = s;
  r.satirlar.simdi = simdi;
  r.satirlar.satirlar = std::move(p.satirlar);
  r.satirlar.ozet.ozetler = std::move(p.ozetler);
  sirala_ve_birak(r.satirlar, s);
  return r;
}

HazirAskilar askilari_oku(data::Baglanti& con, std::string_view sekme, const core::Zaman& simdi, const Siralama& s,
                          const std::function<void(IlkEkran)>& ilk_ekran, const Bolme& b) {
  Kurucu k(b.parca ? b.parca : core::isci_sayisi(), simdi);
  if (ilk_ekran && (sekme == "tumu" || sekme == "teslim") && s.kolon == "hasta_adi")
    k.acilinca = [&](data::Baglanti& c) {
      // İlk ekran okunamazsa bütün okuma yine sürer (asıl hatayı o verir).
      std::optional<IlkEkran> ilk;
      try {
        ilk = ilk_ekran_oku(c, simdi, s, core::esik::ILK_EKRAN_SATIRI, sekme);
      } catch (const std::exception&) {
        ilk.reset();
      }
      if (ilk) ilk_ekran(std::move(*ilk));
    };
  // Bütün poşetlerin okuması parçaların dilimlerine yazar (askıdakiler tek parçadır).
  k.sayi_istenir = sekme == "tumu" || sekme == "teslim";
  sekmeyi_tara(con, sekme, k, b);
  // Parçaların havuzlarını yalnız satırları tutar: birleşirken her parçanın havuzu satırları ilk
  // parçanınkine geçer geçmez gider (hepsi birleşmenin sonuna dek kalıyordu, okumanın tepesinde).
  auto dilimler = k.dilimler();
  for (auto& p : k.parcalar) p.havuz = {};
  havuzlari_birlestir(dilimler);
  HazirAskilar h;
  h.siralama = s;
  h.simdi = simdi;
  k.birlestir(h.satirlar, h.ozet.ozetler);
  sirala_ve_birak(h, s);
  return h;
}

}  // namespace morvadelin::hold
