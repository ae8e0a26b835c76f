// Bağlayıcının gerçek Tk üzerindeki davranışı: geri çağrı hataları, bind kimlikleri, temizlik,
// iş parçacıklarından gönderim, tekerlek çevirisi, cairo'dan foto, sonuçsuz çağrı, fare süzgeci.
#include <cairo.h>

#include <atomic>
#include <map>
#include <thread>

#include "destek/tk_taban.h"
#include "platform/x11.h"
#include "tk/degisken.h"
#include "tk/foto.h"
#include "tk/stil.h"

namespace morvadelin::tk::test {
namespace {

using TkTest = morvadelin::test::TkTaban;

// Three failures reach the log by different routes: a widget command that throws, a timer callback
// whose Tcl call fails, and a plain Tcl script that fails in the background. The 1 ms timer queued
// last shows that the event loop outlives all of them.
TEST_F(TkTest, FirlatanGeriCagriGunlugeYazilirVeProgramSurer) {
  auto kok = Widget::kok(*y);
  int sonra = 0;
  auto dugme = Widget::olustur(*y, "ttk::button", kok);
  dugme.ayarla("-command", Geri([] { throw std::runtime_error("kasıtlı hata"); }));
  dugme.komut("invoke");
  // Tcl hatası da, arka plan hatası da aynı yoldan günlüğe gider; pencere açılmaz.
  auto z = y->after(0, [this] { y->cagir({"tanimsiz_komut"}); });
  // This error is raised with no C++ callback on the stack, so it can reach the log only through
  // Tcl's background error handling.
  y->betik("after 0 {error {arka plan hatası}}");
  y->after(1, [&] { ++sonra; });
  // The loop ends once the last timer has run; the cap of 50 events bounds it if that timer is
  // lost.
  for (int i = 0; i < 50 && sonra == 0; ++i) y->bir_olay(true);
  olaylari_isle();

  ASSERT_EQ(hatalar.size(), 3u);
  EXPECT_EQ(hatalar[0], "Yakalanmamış hata: kasıtlı hata");
  EXPECT_NE(hatalar[1].find("tanimsiz_komut"), std::string::npos);
  EXPECT_EQ(hatalar[1].rfind("Yakalanmamış hata: ", 0), 0u);
  EXPECT_NE(hatalar[2].find("arka plan hatası"), std::string::npos);
  EXPECT_EQ(sonra, 1);
  EXPECT_EQ(y->cagir({"winfo", "children", "."}).metinler().size(), 1u);  // yalnızca düğme
}

// Sonucu istenmeyen çağrı: komut çalışır, yorumlayıcının sonucu boş kalır (uzun kelime listesinde
// de); hata TclHatasi olarak gelir ve sonucu bırakılır.
TEST_F(TkTest, SonucsuzCagriCalisirSonucuBirakir) {
  y->calistir({"set", "::deger", "5"});
  // The raw interpreter result is read here because a plain set would have left "5" in it.
  EXPECT_EQ(Obj(Tcl_GetObjResult(y->ham())).metin(), "");
  EXPECT_EQ(y->cagir({"set", "::deger"}).metin(), "5");
  EXPECT_THROW(y->calistir({"tanimsiz_komut", "1"}), TclHatasi);
  EXPECT_EQ(Obj(Tcl_GetObjResult(y->ham())).metin(), "");
  std::vector<Obj> uzun = {Obj("lappend"), Obj("::liste")};
  for (int i = 0; i < 20; ++i) uzun.emplace_back(i);
  // 21 words are passed: the command, the variable name and the values 0 to 18, hence the length
  // of 19 below. The last element of uzun, the value 19, is left out.
  y->calistir({uzun[0], uzun[1], uzun[2], uzun[3], uzun[4], uzun[5], uzun[6], uzun[7], uzun[8], uzun[9], uzun[10],
               uzun[11], uzun[12], uzun[13], uzun[14], uzun[15], uzun[16], uzun[17], uzun[18], uzun[19], uzun[20]});
  EXPECT_EQ(y->cagir({"llength", y->cagir({"set", "::liste"})}).tamsayi(), 19);
}

// Fare süzgeci gerçek tıkı (XTest) öğeye varmadan görür: basışın öğesi ve üst penceresiyle, sonra
// bırakışı. Basışı atınca düğmenin komutu çalışmaz; süzgeç kalkınca tık yine düğmenin.
TEST_F(TkTest, FareSuzgeciGercekTikiOgedenOnceGorur) {
  auto girdi = platform::x11_girdi();
  ASSERT_TRUE(girdi);
  int basis = 0;
  auto b = Widget::olustur(*y, "button", Widget::kok(*y), {{"-text", "Bas"}});
  b.ayarla("-command", Geri([&] { ++basis; }));
  b.pack({{"-padx", 40}, {"-pady", 40}});
  y->guncelle();
  std::vector<Yorumlayici::FareOlayi> gorulen;
  // Returning basildi swallows the press and lets the release through, so the button sees a
  // release without a press and must not fire.
  y->fare_suzgeci([&](const Yorumlayici::FareOlayi& f) {
    gorulen.push_back(f);
    return f.basildi;
  });
  auto tikla = [&] {
    // Warping the pointer goes through the X server and may take effect late, so the motion is
    // repeated until Tk reports the button under the pointer. Clicking earlier could hit whatever
    // else is there.
    const bool ustunde = bekle([&] {
      y->cagir({"event", "generate", b.yol(), "<Motion>", "-warp", 1, "-x", Obj(b.winfo_width() / 2), "-y",
                Obj(b.winfo_height() / 2)});
      y->guncelle();
      const auto xy = y->cagir({"winfo", "pointerxy", b.yol()}).ogeler();
      return xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == b.yol();
    });
    return ustunde && girdi->tikla();
  };
  ASSERT_TRUE(tikla());
  // A real click comes back from the server asynchronously, so press and release are waited for
  // before gorulen is indexed.
  ASSERT_TRUE(bekle([&] { return gorulen.size() >= 2; }));
  EXPECT_TRUE(gorulen[0].basildi);
  EXPECT_EQ(gorulen[0].dugme, 1u);
  EXPECT_EQ(gorulen[0].yol, b.yol());
  EXPECT_EQ(gorulen[0].ust, ".");
  EXPECT_FALSE(gorulen[1].basildi);
  EXPECT_EQ(gorulen[1].dugme, 1u);
  olaylari_isle();
  EXPECT_EQ(basis, 0);  // basış atıldı: düğme hiç basılmadı, bırakış onu çalıştırmaz

  // An empty function removes the filter. The second click must reach the button and leave gorulen
  // at its two earlier entries.
  y->fare_suzgeci({});
  ASSERT_TRUE(tikla());
  EXPECT_TRUE(bekle([&] { return basis == 1; }));
  EXPECT_EQ(gorulen.size(), 2u);
}

TEST_F(TkTest, KullaniciMetniBetikOlarakCalismaz) {
  // Each piece would do harm if the text were parsed again as a script: a command substitution, an
  // unknown variable, an unbalanced brace and a trailing backslash. Passed as a single Tcl word,
  // it must come back byte for byte.
  const std::string tehlikeli = "[set ::ele_gecirildi 1] $tanimsiz {yarım \\";
  auto etiket = Widget::olustur(*y, "ttk::label", Widget::kok(*y), {{"-text", Obj(tehlikeli)}});
  EXPECT_EQ(etiket.al("-text").metin(), tehlikeli);
  EXPECT_FALSE(y->cagir({"info", "exists", "::ele_gecirildi"}).mantiksal());
  // Boşluk içeren öğe listede tek öğe kalır.
  EXPECT_EQ(Obj::liste(std::vector<std::string>{"Ayşe Yılmaz", "2"}).ogeler().size(), 2u);
}

TEST_F(TkTest, IlkBagKaldirilincaIkincisiCalisir) {
  auto kok = Widget::kok(*y);
  auto giris = Widget::olustur(*y, "entry", kok);
  giris.pack();
  y->guncelle();
  // Tk delivers generated key events to the window that has the focus, so without this neither
  // binding would run.
  y->cagir({"focus", "-force", giris.yol()});
  y->guncelle();
  std::vector<std::string> calisan;
  BagId birinci = giris.bagla("<Key-a>", [&](const Olay&) {
    calisan.push_back("birinci");
    return Sonuc::Devam;
  });
  giris.bagla("<Key-a>", [&](const Olay& o) {
    calisan.push_back("ikinci:" + o.keysym);
    return Sonuc::Devam;
  });
  y->cagir({"event", "generate", giris.yol(), "<Key-a>"});
  EXPECT_EQ(calisan, (std::vector<std::string>{"birinci", "ikinci:a"}));

  // The count is taken with both bindings live, so a drop of exactly one shows that removing the
  // first frees its own command and leaves the second's alone.
  const size_t once = y->canli_komut_sayisi();
  y->bag_sok(birinci);
  EXPECT_EQ(y->canli_komut_sayisi(), once - 1);
  calisan.clear();
  y->cagir({"event", "generate", giris.yol(), "<Key-a>"});
  EXPECT_EQ(calisan, (std::vector<std::string>{"ikinci:a"}));
  y->bag_sok(birinci);  // ikinci kez sökmek zararsız
  EXPECT_EQ(y->canli_komut_sayisi(), once - 1);
}

// Checks how a handler's result steers Tk's walk along the binding tags. Kes ends the walk, Atla
// skips the remaining handlers of the same tag but goes on to the next tag, and Devam runs
// everything.
TEST_F(TkTest, KesVeAtlaEtiketZinciriniDenetler) {
  auto kok = Widget::kok(*y);
  auto cerceve = Widget::olustur(*y, "frame", kok, {{"-width", Obj(50)}, {"-height", Obj(50)}});
  cerceve.pack();
  y->guncelle();
  std::vector<std::string> sira;
  // The first handler captures this by reference, so one set of bindings serves all three cases;
  // binding again in the loop would pile up handlers.
  Sonuc ilk_sonuc = Sonuc::Kes;
  cerceve.bagla("<<Dene>>", [&](const Olay&) {
    sira.push_back("pencere1");
    return ilk_sonuc;
  });
  cerceve.bagla("<<Dene>>", [&](const Olay&) {
    sira.push_back("pencere2");
    return Sonuc::Devam;
  });
  // Üst düzey pencerenin etiketi ("."), çocuğun etiket zincirinde pencereden sonra gelir.
  y->bagla(".", "<<Dene>>", [&](const Olay&) {
    sira.push_back("ust");
    return Sonuc::Devam;
  });
  const std::vector<std::pair<Sonuc, std::vector<std::string>>> durumlar = {
      {Sonuc::Kes, {"pencere1"}},
      {Sonuc::Atla, {"pencere1", "ust"}},
      {Sonuc::Devam, {"pencere1", "pencere2", "ust"}},
  };
  for (const auto& [sonuc, beklenen] : durumlar) {
    ilk_sonuc = sonuc;
    sira.clear();
    y->cagir({"event", "generate", cerceve.yol(), "<<Dene>>"});
    EXPECT_EQ(sira, beklenen);
  }
}

// Everything tied to a window must go when Tcl destroys it, even if the C++ side did not ask for
// it. The variable d is declared outside the block and outlives the window, so its trace has to be
// removed through the link made by pencereye_bagla.
TEST_F(TkTest, PencereYokOluncaKomutlariVeIzleriGider) {
  auto kok = Widget::kok(*y);
  const size_t once = y->canli_komut_sayisi();
  Degisken d(*y, Obj("ilk"));
  int yazma = 0;
  {
    auto ust = Widget::olustur(*y, "toplevel", kok);
    auto ic = Widget::olustur(*y, "frame", ust);
    auto dugme = Widget::olustur(*y, "ttk::button", ic, {{"-textvariable", Obj(d.ad())}});
    dugme.ayarla("-command", Geri([] {}));
    dugme.bagla("<Enter>", Geri([] {}));
    ic.bagla("<Configure>", Geri([] {}));
    ust.bagla("<Destroy>", Geri([] {}));
    d.izle([&] { ++yazma; });
    d.pencereye_bagla(dugme);
    ic.komut_olustur([](const std::vector<Obj>&) { return Obj(); });
    // The five are the button's command, the three bindings and the command from komut_olustur;
    // the variable and its trace add nothing to this count.
    EXPECT_EQ(y->canli_komut_sayisi(), once + 5);
    d.ata(Obj("iki"));
    EXPECT_EQ(yazma, 1);
    // Tcl üst pencereyi bizden habersiz yok eder.
    y->cagir({"destroy", ust.yol()});
  }
  EXPECT_EQ(y->canli_komut_sayisi(), once);
  EXPECT_EQ(d.iz_sayisi(), 0u);
  // Writing after the window is gone must not wake the old trace, so yazma stays at 1.
  d.ata(Obj("üç"));
  EXPECT_EQ(yazma, 1);
  EXPECT_TRUE(hatalar.empty());
}

// The callback destroys the window that owns it, which deletes its Tcl command while it is still
// running. Both values are captured by copy and yakalanan is read after the destroy, so the
// function object has to stay alive until the call returns.
TEST_F(TkTest, KendiPenceresiniKapatanDugmeGuvenleBiter) {
  auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
  auto dugme = Widget::olustur(*y, "ttk::button", ust);
  std::string yakalanan = "kapanis";
  dugme.ayarla("-command", Geri([this, ust, yakalanan] {
    y->cagir({"destroy", ust.yol()});
    // İşlev, komutu silinmiş olsa da yakaladıklarıyla sürer.
    y->cagir({"set", "::mv_son", yakalanan});
  }));
  dugme.komut("invoke");
  EXPECT_EQ(y->cagir({"set", "::mv_son"}).metin(), "kapanis");
  EXPECT_TRUE(hatalar.empty());
}

// Timers and idle jobs run once and give back their command, and a cancelled one gives it back
// without running. Cancelling also empties the handle.
TEST_F(TkTest, ZamanlayicilarBirKezCalisirIptalEdilenCalismaz) {
  const size_t once = y->canli_komut_sayisi();
  int a = 0, b = 0, bosta = 0;
  y->after(5, [&] { ++a; });
  auto iptal = y->after(5, [&] { ++b; });
  y->after_idle([&] { ++bosta; });
  y->after_iptal(iptal);
  EXPECT_TRUE(iptal.bos());
  auto bitti = std::make_shared<bool>(false);
  // At 30 ms this fires well after the 5 ms timers, so a cancelled timer that still ran would have
  // shown up in b by then.
  y->after(30, [bitti] { *bitti = true; });
  while (!*bitti) y->bir_olay(true);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(bosta, 1);
  EXPECT_EQ(y->canli_komut_sayisi(), once);
}

// Kapanışın kuralı: susturmadan önce kurulan zamanlayıcı ve boşta işi çalışmaz (komutları yine gider),
// sonra kurulan (kapanış duyurusunun kendi zamanlayıcısı) çalışır; ikinci susturma da öncekileri keser.
TEST_F(TkTest, SusturulanKusaginZamanlayicisiCalismazSonrakiCalisir) {
  // The baseline is taken before anything is scheduled, so the last check covers the commands of
  // silenced jobs as well as those that ran.
  const size_t once = y->canli_komut_sayisi();
  std::vector<std::string> calisan;
  auto bitti = std::make_shared<bool>(false);
  y->after(5, [&] { calisan.push_back("eski"); });
  y->after_idle([&] { calisan.push_back("eski bosta"); });
  y->kurulu_zamanlayicilari_sustur();
  y->after_idle([&, bitti] {
    calisan.push_back("bosta");
    y->after(30, [&] { calisan.push_back("susturulacak"); });
    y->kurulu_zamanlayicilari_sustur();
    y->after(5, [&] { calisan.push_back("yeni"); });
    // The end comes at 60 ms, later than the 30 ms job silenced above, so that job has time to
    // give itself away if silencing failed. Of the jobs set inside the idle callback, "yeni" is
    // the only one that may leave a mark.
    y->after(60, [bitti] { *bitti = true; });
  });
  while (!*bitti) y->bir_olay(true);
  EXPECT_EQ(calisan, (std::vector<std::string>{"bosta", "yeni"}));
  EXPECT_EQ(y->canli_komut_sayisi(), once);
}

// Waiting inside a callback must keep events flowing: the 20 ms timer has to fire during
// pencere_bekle, or the window would not close and "kapandi" would never be reached.
TEST_F(TkTest, GeriCagridanIcIceBekleme) {
  std::vector<std::string> sira;
  auto bitti = std::make_shared<bool>(false);
  y->after(0, [&, bitti] {
    auto pencere = Widget::olustur(*y, "toplevel", Widget::kok(*y));
    // The timer is set before the wait starts, because nothing after pencere_bekle runs until the
    // window is gone.
    y->after(20, [pencere] { pencere.yok_et(); });
    sira.push_back("bekliyor");
    y->pencere_bekle(pencere.yol());
    sira.push_back("kapandi");
    *bitti = true;
  });
  while (!*bitti) y->bir_olay(true);
  EXPECT_EQ(sira, (std::vector<std::string>{"bekliyor", "kapandi"}));
}

// Eight threads post 1000 jobs each. Order is checked per sending thread; how jobs of different
// threads interleave is left open.
TEST_F(TkTest, IsParcaciklarindanGonderilenlerSirayiKorur) {
  constexpr int kParcacik = 8, kIs = 1000;
  const auto ana = std::this_thread::get_id();
  std::vector<std::vector<int>> gelen(kParcacik);
  // These counters and the vectors need no lock because the jobs that touch them are expected to
  // run on the main thread; baska_parcacikta counts any that do not.
  int baska_parcacikta = 0, toplam = 0;
  std::vector<std::thread> parcaciklar;
  const auto gonder = y->gonderici();
  for (int p = 0; p < kParcacik; ++p) {
    // The thread number is copied because p changes as the loop goes on, while the rest is
    // captured by reference and stays valid until the join below.
    parcaciklar.emplace_back([&, p] {
      for (int i = 0; i < kIs; ++i)
        gonder([&, p, i] {
          if (std::this_thread::get_id() != ana) ++baska_parcacikta;
          gelen[p].push_back(i);
          ++toplam;
        });
    });
  }
  while (toplam < kParcacik * kIs) y->bir_olay(true);
  for (auto& t : parcaciklar) t.join();
  olaylari_isle();
  EXPECT_EQ(toplam, kParcacik * kIs);
  EXPECT_EQ(baska_parcacikta, 0);
  for (int p = 0; p < kParcacik; ++p) {
    ASSERT_EQ(gelen[p].size(), static_cast<size_t>(kIs));
    // Sorted alone would also accept duplicates or gaps in the numbers sent, so the size of 1000
    // is checked first.
    EXPECT_TRUE(std::is_sorted(gelen[p].begin(), gelen[p].end())) << "iş parçacığı " << p;
  }
}

// A sender may be called after its interpreter is gone, and the job is then dropped. The first job
// proves that the sender worked, so the final value of 1 means the late job did not run.
TEST_F(TkTest, GondericiYorumlayicidanUzunYasar) {
  auto gonder = y->gonderici();
  int calisan = 0;
  gonder([&] { ++calisan; });
  while (calisan == 0) y->bir_olay(true);
  // Kapanışta dönen bir iş parçacığı sonucunu yok olmuş yorumlayıcıya göndermeye çalışır.
  y.reset();
  std::thread([gonder, &calisan] { gonder([&calisan] { ++calisan; }); }).join();
  // The interpreter object no longer exists, so Tcl is pumped directly; TCL_DONT_WAIT returns at
  // once when the queue is empty instead of blocking.
  Tcl_DoOneEvent(TCL_DONT_WAIT);
  EXPECT_EQ(calisan, 1);
}

// X11 reports wheel steps as buttons 4 and 5. Button 5 must arrive as delta -120 and button 4 as
// 120, in the order generated and with the original window in W.
TEST_F(TkTest, TekerlekDugmeleriMouseWheelOlur) {
  auto kok = Widget::kok(*y);
  auto cerceve = Widget::olustur(*y, "frame", kok, {{"-width", Obj(100)}, {"-height", Obj(100)}});
  cerceve.pack();
  y->guncelle();
  std::vector<std::pair<int, std::string>> gelen;
  cerceve.bagla("<MouseWheel>", [&](const Olay& o) {
    gelen.emplace_back(o.delta, o.W);
    return Sonuc::Devam;
  });
  for (const char* dugme : {"<Button-5>", "<Button-4>"})
    y->cagir({"event", "generate", cerceve.yol(), dugme, "-x", 10, "-y", 10});
  ASSERT_EQ(gelen.size(), 2u);
  EXPECT_EQ(gelen[0], std::make_pair(-120, cerceve.yol()));
  EXPECT_EQ(gelen[1], std::make_pair(120, cerceve.yol()));
}

TEST_F(TkTest, TekerlekListeyiBirKezKaydirir) {
  // Çeviri sınıf bağlarının üstüne eklenirse kaydırma iki kez olurdu.
  auto kok = Widget::kok(*y);
  auto liste_kur = [&] {
    auto l = Widget::olustur(*y, "listbox", kok, {{"-height", Obj(5)}});
    for (int i = 0; i < 200; ++i) l.komut("insert", {"end", Obj("satır " + std::to_string(i))});
    l.pack();
    return l;
  };
  // Two identical lists get the same step, one as a button event and one as a native wheel event.
  // Equal scroll positions rule out a double step without fixing how many rows a step covers.
  auto a = liste_kur(), b = liste_kur();
  y->guncelle();
  y->cagir({"event", "generate", a.yol(), "<Button-5>", "-x", 5, "-y", 5});
  y->cagir({"event", "generate", b.yol(), "<MouseWheel>", "-delta", -120, "-x", 5, "-y", 5});
  // The item nearest to y = 0 is the top visible row, so anything other than 0 means the list
  // scrolled.
  const std::string ilk_a = a.komut("nearest", {0}).metin();
  EXPECT_NE(ilk_a, "0");
  EXPECT_EQ(ilk_a, b.komut("nearest", {0}).metin());
}

TEST_F(TkTest, CairoYuzeyindenFotoAyniPikselleri) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  cairo_t* cr = cairo_create(s);
  // The colour 18, 52, 86 differs in every channel, so a swap of red, green and blue would show in
  // it.
  const int renkler[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {18, 52, 86}, {255, 255, 255}, {0, 0, 0}};
  for (int i = 0; i < 6; ++i) {
    cairo_set_source_rgb(cr, renkler[i][0] / 255.0, renkler[i][1] / 255.0, renkler[i][2] / 255.0);
    // Index i maps to column i % 3 and row i / 3: the fifth colour, i = 4, lands at x = 1, y = 1.
    // The reading loop below uses the same mapping.
    cairo_rectangle(cr, i % 3, i / 3, 1, 1);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  Foto f = Foto::yuzeyden(*y, s);
  EXPECT_EQ(f.genislik(), 3);
  EXPECT_EQ(f.yukseklik(), 2);
  for (int i = 0; i < 6; ++i) {
    auto rgb = y->cagir({f.ad(), "get", i % 3, i / 3}).ogeler();
    ASSERT_EQ(rgb.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rgb[k].tamsayi(), renkler[i][k]) << "piksel " << i << " kanal " << k;
  }
  // Yarı saydam piksel düz alfaya çevrilir: ön-çarpılmış (64,0,0,128) → (128,0,0).
  unsigned char* veri = cairo_image_surface_get_data(s);
  cairo_surface_flush(s);
  // ARGB32 pixels are 32-bit words in native byte order with alpha on top, so writing a whole word
  // works on either endianness. Undoing the premultiplication gives 64 * 255 / 128 = 127.5,
  // expected as 128. Cairo requires the flush before such a direct write and the dirty mark after
  // it.
  reinterpret_cast<uint32_t*>(veri)[0] = (128u << 24) | (64u << 16);
  cairo_surface_mark_dirty(s);
  f.doldur(s);
  EXPECT_EQ(y->cagir({f.ad(), "get", 0, 0}).ogeler()[0].tamsayi(), 128);
  cairo_surface_destroy(s);
}

// A photo lives as long as something holds it, be it a Foto object or a widget showing it. The
// label keeps the first image after f has left its scope, and destroying the label lets it go.
TEST_F(TkTest, FotoSonTutucuBirakincaSilinirGorunurkenSilinmez) {
  auto adlar = [this] { return y->cagir({"image", "names"}).metinler(); };
  auto var = [&](const std::string& ad) {
    auto a = adlar();
    return std::find(a.begin(), a.end(), ad) != a.end();
  };
  std::string ad;
  Widget etiket = Widget::olustur(*y, "label", Widget::kok(*y));
  {
    Foto f = Foto::olustur(*y, 4, 4);
    ad = f.ad();
    etiket.ayarla("-image", f);
  }
  EXPECT_TRUE(var(ad));
  etiket.yok_et();
  EXPECT_FALSE(var(ad));
  {
    Foto g = Foto::olustur(*y, 2, 2);
    ad = g.ad();
    // The copy shares the same image, so the name must vanish only after both objects are gone,
    // and neither may delete it twice.
    Foto kopya = g;
  }
  EXPECT_FALSE(var(ad));
}

TEST_F(TkTest, YaziTipiOlcerVeAileCozulur) {
  auto t = YaziTipi::olustur(*y, "Segoe UI", 10);
  // Widths are compared with each other because exact pixel sizes depend on the fonts installed.
  EXPECT_GT(t.olc("Morvadelin"), t.olc("M"));
  EXPECT_GT(t.satir_yuksekligi(), 8);
  const std::string aile = y->cagir({"font", "actual", t.ad(), "-family"}).metin();
  // The requested family is expected to be replaced by another one, so the real name is asked from
  // Tk rather than taken from the request.
  EXPECT_NE(aile, "Segoe UI");
  EXPECT_FALSE(aile.empty());
  // Tk ölçeği ekranın milimetre boyuna yuvarlayarak saklar.
  EXPECT_NEAR(y->cagir({"tk", "scaling"}).ondalik(), 96.0 / 72.0, 0.005);
}

TEST_F(TkTest, TkIletisimKutulariTurkce) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"&Yes", "&Evet"}, {"&No", "&Hayır"}, {"&Cancel", "&İptal"}, {"&OK", "&Tamam"}, {"&Retry", "&Yeniden Dene"}};
  // The msgcat lookup depends on the calling namespace, so it is evaluated inside ::tk, where Tk's
  // own dialogs look up their texts. The ampersand marks the shortcut letter and must survive the
  // translation.
  for (auto [ingilizce, turkce] : durumlar)
    EXPECT_EQ(y->cagir({"namespace", "eval", "::tk", Obj::liste({Obj("::msgcat::mc"), Obj(ingilizce)})}).metin(),
              turkce);
}

// Asks ttk for the value it would really use, including one inherited from a parent style, rather
// than what a style set itself.
Obj stil_bak(Yorumlayici& y, std::string_view stil, std::string_view secenek) {
  return y.cagir({"ttk::style", "lookup", Obj(stil), Obj(secenek)});
}

TEST_F(TkTest, BicemVeSecenekVeritabani) {
  StilKumesi k;
  k.ayarla("Deneme.TButton", {{"-padding", Obj(7)}});
  k.esle("Deneme.TButton", "-background", {{"pressed", Obj("#112233")}, {"active", Obj("#445566")}});
  ASSERT_TRUE(k.uygula(*y, "deneme"));
  EXPECT_EQ(stil_bak(*y, "Deneme.TButton", "-padding").metin(), "7");
  auto harita = y->cagir({"ttk::style", "map", "Deneme.TButton", "-background"}).metinler();
  // Order matters in a state map, as ttk takes the first entry that matches: a button both pressed
  // and active must get the pressed colour.
  EXPECT_EQ(harita, (std::vector<std::string>{"pressed", "#112233", "active", "#445566"}));
  // Tk reads the option database when a widget is created, so the entry has to be added before the
  // listbox.
  secenek_ekle(*y, "*Listbox.background", Obj("#abcdef"));
  auto l = Widget::olustur(*y, "listbox", Widget::kok(*y));
  EXPECT_EQ(l.al("-background").metin(), "#abcdef");
}

// ttk her "style configure"da bütün pencerelere <<ThemeChanged>> gönderir, her ttk penceresi yeniden
// yerleşip çizilir: aynı değerlerle yeniden uygulanan küme bunu tetiklememeli, değişen küme uygulanmalı.
TEST_F(TkTest, BicemKumesiAyniDegerlerleYenidenUygulanmaz) {
  auto etiket = Widget::olustur(*y, "ttk::label", Widget::kok(*y), {{"-text", "şğü"}});
  etiket.pack();
  y->betik("set ::tema_olayi 0; bind " + etiket.yol() + " <<ThemeChanged>> {incr ::tema_olayi}");
  auto kume = [](const char* renk) {
    StilKumesi k;
    k.tema("boyle_bir_tema_yok");  // bulunamayan tema kümeyi durdurmaz
    k.ayarla("Deneme.Treeview", {{"-background", Obj(renk)}, {"-rowheight", Obj(27)}});
    k.esle("Deneme.Treeview", "-foreground", {{"selected", Obj("#FFFFFF")}});
    k.secenek("*Deneme.background", Obj(renk));
    return k;
  };
  // Pending events are processed first, since ttk announces the change from an idle callback. The
  // counter is then cleared, so each step sees only its own events.
  auto olay_geldi = [&] {
    olaylari_isle();
    const bool geldi = y->betik("set ::tema_olayi").metin() != "0";
    y->betik("set ::tema_olayi 0");
    return geldi;
  };
  // Each step gives the colour and whether applying it should do any work. Going back to the first
  // colour in the last step must apply again: the comparison is with the set applied last, not
  // with every set seen before.
  const struct {
    const char* renk;
    bool uygulanir;
  } adimlar[] = {{"#112233", true}, {"#112233", false}, {"#445566", true}, {"#445566", false}, {"#112233", true}};
  for (const auto& a : adimlar) {
    SCOPED_TRACE(a.renk);
    EXPECT_EQ(kume(a.renk).uygula(*y, "deneme"), a.uygulanir);
    EXPECT_EQ(olay_geldi(), a.uygulanir);
    // The lookup is also made after skipped steps, to show that skipping leaves the earlier style
    // in place.
    EXPECT_EQ(stil_bak(*y, "Deneme.Treeview", "-background").metin(), a.renk);
  }
  // Başka adlı küme kendi imzasını tutar.
  EXPECT_TRUE(kume("#112233").uygula(*y, "baska"));
}

}  // namespace
}  // namespace morvadelin::tk::test
