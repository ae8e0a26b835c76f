#include "hold/katalog.h"

#include <algorithm>
#include <cstdio>

#include "core/metin.h"
#include "data/baglanti.h"

namespace morvadelin::hold {

namespace {

bool soguk_sozu_mu(const std::string& k) {
  return std::find(SOGUK_SOZ.begin(), SOGUK_SOZ.end(), k) != SOGUK_SOZ.end();
}

void anahtarlari_kur(KatalogListesi& l) {
  l.anahtar_sonu.reserve(l.boyut());
  std::string birlesik;
  for (std::size_t i = 0; i < l.boyut(); ++i) {
    birlesik.assign(l.barkod(i)).append(" ").append(l.ad(i));
    l.anahtar_alani += core::ara_norm(birlesik);
    l.anahtar_sonu.push_back(static_cast<std::uint32_t>(l.anahtar_alani.size()));
  }
  l.anahtar_alani.shrink_to_fit();
}

// Önbellekten ürünler ada göre (eşit adlar barkoda göre).
void onbellek_satirlari(KatalogListesi& l, const data::SogukBarkodlar& soguk) {
  const data::Katalog& k = *l.kaynak;
  l.sira.resize(k.size());
  for (std::uint32_t i = 0; i < l.sira.size(); ++i) l.sira[i] = i;
  // Kaynak barkoda göre sıralı: ada göre kararlı sıralama eşit adları barkoda göre bırakır.
  std::stable_sort(l.sira.begin(), l.sira.end(), [&](std::uint32_t a, std::uint32_t b) { return k.ad(a) < k.ad(b); });
  l.soguklar.reserve(l.sira.size());
  std::string barkod;
  for (const std::uint32_t i : l.sira) l.soguklar.push_back(soguk.count(barkod.assign(k.barkod(i))) != 0);
}

std::vector<Urun> veritabanindan_oku();

}  // namespace

std::shared_ptr<const KatalogListesi> liste_kur(std::vector<Urun> urunler) {
  auto l = std::make_shared<KatalogListesi>();
  {
    std::vector<data::Katalog::Cift> ciftler;
    ciftler.reserve(urunler.size());
    for (const Urun& u : urunler) ciftler.emplace_back(u.barkod, u.ad);
    l->kaynak = std::make_shared<const data::Katalog>(ciftler);
  }
  std::vector<bool> goruldu(l->kaynak->size());
  l->sira.reserve(urunler.size());
  for (const Urun& u : urunler) {
    const std::size_t i = *l->kaynak->sira(u.barkod);
    if (goruldu[i]) continue;
    goruldu[i] = true;
    l->sira.push_back(static_cast<std::uint32_t>(i));
    l->soguklar.push_back(u.soguk != 0);
  }
  anahtarlari_kur(*l);
  return l;
}

std::shared_ptr<const KatalogListesi> liste_kur(const data::KatalogOnbellek& onbellek) {
  auto katalog = onbellek.katalog();
  if (katalog->empty()) return liste_kur(veritabanindan_oku());
  auto l = std::make_shared<KatalogListesi>();
  l->kaynak = std::move(katalog);
  onbellek_satirlari(*l, *onbellek.soguk());
  anahtarlari_kur(*l);
  return l;
}

namespace {

std::vector<Urun> veritabanindan_oku() {
  try {
    data::Baglanti con = data::db_baglan();
    std::vector<Urun> r;
    for (const auto& s :
         con.calistir("SELECT barkod, urun_adi, COALESCE(soguk_zincir,0) FROM urun_katalogu ORDER BY urun_adi"))
      r.push_back({s[0].metin(), s[1].metin(), s[2].tam() != 0 ? 1 : 0});
    return r;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "urun katalogu okunamadi: %s\n", e.what());
    return {};
  }
}

}  // namespace

std::vector<std::string> arama_kelimeleri(std::string_view metin) {
  std::vector<std::string> r;
  for (const auto& p : core::bosluklara_bol(metin)) r.push_back(core::ara_norm(p));
  return r;
}

std::vector<std::size_t> suz(const KatalogListesi& liste, const std::vector<std::string>& kelimeler,
                             bool soguk_yalniz) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < liste.boyut(); ++i) {
    if (soguk_yalniz && liste.soguk(i) == 0) continue;
    const std::string_view a = liste.anahtar(i);
    bool hepsi = true;
    for (const auto& k : kelimeler)
      if (a.find(k) == std::string::npos) {
        hepsi = false;
        break;
      }
    if (hepsi) r.push_back(i);
  }
  return r;
}

std::vector<std::size_t> ara(const KatalogListesi& liste, std::string_view metin) {
  const auto kelimeler = arama_kelimeleri(metin);
  std::vector<std::string> metin_kelimeleri;
  bool soguk_yalniz = false;
  for (const auto& k : kelimeler) {
    if (soguk_sozu_mu(k))
      soguk_yalniz = true;
    else
      metin_kelimeleri.push_back(k);
  }
  auto r = suz(liste, metin_kelimeleri, soguk_yalniz);
  // Soğuk ürün bulunmadıysa "soğuk" da düz bir sözcüktür (adında "soguk" geçen ürünler).
  if (soguk_yalniz && r.empty()) r = suz(liste, kelimeler, false);
  return r;
}

std::optional<std::string> kayitli_urun_adi(std::string_view barkod) {
  data::Baglanti con = data::db_baglan();
  const auto s = con.tek("SELECT urun_adi FROM urun_katalogu WHERE barkod=?", {barkod});
  if (!s) return std::nullopt;
  return (*s)[0].metin();
}

data::IzOkuyucu urun_izi(std::string_view barkod) {
  return [b = std::string(barkod)](data::Baglanti& con) {
    return data::sorgu_izi(con,
                           "SELECT IFNULL(urun_adi,''), CASE WHEN IFNULL(soguk_zincir,0) THEN 1 ELSE 0 END "
                           "FROM urun_katalogu WHERE barkod=?",
                           {b});
  };
}

data::Degerler urun_izi(std::string_view ad, bool soguk) { return {ad, soguk ? 1 : 0}; }

data::KosulluSonuc urun_yaz(data::KatalogOnbellek& onbellek, std::string_view barkod, std::string_view ad, bool soguk,
                            std::string_view eski_barkod, const data::Degerler& okunan) {
  const bool degisti = !eski_barkod.empty() && eski_barkod != barkod;
  auto yaz = [&](data::Baglanti& con) {
    if (degisti) con.calistir("DELETE FROM urun_katalogu WHERE barkod=?", {eski_barkod});
    con.calistir(
        "INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES (?,?,?) ON CONFLICT(barkod) DO UPDATE SET "
        "urun_adi=excluded.urun_adi, soguk_zincir=excluded.soguk_zincir",
        {barkod, ad, soguk ? 1 : 0});
    return true;
  };
  data::KosulluSonuc r;
  {
    data::Baglanti con = data::db_baglan();
    if (eski_barkod.empty()) {
      yaz(con);
      con.commit();
    } else {
      // Düzenlenen satır açıldığı gibi değilse başka terminalin adı ya da soğuk işareti geri alınmaz.
      r = data::kosullu_yaz(con, urun_izi(eski_barkod), okunan, yaz);
      if (!r.yazildi()) return r;
    }
  }
  const std::string b(barkod);
  if (degisti) onbellek.sil(std::string(eski_barkod));
  onbellek.ekle(b, std::string(ad));
  onbellek.soguk_ayarla(b, soguk);
  return r;
}

data::KosulluSonuc urun_sil(data::KatalogOnbellek& onbellek, std::string_view barkod, const data::Degerler& okunan) {
  data::KosulluSonuc r;
  {
    data::Baglanti con = data::db_baglan();
    r = data::kosullu_yaz(con, urun_izi(barkod), okunan, [&](data::Baglanti& c) {
      c.calistir("DELETE FROM urun_katalogu WHERE barkod=?", {barkod});
      return true;
    });
  }
  const std::string b(barkod);
  if (r.yazildi() || r.durum == data::KosulluSonuc::Durum::Silinmis) {
    onbellek.sil(b);
  } else if (r.simdi && r.simdi->size() == 2) {
    // Sayfa önbellekten yeniden yüklenince satırın güncel hâlini göstersin.
    onbellek.ekle(b, (*r.simdi)[0].metin());
    onbellek.soguk_ayarla(b, (*r.simdi)[1].tam() != 0);
  }
  return r;
}

}  // namespace morvadelin::hold
