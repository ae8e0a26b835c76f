#include "print/alanlar.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/eczane.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "print/yazi_tipi.h"

namespace morvadelin::print {

using data::Deger;

namespace {

// Saklanan değer "boş mu": yok, sıfır, boş metin.
bool yanlis_mi(const Deger& v) {
  switch (v.tur()) {
    case Deger::Tur::Bos:
      return true;
    case Deger::Tur::Tam:
      return v.tam() == 0;
    case Deger::Tur::Ondalik:
      return v.ondalik() == 0.0;
    case Deger::Tur::Metin:
      return v.metin().empty();
    case Deger::Tur::Ikili:
      return v.ikili()->empty();
  }
  return true;
}

bool sayi_bir_mi(const Deger& v) {
  return (v.tur() == Deger::Tur::Tam && v.tam() == 1) || (v.tur() == Deger::Tur::Ondalik && v.ondalik() == 1.0);
}
bool sayi_sifir_mi(const Deger& v) {
  return (v.tur() == Deger::Tur::Tam && v.tam() == 0) || (v.tur() == Deger::Tur::Ondalik && v.ondalik() == 0.0);
}

std::string birlestir(std::initializer_list<std::string> parcalar) {
  std::string r;
  for (const auto& p : parcalar) {
    if (p.empty()) continue;
    if (!r.empty()) r += AYRAC;
    r += p;
  }
  return r;
}

}  // namespace

std::int64_t say(const Deger& v) {
  if (v.tur() == Deger::Tur::Tam) return v.tam();
  if (v.tur() == Deger::Tur::Ondalik) {
    const double d = v.ondalik();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(d);
  }
  if (v.tur() != Deger::Tur::Metin) return 0;
  std::string m = core::kirp(v.metin());
  for (char& c : m)
    if (c == ',') c = '.';
  if (m.empty()) return 0;
  // İşaret, rakamlar, en çok bir nokta, isteğe bağlı üs; başka her şey (harf, ikinci nokta) 0.
  size_t i = 0;
  if (m[i] == '+' || m[i] == '-') ++i;
  size_t rakam = 0, nokta = 0;
  while (i < m.size() && (std::isdigit(static_cast<unsigned char>(m[i])) || m[i] == '.')) {
    if (m[i] == '.') ++nokta;
    else ++rakam;
    ++i;
  }
  if (rakam == 0 || nokta > 1) return 0;
  if (i < m.size() && (m[i] == 'e' || m[i] == 'E')) {
    size_t j = i + 1;
    if (j < m.size() && (m[j] == '+' || m[j] == '-')) ++j;
    const size_t bas = j;
    while (j < m.size() && std::isdigit(static_cast<unsigned char>(m[j]))) ++j;
    if (j == bas) return 0;
    i = j;
  }
  if (i != m.size()) return 0;
  double d = 0;
  const char* bas = m.data() + (m[0] == '+' ? 1 : 0);
  auto [son, hata] = std::from_chars(bas, m.data() + m.size(), d);
  if (hata != std::errc{} || son != m.data() + m.size()) return 0;
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(d);
}

bool kalem_var_mi(const Deger& miktar) {
  if (yanlis_mi(miktar)) return false;
  const std::string m = core::kirp(miktar.metin());
  return !m.empty() && m != "0";
}

std::optional<AskiKaydi> aski_kaydi_oku(data::Baglanti& con, std::int64_t aski_id, std::optional<bool> soguk) {
  auto s = con.tek(
      "SELECT hasta_adi, recete_no, kosan_personel, koyma_zamani, hasta_payi, not_, uzaktan_recete, aski_yeri, "
      "aski_yeri_soguk, ucret_alindi FROM askiler WHERE id=?",
      {aski_id});
  std::vector<data::Satir> kalemler =
      soguk ? con.calistir("SELECT ilac_adi, miktar, recete_miktari FROM aski_kalemler WHERE aski_id=? AND "
                           "COALESCE(soguk,0)=?",
                           {aski_id, *soguk ? 1 : 0})
            : con.calistir("SELECT ilac_adi, miktar, recete_miktari FROM aski_kalemler WHERE aski_id=?", {aski_id});
  if (!s) return std::nullopt;
  AskiKaydi k{(*s)[0], (*s)[1], (*s)[3], (*s)[4], (*s)[5], (*s)[6], (*s)[7], (*s)[8], (*s)[9], {}};
  for (const auto& r : kalemler) k.kalemler.push_back({r[0], r[1], r[2]});
  return k;
}

std::optional<FisVerisi> aski_fis_verisi(const AskiKaydi& k, std::optional<bool> soguk, const std::string& eczane) {
  // Bölünmüş poşetin bir parçasında poşete konmuş kalem yoksa basılacak bir şey yok; bütün poşet
  // kalemsiz de basılır.
  if (soguk) {
    bool var = false;
    for (const auto& kl : k.kalemler) var = var || kalem_var_mi(kl.miktar);
    if (!var) return std::nullopt;
  }
  FisVerisi f;
  f.baslik = k.hasta_adi.metin();
  f.yer = (soguk && *soguk && !k.aski_yeri_soguk.metin().empty()) ? k.aski_yeri_soguk.metin() : k.aski_yeri.metin();
  for (const auto& kl : k.kalemler) f.kalemler.push_back({kl.ilac_adi.metin(), say(kl.miktar), say(kl.recete_miktari)});
  f.tutar = (yanlis_mi(k.hasta_payi) ? std::string("0,00") : k.hasta_payi.metin()) + " TL";
  f.odeme = sayi_bir_mi(k.ucret_alindi) ? "Ücret Alındı" : sayi_sifir_mi(k.ucret_alindi) ? "Ücret Alınmadı" : "";
  const std::string rno = k.recete_no.metin();
  f.qr = rno;
  f.not_ = k.not_.metin();
  f.soguk = soguk && *soguk;
  f.serit = !soguk ? "" : *soguk ? "Soğuk Zincir — Buzdolabı" : "Normal Poşet (1/2)";
  f.uzaktan = !yanlis_mi(k.uzaktan_recete);
  f.eczane = eczane;
  const std::string zaman = core::zaman_goster(k.koyma_zamani.metin_ya(), "");
  f.etiket_alt = birlestir({zaman, rno});
  if (f.uzaktan) f.etiket_alt = "UZAKTAN REÇETE · " + f.etiket_alt;
  f.alt = birlestir({zaman, f.uzaktan ? "UZAKTAN REÇETE" : ""});
  f.alt2 = rno.empty() ? "" : "Reçete: " + rno;
  return f;
}

std::optional<FisVerisi> aski_fis_verisi(std::int64_t aski_id, std::optional<bool> soguk) {
  std::optional<AskiKaydi> k;
  {
    data::Baglanti con = data::db_baglan();
    k = aski_kaydi_oku(con, aski_id, soguk);
  }
  if (!k) return std::nullopt;
  return aski_fis_verisi(*k, soguk, core::eczane_adi());
}

std::optional<SiparisKaydi> siparis_kaydi_oku(data::Baglanti& con, std::int64_t aski_id) {
  auto s = con.tek("SELECT hasta_adi, kosan_personel, koyma_zamani, aski_yeri FROM askiler WHERE id=?", {aski_id});
  const auto kalemler = con.calistir("SELECT ilac_adi, miktar FROM aski_kalemler WHERE aski_id=?", {aski_id});
  if (!s) return std::nullopt;
  SiparisKaydi k{(*s)[0], (*s)[2], (*s)[3], {}};
  for (const auto& r : kalemler) k.kalemler.push_back({r[0], r[1]});
  return k;
}

FisVerisi siparis_fis_verisi(const SiparisKaydi& k, std::int64_t sip_id, const std::string& odeme,
                             const std::string& cikis, const std::string& notu, const std::string& eczane) {
  FisVerisi f;
  const std::string qr = "SIP-" + std::to_string(sip_id);
  const std::string zaman = core::dilim(k.koyma_zamani.metin(), 0, 16);
  std::string not_satiri = notu;
  // Ana programda çıkışı yapılmamış ürün poşeti bırakanın gözüne çarpsın.
  if (const std::string c = et_buyuk(cikis); !cikis.empty() && c.find("YAPILMADI") != std::string::npos)
    not_satiri = notu.empty() ? c : c + std::string(AYRAC) + notu;
  f.baslik = k.hasta_adi.metin();
  f.yer = k.aski_yeri.metin();
  for (const auto& kl : k.kalemler) f.kalemler.push_back({kl.ilac_adi.metin(), say(kl.miktar), say(kl.miktar)});
  f.odeme = odeme;
  f.qr = qr;
  f.not_ = not_satiri;
  f.serit = "Sipariş";
  f.uzaktan = true;
  f.eczane = eczane;
  f.etiket_alt = birlestir({"SİPARİŞ", zaman, qr});
  f.alt = zaman;
  f.alt2 = "Sipariş: " + qr;
  return f;
}

std::optional<FisVerisi> siparis_fis_verisi(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                                            const std::string& cikis, const std::string& notu) {
  std::optional<SiparisKaydi> k;
  {
    data::Baglanti con = data::db_baglan();
    k = siparis_kaydi_oku(con, aski_id);
  }
  if (!k) return std::nullopt;
  return siparis_fis_verisi(*k, sip_id, odeme, cikis, notu, core::eczane_adi());
}

}  // namespace morvadelin::print
