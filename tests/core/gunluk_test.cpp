/*
 * Writes records through gunluk_yaz and the rate-limited hata_yaz, then reads the log back with
 * gunluk_son_satirlar or the fixture's gunluk_oku. The tests fix the line format with its CRLF
 * ends, the size at which the file moves to a ".1" neighbour, the silencing of repeated errors and
 * the behaviour on missing or damaged files. The one-minute window is crossed with the fixture's
 * ilerlet instead of waiting. The last test writes from eight threads at once.
 */
#include "core/gunluk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/core_yardim.h"
#include "core/desen.h"
#include "core/yollar.h"

namespace core = morvadelin::core;
namespace fs = std::filesystem;
using core::test::CekirdekTest;

using Gunluk = CekirdekTest;

TEST_F(Gunluk, IlkKayitDosyayiOlusturur) {
  core::gunluk_yaz("ayar", "Paylaşılan ayarlar yazılamadı");
  const std::string icerik = gunluk_oku();
  EXPECT_TRUE(core::Desen(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}  \[ayar\]  Paylaşılan ayarlar yazılamadı\r\n\Z)")
                  .eslestir(icerik))
      << icerik;
}

TEST_F(Gunluk, HataliKayitTekSatirSonuylaBiter) {
  // The blank lines after the message are trimmed, so the error adds exactly one line. In the
  // pattern, .{19} covers the timestamp: 10 characters of date, a space and 8 of time.
  core::gunluk_yaz("db", "olmadı", core::Hata{"std::runtime_error", "disk dolu\n\n  \n"});
  const std::string icerik = gunluk_oku();
  EXPECT_TRUE(core::Desen(R"(.{19}  \[db\]  olmadı\r\nstd::runtime_error: disk dolu\r\n\Z)").eslestir(icerik))
      << icerik;
  // İstisnadan: tür adı çözülmüş C++ adıdır.
  EXPECT_EQ(core::hata_bilgisi(std::invalid_argument("x")).tur, "std::invalid_argument");
  // The pointer holds an int, not a std::exception, so there is no type name or message to take
  // from it.
  EXPECT_EQ(core::hata_bilgisi(std::make_exception_ptr(42)).tur, "bilinmeyen");
}

TEST_F(Gunluk, TasimaBirMilyonBaytinUstunde) {
  const fs::path yol = core::yollar().GUNLUK_YOLU;
  fs::path eski = yol;
  eski += ".1";
  // Size is checked before writing and the limit is strict: at 1,000,000 bytes the record is
  // appended and ".1" keeps its 4 bytes, while one byte more replaces ".1" with the full log. Both
  // files are rewritten each round.
  for (const std::uintmax_t boy : {1'000'000ull, 1'000'001ull}) {
    std::ofstream(eski) << "eski";
    std::ofstream(yol, std::ios::binary) << std::string(boy, 'x');
    core::gunluk_yaz("t", "yeni");
    if (boy == 1'000'000) {
      EXPECT_GT(fs::file_size(yol), boy) << "tam 1.000.000 bayt taşınmaz";
      EXPECT_EQ(fs::file_size(eski), 4u);
    } else {
      EXPECT_EQ(fs::file_size(eski), boy);
      EXPECT_EQ(core::gunluk_son_satirlar().size(), 1u);
      EXPECT_NE(gunluk_oku().find("[t]  yeni"), std::string::npos);
    }
  }
}

TEST_F(Gunluk, YazilamayanGunlukSessizKalir) {
  core::gunluk_yolu_ayarla(klasor->yol() / "yok" / "klasor" / "morvadelin.log");
  EXPECT_NO_THROW(core::gunluk_yaz("t", "kayıp"));
  EXPECT_TRUE(core::gunluk_son_satirlar().empty());
}

TEST_F(Gunluk, HataYazDakikadaBir) {
  const core::Hata h{"std::runtime_error", std::string(80, 'a') + "son"};
  core::hata_yaz("b", "m", h);
  ilerlet(std::chrono::seconds(59));
  core::hata_yaz("b", "m", h);
  // The text differs after character 80, so it shares the first call's key and is silenced. So far
  // one record has been written, as two lines: message and error.
  core::hata_yaz("b", "m", core::Hata{"std::runtime_error", std::string(80, 'a') + "farklı son"});  // ilk 80 aynı
  EXPECT_EQ(core::gunluk_son_satirlar().size(), 2u);
  ilerlet(std::chrono::seconds(1));
  core::hata_yaz("b", "m", h);  // 60 sn doldu
  EXPECT_EQ(core::gunluk_son_satirlar().size(), 4u);
  // Farklı tür, 80 karakter içinde farklı metin, hatasız çağrı ayrı anahtarlardır.
  core::hata_yaz("b", "m", core::Hata{"std::logic_error", h.metin});
  // The added "b" shifts the text inside the first 80 characters, which makes a new key.
  core::hata_yaz("b", "m", core::Hata{"std::runtime_error", "b" + h.metin});
  core::hata_yaz("b", "m");
  core::hata_yaz("b", "m");
  // 4 earlier lines, two new errors of 2 lines each, and 1 line for the call without an error,
  // whose repeat is silenced: 9.
  EXPECT_EQ(core::gunluk_son_satirlar(100).size(), 4u + 2 * 2 + 1);
}

TEST_F(Gunluk, TekrarTablosu500UstundeBosalir) {
  auto kayit_sayisi = [] { return core::gunluk_son_satirlar(10'000).size(); };
  // 500 anahtarda tablo dokunulmaz: ilk anahtar hâlâ susturulur.
  core::hata_yaz("b", "ilk");
  // "ilk" plus k1 to k499 makes exactly 500 keys.
  for (int i = 1; i < 500; ++i) core::hata_yaz("b", "k" + std::to_string(i));
  core::hata_yaz("b", "500. sonrası");  // tabloda 500 vardı: boşaltılmaz, 501 olur
  const auto once = kayit_sayisi();
  core::hata_yaz("b", "ilk");
  EXPECT_EQ(kayit_sayisi(), once);
  // 501 anahtarda bir sonraki yeni anahtar tabloyu boşaltır: ilk anahtar hemen yeniden yazılır.
  core::hata_yaz("b", "yeni");
  core::hata_yaz("b", "ilk");
  EXPECT_EQ(kayit_sayisi(), once + 2);
}

TEST_F(Gunluk, SonSatirlar) {
  // CRLF, a lone LF and a lone CR each end a line, the invalid byte becomes U+FFFD, and the final
  // line end adds no empty entry.
  std::ofstream(core::yollar().GUNLUK_YOLU, std::ios::binary) << "a\r\nb\nc\rd\xff\r\n";
  EXPECT_EQ(core::gunluk_son_satirlar(), (std::vector<std::string>{"a", "b", "c", "d\uFFFD"}));
  EXPECT_EQ(core::gunluk_son_satirlar(2), (std::vector<std::string>{"c", "d\uFFFD"}));
  std::ofstream f(core::yollar().GUNLUK_YOLU, std::ios::binary);
  for (int i = 0; i < 100; ++i) f << i << "\r\n";
  f.close();
  const auto son = core::gunluk_son_satirlar();
  ASSERT_EQ(son.size(), 40u);
  EXPECT_EQ(son.front(), "60");
  EXPECT_EQ(son.back(), "99");
  fs::remove(core::yollar().GUNLUK_YOLU);
  EXPECT_TRUE(core::gunluk_son_satirlar().empty());
}

TEST_F(Gunluk, IsParcaciklariKayitlariKarismaz) {
  std::vector<std::thread> isler;
  for (int t = 0; t < 8; ++t)
    isler.emplace_back([t] {
      for (int i = 0; i < 200; ++i) core::gunluk_yaz("is" + std::to_string(t), std::string(100, 'a' + t));
    });
  for (auto& i : isler) i.join();
  const auto satirlar = core::gunluk_son_satirlar(10'000);
  ASSERT_EQ(satirlar.size(), 1600u);
  // The back-reference demands 100 equal letters, and the letter must match the thread number in
  // the tag, so two interleaved records cannot pass. At 130 bytes each, 1600 records take 208,000
  // bytes, well below the size that would move the file.
  const core::Desen satir(R"(.{19}  \[is(\d)\]  ([a-h])\2{99}\Z)");
  for (const auto& s : satirlar) {
    const auto m = satir.eslestir(s);
    ASSERT_TRUE(m) << s;
    EXPECT_EQ(m->grup(2)[0] - 'a', m->grup(1)[0] - '0');
  }
}
