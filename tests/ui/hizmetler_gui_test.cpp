// Uygulama hizmetlerinin gerçekleri gerçek Tk üzerinde: ileti kutusunun sıradaki yanıt kapısı ve
// gerçek kutu, zamanlayıcının başka iş parçacığından gönderisi.
#include <atomic>
#include <thread>

#include "destek/gui_test.h"
#include "ui/hizmetler.h"

namespace morvadelin::ui {
namespace {

using HizmetTest = morvadelin::test::GuiTest;

bool kutu_acik(tk::Yorumlayici& y) { return !morvadelin::test::acik_ileti_kutusu(y).empty(); }

TEST_F(HizmetTest, SiradakiYanitVerilinceKutuAcilmazGosterilecekKaydedilir) {
  IletiKutulari k(*y);
  k.sonraki_cevap("yes");
  k.sonraki_cevap("ok");
  // Kutu açılsaydı bu çağrı kapanana dek dönmezdi.
  EXPECT_EQ(k.goster({"Sil?", "Kayıt silinsin mi?", "question", "yesno"}), "yes");
  EXPECT_FALSE(kutu_acik(*y));
  EXPECT_EQ(k.goster({"Hata", "Yazılamadı", "error"}), "ok");
  ASSERT_EQ(k.kutular().size(), 2u);
  EXPECT_EQ(k.kutular()[0], (IletiKutusu{"Sil?", "Kayıt silinsin mi?", "question", "yesno", "."}));
  EXPECT_EQ(k.kutular()[1].simge, "error");
  EXPECT_EQ(k.kutular()[1].tur, "ok");
}

// Yanıt verilmemişse gerçek kutu açılır; basılan düğmenin adı döner ve kayda bir şey yazılmaz.
TEST_F(HizmetTest, YanitYoksaGercekKutuAcilirBasilanDugmeDoner) {
  IletiKutulari k(*y);
  std::string baslik;
  std::function<void()> bas = [&] {
    const std::string kutu = morvadelin::test::acik_ileti_kutusu(*y);
    if (kutu.empty()) {
      y->after(20, bas);
      return;
    }
    baslik = y->cagir({"wm", "title", kutu}).metin();
    y->cagir({bul("Button", "Hayır", kutu), "invoke"});
  };
  y->after(20, bas);
  EXPECT_EQ(k.goster({"Çıkış", "Program kapatılsın mı?", "question", "yesno"}), "no");
  EXPECT_EQ(baslik, "Çıkış");
  EXPECT_TRUE(k.kutular().empty());
}

// Kutu açıkken program kapanır (oturum kapanışında SIGTERM ana pencereyi yok eder): kutu vazgeç
// yanıtıyla döner, kutunun toparlanışından "application has been destroyed" hatası kaçmaz.
TEST_F(HizmetTest, KutuAcikkenUygulamaKapanirsaVazgecDoner) {
  IletiKutulari k(*y);
  std::function<void()> kapat = [&] {
    if (!kutu_acik(*y)) {
      y->after(20, kapat);
      return;
    }
    y->cagir({"destroy", "."});
  };
  y->after(20, kapat);
  EXPECT_EQ(k.goster({"Çıkış", "Program kapatılsın mı?", "question", "yesno"}), "no");
  EXPECT_TRUE(hatalar.empty());
}

TEST_F(HizmetTest, BaskaIsParcacigindanGonderilenAnaIsParcacigindaCalisir) {
  auto z = std::make_unique<tk::TkZamanlama>(*y);
  const auto ana = std::this_thread::get_id();
  std::atomic<bool> calisti = false;
  std::thread::id nerede;
  std::thread([&] { z->gonder([&] { nerede = std::this_thread::get_id(), calisti = true; }); }).join();
  while (!calisti) y->bir_olay(true);
  EXPECT_EQ(nerede, ana);
  // Yorumlayıcı gittikten sonraki gönderi sessizce atılır.
  y.reset();
  std::thread([&] { z->gonder([] { ADD_FAILURE() << "ölü yorumlayıcıda çalıştı"; }); }).join();
}

}  // namespace
}  // namespace morvadelin::ui
