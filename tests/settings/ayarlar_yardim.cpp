/*
 * Builds the setting in which tests of the settings page run, with a fake network source that they
 * can hold back. SetUp stores two accounts and builds a main window holding the real settings
 * section among placeholder ones; ac then opens the page and waits for its deferred work. The
 * section takes its network answers from SahteAg and its background jobs from isler, so a test can
 * look at the page before either has answered. TearDown lets both finish before the windows are
 * destroyed.
 */
#include "settings/ayarlar_yardim.h"

#include <fstream>

#include "core/ayar.h"
#include "core/eczane.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"
#include "destek/kabuk/yer_tutucu_bolumler.h"
#include "ui/pencere.h"
#include "users/kullanici.h"

namespace morvadelin::settings::test {

namespace fs = std::filesystem;

AgKaynaklari SahteAg::kaynak() {
  // The callbacks hold a weak pointer, so they don't keep the fake alive. Once it is gone they
  // return empty values, while dene skips the wait and still tries the folder.
  std::weak_ptr<SahteAg> z = weak_from_this();
  AgKaynaklari k;
  k.adresler = [z] {
    auto a = z.lock();
    if (!a) return data::PaylasimAdresleri{};
    std::unique_lock kilit(a->m);
    // The wait gives up m while it sleeps, so birak can take the lock. If tut is already false, it
    // returns at once.
    a->cv.wait(kilit, [&] { return !a->tut; });
    return a->sonuc;
  };
  k.ipler = [z] {
    auto a = z.lock();
    return a ? a->ipler : std::vector<std::string>{};
  };
  k.makine = [z] {
    auto a = z.lock();
    return a ? a->makine : std::string();
  };
  k.dene = [z](const std::string& yol) {
    if (auto a = z.lock()) {
      std::unique_lock kilit(a->m);
      a->cv.wait(kilit, [&] { return !a->dene_tut; });
    }
    return data::ortak_klasor_dene(yol);
  };
  k.tarif = tarif;
  return k;
}

void SahteAg::birak() {
  {
    // The flags change under the lock, so a waiter can't test the old value and then miss the
    // wake-up.
    std::lock_guard kilit(m);
    tut = false;
    dene_tut = false;
  }
  // Address and folder callbacks share cv with different conditions, so all waiters must wake.
  cv.notify_all();
}

fs::path AyarlarTest::program_klasoru() const { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }

void AyarlarTest::SetUp() {
  GuiTest::SetUp();
  // Without y nothing more is built, and ap, oturum and bolum stay null.
  if (!y) return;
  data::program_surumu_kur("9.9.9");
  data::db_hazirla();
  ortam().depo(std::make_shared<data::VeritabaniAyarDeposu>());
  y->cagir({"wm", "withdraw", "."});
  zamanlama = std::make_unique<tk::TkZamanlama>(*y);
  h = std::make_unique<ui::Hizmetler>(
      ui::Hizmetler{sahte.oturum, sahte.sayfalar, *zamanlama, sahte.iletiler, depo_ayarlari, sahte.program});
  // Giriş yapmış yönetici: Ayşe; ikinci hesap personel Ali.
  auto ayse = users::kurulum_yoneticisi("ayse", "Ayşe Kaya", "1234");
  auto ali = users::yeni_personel("ali", "Ali Veli", "abcd");
  ASSERT_TRUE(users::kullanicilar_kaydet({ayse, ali}));
  sahte.oturum.yonetici = true;
  sahte.oturum.personel = "Ayşe Kaya";
  oturum = std::make_unique<users::Oturum>(*h, y.get());
  oturum->kullaniciyi_ata(ayse);
  sahte_yazicilar->kuyruklar = {"fis-80", "etiket-60x40"};
  sahte_yazicilar->varsayilan_kuyruk = "etiket-60x40";
  yazdirma = std::make_shared<print::Yazdirma>(yazici_sistemi(), baski_kutulari);
  ap = std::make_unique<shell::AnaPencere>(*y, *h);
  ap->menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
  for (const auto& s : morvadelin::test::YER_TUTUCULAR) {
    if (s.anahtar == "ayarlar") {
      auto b = std::make_unique<AyarlarBolumu>(*h, *oturum, yazdirma, [this] { ap->ae_arkada_kur("ayarlar"); });
      // The fake sources go in before the section is handed to the window.
      b->ag = ag->kaynak();
      b->is_baslat = isler.baslatici();
      // The raw pointer is taken before the move empties b; ownership then passes on through
      // bolum_ekle.
      bolum = b.get();
      ap->bolum_ekle(std::move(b));
    } else {
      ap->bolum_ekle(morvadelin::test::yer_tutucu_sayfa(*ap, s.anahtar));
    }
  }
  // Küçük diyaloglar ayrı pencere: ana pencere testte gizli durur.
  sahte.sayfalar.ic = [this]() -> std::shared_ptr<ui::Pencere> {
    auto w = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
    ui::tl_goster(w);
    return w;
  };
  sahte.sayfalar.yeniden_kurunca = [this] { ap->ae_yeniden_kur(); };
  ap_ortami = std::make_unique<morvadelin::test::GuiOrtam>();
  ap_ortami->ana_pencere(ap.get());
  ap->ana_ekran_ac();
}

void AyarlarTest::TearDown() {
  // A job blocked inside the fake must be released before isler is told to finish.
  ag->birak();
  isler.bitir();
  // Users go before what they use: ap_ortami was given ap's raw pointer, and the section inside ap
  // was given *oturum.
  ap_ortami.reset();
  ap.reset();
  oturum.reset();
  GuiTest::TearDown();
}

void AyarlarTest::ayar(const nlohmann::ordered_json& degerler) {
  ASSERT_TRUE(core::ayar_kaydet(degerler));
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
}

std::optional<std::string> AyarlarTest::tablo(const std::string& anahtar) {
  data::Baglanti con = data::db_baglan();
  auto satir = con.tek("SELECT deger FROM ayarlar WHERE anahtar=?", {anahtar});
  if (!satir) return std::nullopt;
  return (*satir)[0].metin();
}

std::shared_ptr<AyarlarSayfasi> AyarlarTest::ac(std::optional<std::string> sekme) {
  ap->ayarlar_ac(std::move(sekme));
  bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("ayarlar"); });
  // Sekmeler boşta dilim dilim kurulur, yazıcı listesi işçiden gelir: kullanıcının gördüğü son hâl.
  auto s = bolum->sayfa();
  if (s) {
    bekle([&] { return s->defter.komut("tabs").metinler().size() == SEKME_ADLARI.size(); });
    // While jobs are held at the gate the readings can't complete, so this wait is skipped and the
    // test sees the unfinished page.
    if (isler.bekleyen() == 0) bekle([&] { return !s->yazici().yazici_okunuyor && !s->arkada_okuyor(); });
  }
  y->guncelle();
  return s;
}

std::string AyarlarTest::secili_sekme(const AyarlarSayfasi& s) {
  const std::string sec = s.defter.komut("select").metin();
  return sec.empty() ? std::string() : s.defter.komut("tab", {tk::Obj(sec), "-text"}).metin();
}

std::shared_ptr<AyarlarSayfasi> AyarlarTest::temada_ac(const char* tema) {
  // The theme is set before the rebuild so that the new widgets are made with it.
  ortam().tema(tema);
  ap->ae_yeniden_kur();
  y->cagir({"wm", "geometry", ".", "1088x646+0+0"});
  return ac();
}

tk::Widget AyarlarTest::alan(const AyarlarSayfasi& s, const std::string& anahtar) {
  for (const auto& [a, w] : s.eczane().alan_kutulari)
    if (a == anahtar) return w;
  // ADD_FAILURE doesn't stop the test, so the caller goes on with an empty widget.
  ADD_FAILURE() << "alan yok: " << anahtar;
  return {};
}

}  // namespace morvadelin::settings::test
