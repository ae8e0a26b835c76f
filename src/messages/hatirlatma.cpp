/*
 * Reads, words and records reminders for bags that wait on hold, without touching any window. The
 * list comes from one query and is aged and filtered in memory, and the message text is put
 * together from settings and two small database reads. A record is written only through a
 * conditional write that checks the bag's status again, so a list read earlier can't lead to a
 * record for a bag that has since left that state. Each function opens its own connection, and the
 * background write relies on that.
 */
#include "messages/hatirlatma.h"

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/ayar.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/kosullu_yazim.h"

namespace morvadelin::messages {

// The table comes first because the index refers to it. Both statements use IF NOT EXISTS, so the
// window can call this at every opening.
void hatirlatma_tablosu_kur() {
  try {
    data::Baglanti con = data::db_baglan();
    con.calistir(HATIRLATMA_TABLOSU);
    con.calistir(HATIRLATMA_DIZINI);
    con.commit();
  } catch (const std::exception& e) {
    // Tablo yoksa pencere gönderim durumunu "gönderilmedi" okur; kayıt denemesi hatayı yeniden yazar.
    core::hata_yaz("hatirlatma", "Hatirlatma tablosu kurulamadi", e);
  }
}

// Clock times play no part: a bag placed at 23:50 yesterday counts as 1 day even ten minutes
// later. A date after bugun gives a negative number.
std::int64_t gun_hesapla(std::string_view koyma_zamani, std::chrono::year_month_day bugun) {
  const auto z = core::zaman_coz(koyma_zamani);
  if (!z) return 0;
  return (std::chrono::sys_days(bugun) - std::chrono::sys_days(z->takvim())).count();
}

std::vector<HatirlatmaKaydi> hatirlatma_listesi(std::int64_t gun_esigi, std::chrono::year_month_day bugun) {
  data::Baglanti con = data::db_baglan();
  const auto satirlar = con.calistir(HATIRLATMA_LISTESI);
  con.kapat();
  std::vector<HatirlatmaKaydi> r;
  for (const auto& s : satirlar) {
    // Columns are taken by position, so this line, the SELECT order and the field order of
    // HatirlatmaKaydi must change together. The 0 holds the place of gun until the next line fills
    // it.
    HatirlatmaKaydi k{s[0].tam(), s[1].metin(), s[2].metin(), s[3].metin(), 0, s[4].metin(), s[5].metin()};
    k.gun = gun_hesapla(k.koyma_zamani, bugun);
    // An unreadable time has age 0, so such a bag is listed only when the threshold is 0 or less.
    if (k.gun >= gun_esigi) r.push_back(std::move(k));
  }
  // The sort must be stable: bags of the same age keep the query's koyma_zamani order, so 09:00
  // stays ahead of 15:00 on the same day.
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.gun < b.gun; });
  return r;
}

std::optional<std::string> gonderildi_mi(std::int64_t aski_id, std::int64_t esik) {
  try {
    data::Baglanti con = data::db_baglan();
    const auto s = con.tek(
        "SELECT gonderim_zamani FROM aski_hatirlatma WHERE aski_id=? AND gun_esigi=? ORDER BY id DESC LIMIT 1",
        {aski_id, esik});
    if (!s) return std::nullopt;
    return (*s)[0].metin();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string yas_rengi(std::int64_t gun) {
  // The higher limit is tested first; otherwise 75 days would already match 30.
  if (gun >= 60) return "#DC5363";
  if (gun >= 30) return "#8A6410";
  return {};
}

bool siparis_poseti_mi(std::string_view recete_no) { return core::buyuk_harf(recete_no).starts_with("SIP-"); }

std::string hatirlatma_mesaji(bool siparis, std::string_view hasta_adi, std::int64_t gun, std::string_view blok,
                              std::string_view odeme, std::string_view kapanis, std::string_view eczane_adi) {
  const std::string g = std::to_string(gun);
  const std::string ad(hasta_adi);
  std::string m;
  if (siparis) {
    m = "Merhaba *" + ad + "*,\n\nSiparişiniz *" + g + " gün önce* hazırlanmış olup, *" + g +
        " gündür* eczanemizde teslim alınmayı beklemektedir. Gözden kaçmış olabileceğini düşünerek size hatırlatma "
        "yapmak istedik.\n\n";
    // An empty block or payment status takes its heading with it, so the patient never sees a
    // title with nothing under it.
    if (!blok.empty()) m += "*📦 Teslim Alınmayı Bekleyen Ürününüz*\n" + std::string(blok) + "\n\n";
    if (!odeme.empty()) m += "*💳 Ödeme Durumu:* " + std::string(odeme) + "\n\n";
    m += "Uygun olduğunuzda ürününüzü eczanemizden teslim alabilirsiniz. Eczanemiz bugün *" + std::string(kapanis) +
         "*'a kadar hizmet vermektedir.\n\nSağlıklı günler diler, sizi eczanemizde görmekten memnuniyet "
         "duyarız.\n\n💚 *" +
         std::string(eczane_adi) + "*";
    return m;
  }
  m = "Merhaba *" + ad + "*,\n\nReçetenize ait eksik ilaçlarınız *" + g + " gün önce* temin edilmiş olup, *" + g +
      " gündür* eczanemizde teslim alınmayı beklemektedir. Gözden kaçmış olabileceğini düşünerek size hatırlatma "
      "yapmak istedik.\n\n";
  if (!blok.empty()) m += "*Teslim alınmayı bekleyen ilaçlarınız:*\n" + std::string(blok) + "\n\n";
  m += "Uygun olduğunuzda eczanemize uğrayarak ilaçlarınızı teslim alabilirsiniz.\n\nSorularınız olması halinde "
       "bizimle iletişime geçmekten memnuniyet duyarız.\n\nSağlıklı günler dileriz.\n\n💚 *" +
       std::string(eczane_adi) + "*";
  return m;
}

std::string hatirlatma_metni(std::int64_t aski_id, std::string_view hasta_adi, std::int64_t gun,
                             std::string_view recete_no, std::string_view eczane_adi) {
  std::string kapanis;
  try {
    const core::Sozluk a = core::ayar_yukle();
    if (auto it = a.find("kapanis_saati"); it != a.end() && it->is_string()) kapanis = it->get<std::string>();
  } catch (const std::exception&) {
    // Ayarlar okunamazsa metin varsayılan kapanış saatiyle yazılır.
  }
  // A missing key, a value that isn't a string, an empty string and a failed read all end here.
  if (kapanis.empty()) kapanis = "18.30";
  const bool siparis = siparis_poseti_mi(recete_no);
  std::string odeme;
  if (siparis) {
    try {
      // "SIP-" dört karakter; büyük/küçük harf fark etmez.
      const std::string sip_id(recete_no.substr(4));
      data::Baglanti con = data::db_baglan();
      // For "SIP-42" the id looked up is "42". If no such order exists, odeme stays empty and the
      // message leaves out that paragraph.
      if (auto s = con.tek("SELECT odeme_durumu FROM siparisler WHERE id=?", {sip_id})) odeme = core::kirp((*s)[0].metin());
    } catch (const std::exception&) {
      odeme.clear();
    }
  }
  std::vector<Kalem> kalemler;
  try {
    data::Baglanti con = data::db_baglan();
    for (const auto& s : con.calistir("SELECT ilac_adi, miktar FROM aski_kalemler WHERE aski_id=?", {aski_id}))
      kalemler.push_back({s[0], s[1]});
  } catch (const std::exception&) {
    // A read that fails midway may have added some items; dropping them all avoids sending a
    // partial list as if it were complete.
    kalemler.clear();
  }
  const std::string blok = wa_kalem_blogu(kalemler, siparis ? " ürününüz" : "");
  return hatirlatma_mesaji(siparis, hasta_adi, gun, blok, odeme, kapanis, eczane_adi);
}

namespace {

// Hatırlatmanın koşulu: poşetin durumu açılışta gördüğü gibi "askida".
data::IzOkuyucu durum_izi(std::int64_t aski_id) {
  // The id is captured by value because the reader runs after this function has returned, on
  // whichever connection it is handed.
  return [aski_id](data::Baglanti& con) {
    return data::sorgu_izi(con, "SELECT durum FROM askiler WHERE id=?", {aski_id});
  };
}
const data::Degerler ASKIDA = {"askida"};

}  // namespace

// The answer holds only for the moment of reading. It lets the sender stop early, while
// hatirlatma_yaz repeats the same check when it writes.
bool askida_mi(std::int64_t aski_id) {
  data::Baglanti con = data::db_baglan();
  return data::iz_al(con, durum_izi(aski_id)) == ASKIDA;
}

bool hatirlatma_yaz(std::int64_t aski_id, std::int64_t esik, std::string_view zaman) {
  data::Baglanti con = data::db_baglan();
  // The insert uses the connection passed in as c, so it belongs to the same conditional write as
  // the status check.
  return data::kosullu_yaz(con, durum_izi(aski_id), ASKIDA, [&](data::Baglanti& c) {
           c.calistir("INSERT INTO aski_hatirlatma (aski_id, gun_esigi, gonderim_zamani) VALUES (?,?,?)",
                      {aski_id, esik, zaman});
           return true;
         })
      .yazildi();
}

void hatirlatma_kaydet(std::int64_t aski_id, std::int64_t esik, std::string zaman, std::function<void(bool)> bitti) {
  // Everything is captured by value, since the caller may be gone before the job runs.
  core::arkada_calistir([aski_id, esik, zaman = std::move(zaman), bitti = std::move(bitti)] {
    bool yazildi = false;
    try {
      yazildi = hatirlatma_yaz(aski_id, esik, zaman);
    } catch (const std::exception& e) {
      core::hata_yaz("hatirlatma", "Hatirlatma kaydi yazilamadi", e);
    } catch (...) {
      core::hata_yaz("hatirlatma", "Hatirlatma kaydi yazilamadi");  // iş parçacığı dışına hiçbir şey kaçmaz
    }
    // False covers both a bag no longer on hold and a failed write; only the failure leaves a log
    // entry.
    if (bitti) bitti(yazildi);
  });
}

}  // namespace morvadelin::messages
