/*
 * Checks for updates, offers a found one in a window, downloads it and hands it to the installer.
 * Server queries and downloads run in background jobs, which reach widgets only by posting a
 * closure to the event loop through Zamanlama. Both the startup check and the capsule's manual
 * check end in guncelleme_penceresi, whose buttons lead to postponing or to download, question and
 * install. Late closures first test weak tokens for this object, the top bar or the window state,
 * so a result that outlives its target is dropped.
 */
#include "update/guncelleme.h"

#include <charconv>
#include <cmath>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/surum.h"
#include "tk/sessiz.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"
#include "update/kurulum_penceresi.h"

namespace morvadelin::update {

using tk::Obj;
using ui::T;

namespace {

constexpr const char* BOLUM = "guncelleme";
constexpr const char* INDIRILEMEDI_METNI =
    "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha sonra "
    "tekrar denenecek.";

// Kutunun ikinci paragrafı: indirmenin neden olmadığı.
std::string neden_metni(IndirmeHatasi n) {
  switch (n) {
    case IndirmeHatasi::PaketDegil: return "Sunucunun verdiği dosya bir Debian paketi (.deb) değil; indirilmedi.";
    case IndirmeHatasi::AnahtarYok: return KURAMAZ_METNI;
    case IndirmeHatasi::DiskDolu: return "Diskte yeterli boş yer yok.";
    case IndirmeHatasi::Sertifika: return "Sunucunun güvenlik sertifikası doğrulanamadı.";
    case IndirmeHatasi::Durdu: return "Bağlantı durdu: sunucudan uzun süredir veri gelmiyor.";
    case IndirmeHatasi::Kesildi: return "Bağlantı indirmenin ortasında kesildi.";
    case IndirmeHatasi::Baglanamadi: return "Güncelleme sunucusuna bağlanılamadı.";
    case IndirmeHatasi::Sunucu: return "Sunucu dosyayı vermedi.";
    case IndirmeHatasi::Ozet: return "İnen dosya sunucunun bildirdiği dosya değil (özeti tutmadı); silindi.";
    case IndirmeHatasi::Imza: return "Paketin yayıncı imzası doğrulanamadı; dosya silindi.";
    case IndirmeHatasi::BaskaPaket: return "İnen paket sunulan güncelleme değil; hiçbir şey kurulmadı, dosya silindi.";
    case IndirmeHatasi::Yok:
    case IndirmeHatasi::Genel: break;
  }
  return {};
}

std::string bir_ondalik(double x) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, 1);
  return std::string(b, r.ptr);
}

// Bir pencerenin paylaşılan durumu: düğmeler ve durum satırı.
struct PencereDurumu {
  std::shared_ptr<ui::Pencere> pen;
  tk::Widget durum, indir_btn, sonra_btn;
  bool zorunlu = false;
  bool yasiyor() const { return pen && pen->var_mi(); }
};

}  // namespace

// The detail is appended only to a specific reason. DiskDolu with a detail gives the disk
// sentence, a space and the detail; Genel returns the fixed text and drops the detail.
std::string indirilemedi_metni(IndirmeHatasi neden, const std::string& ayrinti) {
  std::string n = neden_metni(neden);
  if (n.empty()) return INDIRILEMEDI_METNI;
  if (!ayrinti.empty()) n += " " + ayrinti;
  return "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\n" + n +
         "\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha sonra tekrar denenecek.";
}

// Gives the text for an offer that cannot be installed from here, shown before any download. Every
// reason other than PaketDegil gets the common text.
std::string kurulamaz_metni(IndirmeHatasi neden) {
  if (neden == IndirmeHatasi::PaketDegil)
    return "Bu güncelleme buradan kurulamaz: sunucunun sunduğu dosya bir Debian paketi (.deb) değil, indirilmez. "
           "Yeni sürümü eczanenizin kurulum paketiyle kurun.";
  return KURAMAZ_METNI;
}

// toplam must be above zero, which the progress callback checks before calling. Truncation keeps
// 100 from appearing early: 199 of 200 bytes is 99.5 and shows as %99.
std::string indirme_yazisi(long long inen, long long toplam) {
  const auto yuzde = static_cast<long long>(std::trunc(static_cast<double>(inen) * 100.0 / static_cast<double>(toplam)));
  return "İndiriliyor…  %" + std::to_string(yuzde);
}

// A missing or non-numeric size counts as 0 and shows "0.0 MB". The divisor is 1024 * 1024, so
// 1572864 bytes shows as "1.5 MB".
std::string boyut_yazisi(const Kunye& kunye) {
  double b = 0;
  if (kunye.is_object()) {
    auto it = kunye.find("boyut");
    if (it != kunye.end() && it->is_number()) b = it->get<double>();
  }
  return "Boyut: " + bir_ondalik(b / 1048576.0) + " MB";
}

// The installer screen is fetched once here; each window later copies it into its completion
// callback.
Guncelleme::Guncelleme(const ui::Hizmetler& h, std::shared_ptr<GuncellemeIstemcisi> istemci, IsBaslat is_baslat)
    : h_(h), istemci_(std::move(istemci)), is_baslat_(std::move(is_baslat)), ekran_(update::kurulum_ekrani()) {}

void Guncelleme::is_baslat(std::function<void()> fn) const {
  core::arkada_calistir(is_baslat_, std::move(fn));
}

// Maps the note left by the last installation attempt to the text of a warning box. An unknown
// state yields an empty string, and kurulum_sonucunu_bildir then shows nothing. The NOT_ARACI_YOK
// text leaves out the promise of a new offer and gives the command for installing the kept package
// by hand.
std::string kurulum_notu_metni(const KurulumNotu& n) {
  const std::string veri =
      "Morvadelin " + std::string(core::VERSIYON) + " sürümüyle açık; verileriniz olduğu gibi duruyor.";
  const std::string yine = " Güncelleme bir sonraki denetimde yeniden sunulacak.";
  if (n.durum == NOT_IPTAL)
    return "Güncelleme kurulmadı: yönetici parolası penceresi kapatıldı.\n\n" + veri + yine;
  if (n.durum == NOT_IZIN_YOK)
    return "Güncelleme kurulmadı: yönetici izni verilmedi (parola kabul edilmedi ya da bu hesabın güncelleme "
           "kurma yetkisi yok).\n\n" + veri + yine;
  if (n.durum == NOT_ARACI_YOK)
    return "Güncelleme kurulmadı: yönetici izni sorulamadı. Bu oturumda yönetici parolasını soran pencere "
           "(polkit kimlik doğrulama aracısı) çalışmıyor.\n\nGüncellemeyi bir yönetici kurmalı; indirilen paket "
           "bu bilgisayarda duruyor:\n\nsudo apt-get install " + n.paket +
           "\n\nMorvadelin'in güncellemeleri kendisinin kurabilmesi için masaüstüne bir polkit aracısı kurulabilir "
           "(ör. sudo apt-get install lxpolkit).\n\n" + veri;
  if (n.durum == NOT_KURULAMADI)
    return "Güncelleme kurulamadı: kurucu " + std::to_string(n.kod) + " koduyla bitti.\n\n" + veri + yine;
  if (n.durum == NOT_SURUM_TUTMADI)
    return "Güncelleme kurulmadı: kurulum bitti, ama kurulu sürüm " +
           (n.kurulu.empty() ? std::string("okunamadı") : n.kurulu) + " (sunulan " + n.sunulan + ").\n\n" + veri +
           yine;
  if (n.durum == NOT_DOGRULANAMADI) return INDIRILEMEDI_METNI;
  return {};
}

// An unreadable note, an absent note and a note without text all end silently, so the update check
// that follows in guncelleme_zamanlayici still runs.
void Guncelleme::kurulum_sonucunu_bildir() {
  std::optional<KurulumNotu> durum;
  try {
    durum = istemci_->kurulum_notu();
  } catch (...) {
    return;  // okunamayan not yalnızca bir bildirimdi
  }
  if (!durum) return;
  const std::string metin = kurulum_notu_metni(*durum);
  if (!metin.empty()) h_.iletiler.goster({"Güncelleme", metin, "warning", "ok", "."});
}

// ---------------------------------------------------------------- denetimler

void Guncelleme::guncelleme_zamanlayici() {
  // Girişten sonraki ilk güncelleme işi: ana pencere görünür, kutu onun önünde açılır.
  kurulum_sonucunu_bildir();
  auto istemci = istemci_;
  tk::Zamanlama* z = &h_.zamanlama;
  // The job holds the client by shared pointer and this object only by a weak token. The query can
  // therefore finish after the object is gone; the posted closure then sees the expired token and
  // does not touch this.
  auto canli = canli_.zayif();
  is_baslat([this, istemci, z, canli] {
    try {
      // Günde bir sınırı yok: karar yalnızca sürüm numarasına dayanır.
      auto kunye = istemci->sor(false);
      // Kuramayan kopya aynı sürümü her açılışta yeniden göstermez.
      if (kunye && !bos_mu(&*kunye) && !istemci->kurabilir_mi()) {
        const auto s = kunye->find("surum");
        if (!istemci->kuramaz_ilk_kez(s != kunye->end() && s->is_string() ? s->get<std::string>() : s->dump()))
          kunye.reset();
      }
      if (kunye && !bos_mu(&*kunye)) {
        // The window is opened from the event loop and not from the job. Passing true marks it as
        // unrequested, so it does not come to the front of an already open one.
        z->gonder([this, canli, k = *kunye] {
          if (!canli.expired()) guncelleme_penceresi(k, true);
        });
      }
    } catch (const std::exception& e) {
      core::gunluk_yaz(BOLUM, "Kontrol hatası", e);
    } catch (...) {
      core::gunluk_yaz(BOLUM, "Kontrol hatası", core::hata_bilgisi(std::current_exception()));
    }
  });
}

// Starts a manual check unless the capsule is gone or a check is already running. The flag is set
// before the job starts, so a second click meanwhile does nothing; gncl_denetim_bitti clears it.
void Guncelleme::guncellemeyi_denetle(ui::UstCubukUygulamasi& c) {
  auto kap = c.gncl_btn.lock();
  if (!kap || !kap->tuval().var_mi()) return;
  if (c.gncl_calisiyor) return;
  c.gncl_calisiyor = true;
  try {
    kap->isaret_ayarla("…");
  } catch (...) {
    tk::sessiz_gecis_say();
    // işaret değişmese de denetim sürer
  }
  auto istemci = istemci_;
  tk::Zamanlama* z = &h_.zamanlama;
  auto canli = canli_.zayif();
  // The bar may be destroyed while the job runs. cp is a plain pointer and may be used only after
  // this token has been locked in the event loop.
  std::weak_ptr<const void> cubuk = c.omur();
  ui::UstCubukUygulamasi* cp = &c;
  is_baslat([this, istemci, z, canli, cubuk, cp] {
    // Starts as a failure and is reset to one in both handlers, so an exception is reported to the
    // user like a failed connection.
    DenetimSonucu s{"hata", std::nullopt};
    try {
      s = istemci->denetle_ayrinti(false);
    } catch (const std::exception& e) {
      s = {"hata", std::nullopt};
      core::gunluk_yaz(BOLUM, "Elle denetim hatasi", e);
    } catch (...) {
      s = {"hata", std::nullopt};
      core::gunluk_yaz(BOLUM, "Elle denetim hatasi", core::hata_bilgisi(std::current_exception()));
    }
    z->gonder([this, canli, cubuk, cp, s = std::move(s)] {
      if (!canli.expired() && cubuk.lock()) gncl_denetim_bitti(*cp, s.durum, s.kunye);
    });
  });
}

void Guncelleme::gncl_denetim_bitti(ui::UstCubukUygulamasi& c, const std::string& durum,
                                    const std::optional<Kunye>& kunye) {
  // Önce bayrak: ardından ne olursa olsun sonraki tıklama kabul edilir.
  c.gncl_calisiyor = false;
  // Puts the normal symbol back in place of the "…" set at the start of the check, provided the
  // capsule still exists.
  if (auto kap = c.gncl_btn.lock()) {
    try {
      if (kap->tuval().var_mi()) kap->isaret_ayarla(ui::GNCL_SIMGE);
    } catch (...) {
      tk::sessiz_gecis_say();
      // geri konamayan işaret yalnızca görünüştür
    }
  }
  // A "yeni" result counts only with a non-empty record. Without one it falls to the last branch
  // and shows "Bağlanılamadı", as any unknown state does.
  if (durum == "yeni" && kunye && !bos_mu(&*kunye))
    guncelleme_penceresi(*kunye);
  else if (durum == "guncel")
    gncl_ipucu_goster(c, "Güncel ✓", GUNCEL_RENGI);
  else
    gncl_ipucu_goster(c, "Bağlanılamadı", BAGLANAMADI_RENGI);
}

// Shows a short coloured label under the capsule, one at a time: an earlier label is destroyed
// first. It closes on a click or after IPUCU_SURE_MS, whichever comes first.
void Guncelleme::gncl_ipucu_goster(ui::UstCubukUygulamasi& c, const std::string& metin, const std::string& renk) {
  auto kap = c.gncl_btn.lock();
  if (!kap) return;
  tk::Widget ust;
  try {
    if (!kap->tuval().var_mi()) return;
    ust = kap->tuval().winfo_toplevel();
    if (!ust.var_mi()) return;
  } catch (...) {
    tk::sessiz_gecis_say();
    return;
  }
  if (gncl_yazi_.gecerli() && gncl_yazi_.var_mi()) {
    // eski ipucu zaten gitmiş olabilir
    tk::sessiz_gec([&] {
      gncl_yazi_.destroy();
    });
  }
  auto& y = ust.y();
  const tk::Widget cv = kap->tuval();
  gncl_yazi_ = tk::Widget::olustur(y, "label", ust,
                                   {{"-text", Obj(metin)},
                                    {"-bg", Obj(renk)},
                                    {"-fg", "white"},
                                    {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)},
                                    {"-padx", 10},
                                    {"-pady", 3},
                                    {"-cursor", "hand2"}});
  // Each label takes its own number. If label 1 is replaced by label 2, the timer of label 1 finds
  // 1 against 2 and leaves gncl_yazi_ alone.
  const int no = ++ipucu_no_;
  // Pending layout is carried out first so that the coordinates read below are current.
  ust.update_idletasks();
  // Screen coordinates become window coordinates by subtracting the window's origin. With the
  // capsule at 900, 80 wide, in a window at 100, x is 880; the "ne" anchor then lines up the right
  // edges and lets the label grow to the left.
  const int x = cv.winfo_rootx() + cv.winfo_width() - ust.winfo_rootx();
  const int yy = cv.winfo_rooty() + cv.winfo_height() - ust.winfo_rooty() + 4;
  gncl_yazi_.place({{"-x", x}, {"-y", yy}, {"-anchor", "ne"}});
  y.cagir({"raise", gncl_yazi_.yol()});
  auto canli = canli_.zayif();
  // Yerine yenisi gelmiş ipucunun geç zamanlayıcısı yenisini kaldırmaz.
  auto kapat = [this, canli, no, w = gncl_yazi_] {
    if (canli.expired()) return;
    // zaten gitmiş
    tk::sessiz_gec([&] {
      if (w.var_mi()) w.destroy();
    });
    if (no == ipucu_no_) gncl_yazi_ = tk::Widget();
  };
  gncl_yazi_.bagla("<Button-1>", kapat);
  h_.zamanlama.sonra(IPUCU_SURE_MS, kapat);
}

// ---------------------------------------------------------------- pencere

void Guncelleme::guncelleme_penceresi(const Kunye& kunye, bool kendiliginden) {
  const bool zorunlu = kunye.is_object() && kunye.contains("zorunlu") && !bos_mu(&kunye["zorunlu"]);
  try {
    if (auto p = gnc_win_.lock(); p && p->var_mi()) {
      // Arka plan denetimi açık pencereyi eczacının yazdığı yerin önüne çekmez.
      if (!kendiliginden) ui::kullaniciya_getir(*p);
      return;
    }
  } catch (...) {
    tk::sessiz_gecis_say();
    // sınama hatası: yeni pencere kurulur
  }
  // Kendiliğinden açılan sunu eczacının yazdığı alanın, okuttuğu kodun klavyesini almaz: Enter'ı
  // "İndir ve Kur"a, okutulan kodu bu pencereye gitmesin.
  std::shared_ptr<ui::Pencere> pen = kendiliginden ? h_.sayfalar.kendiliginden_pencere() : nullptr;
  const bool istenmedi = pen != nullptr;
  if (!pen) pen = h_.sayfalar.ic_pencere();
  gnc_win_ = pen;
  auto& y = pen->y();
  const tk::Widget w = pen->widget();
  pen->title("Yeni Sürüm");
  pen->arka_plan(T::ZEMIN);
  pen->resizable(false, false);
  // A provisional size; the height is set again at the end, once the contents are known.
  ui::ekran_orta(*pen, 460, 320);
  if (!istenmedi) {
    pen->attributes({Obj("-topmost"), Obj(1)});
    ui::kullaniciya_getir(*pen);
  }

  // Notes that are missing, not a string or empty after trimming leave notlar empty, and the notes
  // box is then not built.
  std::string notlar;
  if (kunye.is_object())
    if (auto it = kunye.find("notlar"); it != kunye.end() && it->is_string()) notlar = core::kirp(it->get<std::string>());
  std::string surum;
  // A version that is not a string is shown in its JSON form, so the number 5 appears as "5".
  if (kunye.is_object())
    if (auto it = kunye.find("surum"); it != kunye.end()) surum = it->is_string() ? it->get<std::string>() : it->dump();

  auto d = std::make_shared<PencereDurumu>();
  d->pen = pen;
  d->zorunlu = zorunlu;
  // The callbacks below hold this state only weakly. Keeping it with the interpreter under the
  // window's path lets it outlive this function; otherwise zd.lock() would fail and the buttons
  // would do nothing.
  y.tut(w.yol(), "guncelleme_penceresi", d);

  T::baslik_serit(w, "Yeni sürüm hazır");
  // Düğme satırı gövdeden önce alta: gövde kalan yeri alır.
  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::ZEMIN)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 18}, {"-pady", 14}});
  auto govde = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::ZEMIN)}});
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 18}, {"-pady", Obj::liste({14, 0})}});

  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj("Morvadelin " + surum)},
                       {"-font", T::f(12, true).tcl(y)},
                       {"-fg", Obj(T::YAZI)},
                       {"-bg", Obj(T::ZEMIN)}})
      .pack({{"-anchor", "w"}});
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj("Şu an kullandığınız sürüm: " + std::string(core::VERSIYON))},
                       {"-font", T::f(9).tcl(y)},
                       {"-fg", Obj(T::YAZI2)},
                       {"-bg", Obj(T::ZEMIN)}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 8})}});
  if (zorunlu) {
    tk::Widget::olustur(y, "label", govde,
                        {{"-text", "Bu güncelleme önemli bir düzeltme içeriyor; en kısa sürede kurmanız gerekiyor."},
                         {"-font", T::f(9, true).tcl(y)},
                         {"-fg", Obj(ui::T::ZORUNLU_GUNCELLEME)},
                         {"-bg", Obj(T::KIRMIZI_ZEMIN)},
                         {"-justify", "left"},
                         {"-wraplength", 410},
                         {"-anchor", "w"},
                         {"-padx", 10},
                         {"-pady", 7}})
        .pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 8})}});
  }
  if (!notlar.empty()) {
    auto kutu = tk::Widget::olustur(
        y, "frame", govde,
        {{"-bg", Obj(T::GRI)}, {"-highlightbackground", Obj(T::KENAR)}, {"-highlightcolor", Obj(T::KENAR)},
         {"-highlightthickness", 1}});
    kutu.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 10})}});
    tk::Widget::olustur(y, "label", kutu,
                        {{"-text", Obj(notlar)},
                         {"-font", T::f(9).tcl(y)},
                         {"-fg", Obj(T::YAZI)},
                         {"-bg", Obj(T::GRI)},
                         {"-justify", "left"},
                         {"-wraplength", 400},
                         {"-anchor", "w"}})
        .pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 8}});
  }
  // This one label shows the size at first, then the download progress, then the result.
  d->durum = tk::Widget::olustur(
      y, "label", govde,
      {{"-text", Obj(boyut_yazisi(kunye))}, {"-font", T::f(9).tcl(y)}, {"-fg", Obj(T::YAZI2)}, {"-bg", Obj(T::ZEMIN)}});
  d->durum.pack({{"-anchor", "w"}});
  // Kurulamayacak sunu (paket değil, anahtarsız kopya) hazırmış gibi gösterilmez: nedeni yazar,
  // "İndir ve Kur" yoktur.
  const IndirmeHatasi engel = istemci_->kurulamama_nedeni(kunye);
  const bool kurabilir = engel == IndirmeHatasi::Yok;
  if (!kurabilir) {
    tk::Widget::olustur(y, "label", govde,
                        {{"-text", Obj(kurulamaz_metni(engel))},
                         {"-font", T::f(9, true).tcl(y)},
                         {"-fg", Obj(T::YAZI)},
                         {"-bg", Obj(T::ZEMIN)},
                         {"-justify", "left"},
                         {"-wraplength", 410},
                         {"-anchor", "w"}})
        .pack({{"-fill", "x"}, {"-pady", Obj::liste({8, 0})}});
  }

  std::weak_ptr<PencereDurumu> zd = d;
  auto canli = canli_.zayif();
  tk::Zamanlama* z = &h_.zamanlama;
  // Erteleme: pencere gider; zorunlu sürüm yarım saat sonra aynı künyeyle döner.
  auto sonra = [this, zd, canli, z, kunye] {
    auto d = zd.lock();
    if (!d) return;
    const bool zorunlu = d->zorunlu;
    if (d->yasiyor()) d->pen->destroy();
    if (zorunlu)
      z->sonra(GUNCELLEME_ISRAR_DK * 60000, [this, canli, kunye] {
        if (!canli.expired()) guncelleme_penceresi(kunye, true);
      });
  };
  auto istemci = istemci_;
  ui::IletiHizmeti* iletiler = &h_.iletiler;
  ui::ProgramHizmeti* program = &h_.program;
  // İndirmenin sonu, olay döngüsünde. Pencere kapanmışsa sonuç atılır: hiçbir şey kurulmaz.
  KurulumEkrani ekran = ekran_;
  // Captures the services and the client but not this, so it needs no canli test; the window state
  // alone decides whether the result still matters.
  auto bitti = [zd, iletiler, program, istemci, z, ekran](std::optional<std::filesystem::path> yol, IndirmeHatasi neden,
                                                          const std::string& ayrinti) {
    auto d = zd.lock();
    if (!d || !d->yasiyor()) return;
    const std::string ust = d->pen->yol();
    if (!yol) {
      d->durum.ayarla({{"-text", "İndirilemedi."}, {"-fg", Obj(T::TEHLIKE)}});
      // Enabling the buttons again allows another attempt in the same window, which stays open
      // after a failed download.
      d->indir_btn.ayarla("-state", "normal");
      d->sonra_btn.ayarla("-state", "normal");
      iletiler->goster({"Güncelleme", indirilemedi_metni(neden, ayrinti), "error", "ok", ust});
      return;
    }
    d->durum.ayarla({{"-text", "İndirildi, doğrulandı."}, {"-fg", Obj(T::BASARI)}});
    const std::string cevap = iletiler->goster(
        {"Kurulum",
         "Güncelleme hazır.\n\nKurulum başlatılsın mı? Morvadelin kapanacak ve kurulum sonrası yeniden açılacak.\n\n"
         "Önce açık işlerinizi bitirin.",
         "question", "yesno", ust});
    // Any answer other than "yes" skips the installation, and the window is closed below.
    if (cevap == "yes") {
      const Kurulum k = istemci->kur(*yol);
      if (k == Kurulum::Basladi) {
        // Kurulum programın kendi kapanışından (kapanış yedeği dahil) sonra başlar.
        z->sonra(400, [program, istemci, ekran] {
          // Kapanış zaten sürüyorsa (yedeği beklenirken) kurulum onun ortasında başlamaz.
          if (program->kapaniyor()) return;
          program->kapat();
          istemci->bekleyen_kurulumu_calistir(ekran);
        });
      } else {
        // Doğrulanmış dosya soru sürerken değişmiş (silindi) ya da bu programca indirilmemiş:
        // çalıştırılacak bir şey yok.
        d->durum.ayarla({{"-text", "İndirilemedi."}, {"-fg", Obj(T::TEHLIKE)}});
        iletiler->goster({"Güncelleme",
                          indirilemedi_metni(k == Kurulum::Dogrulanamadi ? IndirmeHatasi::Imza : IndirmeHatasi::Genel),
                          "error", "ok", ust});
      }
    }
    // The window may already have gone while the question was open, so it is tested again.
    if (d->yasiyor()) d->pen->destroy();
  };
  // The canli test matters here because the download is started through a method of this object.
  // Both buttons are disabled first, so a second click cannot start a parallel download.
  auto indir = [this, canli, zd, istemci, z, bitti, kunye] {
    auto d = zd.lock();
    if (canli.expired() || !d || !d->yasiyor()) return;
    d->indir_btn.ayarla("-state", "disabled");
    d->sonra_btn.ayarla("-state", "disabled");
    // Called by the client during the download. The text is built at once, but the label changes
    // only in the event loop and only while the window lives. With an unknown total, zero or less,
    // the label stays as it was.
    auto ilerleme = [zd, z](long long inen, long long toplam) {
      if (toplam <= 0) return;
      z->gonder([zd, m = indirme_yazisi(inen, toplam)] {
        if (auto d = zd.lock(); d && d->yasiyor()) d->durum.ayarla("-text", Obj(m));
      });
    };
    is_baslat([istemci, z, bitti, kunye, ilerleme] {
      std::optional<std::filesystem::path> yol;
      // Genel stands unless the client returns without a path and names its own reason. An
      // exception therefore leads to the general text.
      IndirmeHatasi neden = IndirmeHatasi::Genel;
      std::string ayrinti;
      try {
        yol = istemci->indir(kunye, ilerleme);
        if (!yol) {
          neden = istemci->son_indirme_hatasi();
          ayrinti = istemci->son_indirme_ayrintisi();
        }
      } catch (const std::exception& e) {
        // Sonuçsuz biten indirme düğmeleri kapalı bırakmasın.
        core::gunluk_yaz(BOLUM, "Indirme basarisiz", e);
        yol.reset();
      } catch (...) {
        yol.reset();
      }
      // Posted on success, failure and exception alike, since bitti is what enables the buttons
      // again or closes the window.
      z->gonder([bitti, yol, neden, ayrinti] { bitti(yol, neden, ayrinti); });
    });
  };
  // Created even when installation is impossible, so the state always holds a real widget; leaving
  // it unpacked keeps it invisible. When shown, it is packed first and takes the far right, with
  // the postpone button to its left.
  d->indir_btn = T::btn(alt, "İndir ve Kur", indir, "birincil");
  // Kuramayan kopya hiçbir şey indirmez: düğmesi yok.
  if (kurabilir) d->indir_btn.pack({{"-side", "right"}});
  d->sonra_btn = T::btn(alt, zorunlu ? "Şimdi değil" : "Sonra", sonra, "notr");
  d->sonra_btn.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
  // Closing the window by its frame counts as postponing, so a mandatory update comes back in that
  // case too.
  pen->kapatma_istegi(sonra);

  // The layout must be settled before the requested height is read. A request of 356 gives a
  // window 460 wide and 360 high, centred again.
  pen->update_idletasks();
  ui::ekran_orta(*pen, 460, w.winfo_reqheight() + 4);
}

}  // namespace morvadelin::update
