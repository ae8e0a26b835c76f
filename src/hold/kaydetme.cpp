#include "hold/kaydetme.h"

#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "hold/soguk.h"
#include "hold/yer.h"
#include "messages/whatsapp.h"

namespace morvadelin::hold {

namespace {

data::Deger bos_null(const std::string& s) { return s.empty() ? data::Deger() : data::Deger(s); }

std::string tire(const std::string& s) { return s.empty() ? "—" : s; }

}  // namespace

bool cep_numarasi_mi(std::string_view tel) {
  if (tel.size() != 10 || tel[0] != '5') return false;
  for (char c : tel)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::size_t> barkodlu_satir(const std::vector<FormKalemi>& kalemler) {
  for (std::size_t i = 0; i < kalemler.size(); ++i)
    if (kalemler[i].miktar > 0 && kalemler[i].ad == kalemler[i].barkod) return i;
  return std::nullopt;
}

bool soguk_var_mi(const std::vector<FormKalemi>& kalemler) {
  for (const auto& k : kalemler)
    if (k.miktar > 0 && k.soguk) return true;
  return false;
}

std::string secilen_ozeti(const std::vector<FormKalemi>& kalemler) {
  std::string r;
  for (const auto& k : kalemler) {
    if (k.miktar <= 0) continue;
    if (!r.empty()) r += "\n";
    r += "   • " + k.ad + " × " + std::to_string(k.miktar);
  }
  return r.empty() ? "   (boş)" : r;
}

Soru kip_sorusu(const FormDegerleri& f) {
  Soru s;
  std::string acilis;
  if (f.mod.yeniden()) {
    s.baslik = "Yeniden Askıya Al";
    acilis = "⚠  BU REÇETE DAHA ÖNCE TESLİM EDİLMİŞ!\n\nDevam ederseniz o kayıt yeniden askıya alınır ve önceki "
             "teslim bilgisi silinir.\n\n";
  } else {
    s.baslik = "Poşetleri Birleştirin";
    acilis = "⚠  MEVCUT POŞETLERİ BİRLEŞTİRMEYİ UNUTMAYIN!\n\n";
  }
  s.metin = acilis + f.hasta + " için poşet içeriğinde şu ilaçlar olmalı:\n\n" + secilen_ozeti(f.kalemler) +
            "\n\nPoşet içeriği bununla aynı olacak şekilde birleştirildi mi? Doğru mu?";
  return s;
}

std::string pay_kaydi(const FormDegerleri& f) { return f.pay_dokunuldu ? pay_bicim(f.pay) : f.pay_medula; }

std::string poset_mesaji(const std::string& hasta, bool uzaktan, const std::string& ilac_listesi,
                         const std::string& saat_satiri, const std::string& eczane) {
  const std::string imza = "\n\n💚 *" + eczane + "*";
  if (uzaktan)
    return "Merhaba " + hasta + ",\n\nİlaçlarınız hazır. ✅\n" + ilac_listesi + "\n\n" + saat_satiri +
           "\n\nSağlıklı günler dileriz. ☀️" + imza;
  return "Merhaba " + hasta + ",\n\nEksik ilaçlarınız hazırlandı.\n\n" + ilac_listesi + "\n\n" + saat_satiri +
         "\n\nSağlıklı günler dileriz." + imza;
}

std::string poset_kalem_blogu(const std::vector<FormKalemi>& kalemler) {
  std::vector<messages::Kalem> k;
  for (const auto& s : kalemler)
    if (s.miktar > 0) k.push_back({data::Deger(s.ad), data::Deger(s.miktar)});
  return messages::wa_kalem_blogu(k, " ilacınız");
}

GuncelMod simdiki_kip(data::Baglanti& con, std::string_view recete_no) {
  GuncelMod m;
  if (recete_no.empty()) return m;
  if (auto s = con.tek("SELECT id, koyma_zamani FROM askiler WHERE recete_no=? AND durum='askida' "
                       "ORDER BY id DESC LIMIT 1",
                       {recete_no})) {
    m.id = (*s)[0].tam();
    m.koyma = (*s)[1].metin();
    return m;
  }
  if (auto s = con.tek("SELECT id, koyma_zamani, teslim_zamani FROM askiler WHERE recete_no=? AND durum='teslim' "
                       "ORDER BY id DESC LIMIT 1",
                       {recete_no})) {
    m.id = (*s)[0].tam();
    m.koyma = (*s)[1].metin();
    m.teslim = tire((*s)[2].metin());
  }
  return m;
}

Yazim aski_yaz(const FormDegerleri& f, std::string personel, const std::string& zaman) {
  if (personel.empty()) personel = "—";
  const std::string not_ = core::kirp(f.not_);
  const std::string pay = pay_kaydi(f);
  const bool soguk = soguk_var_mi(f.kalemler);
  const std::int64_t ucret = f.ucret;
  const std::int64_t uzaktan = f.uzaktan ? 1 : 0;
  Yazim r;
  // Buzdolabı yeri gerekirse kendi bağlantısıyla kurulur: açık yazma işleminin içinde kendini beklerdi.
  const std::string buzdolabi = soguk ? buzdolabi_yeri() : std::string();
  {
    data::Baglanti con = data::db_baglan();
    // Kip denetimi ile yazım aynı yazma kilidinin altında: arada başka terminal poşeti değiştiremez.
    con.calistir("BEGIN IMMEDIATE");
    // Boş reçete numarası her zaman yeni poşettir: denetlenecek bir kip yok.
    if (!f.recete_no.empty()) {
      r.simdiki = simdiki_kip(con, f.recete_no);
      if (r.simdiki.id != f.mod.id || r.simdiki.yeniden() != f.mod.yeniden()) {
        r.durum = Yazim::Durum::KipDegisti;
        con.rollback();
        return r;
      }
    }
    if (!f.mod.id) {
      con.calistir(
          "INSERT INTO askiler (recete_no, tc_tam, hasta_adi, kosan_personel, koyma_zamani, not_, hasta_payi, "
          "telefon, recete_zamani, uzaktan_recete, ucret_alindi) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
          {bos_null(f.recete_no), bos_null(f.tc), f.hasta, personel, zaman, bos_null(not_), bos_null(pay),
           bos_null(f.telefon), bos_null(f.recete_zamani), uzaktan, ucret});
      r.aski_id = con.son_satir_no();
    } else {
      r.aski_id = *f.mod.id;
      // Eski diş yalnızca hâlâ boşsa kalır (teslimden sonra başka poşete verilmiş olabilir); değilse
      // boşalır ve yer adımı yenisini verir: iki askıdaki poşet aynı dişi paylaşmaz.
      bool yeri_birak = false;
      if (auto s = con.tek("SELECT aski_yeri FROM askiler WHERE id=?", {r.aski_id}); s && !(*s)[0].bos()) {
        const std::string eski = (*s)[0].metin();
        yeri_birak = !eski.empty() && dolu_yerler_haric(con, r.aski_id).count(eski) && !ozel_yer_mi(con, eski);
      }
      con.calistir(
          "UPDATE askiler SET hasta_adi=?, kosan_personel=?, koyma_zamani=?, not_=?, hasta_payi=?, telefon=?, "
          "uzaktan_recete=?, ucret_alindi=?, durum='askida', teslim_personel=NULL, teslim_zamani=NULL, "
          "teslim_kime=NULL, teslim_notu=NULL, aski_yeri=CASE WHEN ? THEN NULL ELSE aski_yeri END, "
          "aski_yeri_soguk=CASE WHEN ? THEN aski_yeri_soguk ELSE NULL END WHERE id=? AND durum=?",
          {f.hasta, personel, zaman, bos_null(not_), bos_null(pay), bos_null(f.telefon), uzaktan, ucret,
           yeri_birak ? 1 : 0, soguk ? 1 : 0, r.aski_id, f.mod.yeniden() ? "teslim" : "askida"});
      if (con.degisen_satir() != 1) throw std::runtime_error("Askı kaydı güncellenemedi.");
      con.calistir("DELETE FROM aski_kalemler WHERE aski_id=?", {r.aski_id});
    }
    for (const auto& k : f.kalemler)
      con.calistir(
          "INSERT INTO aski_kalemler (aski_id, ilac_adi, barkod, miktar, recete_miktari, soguk) VALUES "
          "(?,?,?,?,?,?)",
          {r.aski_id, k.ad, k.barkod, k.miktar, k.recete_miktari, k.soguk ? 1 : 0});
    // Yer poşetle aynı işlemde: arada kesilen kayıt askıda yersiz ve etiketsiz poşet bırakmaz.
    r.yer = yer_yerlestir(con, r.aski_id, f.yer);
    if (soguk) {
      con.calistir("UPDATE askiler SET aski_yeri_soguk=? WHERE id=?", {buzdolabi, r.aski_id});
      r.soguk_yer = buzdolabi;
    }
    con.commit();
  }
  // Günlük satırları commit'ten sonra: geri alınan bir yazımın izi kalmasın.
  if (f.mod.yeniden())
    core::gunluk_yaz("aski", "Teslim edilmiş askı yeniden askıya alındı: askı " + std::to_string(r.aski_id) +
                                 " · önceki teslim " + tire(f.mod.teslim));
  if (f.pay_dokunuldu && pay != f.pay_medula)
    core::gunluk_yaz("aski", "Tutar elle değiştirildi: " + tire(f.pay_medula) + " → " + tire(pay) + " · askı " +
                                 std::to_string(r.aski_id));
  return r;
}

}  // namespace morvadelin::hold
