/*
 * Turns the form's raw values into finished text, tones and flags, keeping nothing between calls.
 * Phone text goes through tel_temizle and amounts through pay_bicim before they are judged, so
 * spelling differences do not count as changes. GuncelMod decides the banner and the opening box,
 * while EksikAdim decides whether the save button is open.
 */
#include "hold/aski_formu_gorunumu.h"

#include "core/metin.h"
#include "core/zaman.h"
#include "hold/yer.h"

namespace morvadelin::hold {

// Cleans the text first and judges the cleaned digits. Typing "0532" gives "532": a Uyari note
// about the removed 0, tamam false, and "7 hane eksik".
TelefonGorunumu telefon_gorunumu(std::string_view yazilan, std::string_view rehber_no, std::string_view kaynak,
                                 std::string_view tc) {
  TelefonGorunumu g;
  std::string t = tel_temizle(yazilan);
  // The cut to ten digits wins over the clean-up note, so text with both separators and extra
  // digits shows the Tehlike note alone.
  if (t.size() > 10) {
    t = t.substr(0, 10);
    g.duzeltme = {Ton::Tehlike, "Numara 10 hanedir — fazlası alınmadı."};
  } else {
    const std::string k = core::kirp(yazilan);
    // The comparison uses the trimmed text, so outer spaces alone raise no note.
    if (t != k && !k.empty()) g.duzeltme = {Ton::Uyari, "Baştaki 0 / +90, boşluk ve tireler kendiliğinden silindi."};
  }
  const std::size_t n = t.size();
  // The length test must come first: t[0] is read once ten digits are known to exist.
  g.tamam = n == 10 && t[0] == '5';
  g.hane_tonu = (n == 10 && !g.tamam) ? Ton::Tehlike : Ton::Tamam;
  if (g.tamam) {
    g.bilgi_tonu = Ton::Tamam;
    g.bilgi = "✔  Numara tamam";
    if (kaynak == "tc" && t == rehber_no) g.bilgi += "  ·  rehberden geldi (TC eşleşmesi)";
  } else if (n == 10) {
    g.bilgi_tonu = Ton::Tehlike;
    g.bilgi = "⚠  Cep numarası 5 ile başlar — numarayı kontrol edin.";
  } else if (n > 0) {
    g.bilgi = std::to_string(10 - n) + " hane eksik";
  } else {
    g.bilgi = kaynak != "tc" ? "Rehberde yok — telefonu yazın" : "Telefonu yazın";
  }
  // An empty directory number also differs from t, so a complete number for a patient with a TC
  // but no stored phone raises the notice.
  g.kayit_uyarisi = g.tamam && !core::kirp(tc).empty() && t != core::kirp(rehber_no);
  // t is moved out last because the checks above still read it.
  g.numara = std::move(t);
  return g;
}

// With maks 3, adet 3 is Tamam, 1 is Kismi and 0 is Sifir. A maks of 0 cannot be reached, so adet
// 2 stays Kismi there.
SatirDurumu satir_durumu(int adet, int maks) {
  if (maks > 0 && adet >= maks) return SatirDurumu::Tamam;
  return adet > 0 ? SatirDurumu::Kismi : SatirDurumu::Sifir;
}

std::string kutu_metni(int maks, bool tamam) { return "/ " + std::to_string(maks) + " kutu" + (tamam ? "  ✓" : ""); }

std::optional<KipBildirimi> kip_bildirimi(const GuncelMod& mod, const capture::Recete& recete) {
  // This test has to precede the plain id test: a delivered bag has an id too and would otherwise
  // get the update banner.
  if (mod.yeniden())
    return KipBildirimi{"⚠  TESLİM EDİLMİŞ REÇETE — devam ederseniz o askı YENİDEN ASKIYA alınacak.\n"
                        "Adetler eski kayıttan dolduruldu; düzenleyebilirsiniz.",
                        "Teslim Edilmiş Reçete",
                        "Bu reçete numarası ile daha önce teslim edilmiş bir askı var.\n\nHasta: " + recete.hasta +
                            "\nReçete: " + recete.recete_no + "\nTeslim: " + core::zaman_goster(mod.teslim, "—") +
                            "\n\nİşleme devam ederseniz o teslim edilmiş askıyı YENİDEN ASKIYA alacaksınız.",
                        "warning"};
  if (mod.id)
    return KipBildirimi{"🔄  GÜNCELLEME MODU — bu reçetede zaten askı var (" + mod.koyma +
                            ")\nAdetler mevcut askıdan dolduruldu; düzenleyip güncelleyebilirsiniz.",
                        "Mevcut Askı",
                        "Mevcut askıyı güncelliyorsunuz.\n\nHasta: " + recete.hasta + "\nReçete: " +
                            recete.recete_no + "\nAskıya konma: " + mod.koyma +
                            "\n\nAdetler mevcut askıdan dolduruldu.\nYeni gelen kutuları ekleyip "
                            "güncelleyebilirsiniz.",
                        "info"};
  return std::nullopt;
}

KaydetDugmesi kaydet_dugmesi(const EksikAdim& eksik, bool guncelleme) {
  // A missing step outranks the mode, so an update with a missing step is closed and grey as well.
  if (!eksik.adim.empty()) return {eksik.metin, false, DugmeZemini::Gri};
  if (guncelleme) return {"🔄  Askıyı Güncelle", true, DugmeZemini::Amber};
  return {"🛍  Askıya Koy", true, DugmeZemini::Basari};
}

std::string soguk_ozeti(const std::vector<std::pair<bool, int>>& satirlar) {
  // A cold row with count 0 is skipped: {true, 0} and {false, 2} give "", while {true, 1} gives
  // the fridge text.
  for (const auto& [soguk, adet] : satirlar)
    if (soguk && adet > 0) return "+ BUZDOLABI\nsoğuk zincir poşeti";
  return "";
}

std::string soguk_ogrenildi_notu(bool soguk) {
  return std::string(soguk ? "❄  Program bu ilacın soğukta saklandığını öğrendi; sonraki "
                             "reçetelerde kendiliğinden işaretli gelir."
                           : "❄  Program bu ilacın soğuk zincir olmadığını öğrendi.") +
         "  Barkod, ürün adı ve soğuk zinciri Ürünler bölümünden güncelleyebilirsiniz.";
}

// Without a Medula amount there is nothing to compare with, so degisti stays false and alt stays
// empty.
PayGorunumu pay_gorunumu(std::string_view pay, std::string_view medula) {
  PayGorunumu g;
  // Medula'nın tutarını yeniden onaylamak değişiklik değil: biçimlenmiş tutarlar karşılaştırılır.
  g.degisti = !medula.empty() && pay_bicim(pay) != pay_bicim(medula);
  g.yazi = (pay.empty() ? std::string("0,00") : std::string(pay)) + " TL";
  if (g.degisti) g.alt = "elle değiştirildi · Medula: " + std::string(medula) + " TL";
  return g;
}

// If the typed text holds no number and Medula has "12,50", yeni becomes "12,50"; with onceki also
// "12,50", dokunuldu stays false.
PayDuzeltmesi pay_duzeltmesi(std::string_view yazilan, std::string_view medula, std::string_view onceki) {
  PayDuzeltmesi d;
  d.yeni = pay_bicim(yazilan);
  if (d.yeni.empty()) d.yeni = medula;
  if (d.yeni.empty()) d.yeni = "0,00";
  // yeni may be Medula's text as received, so both sides are formatted before comparing.
  d.dokunuldu = pay_bicim(d.yeni) != pay_bicim(onceki);
  return d;
}

// The current place wins without a look at bos_yerler, where an occupied place need not appear.
std::string ilk_yer(std::string_view mevcut, const std::vector<std::string>& bos_yerler) {
  if (!mevcut.empty()) return std::string(mevcut);
  if (!bos_yerler.empty()) return bos_yerler.front();
  return std::string(SECIM_YOK);
}

}  // namespace morvadelin::hold
