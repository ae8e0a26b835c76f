#include "orders/sepet.h"

#include <algorithm>
#include <climits>

#include "core/metin.h"
#include "core/zaman.h"

namespace morvadelin::orders {

namespace {

bool rakam(char c) { return c >= '0' && c <= '9'; }

// İşaretsiz rakam dizisi; int'e sığmayan int'in en büyüğüne iner.
int rakamlardan(std::string_view s) {
  long long n = 0;
  for (char c : s) {
    n = n * 10 + (c - '0');
    if (n > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(n);
}

std::optional<std::string> bos_ise_null(std::string_view s) {
  std::string k = core::kirp(s);
  if (k.empty()) return std::nullopt;
  return k;
}

}  // namespace

std::string kisa_ad(const std::optional<std::string>& ad, std::size_t uzunluk) {
  std::string tek;
  if (ad) {
    const auto parcalar = core::bosluklara_bol(*ad);
    for (std::size_t i = 0; i < parcalar.size(); ++i) tek += (i ? " " : "") + parcalar[i];
  }
  const std::u32string u = core::utf32(tek);
  if (u.size() <= uzunluk) return tek;
  return core::utf8(u.substr(0, uzunluk == 0 ? 0 : uzunluk - 1)) + "…";
}

std::string eklendi_metni(const std::string& ad, int adet) { return "✓ " + kisa_ad(ad, 16) + " ×" + std::to_string(adet); }

BarkodSonucu barkod_bul(std::string_view metin, const data::Katalog& katalog, const std::vector<SepetKalemi>& sepet) {
  BarkodSonucu r;
  r.bc = core::kirp(metin);
  if (r.bc.empty()) return r;
  const auto ad = katalog.bul(r.bc);
  if (!ad || ad->empty()) {
    r.tur = BarkodSonucu::Tur::Yok;
    return r;
  }
  // Barkodsuz kalemlerin boş barkodu boş aramaya hiç ulaşmaz: onlar hiçbir zaman "zaten listede" değil.
  if (std::any_of(sepet.begin(), sepet.end(), [&](const SepetKalemi& k) { return k.barkod == r.bc; })) {
    r.tur = BarkodSonucu::Tur::Zaten;
    return r;
  }
  r.tur = BarkodSonucu::Tur::Bulundu;
  r.ad = std::string(*ad);
  return r;
}

std::optional<int> eklenecek_adet(std::string_view metin) {
  const std::string k = core::kirp(metin);
  std::string_view s = k;
  bool eksi = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    eksi = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !std::all_of(s.begin(), s.end(), rakam)) return std::nullopt;
  const int n = rakamlardan(s);
  if (eksi || n < 1) return std::nullopt;
  return n;
}

int barkodsuz_adet(std::string_view metin) { return eklenecek_adet(metin).value_or(1); }

std::optional<int> satir_adedi(std::string_view metin) {
  const std::string k = core::kirp(metin);
  if (k.empty() || !std::all_of(k.begin(), k.end(), rakam)) return std::nullopt;
  return std::clamp(rakamlardan(k), SATIR_EN_AZ, SATIR_EN_COK);
}

int adet_adimi(int adet, int d) {
  const long long n = static_cast<long long>(adet) + d;
  return static_cast<int>(std::clamp<long long>(n, SATIR_EN_AZ, SATIR_EN_COK));
}

bool barkodsuz_listede(const std::vector<SepetKalemi>& sepet, std::string_view ad) {
  return std::any_of(sepet.begin(), sepet.end(), [&](const SepetKalemi& k) { return k.barkod.empty() && k.ad == ad; });
}

std::optional<KayitEngeli> kayit_engeli(bool hasta_secili, std::string_view hasta_adi, std::string_view tel,
                                        bool sepet_bos) {
  if (!hasta_secili)
    return KayitEngeli{"Hasta Seçilmedi",
                       "Lütfen listeden bir hasta seçin.\n\nHasta kayıtlı değilse önce Rehber'e ekleyin."};
  if (tel.empty())
    return KayitEngeli{"Telefon Yok",
                       std::string(hasta_adi) + " için telefon tanımlı değil.\nRehber'de hasta kaydını güncelleyin."};
  if (sepet_bos) return KayitEngeli{"Ürün Yok", "En az bir ürün ekleyin."};
  return std::nullopt;
}

UrunAdimi enter_adimi(bool oneri_acik, std::string_view metin) {
  if (oneri_acik) return UrunAdimi::Oneriden;
  return core::kirp(metin).empty() ? UrunAdimi::KaydaGec : UrunAdimi::Ara;
}

UrunAdimi sec_adimi(bool bekleyen_var, bool oneri_acik) {
  if (bekleyen_var) return UrunAdimi::AdetEkle;
  return oneri_acik ? UrunAdimi::Oneriden : UrunAdimi::Ara;
}

UrunFormu eksik_urun_formu(const std::string& deger) {
  if (core::rakam_mi(deger)) return {deger, {}};
  return {{}, deger};
}

YeniUrun yeni_urun(std::string_view barkod, std::string_view ad, std::string_view adet_metni,
                   const std::vector<SepetKalemi>& sepet) {
  SepetKalemi k{core::kirp(barkod), core::kirp(ad), 1};
  if (k.ad.empty()) return {};
  if (!k.barkod.empty()) return {YeniUrun::Tur::Kataloga, std::move(k)};
  if (barkodsuz_listede(sepet, k.ad)) return {YeniUrun::Tur::Zaten, std::move(k)};
  k.adet = barkodsuz_adet(adet_metni);
  return {YeniUrun::Tur::Sepete, std::move(k)};
}

KayitDugmesi kayit_dugmesi(bool hasta_secili, std::string_view tel, bool sepet_bos) {
  if (!hasta_secili) return {"①  Önce hasta seçin", false};
  if (tel.empty()) return {"Hastanın telefonu yok — Rehber'den ekleyin", false};
  if (sepet_bos) return {"②  Ürün ekleyin", false};
  return {std::string(KAYIT_HAZIR), true};
}

KatalogDizini::KatalogDizini(std::shared_ptr<const data::Katalog> katalog) : katalog_(std::move(katalog)) {
  if (!katalog_) katalog_ = std::make_shared<data::Katalog>();
  girdiler_.reserve(katalog_->size());
  std::vector<std::uint32_t> son;
  son.reserve(katalog_->size());
  for (const auto& [bc, ad] : *katalog_) {
    alan_ += core::ara_norm(ad);
    son.push_back(static_cast<std::uint32_t>(alan_.size()));
  }
  alan_.shrink_to_fit();
  // Görünümler alan bütünüyle kurulduktan sonra: büyürken taşınan alana bakmasınlar.
  std::uint32_t bas = 0;
  std::size_t i = 0;
  for (const auto& [bc, ad] : *katalog_) {
    girdiler_.push_back({bc, ad, std::string_view(alan_).substr(bas, son[i] - bas)});
    bas = son[i++];
  }
  sira_.reserve(girdiler_.size());
  for (const auto& g : girdiler_) sira_.push_back(&g);
  std::stable_sort(sira_.begin(), sira_.end(), [](const Girdi* a, const Girdi* b) { return a->katli < b->katli; });
}

KatalogDizini::Oneriler KatalogDizini::oneriler(std::string_view metin) const {
  Oneriler r;
  const std::string k = core::kirp(metin);
  if (core::uzunluk(k) < ONERI_EN_AZ || core::rakam_mi(k)) return r;
  const std::string anahtar = core::ara_norm(k);
  // Sıralı dizide yürümek, eşleşenleri (başta tutan önce, sonra katlanmış ad) sıralamanın kendisi:
  // sıra kararlı kurulduğu için eşitler kataloğun sırasında kalır.
  std::vector<const Girdi*> bas, ic;
  bool tutan = false;
  for (const Girdi* g : sira_) {
    const auto yer = g->katli.find(anahtar);
    if (yer == std::string::npos) continue;
    tutan = true;
    if (yer == 0) {
      bas.push_back(g);
      if (bas.size() == ONERI_EN_COK) break;
    } else if (ic.size() < ONERI_EN_COK) {
      ic.push_back(g);
    }
  }
  if (!tutan) {
    r.tur = Oneriler::Tur::Yok;
    return r;
  }
  r.tur = Oneriler::Tur::Var;
  r.satirlar = std::move(bas);
  for (const Girdi* g : ic) {
    if (r.satirlar.size() == ONERI_EN_COK) break;
    r.satirlar.push_back(g);
  }
  return r;
}

std::vector<const KatalogDizini::Girdi*> KatalogDizini::secici(std::string_view metin) const {
  const std::string anahtar = core::ara_norm(core::kirp(metin));
  if (anahtar.empty()) return sira_;
  std::vector<const Girdi*> r;
  for (const Girdi* g : sira_)
    if (g->katli.find(anahtar) != std::string::npos || g->barkod.find(anahtar) != std::string::npos) r.push_back(g);
  return r;
}

std::shared_ptr<const KatalogDizini> KatalogDizinleri::al() {
  auto kt = onbellek_->katalog();
  if (!son_ || son_->katalog() != kt) son_ = std::make_shared<const KatalogDizini>(std::move(kt));
  return son_;
}

void katalog_urun_yaz(data::Baglanti& con, const std::string& barkod, const std::string& ad) {
  con.calistir(
      "INSERT INTO urun_katalogu(barkod, urun_adi) VALUES (?, ?) "
      "ON CONFLICT(barkod) DO UPDATE SET urun_adi = excluded.urun_adi",
      {barkod, ad});
  con.commit();
}

std::int64_t siparis_yaz(data::Baglanti& con, const YeniSiparis& s) {
  const std::string tarih = core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M:%S");
  con.calistir(
      "INSERT INTO siparisler(hasta_id, hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, "
      "tarih, notlar) VALUES (?, ?, ?, ?, ?, ?, 'Hazırlanıyor', ?, ?, ?)",
      {s.hasta_id, s.hasta_adi, s.telefon, bos_ise_null(s.depo), s.odeme, s.cikis, s.ekleyen, tarih,
       bos_ise_null(s.notlar)});
  const std::int64_t id = con.son_satir_no();
  std::vector<data::Degerler> kalemler;
  for (const auto& k : s.kalemler) kalemler.push_back({id, k.barkod, k.ad, k.adet});
  if (!kalemler.empty())
    con.calistir_hepsi("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, ?, ?, ?)",
                       kalemler);
  con.commit();
  return id;
}

}  // namespace morvadelin::orders
