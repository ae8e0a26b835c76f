/*
 * Takes a scanned code through delivery without touching the screen: the lookups find a hanging or
 * an already delivered record, the text builders turn it into warnings and questions, and
 * teslim_yaz moves the row from 'askida' to 'teslim'. The texts about undoing a delivery are built
 * from a GeriAlmaSonucu supplied by the caller. Nothing is kept here between calls, and each
 * database function opens its own connection.
 */
#include "hold/teslim.h"

#include "data/baglanti.h"

namespace morvadelin::hold {

std::optional<AskidakiPoset> askidaki_poset(std::string_view kod) {
  data::Baglanti con = data::db_baglan();
  const auto s = con.tek(
      "SELECT id, hasta_adi, tc_tam, telefon, aski_yeri, aski_yeri_soguk, ucret_alindi, hasta_payi FROM askiler "
      "WHERE recete_no=? AND durum='askida' LIMIT 1",
      {kod});
  con.kapat();
  if (!s) return std::nullopt;
  AskidakiPoset p;
  p.id = (*s)[0].tam();
  p.hasta_adi = (*s)[1].metin();
  p.tc_tam = (*s)[2].metin();
  p.telefon = (*s)[3].metin();
  p.aski_yeri = (*s)[4].metin();
  p.aski_yeri_soguk = (*s)[5].metin();
  // Yalnızca sayı olarak 0 "alınmadı"dır; boş değer kaydedilmemiş sayılır.
  const auto& u = (*s)[6];
  // The stored type of the value decides: integer 0 and real 0.0 both give 0, real 12.5 gives 1,
  // and text or NULL matches neither test, so the field stays empty and teslim_uyarilari adds no
  // fee warning.
  if (u.tur() == data::Deger::Tur::Tam) p.ucret_alindi = u.tam();
  if (u.tur() == data::Deger::Tur::Ondalik) p.ucret_alindi = u.ondalik() == 0.0 ? 0 : 1;
  p.hasta_payi = (*s)[7].metin();
  return p;
}

std::optional<TeslimEdilmis> teslim_edilmis(std::string_view kod) {
  try {
    // Opened inside the try, so a failed connection also ends as an empty result; in
    // askidaki_poset the same failure reaches the caller.
    data::Baglanti con = data::db_baglan();
    const auto s = con.tek(
        "SELECT id, hasta_adi, teslim_zamani, teslim_personel FROM askiler WHERE recete_no=? AND durum='teslim' "
        "ORDER BY id DESC LIMIT 1",
        {kod});
    if (!s) return std::nullopt;
    return TeslimEdilmis{(*s)[0].tam(), (*s)[1].metin(), (*s)[2].metin(), (*s)[3].metin()};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> teslim_uyarilari(const AskidakiPoset& p) {
  std::vector<std::string> r;
  if (!p.aski_yeri_soguk.empty())
    r.push_back("İKİ POŞET VAR\n    Normal poşet :  " + (p.aski_yeri.empty() ? std::string("—") : p.aski_yeri) +
                "\n    Soğuk zincir :  " + p.aski_yeri_soguk + "\n    Buzdolabındaki poşeti de alın.");
  if (p.ucret_alindi && *p.ucret_alindi == 0)
    r.push_back("ÜCRET ALINMADI\n    Tahsil edilecek:  " + (p.hasta_payi.empty() ? std::string("0,00") : p.hasta_payi) +
                " TL");
  return r;
}

std::string teslim_sorusu(const AskidakiPoset& p, const std::vector<std::string>& uyarilar) {
  std::string m = p.hasta_adi + "\n\n";
  // The separator precedes each warning except the first, so warnings A and B give the name, A, B
  // and the question, with one blank line between neighbours.
  for (std::size_t i = 0; i < uyarilar.size(); ++i) m += (i ? "\n\n" : "") + uyarilar[i];
  return m + "\n\nTeslim edilsin mi?";
}

std::string bosalan_yerler(const AskidakiPoset& p) {
  std::string r = p.aski_yeri;
  // Places "12" and "Buzdolabı" give "12 + Buzdolabı"; with only the cold place filled, it stands
  // alone without the plus.
  if (!p.aski_yeri_soguk.empty()) r += (r.empty() ? "" : " + ") + p.aski_yeri_soguk;
  return r;
}

std::vector<messages::Kalem> poset_kalemleri(std::int64_t aski_id) {
  data::Baglanti con = data::db_baglan();
  std::vector<messages::Kalem> r;
  for (const auto& s : con.calistir("SELECT ilac_adi, miktar FROM aski_kalemler WHERE aski_id=?", {aski_id}))
    r.push_back({s[0], s[1]});
  return r;
}

bool teslim_yaz(std::int64_t aski_id, std::string_view personel, std::string_view zaman, std::string_view kime,
                const std::optional<std::string>& not_) {
  data::Baglanti con = data::db_baglan();
  con.calistir(
      "UPDATE askiler SET durum='teslim', teslim_personel=?, teslim_zamani=?, teslim_kime=?, teslim_notu=? WHERE "
      "id=? AND durum='askida'",
      {personel, zaman, kime, data::Deger(not_), aski_id});
  // The status test sits in the UPDATE itself, so there is no gap between checking and writing;
  // zero changed rows means the bag was no longer hanging.
  const bool yazildi = con.degisen_satir() > 0;
  con.commit();
  return yazildi;
}

std::string teslim_bilgisi(std::string_view recete_no, const TeslimEdilmis& t) {
  std::string m = std::string(recete_no) + "\n" + (t.teslim_zamani.empty() ? std::string("—") : t.teslim_zamani) +
                  " tarihinde teslim edildi";
  if (!t.teslim_personel.empty()) m += "  (" + t.teslim_personel + ")";
  return m;
}

std::string yeniden_aski_sorusu(std::string_view hasta, std::string_view recete_no) {
  return std::string(hasta) + " — " + std::string(recete_no) +
         "\n\nBu kayıt yeniden ASKIYA alınacak (teslim geri alınır). Devam edilsin mi?";
}

std::string yeniden_askida_metni(std::string_view hasta, std::string_view recete_no, const GeriAlmaSonucu& r) {
  std::string m = std::string(hasta) + " — " + std::string(recete_no) + "\nyeniden askıya alındı.";
  using D = GeriAlmaSonucu::Durum;
  // Decides whether the old slot is named: eski "12" and yer "30" say that 12 is full and send the
  // bag to 30, while an empty eski gives only the instruction for 30. States other than Yeni and
  // Yok add nothing.
  const bool eskisi = !r.eski.empty();
  if (r.durum == D::Yeni)
    m += "\n\n" + (eskisi ? r.eski + " numaralı diş dolu; poşeti " : std::string("Poşeti ")) + r.yer +
         " numaraya asın.";
  if (r.durum == D::Yok)
    m += "\n\n" + (eskisi ? r.eski + " numaralı diş dolu ve boş diş yok" : std::string("Boş diş yok")) +
         ": poşete yer verilemedi.";
  return m;
}

std::string geri_alindi_alti(const GeriAlmaSonucu& r) {
  // Looks at yer and not at durum, so a bag that kept its slot and one that got a new slot share
  // the same wording.
  return r.yer.empty() ? "teslim geri alındı — boş diş yok" : r.yer + " numaraya asın";
}

}  // namespace morvadelin::hold
