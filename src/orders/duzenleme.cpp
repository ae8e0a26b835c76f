#include "orders/duzenleme.h"

#include "core/eczane.h"
#include "core/metin.h"
#include "hold/yer.h"
#include "messages/whatsapp.h"

namespace morvadelin::orders {

namespace {

std::optional<std::string> null_ya(std::string_view s) {
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

std::string metin_ya_bos(const data::Deger& d) { return d.metin_ya().value_or(""); }

SepetKalemi kalem(const data::Satir& r) {
  SepetKalemi k;
  k.barkod = metin_ya_bos(r[0]);
  k.ad = metin_ya_bos(r[1]);
  const std::int64_t m = r[2].bos() ? 0 : r[2].tam();
  k.adet = m == 0 ? 1 : static_cast<int>(m);
  return k;
}

// Bağlantı açık işlemi atmadan bırakmasın: hata yolunda işlem hemen geri alınır.
template <typename Is>
auto islemde(data::Baglanti& con, Is&& is) {
  try {
    return is();
  } catch (...) {
    try {
      if (con.islem_acik()) con.rollback();
    } catch (...) {
      // Geri alınamazsa işlem bağlantının kapanışıyla gider; asıl hata aşağıda yeniden fırlar.
    }
    throw;
  }
}

}  // namespace

std::optional<SiparisAlanlari> siparis_oku(data::Baglanti& con, std::int64_t id) {
  auto r = con.tek(
      "SELECT hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, ekleyen, notlar FROM siparisler WHERE id=?", {id});
  if (!r) return std::nullopt;
  const data::Satir& s = *r;
  return SiparisAlanlari{s[0].metin_ya(), s[1].metin_ya(), s[2].metin_ya(), s[3].metin_ya(),
                         s[4].metin_ya(), s[5].metin_ya(), s[6].metin_ya()};
}

std::vector<SepetKalemi> siparis_kalemleri(data::Baglanti& con, std::int64_t id) {
  std::vector<SepetKalemi> r;
  for (const auto& s : con.calistir("SELECT barkod, urun_adi, miktar FROM siparis_kalemleri WHERE siparis_id=? ORDER BY id",
                                    {id}))
    r.push_back(kalem(s));
  return r;
}

data::IzOkuyucu siparis_izi(std::int64_t id) {
  return [id](data::Baglanti& con) -> std::optional<data::Degerler> {
    auto iz = data::sorgu_izi(con,
                              "SELECT hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, ekleyen, notlar, durum, "
                              "hasta_id FROM siparisler WHERE id=?",
                              {id});
    if (!iz) return iz;
    for (const auto& k :
         con.calistir("SELECT barkod, urun_adi, miktar FROM siparis_kalemleri WHERE siparis_id=? ORDER BY id", {id}))
      iz->insert(iz->end(), k.degerler().begin(), k.degerler().end());
    return iz;
  };
}

const std::vector<std::string_view> SIPARIS_IZ_ADLARI = {"hasta adı", "telefon", "depo",  "ödeme", "çıkış",
                                                         "ekleyen",   "not",     "durum", "hasta"};

bool iz_hazirlaniyor(const data::Degerler& iz) { return iz.size() > 7 && iz[7].metin() == HAZIRLANIYOR; }

data::KosulluSonuc duzeltme_yaz(data::Baglanti& con, std::int64_t id, const Duzeltme& d,
                                const data::Degerler& okunan) {
  auto r = data::kosullu_yaz(con, siparis_izi(id), okunan, [&](data::Baglanti& c) {
    c.calistir(
        "UPDATE siparisler SET hasta_adi=?, telefon=?, depo=?, odeme_durumu=?, cikis_durumu=?, ekleyen=?, notlar=? "
        "WHERE id=?",
        {d.hasta_adi, null_ya(d.telefon), null_ya(d.depo), null_ya(d.odeme), null_ya(d.cikis), null_ya(d.ekleyen),
         null_ya(d.notlar), id});
    c.calistir("DELETE FROM siparis_kalemleri WHERE siparis_id=?", {id});
    std::vector<data::Degerler> kalemler;
    for (const auto& k : d.kalemler) kalemler.push_back({id, null_ya(k.barkod), k.ad, k.adet});
    if (!kalemler.empty())
      c.calistir_hepsi("INSERT INTO siparis_kalemleri (siparis_id, barkod, urun_adi, miktar) VALUES (?,?,?,?)",
                       kalemler);
    return true;
  });
  // Başka terminal arada sildiyse kalemleri yazmak sahipsiz satır bırakırdı: hiçbir şey yazılmadı.
  if (r.durum == data::KosulluSonuc::Durum::Silinmis) throw SiparisBulunamadi();
  return r;
}

std::optional<DevirBilgisi> devir_oku(data::Baglanti& con, std::int64_t id) {
  auto r = con.tek("SELECT hasta_id, hasta_adi, telefon, odeme_durumu, cikis_durumu, notlar FROM siparisler WHERE id=?",
                   {id});
  if (!r) return std::nullopt;
  DevirBilgisi b;
  const data::Satir& s = *r;
  b.hasta_id = s[0].bos() ? 0 : s[0].tam();
  b.hasta_adi = metin_ya_bos(s[1]);
  b.telefon = metin_ya_bos(s[2]);
  b.odeme = metin_ya_bos(s[3]);
  b.cikis = metin_ya_bos(s[4]);
  b.notlar = metin_ya_bos(s[5]);
  b.kalemler = siparis_kalemleri(con, id);
  return b;
}

DevirSonucu devret(data::Baglanti& con, std::int64_t id, const std::string& personel, const std::string& zaman,
                   std::string_view yer_secimi) {
  return islemde(con, [&] {
    DevirSonucu r;
    // Yazma kilidi okumadan önce: iki terminal aynı siparişi aynı anda devredemez.
    con.calistir("BEGIN IMMEDIATE");
    auto durum = con.tek("SELECT durum FROM siparisler WHERE id=?", {id});
    if (!durum) {
      con.rollback();
      r.durum = DevirSonucu::Durum::Yok;
      return r;
    }
    const std::string recete_no = "SIP-" + std::to_string(id);
    if (metin_ya_bos((*durum)[0]) != HAZIRLANIYOR || con.tek("SELECT id FROM askiler WHERE recete_no=?", {recete_no})) {
      con.rollback();
      r.durum = DevirSonucu::Durum::Devredilmis;
      return r;
    }
    r.bilgi = *devir_oku(con, id);
    std::optional<std::string> tc;
    if (r.bilgi.hasta_id != 0)
      if (auto t = con.tek("SELECT tc_tam FROM hastalar WHERE id=?", {r.bilgi.hasta_id})) tc = (*t)[0].metin_ya();
    auto ham = con.tek("SELECT telefon FROM siparisler WHERE id=?", {id});
    con.calistir(
        "INSERT INTO askiler (recete_no, hasta_adi, tc_tam, telefon, kosan_personel, koyma_zamani, durum) "
        "VALUES (?,?,?,?,?,?,?)",
        {recete_no, r.bilgi.hasta_adi, tc, (*ham)[0], personel, zaman, "askida"});
    r.aski_id = con.son_satir_no();
    std::vector<data::Degerler> kalemler;
    for (const auto& k : r.bilgi.kalemler)
      kalemler.push_back({r.aski_id, k.ad, null_ya(k.barkod), std::to_string(k.adet)});
    if (!kalemler.empty())
      con.calistir_hepsi("INSERT INTO aski_kalemler (aski_id, ilac_adi, barkod, miktar) VALUES (?,?,?,?)", kalemler);
    // Yer poşetle aynı işlemde: arada ölen süreç yersiz poşet bırakmaz.
    r.yer = hold::yer_yerlestir(con, r.aski_id, yer_secimi);
    con.calistir("UPDATE siparisler SET durum=? WHERE id=? AND durum=?",
                 {std::string(ECZANEDE_HAZIR), id, std::string(HAZIRLANIYOR)});
    if (con.degisen_satir() != 1) throw std::runtime_error("Sipariş durumu yazılamadı.");
    con.commit();
    r.durum = DevirSonucu::Durum::Tamam;
    return r;
  });
}

std::vector<std::vector<data::Deger>> wa_kalemleri(const std::vector<SepetKalemi>& kalemler) {
  std::vector<std::vector<data::Deger>> r;
  for (const auto& k : kalemler) r.push_back({k.ad, k.adet});
  return r;
}

std::string hazir_mesaji(std::string_view hasta_adi, const std::vector<SepetKalemi>& kalemler, std::string_view odeme,
                         std::string_view kapanis, std::string_view eczane_adi, bool gizle) {
  std::string m = "Merhaba ";
  m += hasta_adi;
  m += ",\n\n*Siparişiniz teslimata hazırdır.* ✅\n\n📦 Hazır Olan Ürünler:\n";
  m += messages::wa_kalem_blogu(wa_kalemleri(kalemler), " ürününüz", gizle);
  m += "\n\n Ödeme Durumu: ";
  m += odeme;
  m += "\n\n";
  const std::string saat = core::kirp(kapanis);
  if (!saat.empty()) m += "Eczanemiz saat *" + saat + "*'a kadar açıktır. ";
  m += "Sağlıklı günler dileriz! ☀️🌿\n📍 ";
  m += eczane_adi;
  return m;
}

std::string hazir_mesaji(std::string_view hasta_adi, const std::vector<SepetKalemi>& kalemler, std::string_view odeme,
                         std::string_view kapanis) {
  return hazir_mesaji(hasta_adi, kalemler, odeme, kapanis, core::eczane_adi(), messages::wa_ilac_gizli_mi());
}

std::string devir_alt_yazisi(bool wa_acildi, bool fis_basildi) {
  std::string r;
  if (wa_acildi) r = "WhatsApp gönderildi";
  if (fis_basildi) r += std::string(r.empty() ? "" : ", ") + "fiş basıldı";
  return r;
}

void silme_izni_iste(ui::OturumHizmeti& oturum, std::function<void(const SilmeIzni&)> is) {
  oturum.yonetici_onayi([is = std::move(is)] { is(SilmeIzni()); }, "Sipariş silme", {});
}

data::KosulluSonuc siparis_sil(data::Baglanti& con, std::int64_t id, const SilmeIzni&, const data::Degerler& okunan) {
  return data::kosullu_yaz(con, siparis_izi(id), okunan, [&](data::Baglanti& c) {
    c.calistir("DELETE FROM siparis_kalemleri WHERE siparis_id=?", {id});
    c.calistir("DELETE FROM siparisler WHERE id=?", {id});
    return true;
  });
}

}  // namespace morvadelin::orders
