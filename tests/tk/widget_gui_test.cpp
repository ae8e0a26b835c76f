// Widget'ın Tk adlı sözcükleri, pencereye bağlı zamanlayıcılar, sayılan sessiz geçiş, okunur
// pencere adları ve ana iş parçacığı denetimi gerçek Tk üzerinde.
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "destek/tk_taban.h"
#include "tk/sessiz.h"

namespace morvadelin::tk::test {
namespace {

using TkTest = morvadelin::test::TkTaban;

std::vector<std::string> yollar(const std::vector<Widget>& v) {
  std::vector<std::string> s;
  for (const auto& w : v) s.push_back(w.yol());
  return s;
}

class WidgetTest : public TkTest {
 protected:
  // Önceden kurulmuş bir zamanlayıcı süresi geçene dek olayları işler: arada çalışması gereken
  // her şey çalışmış olur.
  void zamanlayicilari_gecir(int ms = 40) {
    bool bitti = false;
    y->after(ms, [&] { bitti = true; });
    while (!bitti) y->bir_olay(true);
    olaylari_isle();
  }
};

TEST_F(WidgetTest, ZamanlayiciPencereyleIptalOlurKomutuVeYakaladiklariGider) {
  // Pencere kendisi de, üstü de Tcl tarafından yok edilebilir; ikisi de aynı <Destroy> yolundan.
  for (const bool ustu_yok_edilir : {false, true}) {
    SCOPED_TRACE(ustu_yok_edilir ? "üstü yok edildi" : "kendisi yok edildi");
    const size_t once = y->canli_komut_sayisi();
    auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
    auto ic = Widget::olustur(*y, "frame", ust);
    auto durum = std::make_shared<int>(0);
    std::weak_ptr<int> izleyici = durum;
    int calisan = 0;
    std::vector<Zamanlayici> z{ic.after(5, [durum, &calisan] { ++calisan; }),
                               ic.after_idle([durum, &calisan] { ++calisan; })};
    durum.reset();
    EXPECT_EQ(y->canli_komut_sayisi(), once + 2);

    y->cagir({"destroy", ustu_yok_edilir ? ust.yol() : ic.yol()});
    EXPECT_TRUE(izleyici.expired());
    EXPECT_EQ(y->canli_komut_sayisi(), once);
    for (const auto& t : z) {
      EXPECT_TRUE(y->cagir({"info", "commands", t.komut}).metin().empty());
      // Tcl'de bekleyen zamanlayıcı kalmadı: silinmiş bir komut adını hiç çağırmaz.
      EXPECT_THROW(y->cagir({"after", "info", t.tcl_id}), TclHatasi);
    }
    zamanlayicilari_gecir();
    EXPECT_EQ(calisan, 0);
    // Elde kalan tutamakla iptal zararsız.
    for (auto& t : z) ic.after_cancel(t);
    ust.destroy();
    EXPECT_TRUE(hatalar.empty());
  }
}

// Yük altında hiç kesilmeyen zamanlayıcılar (her biri kendi süresinden uzun süren) boşta işlerini
// aç bırakmasın: yeni pencere eşlenir, boşta bekleyen iş çalışır. Eskiden döngü her turda bir
// zamanlayıcı bulduğu için ikisi de hiç gelmiyordu.
TEST_F(WidgetTest, SurekliZamanlayiciAkarkenBostaIsleriDeCalisirPencereEslenir) {
  bool dur = false;
  int vurus = 0;
  std::function<void()> yavas = [&] {
    if (dur) return;
    ++vurus;
    // Sonraki vuruş bu bitmeden vakti gelmiş olur.
    y->after(1, yavas);
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    while (std::chrono::steady_clock::now() < son) {
    }
  };
  y->after(1, yavas);
  while (vurus < 5) y->bir_olay(true);  // akış başladı: her turda bir zamanlayıcı hazır
  auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
  ust.komut("configure", {"-width", 120, "-height", 80});
  bool bostaki = false;
  auto z = y->after_idle([&] { bostaki = true; });
  const int once = vurus;
  // Süre değil tur sınırı: akış sürerken ikisi de birkaç yüz vuruş içinde gelmeli.
  while ((!bostaki || !ust.winfo_ismapped()) && vurus < once + 1000) y->bir_olay(true);
  dur = true;
  EXPECT_TRUE(bostaki) << vurus - once << " vuruşta boşta işi çalışmadı";
  EXPECT_TRUE(ust.winfo_ismapped()) << vurus - once << " vuruşta pencere eşlenmedi";
  ust.destroy();
}

TEST_F(WidgetTest, AyniAdlaYenidenKurulanPencereEskisininZamanlayicisiniCalistirmaz) {
  const size_t once = y->canli_komut_sayisi();
  std::vector<std::string> calisan;
  auto eski = Widget::olustur(*y, "frame", Widget::kok(*y), Ad("pano"));
  eski.after(5, [&] { calisan.push_back("eski"); });
  eski.after_idle([&] { calisan.push_back("eski boşta"); });
  eski.destroy();
  auto yeni = Widget::olustur(*y, "frame", Widget::kok(*y), Ad("pano"));
  ASSERT_EQ(yeni.yol(), eski.yol());
  yeni.after(5, [&] { calisan.push_back("yeni"); });
  zamanlayicilari_gecir();
  EXPECT_EQ(calisan, (std::vector<std::string>{"yeni"}));
  EXPECT_EQ(y->canli_komut_sayisi(), once);
  yeni.destroy();  // çalışmış zamanlayıcının iptali zararsız
  EXPECT_TRUE(hatalar.empty());
}

TEST_F(WidgetTest, KendiPenceresiniKapatanZamanlayiciYakaladiklariylaBiter) {
  const size_t once = y->canli_komut_sayisi();
  auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
  auto yakalanan = std::make_shared<std::string>("sürdü");
  std::string sonuc;
  bool bitti = false;
  ust.after(0, [ust, yakalanan, &sonuc, &bitti] {
    ust.destroy();
    sonuc = *yakalanan;  // komutu silinmiş olsa da işlev yakaladıklarıyla sürer
    bitti = true;
  });
  while (!bitti) y->bir_olay(true);
  EXPECT_EQ(sonuc, "sürdü");
  EXPECT_EQ(yakalanan.use_count(), 1);
  EXPECT_EQ(y->canli_komut_sayisi(), once);
  EXPECT_TRUE(hatalar.empty());
}

TEST_F(WidgetTest, IptalEdilenZamanlayiciCalismazYokPencereyeZamanlayiciKurulmaz) {
  const size_t once = y->canli_komut_sayisi();
  auto w = Widget::olustur(*y, "frame", Widget::kok(*y));
  int calisan = 0;
  auto z = w.after(5, [&] { ++calisan; });
  auto b = w.after_idle([&] { ++calisan; });
  w.after_cancel(z);
  w.after_cancel(b);
  EXPECT_TRUE(z.bos());
  EXPECT_EQ(y->canli_komut_sayisi(), once);
  zamanlayicilari_gecir();
  EXPECT_EQ(calisan, 0);
  w.destroy();
  // Yok olmuş pencerenin zamanlayıcısı hiç çalışmayacaktı: kurulmaz, sahipsiz komut da kalmaz.
  EXPECT_THROW(w.after(0, [&] { ++calisan; }), TclHatasi);
  EXPECT_THROW(w.after_idle([&] { ++calisan; }), TclHatasi);
  EXPECT_EQ(y->canli_komut_sayisi(), once);
  zamanlayicilari_gecir();
  EXPECT_EQ(calisan, 0);
}

TEST_F(WidgetTest, YasiyorsaYalnizcaYokOlmusPencereyiSayarakGecer) {
  auto w = Widget::olustur(*y, "frame", Widget::kok(*y));
  int calisan = 0;
  EXPECT_TRUE(w.yasiyorsa([&] { ++calisan; }));
  // Pencere varken çıkan Tk hatası susturulmaz, sayılmaz.
  EXPECT_THROW(w.yasiyorsa([&] { w.ayarla("-boyle_secenek_yok", Obj(1)); }), TclHatasi);
  EXPECT_EQ(y->sessiz_gecis_sayisi(), 0u);

  y->cagir({"destroy", w.yol()});
  EXPECT_FALSE(w.yasiyorsa([&] {
    ++calisan;
    w.lift();
  }));
  EXPECT_FALSE(w.yasiyorsa([&] { ++calisan; }));
  EXPECT_EQ(calisan, 1);
  EXPECT_EQ(y->sessiz_gecis_sayisi(), 2u);
  EXPECT_FALSE(Widget().yasiyorsa([&] { ++calisan; }));  // hiç kurulmamış tutucu
  EXPECT_EQ(calisan, 1);
}

TEST_F(WidgetTest, SessizYolYalnizcaTkHatasiniSayarakGecerYasiyorsaDaAyniSayacaSayar) {
  auto w = Widget::olustur(*y, "frame", Widget::kok(*y));
  const std::size_t bas = sessiz_gecis_toplami();
  int calisan = 0;
  EXPECT_TRUE(sessiz_gec([&] {
    ++calisan;
    w.lift();
  }));
  EXPECT_EQ(sessiz_gecis_toplami(), bas);
  // Tk'nin reddettiği istek geçilir ve sayılır; sonraki satır çalışmaz.
  EXPECT_FALSE(sessiz_gec([&] {
    w.ayarla("-boyle_secenek_yok", Obj(1));
    ++calisan;
  }));
  EXPECT_EQ(sessiz_gecis_toplami(), bas + 1);
  // Tk'den gelmeyen hata susturulmaz.
  EXPECT_THROW(sessiz_gec([] { throw std::logic_error("kod hatası"); }), std::logic_error);
  EXPECT_EQ(sessiz_gecis_toplami(), bas + 1);
  y->cagir({"destroy", w.yol()});
  EXPECT_FALSE(sessiz_gec([&] { w.ayarla("-bg", Obj("#000000")); }));
  EXPECT_FALSE(w.yasiyorsa([&] { ++calisan; }));
  EXPECT_EQ(sessiz_gecis_toplami(), bas + 3);
  EXPECT_EQ(calisan, 1);
}

TEST_F(WidgetTest, WinfoVeWmSozcukleriTkDurumunuOkurVeDegistirir) {
  auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
  ust.wm_geometry("200x100+40+50");
  ust.wm_title("Reçete — Şükrü");
  auto a = Widget::olustur(*y, "frame", ust, {{"-width", Obj(60)}, {"-height", Obj(30)}});
  auto b = Widget::olustur(*y, "ttk::button", ust);
  a.place({{"-x", Obj(5)}, {"-y", Obj(7)}});
  ust.update_idletasks();
  y->guncelle();

  EXPECT_EQ(ust.wm_title(), "Reçete — Şükrü");
  EXPECT_EQ(ust.wm_geometry().substr(0, 7), "200x100");
  EXPECT_EQ(ust.winfo_width(), 200);
  EXPECT_EQ(ust.winfo_height(), 100);
  EXPECT_EQ(a.winfo_reqwidth(), 60);
  EXPECT_EQ(a.winfo_reqheight(), 30);
  EXPECT_EQ(a.winfo_width(), 60);
  EXPECT_EQ(a.winfo_height(), 30);
  EXPECT_EQ(a.winfo_rootx() - ust.winfo_rootx(), 5);
  EXPECT_EQ(a.winfo_rooty() - ust.winfo_rooty(), 7);
  EXPECT_GT(a.winfo_screenwidth(), 0);
  EXPECT_GT(a.winfo_screenheight(), 0);
  EXPECT_EQ(a.winfo_toplevel(), ust);
  EXPECT_EQ(ust.winfo_toplevel(), ust);
  EXPECT_EQ(a.winfo_class(), "Frame");
  EXPECT_EQ(b.winfo_class(), "TButton");
  EXPECT_TRUE(a.winfo_ismapped());
  EXPECT_FALSE(b.winfo_ismapped());  // yerleştirilmedi

  // Kardeşler yığın sırasıyla, en alttaki önce gelir.
  EXPECT_EQ(yollar(ust.winfo_children()), (std::vector<std::string>{a.yol(), b.yol()}));
  a.lift();
  EXPECT_EQ(yollar(ust.winfo_children()), (std::vector<std::string>{b.yol(), a.yol()}));
  a.lower();
  EXPECT_EQ(yollar(ust.winfo_children()), (std::vector<std::string>{a.yol(), b.yol()}));
  b.lower(&a);
  EXPECT_EQ(yollar(ust.winfo_children()), (std::vector<std::string>{b.yol(), a.yol()}));
  b.lift(&a);
  EXPECT_EQ(yollar(ust.winfo_children()), (std::vector<std::string>{a.yol(), b.yol()}));

  EXPECT_EQ(ust.wm_state(), "normal");
  ust.wm_withdraw();
  EXPECT_EQ(ust.wm_state(), "withdrawn");
  y->guncelle();
  EXPECT_FALSE(a.winfo_ismapped());
  ust.wm_deiconify();
  EXPECT_EQ(ust.wm_state(), "normal");

  // Yok olmuş pencere: yalnızca iki soru sessizce "yok" der; ötekiler Tk hatasını taşır.
  ust.destroy();
  EXPECT_FALSE(a.winfo_exists());
  EXPECT_FALSE(a.winfo_ismapped());
  EXPECT_FALSE(a.var_mi());
  EXPECT_THROW(a.winfo_width(), TclHatasi);
  EXPECT_THROW(a.lift(), TclHatasi);
  EXPECT_THROW(ust.wm_state(), TclHatasi);
  EXPECT_NO_THROW(a.destroy());
  EXPECT_FALSE(Widget().winfo_exists());
  EXPECT_FALSE(Widget().winfo_ismapped());
}

TEST_F(WidgetTest, UnutmaSozcukleriPencereyiYerlesimdenCikarir) {
  auto kok = Widget::kok(*y);
  struct Durum {
    const char* ad;
    void (Widget::*yerlestir)(const Secenekler&) const;
    Secenekler secenekler;
    void (Widget::*unut)() const;
  };
  const Durum durumlar[] = {
      {"pack_forget", &Widget::pack, {}, &Widget::pack_forget},
      {"grid_remove", &Widget::grid, {}, &Widget::grid_remove},
      {"place_forget", &Widget::place, {{"-x", Obj(0)}, {"-y", Obj(0)}}, &Widget::place_forget},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    auto ic = Widget::olustur(*y, "frame", kok);
    auto w = Widget::olustur(*y, "frame", ic, {{"-width", Obj(20)}, {"-height", Obj(20)}});
    ic.pack();
    (w.*d.yerlestir)(d.secenekler);
    y->guncelle();
    ASSERT_TRUE(w.winfo_ismapped());
    (w.*d.unut)();
    y->guncelle();
    EXPECT_FALSE(w.winfo_ismapped());
    EXPECT_EQ(y->cagir({"winfo", "manager", w.yol()}).metin(), "");
    ic.destroy();
  }
  // grid_remove satırı hatırlar, "grid forget" unutur.
  auto ic = Widget::olustur(*y, "frame", kok);
  auto w = Widget::olustur(*y, "frame", ic);
  w.grid({{"-row", Obj(3)}});
  w.grid_remove();
  w.grid();
  auto satir = [&] { return y->cagir({"dict", "get", y->cagir({"grid", "info", w.yol()}), "-row"}).metin(); };
  EXPECT_EQ(satir(), "3");
  y->cagir({"grid", "forget", w.yol()});
  w.grid();
  EXPECT_EQ(satir(), "0");
}

TEST_F(WidgetTest, OdakSozcukleri) {
  auto kok = Widget::kok(*y);
  auto a = Widget::olustur(*y, "entry", kok);
  auto b = Widget::olustur(*y, "entry", kok);
  a.pack();
  b.pack();
  y->guncelle();
  a.focus_force();
  y->guncelle();
  EXPECT_EQ(b.focus_get(), a);
  b.focus_set();
  y->guncelle();
  EXPECT_EQ(a.focus_get(), b);
  b.destroy();
  y->guncelle();
  // Odaktaki pencere yok olunca odak bu uygulamada bir pencereye geçer ya da hiçbirinde olmaz;
  // yok olan pencereyi göstermez.
  EXPECT_NE(a.focus_get().yol(), b.yol());
}

TEST_F(WidgetTest, OkunurAdliPencereYoluylaBulunur) {
  auto giris = Widget::olustur(*y, "toplevel", Widget::kok(*y), Ad("giris"));
  auto sifre = Widget::olustur(*y, "ttk::entry", giris, Ad("sifre"), {{"-show", Obj("•")}});
  EXPECT_EQ(giris.yol(), ".giris");
  EXPECT_EQ(sifre.yol(), ".giris.sifre");
  EXPECT_EQ(Widget(*y, ".giris.sifre").al("-show").metin(), "•");
  // Adsız kardeşler adlının yanında kendi benzersiz yollarını alır.
  auto adsiz = Widget::olustur(*y, "ttk::entry", giris);
  EXPECT_EQ(adsiz.yol().rfind(".giris.entry", 0), 0u);

  EXPECT_THROW(Widget::olustur(*y, "frame", giris, Ad("sifre")), TclHatasi);  // aynı üstte ikinci kez
  EXPECT_THROW(Widget::olustur(*y, "frame", giris, Ad("Sifre")), TclHatasi);  // Tk büyük harfi reddeder
  for (const char* ad : {"", "a.b", ".sifre"}) {
    SCOPED_TRACE(ad);
    EXPECT_THROW(Widget::olustur(*y, "frame", giris, Ad(ad)), std::invalid_argument);
  }
  EXPECT_EQ(giris.winfo_children().size(), 2u);  // reddedilenlerden yarım pencere kalmadı
}

#ifndef NDEBUG
TEST_F(WidgetTest, BaskaIsParcacigindanCagriHataAyiklamadaProgramiDurdurur) {
  // Arka plandan gönderim (gonderici) denetime takılmaz.
  bool geldi = false;
  const auto gonder = y->gonderici();
  std::thread([&] { gonder([&] { geldi = y->cagir({"winfo", "exists", "."}).mantiksal(); }); }).join();
  while (!geldi) y->bir_olay(true);
  EXPECT_DEATH(std::thread([&] { y->cagir({"winfo", "exists", "."}); }).join(),
               "ana iş parçacığı dışından çağrıldı \\(winfo\\)");
  EXPECT_DEATH(std::thread([&] { y->betik("set ::mv_x 1"); }).join(), "ana iş parçacığı dışından");
}
#endif

}  // namespace
}  // namespace morvadelin::tk::test
