// Ayarlar sayfasının ekransız kuralları: rakam sınırı, kaydetmenin denetimleri ve yazdığı
// anahtarlar, adres, süreler, personelin çalışma kopyası ve deneme fişinin baytları.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "settings/kurallar.h"
#include "users/kullanici.h"

namespace morvadelin::settings {
namespace {

using namespace std::string_literals;

TEST(Kontrol, YalnizcaOnlukRakamVeSinir) {
  struct Ornek {
    std::string_view yeni;
    std::size_t maks;
    bool kabul;
  };
  // The rows separate the two rules: "868a" and "-5" are within the limit and fail only as
  // non-digits, while "05051112233" is all digits and fails only because 11 exceeds 10.
  const Ornek ornekler[] = {
      {"", 13, true},                 // silip boşaltmak her zaman olur
      {"8680001000013", 13, true},    // 13 hane
      {"86800010000131", 13, false},  // on dördüncü rakam
      {"868a", 13, false},            // harf
      {"505 111 22 33", 10, false},   // boşluklu yapıştırma bütünüyle reddedilir
      {"05051112233", 10, false},     // başında 0 ile on bir hane
      {"5051112233", 10, true},
      {"٣٤٥", 10, true},              // Arapça-Hint onluk rakamları da onluk rakamdır
      {"²", 10, false},               // üst simge rakam değil, onluk değil
      {"-5", 10, false},
  };
  for (const auto& o : ornekler) EXPECT_EQ(kontrol(o.yeni, o.maks), o.kabul) << o.yeni;
}

TEST(KayitHatasi, SiraylaIlkBasarisizinMetni) {
  struct Ornek {
    bool yonetici;
    std::string_view gln, cep, sabit;
    std::optional<std::string> hata;
  };
  const std::string cep = "Cep telefonu 10 haneli olmalı ve 5 ile başlamalı.";
  const std::string sabit = "Sabit hat 10 haneli olmalı ve 2/3/4 ile başlamalı.";
  // Empty numbers pass, since all three are optional. The last row breaks every rule and gets only
  // the manager message, so that check comes first. The GLN message reports the count found, 12
  // for "868000100001".
  const Ornek ornekler[] = {
      {true, "", "", "", std::nullopt},
      {true, "868000100001", "", "", "GLN 13 haneli olmalı (12 hane girdiniz)."s},
      {true, "8680001000013", "5051112233", "2121112233", std::nullopt},
      {true, " 8680001000013 ", "", "", std::nullopt},  // çevre boşluklar sayılmaz
      {true, "", "4051112233", "", cep},
      {true, "", "505111223", "", cep},
      {true, "", "", "5121112233", sabit},
      {true, "", "", "3121112233", std::nullopt},
      {true, "", "4051112233", "5121112233", cep},  // ikisi de yanlışsa yalnız cep
      {false, "1", "4", "5", "En az bir yönetici olmalı."s},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(kayit_hatasi(o.yonetici, o.gln, o.cep, o.sabit), o.hata) << o.gln << "|" << o.cep << "|" << o.sabit;
}

TEST(Adres, BosParcaAyracBirakmaz) {
  struct Ornek {
    std::string_view mah, cad, kapi, ilce, il, beklenen;
  };
  // Each separator needs text on both sides. Without a province "Cad" and "İlçe" give "Cad, İlçe"
  // with no slash, and a province alone gives "İl" with no comma.
  const Ornek ornekler[] = {
      {"Mah", "Cad", "5", "İlçe", "İl", "Mah Cad 5, İlçe/İl"},
      {"", "", "", "", "İl", "İl"},
      {"", "Cad", "", "İlçe", "", "Cad, İlçe"},
      {"", "", "", "", "", ""},
      {"   ", "Cad", "  ", "", "İl", "Cad, İl"},  // yalnız boşluklu alan boşluk bırakmaz
  };
  for (const auto& o : ornekler) EXPECT_EQ(adres(o.mah, o.cad, o.kapi, o.ilce, o.il), o.beklenen) << o.beklenen;
}

TEST(SureDegeri, TamSayiDegilseVarsayilanAralikYok) {
  // The 30 passed below is the fallback for text that isn't a whole number. "4,5" falls back to 30
  // and isn't cut to 4, while 0 and 500 are kept because no range is applied.
  const std::pair<std::string_view, std::int64_t> ornekler[] = {
      {"abc", 30}, {"", 30}, {" 45 ", 45}, {"500", 500}, {"4,5", 30}, {"4.5", 30}, {"0", 0}, {"+7", 7}};
  for (auto [metin, beklenen] : ornekler) EXPECT_EQ(sure_degeri(metin, 30), beklenen) << metin;
}

TEST(KayitSozlugu, YalnizcaSayfaninAnahtarlari) {
  SayfaDegerleri d;
  d.alanlar = {{"eczane_adi", "  Deva  "}, {"eczane_mahalle", "Mah"}, {"eczane_cadde", "   "},
               {"eczane_kapi_no", "5"},     {"eczane_ilce", "Ilçe"},  {"eczane_il", "İl"}};
  d.nobetci = true;
  // Each duration pairs the typed text with its own fallback: " 45 " is trimmed and stored as 45,
  // while "x" is no number and becomes 5.
  d.sureler = {{"sure_balon", {" 45 ", 30}}, {"azami_balon", {"x", 5}}};
  d.baski = " etiket ";
  d.yazici = "";
  const core::Sozluk ay = kayit_sozlugu(d);
  EXPECT_EQ(ay["eczane_adi"], "Deva");
  EXPECT_EQ(ay["eczane_cadde"], "");
  // The address is built from the trimmed parts. The blank street drops out, so "Mah" and "5" join
  // with one space.
  EXPECT_EQ(ay["eczane_adres"], "Mah 5, Ilçe/İl");
  EXPECT_EQ(ay["nobetci_eczane"], true);
  // The test sets neither this flag nor the next, so these are the values saved when nothing
  // touches them: one false, the other true.
  EXPECT_EQ(ay["wa_ilac_gizle"], false);
  EXPECT_EQ(ay["yedek_aksam_hatirlat"], true);
  EXPECT_EQ(ay["baski_tercihi"], " etiket ");  // seçim olduğu gibi saklanır
  EXPECT_EQ(ay["yazici_adi"], "");
  EXPECT_EQ(ay["sure_balon"], 45);
  EXPECT_EQ(ay["azami_balon"], 5);
  // Sayfanın göstermediği anahtar (ör. başka terminalin değiştirdiği) sözlükte yok: yazılmaz.
  for (const char* yok : {"kullanicilar", "tema", "ana_ekran_x", "sure_soyisim"}) EXPECT_FALSE(ay.contains(yok)) << yok;
}

// Rights are stored just as given, so a test can plant an unknown one. Salt and hash are dummies;
// the password checks below use a record made by ekle.
nlohmann::ordered_json kayit(std::string kullanici, std::string ad, bool yonetici,
                             std::vector<std::string> yetkiler = {}) {
  return {{"kullanici", kullanici}, {"ad", ad}, {"tuz", "t"}, {"sifre_hash", "h"}, {"yonetici", yonetici},
          {"yetkiler", yetkiler}};
}

// Sayfa açıkken başka bilgisayar değiştirdi: sayfada dokunulmamış anahtar onunki kalır, iki yanın da
// değiştirdiğinde sayfanınki yazılır; adres birleşen parçalardan yeniden kurulur.
TEST(BaskasininkiniKoru, DokunulmamisAnahtarSaklananinKalir) {
  const core::Sozluk acilis = {{"eczane_adi", "Deva"}, {"eczaci_adi", ""}, {"eczane_il", "Ankara"},
                               {"eczane_ilce", "Çankaya"}, {"sure_balon", 30}};
  // acilis is what was stored when the page opened, and ilk is what the untouched page would
  // write. ilk therefore also holds the composed address and a closing time that acilis lacks.
  const core::Sozluk ilk = {{"eczane_adi", "Deva"}, {"eczaci_adi", ""}, {"eczane_il", "Ankara"},
                            {"eczane_ilce", "Çankaya"}, {"eczane_adres", "Çankaya/Ankara"}, {"sure_balon", 30},
                            {"kapanis_saati", "18:30"}};
  struct Ornek {
    const char* ad;
    core::Sozluk yeni, simdi, beklenen;
  };
  // s is taken by value, so each row changes its own copy and ilk and acilis stay as they are.
  auto ile = [&](core::Sozluk s, const core::Sozluk& ek) {
    for (auto it = ek.begin(); it != ek.end(); ++it) s[it.key()] = it.value();
    return s;
  };
  // A key counts as touched when yeni differs from ilk. In the third row eczane_adi is "Deva" in
  // both, so the stored "Şifa" wins; in the fourth the page has "Yeni", which stays. The closing
  // time "18:30" holds while the store has none, but gives way to "19:00" once someone else adds
  // it.
  const Ornek ornekler[] = {
      {"kimse değiştirmedi", ilk, acilis, ilk},
      {"yalnız sayfa", ile(ilk, {{"eczaci_adi", "Ayşe"}}), acilis, ile(ilk, {{"eczaci_adi", "Ayşe"}})},
      {"yalnız başkası", ile(ilk, {{"eczaci_adi", "Ayşe"}}), ile(acilis, {{"eczane_adi", "Şifa"}}),
       ile(ilk, {{"eczaci_adi", "Ayşe"}, {"eczane_adi", "Şifa"}})},
      {"ikisi de: sayfanınki", ile(ilk, {{"eczane_adi", "Yeni"}}), ile(acilis, {{"eczane_adi", "Şifa"}}),
       ile(ilk, {{"eczane_adi", "Yeni"}})},
      {"başkasının il değişikliği adrese girer", ilk, ile(acilis, {{"eczane_il", "İzmir"}}),
       ile(ilk, {{"eczane_il", "İzmir"}, {"eczane_adres", "Çankaya/İzmir"}})},
      {"açılışta yoktu, başkası ekledi", ilk, ile(acilis, {{"kapanis_saati", "19:00"}}),
       ile(ilk, {{"kapanis_saati", "19:00"}})},
      {"süre başkasında değişti", ilk, ile(acilis, {{"sure_balon", 45}}), ile(ilk, {{"sure_balon", 45}})},
  };
  for (const auto& o : ornekler) EXPECT_EQ(baskasininkini_koru(o.yeni, ilk, acilis, o.simdi), o.beklenen) << o.ad;
}

TEST(PersonelKopyasi, FormGeriYazilinca) {
  PersonelKopyasi p(nlohmann::ordered_json::array(
      {kayit("ayse", "Ayşe", true), kayit("mehmet", "", false, {"siparis", "bilinmeyen", "aski"})}));
  // A star marks a manager. The next record has no name, so its user name is shown instead.
  EXPECT_EQ(PersonelKopyasi::satir_metni(p.kayit(0)), "Ayşe  ★");
  EXPECT_EQ(PersonelKopyasi::satir_metni(p.kayit(1)), "mehmet");
  EXPECT_EQ(PersonelKopyasi::baslik_metni(p.kayit(1)), "   (mehmet)");
  // Loading alone is not a change, even though record 1 carries an unknown right.
  EXPECT_FALSE(p.degisti());

  p.formu_belege_yaz(false, {});  // seçili kayıt yokken hiçbir şey
  EXPECT_FALSE(p.degisti());
  p.secili = 1;
  p.formu_belege_yaz(false, {"aski", "siparis"});
  // Bilinmeyen hak düşer, sıra hakların sırasıdır.
  EXPECT_EQ(p.kayit(1).yetkiler, (std::vector<std::string>{"aski", "siparis"}));
  EXPECT_TRUE(p.degisti());
  p.formu_belege_yaz(true, {"rehber"});  // yönetici işaretlenmemiş kutulara bakılmaz: altı hak
  EXPECT_EQ(p.kayit(1).yetkiler.size(), 6u);
  // There are two records, so index 7 matches none. The count staying at six shows that the empty
  // list wasn't written over record 1.
  p.secili = 7;  // listenin dışı hiç yazılmaz
  p.formu_belege_yaz(false, {});
  EXPECT_EQ(p.kayit(1).yetkiler.size(), 6u);
}

TEST(PersonelKopyasi, YeniPersonelDenetimiVeKaydi) {
  PersonelKopyasi p(nlohmann::ordered_json::array({kayit("Ayşe", "Ayşe", true)}));
  struct Ornek {
    std::string_view ad, kullanici, sifre, sifre2;
    std::optional<std::string> hata;
  };
  // The checks stop at the first failure: the all-empty row reports only the name. A user name of
  // spaces counts as empty, but a password of four spaces is accepted.
  const Ornek ornekler[] = {
      {"", "", "", "", "Adı soyadı boş olamaz."s},
      {"Ali", "  ", "abcd", "abcd", "Kullanıcı adı boş olamaz."s},
      {"Ali", " AYSE ", "abcd", "abcd", "Bu kullanıcı adı zaten var."s},  // norm: ş ve büyük harf katlanır
      {"Ali", "ali", "abc", "abc", "Şifre en az 4 karakter olmalı."s},
      {"Ali", "ali", "abcd", "abce", "İki şifre birbirini tutmuyor."s},
      {"Ali", "ali", "    ", "    ", std::nullopt},  // şifre kırpılmaz
  };
  for (const auto& o : ornekler) EXPECT_EQ(p.yeni_hatasi(o.ad, o.kullanici, o.sifre, o.sifre2), o.hata) << o.kullanici;

  // A selection is made first so that the check below can show that ekle clears it.
  p.secili = 0;
  // The returned value is the new record's index, 1 after the single existing one.
  const std::size_t i = p.ekle("  Ali Veli ", " AliV ", "gizli1");
  EXPECT_EQ(i, 1u);
  EXPECT_FALSE(p.secili);
  const auto& k = p.kayit(1);
  // Outer spaces are trimmed but the capitals stay, although the duplicate check ignores case.
  EXPECT_EQ(k.kullanici, "AliV");
  EXPECT_EQ(k.ad, "Ali Veli");
  EXPECT_FALSE(k.yonetici);
  // A new account starts with five rights, one fewer than the six a manager gets above.
  EXPECT_EQ(k.yetkiler, (std::vector<std::string>{"aski", "siparis", "rehber", "katalog", "gorevler"}));
  EXPECT_EQ(k.tuz.size(), 32u);
  EXPECT_TRUE(users::sifre_dogru("gizli1", k.tuz, k.sifre_hash));
  // Düz şifre saklanan biçimin hiçbir yerinde yok.
  EXPECT_EQ(p.kayitlar().dump().find("gizli1"), std::string::npos);

  EXPECT_EQ(PersonelKopyasi::sifre_hatasi("abc", "abc"), "Şifre en az 4 karakter olmalı.");
  // This text differs from the mismatch message of yeni_hatasi, so the two can't share one string.
  EXPECT_EQ(PersonelKopyasi::sifre_hatasi("abcd", "abcx"), "İki şifre tutmuyor.");
  // The hash is copied out because k may refer to the very record that sifre_degistir rewrites.
  const std::string eski = k.sifre_hash;
  p.sifre_degistir(1, "yeni1");
  EXPECT_NE(p.kayit(1).sifre_hash, eski);
  // The salt is read again from the record, so the check holds whether or not the change renewed
  // it.
  EXPECT_TRUE(users::sifre_dogru("yeni1", p.kayit(1).tuz, p.kayit(1).sifre_hash));
}

TEST(PersonelKopyasi, SilmeEngelleriVeSecim) {
  PersonelKopyasi p(nlohmann::ordered_json::array(
      {kayit("ayse", "Ayşe", true), kayit("ali", "Ali", false), kayit("can", "Can", false)}));
  struct Ornek {
    std::size_t i;
    std::string_view aktif;
    std::optional<std::string> engel;
  };
  const std::string kendi = "Kendi hesabınızı silemezsiniz.";
  const std::string son = "En az bir yönetici kalmalı. Bunu silerseniz programa girecek yetkili kimse kalmaz.";
  // In the first row both bars apply, as Ayşe is also the only manager, and the message about
  // one's own account wins. An ordinary account can be deleted even when the active name is empty.
  const Ornek ornekler[] = {
      {0, "AYŞE", kendi},  // kendi hesabı, adı norm ile
      {0, "ali", son},     // son yönetici
      {1, "ali", kendi},
      {1, "ayse", std::nullopt},
      {2, "", std::nullopt},
  };
  for (const auto& o : ornekler) EXPECT_EQ(p.sil_engeli(o.i, o.aktif), o.engel) << o.i << " " << o.aktif;

  p.secili = 2;
  // The result is the index to select next, kept within the shortened list: deleting 2 of three
  // records leaves indexes 0 and 1, so it gives 1.
  EXPECT_EQ(p.sil(2), 1u);  // sonuncusu silinince bir öncesi
  EXPECT_FALSE(p.secili);
  // sil itself doesn't enforce sil_engeli: it removes the only manager here, so callers must ask
  // for the bar first.
  EXPECT_EQ(p.sil(0), 0u);  // ilki silinince yeni ilk
  EXPECT_EQ(p.kayit(0).kullanici, "ali");
  EXPECT_FALSE(p.yonetici_var());
  EXPECT_TRUE(p.degisti());
}

TEST(DenemeDuzFis, BaytTablosu) {
  // The literals are split after a hex escape because "a", "E" and "A" are hex digits and would be
  // read as part of it. The s suffix keeps the zero bytes, which would otherwise cut the text
  // short.
  const std::string beklenen =
      "\x1b@"
      "\x1b" "a\x01"
      "\x1b" "E\x01"
      "DENEME BASKISI"
      "\n\x1b" "E\x00"s
      "\x80" "A\xa6 ECZANES\x98"  // ÇAĞ ECZANESİ kod sayfası 857'de
      "\n" + std::string(48, '-') + "\n"
      "Bu fis yaziciyi denemek icin basildi."
      "\n\n\n"
      "\x1d" "VA\x00"s;
  const std::string b = deneme_duz_fis("ÇAĞ ECZANESİ");
  EXPECT_EQ(b, beklenen);
  EXPECT_EQ(b.substr(b.size() - 4), "\x1d\x56\x41\x00"s);
  // Kod sayfasında olmayan harf "?" basılır; denetim karakteri yazıcı komutu olamaz.
  const std::string c = deneme_duz_fis("ЖAB\x1d");
  // Without the s suffix the search text would end at the zero byte, and any receipt containing
  // ESC E would pass.
  EXPECT_NE(c.find("\x1b" "E\x00?AB?\n"s), std::string::npos);
}

TEST(DenemeKayitlari, UydurmaIlaclarVeAltYazilar) {
  const auto e = deneme_etiket_kaydi("DEVA ECZANESİ");
  const auto f = deneme_fis_kaydi("DEVA ECZANESİ");
  // The label carries the pharmacy name in its bottom line and leaves eczane empty, while the
  // receipt has it in eczane and keeps the bottom line plain.
  EXPECT_EQ(e.alt, "DENEME BASKISI · DEVA ECZANESİ");
  EXPECT_TRUE(e.eczane.empty());
  EXPECT_EQ(f.eczane, "DEVA ECZANESİ");
  EXPECT_EQ(f.alt, "DENEME BASKISI");
  EXPECT_EQ(f.alt2, "Reçete: DENEME-1");
  ASSERT_EQ(e.kalemler.size(), 3u);
  // Both trial prints must list the same items, so the name check below covers the receipt through
  // the label.
  EXPECT_EQ(e.kalemler, f.kalemler);
  EXPECT_EQ(e.qr, "DENEME-1");
  // find is case-sensitive and matches anywhere in the name, so an item that merely contains one
  // of these words fails too.
  for (const char* gercek : {"Parol", "Augmentin", "Vermidon"})
    for (const auto& k : e.kalemler) EXPECT_EQ(k.ad.find(gercek), std::string::npos) << k.ad;
}

}  // namespace
}  // namespace morvadelin::settings
