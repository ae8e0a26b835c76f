/*
 * Reads, words and updates single poşet records for the hold page, without drawing anything.
 * detay_oku gathers raw database values and detay_kur turns them into a display model with no
 * database access; the two are tied together by the column order of the aski vector. Functions
 * that use the database open their own connection and keep no state between calls. A record can
 * therefore change between a question and the write that follows, which is why teslim_isaretle
 * tests the status again inside its UPDATE.
 */
#include "hold/kayit.h"

#include "core/metin.h"
#include "data/baglanti.h"

namespace morvadelin::hold {

namespace {

// The separator is added only once r has content, so "  A   B " becomes "A B" and blank text
// becomes empty.
std::string sade(std::string_view s) {
  std::string r;
  for (const auto& p : core::bosluklara_bol(s)) r += (r.empty() ? "" : " ") + p;
  return r;
}

// Spaces are collapsed before measuring, so padding does not use up the limit. With n = 5,
// "ABCDEFG" becomes "ABCD…", which is again 5 characters.
std::string kisa(std::string_view s, std::size_t n) {
  const std::string t = sade(s);
  if (core::uzunluk(t) <= n) return t;
  return core::dilim(t, 0, static_cast<std::int64_t>(n) - 1) + "…";
}

}  // namespace

std::optional<SeciliKayit> kayit_oku(std::int64_t id) {
  data::Baglanti con = data::db_baglan();
  const auto s = con.tek(
      "SELECT hasta_adi, recete_no, telefon, durum, aski_yeri, aski_yeri_soguk FROM askiler WHERE id=?", {id});
  con.kapat();
  if (!s) return std::nullopt;
  // The fields are filled by position, so the SELECT list must keep the order of SeciliKayit's
  // members. The same holds in sec_kayit.
  return SeciliKayit{id, (*s)[0].metin(), (*s)[1].metin(), (*s)[2].metin(), (*s)[3].metin(), (*s)[4].metin(),
                     (*s)[5].metin()};
}

std::optional<SeciliKayit> sec_kayit(const std::optional<std::string>& iid) {
  if (!iid) return std::nullopt;
  std::int64_t id = 0;
  try {
    std::size_t son = 0;
    id = std::stoll(*iid, &son);
    // stoll stops at the first character it cannot read: for "12abc" it returns 12 with son = 2.
    // Comparing son with the full length rejects such ids, while text without a number or out of
    // range throws and ends in the catch.
    if (son != iid->size()) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Açılamayan veritabanı çağırana gider; sorgunun hatası "kayıt yok" sayılır.
  data::Baglanti con = data::db_baglan();
  try {
    const auto s = con.tek(
        "SELECT hasta_adi, recete_no, telefon, durum, aski_yeri, aski_yeri_soguk FROM askiler WHERE id=?", {id});
    if (!s) return std::nullopt;
    return SeciliKayit{id, (*s)[0].metin(), (*s)[1].metin(), (*s)[2].metin(), (*s)[3].metin(), (*s)[4].metin(),
                       (*s)[5].metin()};
  } catch (const data::VeritabaniHatasi&) {
    return std::nullopt;
  }
}

// The stored type decides, not the look of the value: the integer 0 counts as absent, but the text
// "0" counts as present.
bool var_mi(const data::Deger& d) {
  switch (d.tur()) {
    case data::Deger::Tur::Bos:
      return false;
    case data::Deger::Tur::Tam:
      return d.tam() != 0;
    case data::Deger::Tur::Ondalik:
      return d.ondalik() != 0.0;
    case data::Deger::Tur::Metin:
      return !d.metin().empty();
    case data::Deger::Tur::Ikili:
      return !d.ikili()->empty();
  }
  return false;
}

std::int64_t kutu_sayisi(const data::Deger& d) {
  if (d.tur() == data::Deger::Tur::Tam) return d.tam();
  // Ondalık değerin metni her zaman noktalıdır ("2.0"): tam sayı okunmaz.
  if (d.tur() != data::Deger::Tur::Metin) return 0;
  const std::string t = core::kirp(d.metin());
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Empty text and a lone sign end here, before stoll would throw on them.
  if (i == t.size()) return 0;
  // Every remaining character must be a digit, because stoll alone would accept "3x" as 3. So " 12
  // " gives 12 and "-3" gives -3, but "2 adet" gives 0.
  for (std::size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return 0;
  try {
    return std::stoll(t);
  } catch (const std::exception&) {
    return 0;  // sığmayan sayı
  }
}

std::string detay_kisa(const data::Deger& d, std::size_t n) { return kisa(var_mi(d) ? d.metin() : "", n); }

std::optional<DetayVerisi> detay_oku(std::int64_t id) {
  data::Baglanti con = data::db_baglan();
  DetayVerisi v;
  const auto s = con.tek(
      "SELECT hasta_adi, recete_no, telefon, koyma_zamani, kosan_personel, not_, teslim_kime, teslim_notu, durum, "
      "aski_yeri, aski_yeri_soguk, uzaktan_recete FROM askiler WHERE id=?",
      {id});
  for (const auto& k :
       con.calistir("SELECT ilac_adi, miktar, recete_miktari FROM aski_kalemler WHERE aski_id=? ORDER BY id", {id}))
    v.kalemler.push_back(k.degerler());
  if (s) {
    v.aski = s->degerler();
    const std::string rno = v.aski[1].metin();
    // The prefix is compared in upper case, so "sip-42" also counts as an order and is looked up
    // with "42", the part after the first four characters. siparis_ekleyen is set as soon as the
    // order row exists, even if its value is NULL; detay_kur relies on that to recognise an order.
    if (core::buyuk_harf(rno).rfind("SIP-", 0) == 0) {
      try {
        // Anahtar metin olarak gider: sayı değilse hiçbir siparişle eşleşmez.
        if (auto o = con.tek("SELECT ekleyen FROM siparisler WHERE id=?", {core::dilim(rno, 4)}))
          v.siparis_ekleyen = (*o)[0];
      } catch (const data::VeritabaniHatasi&) {
        // Sipariş okunamazsa poşet sıradan poşet gibi gösterilir.
      }
    }
  }
  con.kapat();
  if (!s) return std::nullopt;
  return v;
}

const std::vector<std::pair<std::string, std::string>>& rozet_tanimlari() {
  // Keys and order match the sequence of rozet calls in detay_kur; a badge added or moved in one
  // place needs the same change in the other. The list is static, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"yer", "YER"},           {"soguk", "SOĞUK POŞET"},      {"uzaktan", "UZAKTAN"},
      {"koyma", "ASKIYA KONMA"}, {"bekleme", "BEKLEME"},        {"teslim_alan", "TESLİM ALAN"},
      {"aski_notu", "ASKI NOTU"}, {"teslim_notu", "TESLİM NOTU"}};
  return t;
}

DetayModeli detay_kur(const DetayVerisi& v, const core::Zaman& simdi, const DetayRenkleri& renk) {
  const auto& a = v.aski;
  // These positions mirror the SELECT list in detay_oku. The vector must hold all twelve values,
  // since it is indexed without a check.
  enum { HASTA, RECETE, TEL, KOYMA, KOSAN, NOT, KIME, TNOT, DURUM, YER, SOGUK, UZAKTAN };
  DetayModeli m;
  std::string ad = sade(var_mi(a[HASTA]) ? a[HASTA].metin() : "—");
  // A name of 29 characters is cut to 27 plus "…", so at most 28 are shown.
  if (core::uzunluk(ad) > 28) ad = core::dilim(ad, 0, 27) + "…";
  m.ad = ad;

  std::string personel;
  // The person who entered the order comes first. If that field is empty or there is no order, the
  // one recorded on the poşet is used, and if both are empty the part is left out of the line.
  if (v.siparis_ekleyen && var_mi(*v.siparis_ekleyen))
    personel = v.siparis_ekleyen->metin();
  else if (var_mi(a[KOSAN]))
    personel = a[KOSAN].metin();
  std::vector<std::string> parca;
  if (!personel.empty()) parca.push_back(personel);
  if (var_mi(a[RECETE])) parca.push_back(a[RECETE].metin());
  if (var_mi(a[TEL])) parca.push_back("☎ " + a[TEL].metin());
  for (const auto& p : parca) m.numara += (m.numara.empty() ? "" : "    ") + p;

  // Hidden badges are added as well, so the list keeps the same length and positions for each
  // poşet. An empty colour falls back to the normal text colour.
  auto rozet = [&](const char* anahtar, std::string deger, std::string r, bool gorunur) {
    m.rozetler.push_back({anahtar, std::move(deger), r.empty() ? renk.yazi : std::move(r), gorunur});
  };
  const bool yer = var_mi(a[YER]);
  rozet("yer", yer ? a[YER].metin() : "—", yer ? renk.mavi : renk.yazi2, true);
  rozet("soguk", a[SOGUK].metin(), renk.mavi, var_mi(a[SOGUK]));
  rozet("uzaktan", "Evet", renk.mavi, var_mi(a[UZAKTAN]));
  const bool koyma = var_mi(a[KOYMA]);
  rozet("koyma", koyma ? core::zaman_goster(a[KOYMA].metin(), "") : "", renk.yazi, koyma);
  std::optional<long long> gun;
  if (koyma) {
    // A time that cannot be parsed leaves gun empty: the waiting badge is hidden, while the badge
    // for the hold time still appears.
    if (const auto z = core::zaman_coz(a[KOYMA].metin())) {
      // 90000 seconds give 1 day. Plain division would round -1 second to 0, so negative
      // differences are rounded away from zero: -1 gives -1, -86400 gives -1 and -86401 gives -2.
      const long long fark = (simdi.an() - z->an()).count();
      // 24 saatlik dilimler, eksi sonsuza doğru: bir günden az ileride -1.
      gun = fark >= 0 ? fark / 86400 : -((-fark + 86399) / 86400);
    }
  }
  // The larger limit is tested first, otherwise 60 days would stop at the 30-day colour. 45 days
  // give uyari, 60 give tehlike, and 29 leave the colour empty for the fallback in rozet.
  const std::string gun_renk = gun && *gun >= 60 ? renk.tehlike : gun && *gun >= 30 ? renk.uyari : std::string();
  // Waiting days appear only while the status is "askida"; after delivery the count would go on
  // growing.
  rozet("bekleme", gun ? std::to_string(*gun) + " gün" : "", gun_renk, a[DURUM].metin() == "askida" && gun);

  std::vector<std::string> poset, recete;
  for (const auto& k : v.kalemler) {
    if (k.size() < 3 || !var_mi(k[0])) continue;
    const std::string ad_ = k[0].metin();
    // One item can appear in both lists with different counts: 1 in the poşet and 3 on the
    // prescription give "1 adet" in one and "3 adet" in the other. A count of 0 or less leaves it
    // out of that list.
    if (const auto n = kutu_sayisi(k[1]); n > 0) poset.push_back(std::to_string(n) + " adet  " + ad_);
    if (const auto n = kutu_sayisi(k[2]); n > 0) recete.push_back(std::to_string(n) + " adet  " + ad_);
  }
  // Tests whether the order row was found, not whether it names a person. For an order only the
  // left box is filled, with the poşet contents, and the prescription list is dropped.
  if (v.siparis_ekleyen) {
    m.siparis = true;
    m.sol = {"SİPARİŞ İÇERİĞİ", "#168FE5", std::move(poset), "(ürün kaydı yok)"};
  } else {
    m.sol = {"REÇETEDEKİ İLAÇLAR", renk.soluk, std::move(recete), "(reçete kalemi kayıtlı değil)"};
    m.sag = {"ASKIDAKİ İLAÇLAR", "#168FE5", std::move(poset), "(askıya konan ilaç yok)"};
  }

  rozet("teslim_alan", detay_kisa(a[KIME], 24), "", var_mi(a[KIME]));
  rozet("aski_notu", detay_kisa(a[NOT], 30), "#8A6410", var_mi(a[NOT]));
  rozet("teslim_notu", detay_kisa(a[TNOT], 30), "#8A6410", var_mi(a[TNOT]));
  return m;
}

TeslimYazimi teslim_isaretle(std::int64_t id, std::string_view personel, std::string_view zaman) {
  data::Baglanti con = data::db_baglan();
  // The status test and the write are one statement, so when two terminals deliver the same poşet
  // only the first changes the row. An empty personel is stored as NULL.
  con.calistir("UPDATE askiler SET durum='teslim', teslim_personel=?, teslim_zamani=? WHERE id=? AND durum='askida'",
               {personel.empty() ? data::Deger() : data::Deger(personel), zaman, id});
  // Read straight after the UPDATE, before another statement on this connection can change the
  // count.
  const int n = con.degisen_satir();
  con.commit();
  if (n > 0) return TeslimYazimi::Yazildi;
  // No changed row has two possible reasons, and this lookup separates them. A row that exists
  // with any status other than "askida" is reported as ZatenTeslim.
  return con.tek("SELECT 1 FROM askiler WHERE id=?", {id}) ? TeslimYazimi::ZatenTeslim : TeslimYazimi::Yok;
}

std::string kayit_sorusu(std::string_view hasta, std::string_view recete_no, std::string_view son) {
  std::string m(hasta);
  if (!recete_no.empty()) m += "\nReçete: " + std::string(recete_no);
  return m + std::string(son);
}

std::vector<messages::Kalem> hazir_kalemleri(std::int64_t aski_id) {
  data::Baglanti con = data::db_baglan();
  std::vector<messages::Kalem> r;
  for (const auto& s :
       con.calistir("SELECT ilac_adi, miktar FROM aski_kalemler WHERE aski_id=? AND miktar > 0", {aski_id}))
    r.push_back(s.degerler());
  return r;
}

std::string hazir_mesaji(std::string_view hasta, bool manuel, std::string_view kalem_blogu, std::string_view saat_satiri,
                         std::string_view eczane) {
  // manuel changes only this opening sentence; the rest of the message is the same in both cases.
  const std::string_view acilis =
      manuel ? "İlaçlarınız sizin için ayrıldı ve eczanemizde bekliyor. ✅" : "Eksik ilaçlarınız hazırlandı.";
  return "Merhaba " + std::string(hasta) + ",\n\n" + std::string(acilis) + "\n\n" + std::string(kalem_blogu) + "\n\n" +
         std::string(saat_satiri) + "\n\nSağlıklı günler dileriz.\n\n💚 *" + std::string(eczane) + "*";
}

std::string silinecek_ad(std::int64_t id) {
  data::Baglanti con = data::db_baglan();
  const auto s = con.tek("SELECT hasta_adi FROM askiler WHERE id=?", {id});
  return s ? (*s)[0].metin() : "?";
}

}  // namespace morvadelin::hold
