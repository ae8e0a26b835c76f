#pragma once
// Programın gerçek uygulama nesnesiyle (bölümler, oturum, veritabanı) pencere sınamalarının tek
// fikstürü ve pencere tablosu: kullanıcının açtığı her pencere, kart ve diyalog bir satır. Pencere
// denetimi de ad okunurluğu sınaması da bu tabloyu ve bu hazırlığı kullanır.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/girisli_uygulama.h"
#include "app/morvadelin.h"
#include "capture/recete.h"
#include "core/ayar.h"
#include "core/metin.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gui_test.h"
#include "directory/etiketler.h"
#include "directory/rehber.h"
#include "hold/benzerlik.h"
#include "platform/sahte_yazici.h"
#include "print/ileti.h"
#include "print/onizleme.h"
#include "print/yazici_secici.h"
#include "ui/ileti_kutusu.h"
#include "ui/kart.h"
#include "ui/onay.h"
#include "ui/pencere.h"
#include "ui/sayi_sorusu.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::app {

namespace fs = std::filesystem;

// Listelerin kesimine ulaşan uzun adlar: 34 harfte kesilenler, tam 34 harflik biri (reçeteden
// geldiği gibi büyük harfle: en geniş yazılışı), uzun Türkçe soyadları. İlk üçü "A" ile başlar (ada göre sıralı tabloların ilk satırları); ikişer askısı, birer
// teslim edilmiş poşeti ve en yeni siparişleri vardır (ilk on listelerinin ve akışın başında).
inline const std::vector<std::string>& uzun_adlar() {
  static const std::vector<std::string> v = {
      "Abdurrahman Şükrü Karaosmanoğlu Hacıalioğulları", "ABDÜLKADİR KEMALETTİN ÇAKIRBEYOĞLU",
      "Ayşegül Nurcihan Karabacakoğlu Yıldırımoğulları", "Şerife Gülşen Karabacakoğlu Yıldırımoğulları",
      "Gönül Özlem Tuğba Karaosmanoğlu",                 "Kemalettin Abdurrahman Karaosmanoğlu",
      "Şükrü Mehmetcan Yıldırımoğulları",                "Mustafa Kemalettin Hacıalioğulları",
      "Gülizar Nurhayat Çakırbeyoğlu",                   "Ömer Faruk Abdülhamitoğulları Kaya",
      "Zeynep Büşra Karaosmanoğlu Yıldız",               "Nurettin Alparslan Yıldırımoğulları"};
  return v;
}

class PencerelerTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    ortam().depo(std::make_shared<data::VeritabaniAyarDeposu>());
    y->cagir({"tk", "scaling", 96.0 / 72.0});
    ayse = users::kurulum_yoneticisi("ayse", "Ayşe Kaya", "1234");
    ali = users::yeni_personel("ali", "Ali Veli", "abcd");
    ASSERT_TRUE(users::kullanicilar_kaydet({ayse, ali}));
    ortam().tema_bagla(y.get());
    m = std::make_unique<Morvadelin>(*y, nullptr);
    test::saatli_acilislari_oglene_al(*m);
    uyg_ortami = std::make_unique<test::GuiOrtam>();
    uyg_ortami->ana_pencere(&m->uyg());
    m->ana().menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
    kesilebilen_adlar = uzun_adlar();
  }
  void TearDown() override {
    uyg_ortami.reset();
    m.reset();
    GuiTest::TearDown();
  }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }

  // Ekran ve çalışma alanı w x h; ana pencere onu kaplar. Tema değişince ana ekran yeniden kurulur.
  // Ana pencere en çok sure_ms içinde o boya gelirse boyunda doğru (pencere yöneticisi büyütülmüş
  // pencerenin boyunu değiştirmez).
  void hazirla(const std::string& tema, int w, int h, int sure_ms = 0) {
    boyunda = false;
    // Denetim gerçek ekranda: ana pencere X ekranına sığmazsa dışarıda kalanı ne görülür ne tıklanır.
    ASSERT_GE(tk::Widget::kok(*y).winfo_screenwidth(), w) << "testin X ekranı " << w << "x" << h << "'den küçük";
    ASSERT_GE(tk::Widget::kok(*y).winfo_screenheight(), h) << "testin X ekranı " << w << "x" << h << "'den küçük";
    for (auto k = m->uyg().ic_pencereler; !k.empty(); k.pop_back()) k.back()->destroy();
    masaustu->ekranlar.clear();
    masaustu->monitor_ekle({0, 0, w, h}, platform::Dikdortgen{0, 0, w, h}, true);
    if (tema != ui::TEMA() || !acildi) {
      ortam().tema(tema);
      // Programın açılışı ve tema geçişi gibi: Tk'nin kendi kutularının (ileti kutusu) renkleri ve yazısı.
      ui::T::varsayilanlar(tk::Widget::kok(*y));
      if (acildi) {
        m->ana().ae_yeniden_kur();
      } else {
        m->oturum().kullaniciyi_ata(ayse);
        m->ana().ana_ekran_ac();
        acildi = true;
      }
    }
    // Ana pencerenin kendi yerleşimi (açılışta ortalanır) önce biter: yoksa o bekleyen konum
    // buradakini ezer, pencere ekranın dışına taşar.
    olaylari_isle();
    y->guncelle();
    y->cagir({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h) + "+0+0"});
    boyunda = bekle([&] {
      y->guncelle();
      const tk::Widget k = tk::Widget::kok(*y);
      return k.winfo_width() == w && k.winfo_height() == h && k.winfo_rootx() == 0 && k.winfo_rooty() == 0;
    }, sure_ms);
    olaylari_isle();
    // Ana pencereyle gelen ayrı pencereler bir kez sayılır; satırların açıp bıraktıkları sonra kapanır.
    if (!sayildi_) {
      sayildi_ = true;
      for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
        if (sinif(c) == "Toplevel") ilk_pencereler.insert(c);
    }
    kalanlari_kapat();
  }

  // Önceki satırdan kalan kartlar ve hazırlıktan sonra açılmış ayrı pencereler kapanır.
  void kalanlari_kapat() {
    for (auto k = m->uyg().ic_pencereler; !k.empty(); k.pop_back()) k.back()->destroy();
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (sinif(c) == "Toplevel" && !ilk_pencereler.count(c)) tk::Widget(*y, c).destroy();
    olaylari_isle();
  }

  // Ana pencerenin öndeki sayfasının kökü (ana sayfa dahil).
  std::string sayfa(const std::string& anahtar) {
    kalanlari_kapat();
    if (anahtar == "ana") {
      m->ana().ana_ekran_ac();
    } else if (anahtar == "ayarlar") {
      m->ana().ayarlar_ac(std::nullopt, true);
    } else {
      m->ana().sayfa_ac(anahtar);
    }
    bekle([&] {
      const auto simdi = m->ana().ae_sayfa_simdi();
      return anahtar == "ana" ? (!simdi || *simdi == "ana") : simdi == std::optional<std::string>(anahtar);
    });
    y->guncelle();
    // Sayfalar ana pencerenin gövdesinde üst üste durur: yalnızca öndeki sınanır.
    if (anahtar != "ana") {
      const auto s = m->ana().ae_sayfa_hazir(anahtar);
      return s ? s->yol() : std::string();
    }
    std::set<std::string> bolumler;
    for (const char* k : {"aski", "siparis", "gorevler", "rehber", "katalog", "yedek", "ayarlar"})
      if (auto s = m->ana().ae_sayfa_hazir(k)) bolumler.insert(s->yol());
    for (const auto& c : y->cagir({"winfo", "children", m->ana().ae_govde()->yol()}).metinler())
      if (!bolumler.count(c) && !y->cagir({"winfo", "manager", c}).metin().empty()) return c;
    return std::string();
  }

  // Ayarlar sayfası, adı verilen sekmesi önde (öteki sekmeler sınanmaz).
  std::string ayar_sekmesi(const std::string& ad) {
    sayfa("ayarlar");
    m->ana().ayarlar_ac(ad, true);
    olaylari_isle();
    // Ayarlar arada değiştiyse (ana pencerenin yeri arkada yazılır) sekme yeniden kurulan sayfada
    // açılır: önceki sayfa gitmiştir, öndeki alınır.
    const auto s = m->ana().ae_sayfa_hazir("ayarlar");
    return s ? s->yol() : std::string();
  }

  // Uzun adlı verinin askı sayfası, adı verilen sekmesi önde.
  std::string aski_sekmesi(const std::string& ad) {
    uzun_adlari_yaz();
    const std::string s = sayfa("aski");
    if (!s.empty()) bas(ad, s);
    olaylari_isle();
    return s;
  }

  // eylem'in açtığı kart ya da ayrı pencere; açılmazsa boş.
  std::string acilan(const std::function<void()>& eylem) {
    const size_t kartlar = m->uyg().ic_pencereler.size();
    // Ayrı pencere kökün ya da açık bir pencerenin (ör. diyaloğun uyarısı) çocuğudur.
    auto pencereler = [&] { return hepsini_bul([&](const std::string& w) { return sinif(w) == "Toplevel"; }); };
    std::set<std::string> onceki;
    for (const auto& c : pencereler()) onceki.insert(c);
    eylem();
    std::string bulunan;
    bekle([&] {
      if (m->uyg().ic_pencereler.size() > kartlar) {
        bulunan = m->uyg().ic_pencereler.back()->yol();
        return true;
      }
      for (const auto& c : pencereler())
        if (!onceki.count(c) && y->cagir({"winfo", "viewable", c}).mantiksal()) {
          bulunan = c;
          return true;
        }
      return false;
    });
    return bulunan;
  }

  // Yazısı metin olan (ya da onunla başlayan) ilk düğmeye basar; yoksa test düşer.
  void bas(const std::string& metin, const std::string& kok = ".") {
    const std::string b = bul(
        [&](const std::string& w) {
          const std::string s = sinif(w);
          if (s != "Button" && s != "Label" && s != "TButton") return false;
          const std::string t = secenek(w, "-text");
          return t == metin || t.rfind(metin, 0) == 0;
        },
        kok);
    ASSERT_FALSE(b.empty()) << "düğme yok: " << metin;
    if (sinif(b) == "Label") {
      y->cagir({"event", "generate", b, "<ButtonPress-1>", "-x", 3, "-y", 3});
      y->cagir({"event", "generate", b, "<ButtonRelease-1>", "-x", 3, "-y", 3});
    } else {
      y->cagir({b, "invoke"});
    }
  }

  // Açık ileti kutusu (ana pencerenin ya da üstündeki kipli pencerenin çocuğu); yoksa boş.
  std::string kutu_kok() { return test::acik_ileti_kutusu(*y); }

  // Barkodu katalogda adı olmayan ilaçla askıya koyma: kaydedince uyarı penceresi; mini ise
  // onun "Yeni Ürün Ekle" penceresi.
  std::string katalogda_yok(bool mini) {
    sayfa("ana");
    capture::Recete r;
    r.hasta = "Ayşe Yılmaz";
    r.tc = "12345678901";
    r.recete_no = "2R4KY0";
    r.ilaclar.push_back({"8699990000001", "1", "", "", "", ""});
    r.ilaclar.push_back({"8699990000002", "1", "", "", "", "İLAÇ ADI"});
    const std::string d = acilan([&] { m->askilar().aski_poset_koy(r); });
    if (d.empty() || !bekle([&] { return !dugme("❌  Ücret Alınmadı", d).empty(); })) return std::string();
    const std::string tel = bul([&](const std::string& w) { return sinif(w) == "Entry" && tk::Widget(*y, w).winfo_ismapped(); }, d);
    if (!tel.empty()) yaz(tel, "5321234567");
    for (const auto& b : hepsini_bul([&](const std::string& w) { return sinif(w) == "Button" && secenek(w, "-text") == "+"; }, d))
      y->cagir({b, "invoke"});
    y->cagir({dugme("❌  Ücret Alınmadı", d), "invoke"});
    const std::string uyari = acilan([&] { y->cagir({dugme("🛍  Askıya Koy", d), "invoke"}); });
    if (!mini || uyari.empty()) return uyari;
    return acilan([&] { y->cagir({dugme("📦  Yeni Ürün Ekle", uyari), "invoke"}); });
  }

  // Seçicinin sorduğu altı yazıcı (biri uzun adlı); uygulamanınkinden ayrı, sahte sistemle.
  print::Yazdirma* yazicilar() {
    if (!yazdirma_) {
      auto sistem = std::make_shared<platform::SahteYazicilar>();
      sistem->kuyruklar = {"Fis-80", "Etiket-60x40", "Ofis-A4", "Muhasebe_HP_LaserJet_Pro_M404dn_Koridor", "PDF", "Depo"};
      sistem->varsayilan_kuyruk = "Fis-80";
      yazdirma_ = std::make_unique<print::Yazdirma>(sistem, std::make_shared<print::TkIletiKutulari>(*y));
    }
    return yazdirma_.get();
  }

  std::vector<test::PencereAcici> pencere_tablosu();

  users::Kullanici ayse, ali;
  std::unique_ptr<Morvadelin> m;
  std::unique_ptr<test::GuiOrtam> uyg_ortami;
  bool acildi = false;
  bool boyunda = false;
  std::set<std::string> ilk_pencereler;
  bool sayildi_ = false;
  // Uzun adlı askılar, teslim edilmiş poşetler ve siparişler (bir kez); ilk adın siparişi.
  void uzun_adlari_yaz();
  std::optional<std::int64_t> uzun_siparis_;
  bool benzerler_ = false;
  std::optional<std::int64_t> siparis_, duzenlenen_;
  bool etiketler_ = false;
  std::unique_ptr<print::Yazdirma> yazdirma_;
};

}  // namespace morvadelin::app
