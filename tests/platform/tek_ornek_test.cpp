#include "platform/tek_ornek.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/yardim.h"

namespace morvadelin::platform {
namespace {

namespace fs = std::filesystem;
using test::GeciciKlasor;
using test::OrtamDegiskeni;

TEST(EkranEtiketi, DosyaAdinaUygun) {
  const std::pair<const char*, const char*> ornekler[] = {
      {":0", "0"},
      {":0.0", "0"},  // aynı sunucunun ekranı: aynı program
      {":171", "171"},
      {"localhost:10.0", "localhost_10"},
      {"host/../x:1", "host_.._x_1"},
      {"", "ekransiz"},
      {nullptr, "ekransiz"},
  };
  for (auto [d, beklenen] : ornekler) EXPECT_EQ(ekran_etiketi(d), beklenen) << (d ? d : "(yok)");
}

mode_t izin(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(OzelKlasor, KurulurVeIzniSiki) {
  GeciciKlasor k;
  OrtamDegiskeni xdg("XDG_RUNTIME_DIR", k.yol().c_str());
  const mode_t eski = ::umask(0277);  // yeni klasör 0500 doğardı
  auto klasor = ozel_klasor();
  ::umask(eski);
  ASSERT_TRUE(klasor);
  EXPECT_EQ(*klasor, k.yol() / "morvadelin");
  EXPECT_EQ(izin(*klasor), 0700u);
  EXPECT_EQ(ozel_klasor(), klasor);  // ikinci çağrı aynı klasörü kabul eder
}

TEST(OzelKlasor, UygunsuzKlasorKullanilmaz) {
  // Her durumda aday reddedilir (geriye /tmp/morvadelin-<uid> ya da hiçbiri kalır).
  enum Tur { kGenisIzin, kBag, kDosya };
  for (Tur tur : {kGenisIzin, kBag, kDosya}) {
    GeciciKlasor k;
    const fs::path aday = k.yol() / "morvadelin";
    switch (tur) {
      case kGenisIzin:
        ASSERT_EQ(::mkdir(aday.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(aday.c_str(), 0755), 0);
        break;
      case kBag:
        ASSERT_EQ(::mkdir((k.yol() / "gercek").c_str(), 0700), 0);
        fs::create_directory_symlink(k.yol() / "gercek", aday);
        break;
      case kDosya:
        std::ofstream(aday) << "x";
        break;
    }
    OrtamDegiskeni xdg("XDG_RUNTIME_DIR", k.yol().c_str());
    auto klasor = ozel_klasor();
    EXPECT_NE(klasor, std::optional<fs::path>(aday)) << tur;
    if (klasor) {
      EXPECT_EQ(*klasor, "/tmp/morvadelin-" + std::to_string(::getuid()));
    }
    if (tur == kGenisIzin) {
      EXPECT_EQ(izin(aday), 0755u);  // başkasının olabilecek izne dokunulmaz
    }
  }
  OrtamDegiskeni goreli("XDG_RUNTIME_DIR", "goreli/yol");
  auto klasor = ozel_klasor();
  if (klasor) {
    EXPECT_EQ(klasor->parent_path(), "/tmp");
  }
}

TEST(TekOrnek, AyniSurecteIkinciAcilis) {
  GeciciKlasor k;
  OrtamDegiskeni xdg("XDG_RUNTIME_DIR", k.yol().c_str());
  OrtamDegiskeni ekran("DISPLAY", ":77");
  // Öldürülmüş bir ilk süreçten kalmış gibi bir soket dosyası.
  ASSERT_TRUE(ozel_klasor());
  std::ofstream(k.yol() / "morvadelin" / "tek-77.soket") << "eski";

  TekOrnek ilk = TekOrnek::al();
  ASSERT_TRUE(ilk.ilk());
  EXPECT_EQ(ilk.hata(), "");
  EXPECT_FALSE(ilk.isaret_geldi_mi());

  TekOrnek ikinci = TekOrnek::al();
  EXPECT_FALSE(ikinci.ilk());
  EXPECT_EQ(ikinci.ilk_surecin_pid(), ::getpid());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ikinci.goster_isareti_ver());
  // Otomatik sıfırlanan olay: bekleyenlerin hepsi bir kerede tüketilir.
  EXPECT_TRUE(ilk.isaret_geldi_mi());
  EXPECT_FALSE(ilk.isaret_geldi_mi());

  {
    OrtamDegiskeni baska("DISPLAY", ":78.0");
    TekOrnek baska_ekran = TekOrnek::al();
    EXPECT_TRUE(baska_ekran.ilk());
  }

  // Taşınan nesne kilidi ve soketi götürür; kaynağın yok edilmesi onları bırakmaz.
  TekOrnek tasinan = std::move(ilk);
  ilk = TekOrnek::al();
  EXPECT_FALSE(ilk.ilk());
  EXPECT_TRUE(ikinci.goster_isareti_ver());
  EXPECT_TRUE(tasinan.isaret_geldi_mi());

  { TekOrnek kapanacak = std::move(tasinan); }  // kilit boşalır: yeni açılış ilk olur
  tasinan = TekOrnek::al();
  EXPECT_TRUE(tasinan.ilk());
  EXPECT_TRUE(ikinci.goster_isareti_ver());
  EXPECT_TRUE(tasinan.isaret_geldi_mi());
}

}  // namespace
}  // namespace morvadelin::platform
