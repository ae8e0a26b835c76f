/*
 * Holds the windowless rules a settings page applies before storing its values, plus the sample
 * data for a test print. The field checks return the text of the first failure or nullopt, while
 * kayit_sozlugu turns the page's values into a dictionary that baskasininkini_koru can merge with
 * newer stored settings. PersonelKopyasi edits staff in memory and addresses them by position, so
 * an index held by a caller is stale after sil.
 */
#include "settings/kurallar.h"

#include <unicode/uchar.h>

#include "core/metin.h"
#include "core/sayi.h"
#include "print/escpos.h"
#include "users/kullanici.h"

namespace morvadelin::settings {

bool kontrol(std::string_view yeni, std::size_t maks) {
  if (yeni.empty()) return true;
  // Counted in code points rather than bytes, so a digit outside ASCII, which takes several bytes
  // in UTF-8, still uses up one place of maks.
  const std::u32string k = core::utf32(yeni);
  if (k.size() > maks) return false;
  for (char32_t c : k)
    if (u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) return false;
  return true;
}

namespace {

// "Cep telefonu 10 haneli olmalı ve 5 ile başlamalı." gibi: izinli ilk rakamlar "/" ile.
std::optional<std::string> telefon_hatasi(std::string_view etiket, std::string_view numara, std::string_view ilkler) {
  const std::string n = core::kirp(numara);
  if (n.empty()) return std::nullopt;
  // ilkler is a set of allowed first digits, not a prefix: with "234" the number 2121234567
  // passes, while 5321234567 is refused with "2/3/4" in the text. The empty case has returned
  // above, so front() has a character to read.
  if (core::uzunluk(n) == 10 && ilkler.find(n.front()) != std::string_view::npos) return std::nullopt;
  std::string liste;
  for (char c : ilkler) {
    if (!liste.empty()) liste += "/";
    liste += c;
  }
  return std::string(etiket) + " 10 haneli olmalı ve " + liste + " ile başlamalı.";
}

// The separator is written only between two non-empty parts, so callers can pass missing parts
// without testing them.
void bos_olmayanlari_ekle(std::string& hedef, std::string_view parca, std::string_view ayrac) {
  if (parca.empty()) return;
  if (!hedef.empty()) hedef += ayrac;
  hedef += parca;
}

}  // namespace

std::optional<std::string> kayit_hatasi(bool yonetici_var, std::string_view gln, std::string_view cep,
                                        std::string_view sabit) {
  if (!yonetici_var) return "En az bir yönetici olmalı.";
  const std::string g = core::kirp(gln);
  if (!g.empty() && core::uzunluk(g) != 13)
    return "GLN 13 haneli olmalı (" + std::to_string(core::uzunluk(g)) + " hane girdiniz).";
  // Blank phone numbers pass telefon_hatasi, so both phones are optional, as the GLN is.
  if (auto h = telefon_hatasi("Cep telefonu", cep, "5")) return h;
  if (auto h = telefon_hatasi("Sabit hat", sabit, "234")) return h;
  return std::nullopt;
}

std::string adres(std::string_view mahalle, std::string_view cadde, std::string_view kapi_no, std::string_view ilce,
                  std::string_view il) {
  std::string sokak, yer, sonuc;
  // Street and place are joined separately and then together. With no cadde and no ilce, "Gül
  // Mah.", "5" and "Ankara" give "Gül Mah. 5, Ankara".
  for (auto p : {mahalle, cadde, kapi_no}) bos_olmayanlari_ekle(sokak, core::kirp(p), " ");
  for (auto p : {ilce, il}) bos_olmayanlari_ekle(yer, core::kirp(p), "/");
  bos_olmayanlari_ekle(sonuc, sokak, ", ");
  bos_olmayanlari_ekle(sonuc, yer, ", ");
  return sonuc;
}

std::int64_t sure_degeri(std::string_view metin, int varsayilan) {
  return core::tamsayi_oku(core::kirp(metin)).value_or(varsayilan);
}

bool dogru_mu(const nlohmann::ordered_json& d) {
  if (d.is_boolean()) return d.get<bool>();
  if (d.is_number_integer()) return d.get<std::int64_t>() != 0;
  if (d.is_number_unsigned()) return d.get<std::uint64_t>() != 0;
  if (d.is_number_float()) return d.get<double>() != 0.0;
  // Only emptiness counts for text, so the strings "0" and "false" are true here, unlike the
  // number 0 and the boolean false.
  if (d.is_string()) return !d.get_ref<const std::string&>().empty();
  if (d.is_array() || d.is_object()) return !d.empty();
  return false;
}

core::Sozluk kayit_sozlugu(const SayfaDegerleri& d) {
  core::Sozluk ay = core::Sozluk::object();
  for (const auto& [anahtar, metin] : d.alanlar) ay[anahtar] = core::kirp(metin);
  auto deger = [&](const char* a) {
    const auto it = ay.find(a);
    return it != ay.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // Built after the loop above because it reads the trimmed fields back from ay; a field the page
  // did not supply counts as empty.
  ay["eczane_adres"] = adres(deger("eczane_mahalle"), deger("eczane_cadde"), deger("eczane_kapi_no"),
                             deger("eczane_ilce"), deger("eczane_il"));
  ay["nobetci_eczane"] = d.nobetci;
  ay["wa_ilac_gizle"] = d.wa_gizle;
  ay["yedek_aksam_hatirlat"] = d.aksam_yedek;
  ay["baski_tercihi"] = d.baski;
  ay["yazici_adi"] = d.yazici;
  ay["fis_duz_yazi"] = d.duz;
  for (const auto& [anahtar, satir] : d.sureler) ay[anahtar] = sure_degeri(satir.first, satir.second);
  return ay;
}

// A three-way merge done key by key. Example for sure_balon: ilk 30, yeni 30, acilis 30 and simdi
// 45 gives 45, because only the other side changed it. With yeni 20 the first comparison fails and
// 20 stays.
core::Sozluk baskasininkini_koru(core::Sozluk yeni, const core::Sozluk& ilk, const core::Sozluk& acilis,
                                 const core::Sozluk& simdi) {
  if (!yeni.is_object() || !simdi.is_object()) return yeni;
  bool degisti = false;
  for (auto it = yeni.begin(); it != yeni.end(); ++it) {
    const std::string& a = it.key();
    // The address is derived from other keys. Merging it as a value of its own could leave it
    // disagreeing with the parts stored beside it.
    if (a == "eczane_adres") continue;
    const auto i = ilk.is_object() ? ilk.find(a) : ilk.end();
    // A key absent from ilk is treated as changed on the page, so its new value is kept.
    if (i == ilk.end() || *i != it.value()) continue;  // sayfada değişti: sayfanınki yazılır
    const auto s = simdi.find(a);
    if (s == simdi.end()) continue;
    const auto o = acilis.is_object() ? acilis.find(a) : acilis.end();
    // A key absent from acilis but present in simdi was added in the meantime, so it falls through
    // and the stored value is taken.
    if (o != acilis.end() && *o == *s) continue;  // başka yerde de değişmedi
    it.value() = *s;
    degisti = true;
  }
  if (degisti) {
    auto deger = [&](const char* a) {
      const auto it = yeni.find(a);
      return it != yeni.end() && it->is_string() ? core::kirp(it->get<std::string>()) : std::string();
    };
    // Needed because the parts may now come from both sides, for instance the street from this
    // page and the district from simdi.
    yeni["eczane_adres"] = adres(deger("eczane_mahalle"), deger("eczane_cadde"), deger("eczane_kapi_no"),
                                 deger("eczane_ilce"), deger("eczane_il"));
  }
  return yeni;
}

// ---------------------------------------------------------------- personel

PersonelKopyasi::PersonelKopyasi(const nlohmann::ordered_json& saklanan) {
  // Array entries that are not objects are dropped, so positions in liste_ can differ from those
  // in the stored array.
  if (saklanan.is_array())
    for (const auto& kayit : saklanan)
      if (kayit.is_object()) liste_.push_back(core::kullanici_oku(kayit));
  // The baseline is the list written back out, not the raw stored value. Differences made merely
  // by reading and rewriting a record therefore don't show up in degisti(). It must follow the
  // filling of liste_.
  ilk_ = kayitlar();
}

std::string PersonelKopyasi::satir_metni(const core::Kullanici& k) {
  return (k.ad.empty() ? k.kullanici : k.ad) + (k.yonetici ? "  ★" : "");
}

std::string PersonelKopyasi::baslik_metni(const core::Kullanici& k) { return k.ad + "   (" + k.kullanici + ")"; }

void PersonelKopyasi::formu_belege_yaz(bool yonetici, const std::vector<std::string>& isaretli) {
  // Without a valid selection the form belongs to no record, so nothing is written.
  if (!secili || *secili >= liste_.size()) return;
  users::yetkileri_ata(liste_[*secili], yonetici, isaretli);
}

std::optional<std::string> PersonelKopyasi::yeni_hatasi(std::string_view ad, std::string_view kullanici,
                                                        std::string_view sifre, std::string_view sifre2) const {
  if (core::kirp(ad).empty()) return "Adı soyadı boş olamaz.";
  const std::string k = core::kirp(kullanici);
  if (k.empty()) return "Kullanıcı adı boş olamaz.";
  // Both sides go through core::norm, so names that differ only in what it evens out count as the
  // same user.
  const std::string anahtar = core::norm(k);
  for (const auto& v : liste_)
    if (core::norm(v.kullanici) == anahtar) return "Bu kullanıcı adı zaten var.";
  if (core::uzunluk(sifre) < 4) return "Şifre en az 4 karakter olmalı.";
  if (sifre != sifre2) return "İki şifre birbirini tutmuyor.";
  return std::nullopt;
}

std::size_t PersonelKopyasi::ekle(std::string_view ad, std::string_view kullanici, std::string_view sifre) {
  // Mind the order: yeni_personel takes the user name first, whereas ekle takes the full name
  // first. No check is repeated here, so yeni_hatasi has to be called before.
  liste_.push_back(users::yeni_personel(core::kirp(kullanici), core::kirp(ad), sifre));
  // With no selection, formu_belege_yaz does nothing until a row is selected again, so the old
  // form's marks can't land on a record.
  secili.reset();
  return liste_.size() - 1;
}

std::optional<std::string> PersonelKopyasi::sifre_hatasi(std::string_view sifre, std::string_view sifre2) {
  if (core::uzunluk(sifre) < 4) return "Şifre en az 4 karakter olmalı.";
  if (sifre != sifre2) return "İki şifre tutmuyor.";
  return std::nullopt;
}

void PersonelKopyasi::sifre_degistir(std::size_t i, std::string_view sifre) {
  users::sifre_degistir(liste_.at(i), sifre);
}

std::optional<std::string> PersonelKopyasi::sil_engeli(std::size_t i, std::string_view aktif_kullanici) const {
  const auto& k = liste_.at(i);
  if (core::norm(k.kullanici) == core::norm(aktif_kullanici)) return "Kendi hesabınızı silemezsiniz.";
  int kalan = 0;
  for (const auto& v : liste_) kalan += v.yonetici ? 1 : 0;
  // Counts the administrators left after the deletion. With one administrator, deleting that
  // record gives 0 and is refused, while deleting an ordinary user leaves 1 and is allowed. If the
  // copy has no administrator, every deletion is refused.
  if (k.yonetici) --kalan;
  if (kalan < 1) return "En az bir yönetici kalmalı. Bunu silerseniz programa girecek yetkili kimse kalmaz.";
  return std::nullopt;
}

std::size_t PersonelKopyasi::sil(std::size_t i) {
  // erase does not check the range as at() does, so i must be below boyut(). Records after i move
  // up one place.
  liste_.erase(liste_.begin() + static_cast<std::ptrdiff_t>(i));
  secili.reset();
  // Deleting row 3 returns 2. The result is also 0 when the list has become empty, so check
  // boyut() before using it as an index.
  return i == 0 ? 0 : i - 1;
}

bool PersonelKopyasi::yonetici_var() const {
  for (const auto& k : liste_)
    if (k.yonetici) return true;
  return false;
}

nlohmann::ordered_json PersonelKopyasi::kayitlar() const {
  nlohmann::ordered_json dizi = nlohmann::ordered_json::array();
  for (const auto& k : liste_) dizi.push_back(users::kullanici_kaydi(k));
  return dizi;
}

// ---------------------------------------------------------------- deneme baskısı

std::string deneme_duz_fis(std::string_view eczane) {
  std::string b;
  // INIT comes first because ESC @ resets the printer's modes and would undo styles set earlier.
  // Command bytes are appended raw; only the text passes through print::enc.
  b += print::esc::INIT;
  b += print::esc::CENTER;
  b += print::esc::BOLD1;
  b += print::enc("DENEME BASKISI");
  b += "\n";
  b += print::esc::BOLD0;
  b += print::enc(eczane);
  b += "\n";
  b += std::string(48, '-');
  b += "\n";
  b += print::enc("Bu fis yaziciyi denemek icin basildi.");
  b += "\n\n\n";
  b += print::esc::CUT;
  return b;
}

namespace {
// Gerçek bir ürünün adı deneme fişinde görünmesin: adlar uydurmadır.
print::FisVerisi deneme_poseti() {
  print::FisVerisi a;
  a.baslik = "Deneme Hasta";
  a.yer = "12";
  a.kalemler = {{"Denemol 500 mg 20 Tablet", 2, 3}, {"Örnekmisin 1000 mg 14 Tablet", 1, 1}, {"Sınadon 20 Tablet", 0, 2}};
  a.tutar = "125,50 TL";
  a.odeme = "Ücret Alınmadı";
  a.qr = "DENEME-1";
  return a;
}
}  // namespace

print::FisVerisi deneme_etiket_kaydi(const std::string& eczane) {
  print::FisVerisi a = deneme_poseti();
  // The label carries the pharmacy name inside alt, while the receipt below puts it in its own
  // eczane field.
  a.alt = "DENEME BASKISI · " + eczane;
  return a;
}

print::FisVerisi deneme_fis_kaydi(const std::string& eczane) {
  print::FisVerisi a = deneme_poseti();
  a.eczane = eczane;
  a.alt = "DENEME BASKISI";
  a.alt2 = "Reçete: DENEME-1";
  return a;
}

}  // namespace morvadelin::settings
