#include "backup/geri_yukleme.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>

#include "backup/yedekler.h"
#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::backup {

namespace fs = std::filesystem;
using tk::Obj;
using ui::T;

namespace {

core::Zaman yerel_zaman(double mtime) {
  const std::time_t t = static_cast<std::time_t>(mtime);
  std::tm tm{};
  localtime_r(&t, &tm);
  return core::Zaman{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Pencerenin durumu: öğeler, açılıştaki liste ve günlük.
struct GeriPencere {
  std::shared_ptr<ui::Pencere> pencere;
  tk::Widget liste, log_txt, dugme;
  std::vector<YedekGirdisi> kayitlar;

  void log(const std::string& mesaj, const std::string& renk = {}) const { gunluk_satiri_ekle(log_txt, mesaj, renk); }
  // Listeyi hedeflerden yeniden okur; seçim ve kaydırma baştan.
  void doldur(const std::vector<Hedef>& hedefler) {
    kayitlar = yedek_dosyalari_bul(hedefler);
    liste.ayarla("-state", "normal");
    liste.komut("delete", {0, "end"});
    for (const auto& g : kayitlar) liste.komut("insert", {"end", yedek_satiri(g)});
    if (kayitlar.empty()) {
      liste.komut("insert", {"end", "  (hiç yedek bulunamadı)"});
      liste.ayarla("-state", "disabled");
      ui::dugme_etkin(dugme, false, T::UYARI);
    }
  }
};

// Hatanın kutudaki metni: uzun teknik ayrıntı (kütüphanenin çok satırlı çıktısı) kutuyu ekrandan
// taşırırdı; kutuda ilk satırı ve kısa bir not, tamamı günlükte.
std::string kutu_metni(const std::string& hata) {
  if (hata.size() <= 400 && std::count(hata.begin(), hata.end(), '\n') < 4) return hata;
  core::gunluk_yaz("yedek", "Geri yükleme başarısız: " + hata);
  return core::kisalt(hata.substr(0, hata.find('\n')), 200) + "\n\nAyrıntı günlüğe yazıldı.";
}

// Sonucun kutudaki ve günlükteki metni: bozuk canlı dosyanın hangisi olduğu ve nerede saklandığı.
std::string bozuk_canli_metni(const GeriYuklemeSonucu& s) {
  return "Canlı veritabanı bozuktu ve kopyalanamadı; bozuk dosya olduğu gibi saklandı:\n" + s.guvenlik.string();
}

}  // namespace

void gunluk_satiri_ekle(const tk::Widget& alan, const std::string& mesaj, const std::string& renk) {
  if (!alan.winfo_exists()) return;
  const std::string satir = core::zaman_yaz(core::Zaman::simdi(), "%H:%M:%S") + "  " + mesaj + "\n";
  alan.ayarla("-state", "normal");
  if (renk.empty())
    alan.komut("insert", {"end", satir});
  else
    alan.komut("insert", {"end", satir, renk});
  alan.komut("see", {"end"});
  alan.ayarla("-state", "disabled");
}

std::string yedek_satiri(const YedekGirdisi& g) {
  char boy[32];
  std::snprintf(boy, sizeof boy, "%5s", bir_ondalik(static_cast<double>(g.boyut) / 1048576.0).c_str());
  return core::zaman_yaz(yerel_zaman(g.mtime), "%d.%m.%Y  %H:%M") + "   " + boy + " MB   [" + g.hedef_etiketi +
         "]   " + std::string(yedek_etiketle(g.ad));
}

std::shared_ptr<ui::Pencere> GeriYukleme::pencere() const {
  auto p = geri_win_.lock();
  return p && p->var_mi() ? p : nullptr;
}

void GeriYukleme::ac(bool izinli, Acan acan) {
  if (!h_.oturum.yonetici_mi() && !izinli) {
    h_.oturum.yonetici_onayi([this, acan] { ac(true, acan); }, "Yedekten geri yükleme", {});
    return;
  }
  if (auto p = pencere()) {
    ui::kullaniciya_getir(*p);
    return;
  }
  auto pen = h_.sayfalar.ic_pencere();
  geri_win_ = pen;
  auto& y = pen->y();
  const tk::Widget w = pen->widget();
  pen->title("Yedekten Geri Yükle");
  pen->arka_plan(T::ZEMIN);
  pen->resizable(false, false);
  ui::ekran_orta(*pen, 560, 600);
  ui::kullaniciya_getir(*pen);

  auto d = std::make_shared<GeriPencere>();
  d->pencere = pen;
  y.tut(w.yol(), "geri_yukleme", d);

  T::baslik_serit(w, "YEDEKTEN GERİ YÜKLE");
  const std::string uyari_zemin = T::KIRMIZI_ZEMIN;
  auto uyari = tk::Widget::olustur(y, "frame", w,
                                   {{"-bg", Obj(uyari_zemin)},
                                    {"-highlightbackground", Obj(T::TEHLIKE)},
                                    {"-highlightcolor", Obj(T::TEHLIKE)},
                                    {"-highlightthickness", 1}});
  uyari.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({0, 10})}});
  tk::Widget::olustur(y, "label", uyari,
                      {{"-text",
                        "⚠️  Bu işlem MEVCUT veritabanının üzerine yazar. Devam etmeden önce diğer bilgisayarlarda "
                        "işlem yapılmadığından emin olun."},
                       {"-bg", Obj(uyari_zemin)},
                       {"-fg", Obj(T::KIRMIZI_YAZI)},
                       {"-font", ui::YaziTanimi{"Segoe UI", 10, {"bold"}}.tcl(y)},
                       {"-justify", "left"},
                       {"-wraplength", 500},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  tk::Widget::olustur(y, "label", w,
                      {{"-text",
                        "Bir yedek seçin ve “Geri Yükle”ye basın. İşlemden önce mevcut veri otomatik yedeklenir; "
                        "yanlış yedeği seçerseniz o yedekten geri dönebilirsiniz."},
                       {"-bg", Obj(T::ZEMIN)},
                       {"-fg", Obj(T::YAZI2)},
                       {"-font", ui::YaziTanimi{"Segoe UI", 9, {}}.tcl(y)},
                       {"-wraplength", 520},
                       {"-justify", "left"}})
      .pack({{"-anchor", "w"}, {"-padx", 16}});

  // Düğme satırı ve günlük listeden önce alta yerleşir: liste kalan yüksekliği alır.
  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::ZEMIN)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({0, 14})}});
  auto log_cerceve = tk::Widget::olustur(
      y, "frame", w, {{"-bg", Obj(T::GRI)}, {"-highlightbackground", Obj(T::KENAR)}, {"-highlightthickness", 1}});
  log_cerceve.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({0, 10})}});
  d->log_txt = tk::Widget::olustur(y, "text", log_cerceve,
                                   {{"-height", 4},
                                    {"-bg", Obj(T::GRI)},
                                    {"-fg", Obj(T::YAZI2)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-highlightthickness", 0},
                                    {"-font", ui::YaziTanimi{"Consolas", 9, {}}.tcl(y)},
                                    {"-wrap", "word"},
                                    {"-state", "disabled"}});
  d->log_txt.komut("tag", {"configure", "yesil", "-foreground", Obj(T::BASARI)});
  d->log_txt.komut("tag", {"configure", "kirmizi", "-foreground", Obj(T::TEHLIKE)});
  d->log_txt.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 8}, {"-pady", 8}});

  auto liste_cerceve = tk::Widget::olustur(
      y, "frame", w, {{"-bg", Obj(T::PANEL)}, {"-highlightbackground", Obj(T::KENAR)}, {"-highlightthickness", 1}});
  liste_cerceve.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 16}, {"-pady", 10}});
  d->liste = tk::Widget::olustur(y, "listbox", liste_cerceve,
                                 {{"-bg", Obj(T::PANEL)},
                                  {"-fg", Obj(T::YAZI)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-highlightthickness", 0},
                                  {"-font", ui::YaziTanimi{"Consolas", 9, {}}.tcl(y)},
                                  {"-selectbackground", Obj(T::MAVI)},
                                  {"-selectforeground", "#FFFFFF"},
                                  {"-activestyle", "none"},
                                  {"-selectmode", "browse"},
                                  {"-exportselection", 0}});
  auto kaydir = ui::Kaydirma::olustur(liste_cerceve,
                                      {{"-orient", Obj("vertical")}, {"-command", Obj(d->liste.yol() + " yview")}});
  d->liste.ayarla("-yscrollcommand", Obj(kaydir.yol() + " set"));
  kaydir.pack({{"-side", "right"}, {"-fill", "y"}});
  d->liste.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", Obj::liste({6, 0})}, {"-pady", 6}});

  std::weak_ptr<GeriPencere> zayif = d;
  auto suruyor = suruyor_;
  auto geri_yukle = b_.geri_yukle;
  auto is_baslat = b_.is_baslat;
  auto hedefler = b_.hedefler;
  auto basarinca = basarinca_;
  ui::IletiHizmeti* iletiler = &h_.iletiler;
  auto gonder = y.gonderici();
  const std::string_view sonra = acan == Acan::Acilis
                                     ? "Bu pencereyi kapatınca program geri yüklenen verilerle açılır."
                                     : "Değişikliklerin her yerde görünmesi için programı kapatıp yeniden açmanız önerilir.";
  auto yukle = [zayif, suruyor, geri_yukle, is_baslat, hedefler, basarinca, iletiler, gonder, sonra] {
    auto d = zayif.lock();
    if (!d) return;
    const std::string ust = d->pencere->yol();
    const auto secim = d->liste.komut("curselection").metinler();
    if (secim.empty() || d->kayitlar.empty()) {
      iletiler->goster({"Seçim yok", "Lütfen listeden bir yedek seçin.", "info", "ok", ust});
      return;
    }
    if (suruyor->load()) {
      iletiler->goster({"Geri yükleme sürüyor", "Başka bir geri yükleme henüz bitmedi. Bitince yeniden deneyin.",
                        "warning", "ok", ust});
      return;
    }
    const std::size_t i = std::stoul(secim.front());
    if (i >= d->kayitlar.size()) return;
    const YedekGirdisi g = d->kayitlar[i];
    const std::string soru = "Seçilen yedek:\n  " + core::zaman_yaz(yerel_zaman(g.mtime), "%d.%m.%Y %H:%M") + "  (" +
                             g.hedef_etiketi + ")\n  " + g.ad +
                             "\n\nMEVCUT veritabanının üzerine yazılacak. Mevcut veri önce otomatik yedeklenecek."
                             "\n\nDevam edilsin mi?";
    if (iletiler->goster({"Geri yüklensin mi?", soru, "warning", "yesno", ust, "no"}) != "yes") return;
    // Soru açıkken başka bir pencereden başlamış olabilir: bayrak soru kapandıktan sonra alınır.
    bool beklenen = false;
    if (!suruyor->compare_exchange_strong(beklenen, true)) {
      iletiler->goster({"Geri yükleme sürüyor",
                        "Başka bir geri yükleme henüz bitmedi. Bitince yeniden deneyin.", "warning", "ok", ust});
      return;
    }
    ui::dugme_etkin(d->dugme, false, T::UYARI);
    d->dugme.ayarla("-text", "⏳ Geri yükleniyor…");
    d->liste.ayarla("-state", "disabled");
    d->log("↩️ Geri yükleme başladı: " + g.ad);
    d->log("🔍 Yedeğin bütünlüğü doğrulanıyor…");
    auto is = [zayif, suruyor, geri_yukle, hedefler, basarinca, iletiler, gonder, sonra, yol = g.tam_yol] {
      std::string hata;
      GeriYuklemeSonucu sonuc;
      bool tamam = false;
      try {
        sonuc = geri_yukle ? geri_yukle(yol) : db_geri_yukle(yol);
        tamam = true;
      } catch (const std::exception& e) {
        hata = e.what();
      } catch (...) {
        hata = "bilinmeyen hata";
      }
      suruyor->store(false);
      // Kapanmış pencereye giden sonuç atılır; geri yükleme yine de bitti.
      gonder([zayif, hedefler, basarinca, iletiler, sonra, tamam, hata, sonuc] {
        // Sayfa bilgisi pencere kapansa da tazelenir: canlı veri değişti.
        if (tamam && *basarinca) (*basarinca)();
        auto d = zayif.lock();
        if (!d || !d->log_txt.winfo_exists()) return;
        const std::string ust = d->pencere->yol();
        if (tamam) {
          d->log("✅ Geri yükleme tamamlandı.", "yesil");
          std::string bozuk;
          if (!sonuc.bozukluk.empty()) {
            bozuk = bozuk_canli_metni(sonuc) + "\n\n";
            d->log("⚠️ Canlı veritabanı bozuktu; olduğu gibi saklandı:", "kirmizi");
            d->log("   " + sonuc.guvenlik.string());
          } else if (!sonuc.guvenlik.empty()) {
            d->log("💾 Önceki veri güvenlik yedeğine alındı:", "yesil");
            d->log("   " + sonuc.guvenlik.filename().string());
          }
          // Az önce alınan güvenlik kopyası listede görünsün.
          d->doldur(hedefler ? hedefler() : std::vector<Hedef>{});
          iletiler->goster({"Geri yüklendi",
                            "Veritabanı seçilen yedekten geri yüklendi.\n\n" + bozuk + std::string(sonra),
                            "info", "ok", ust});
        } else {
          d->log("❌ Geri yükleme başarısız: " + hata, "kirmizi");
          iletiler->goster({"Geri yüklenemedi", kutu_metni(hata), "error", "ok", ust});
        }
      });
      gonder([zayif] {
        auto d = zayif.lock();
        if (!d || !d->dugme.winfo_exists()) return;
        const char* durum = d->kayitlar.empty() ? "disabled" : "normal";
        ui::dugme_etkin(d->dugme, !d->kayitlar.empty(), T::UYARI);
        d->dugme.ayarla("-text", "↩️  Geri Yükle");
        d->liste.ayarla("-state", durum);
      });
    };
    try {
      core::arkada_calistir(is_baslat, std::move(is));
    } catch (...) {
      suruyor->store(false);
      throw;
    }
  };
  d->dugme = ui::duz_dugme(alt, "↩️  Geri Yükle", T::UYARI, T::DUGME_YAZISI,
                           ui::YaziTanimi{"Segoe UI", 10, {"bold"}}, 14, 7, yukle);
  d->dugme.pack({{"-side", "left"}});
  std::weak_ptr<ui::Pencere> zayif_pen = pen;
  ui::duz_dugme(alt, "Kapat", T::PANEL, T::YAZI2, ui::YaziTanimi{"Segoe UI", 9, {}}, 12, 7, [zayif_pen] {
    if (auto p = zayif_pen.lock()) p->kapat();
  }).pack({{"-side", "right"}});

  d->doldur(b_.hedefler ? b_.hedefler() : std::vector<Hedef>{});
  if (d->kayitlar.empty()) {
    d->log("Hiç yedek bulunamadı.");
  } else {
    d->log(std::to_string(d->kayitlar.size()) + " yedek bulundu.");
  }
}

}  // namespace morvadelin::backup
