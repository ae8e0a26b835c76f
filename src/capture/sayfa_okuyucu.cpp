#include "capture/sayfa_okuyucu.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/gunluk.h"
#include "core/metin.h"

namespace morvadelin::capture {
namespace {

bool icerir(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

pid_t ya_bu_surec(pid_t p) { return p ? p : ::getpid(); }

// Hatanın tek satırlık açıklaması, ilk 200 karakteri.
std::string aciklama(const std::exception& e) { return core::dilim(e.what(), 0, 200); }
// Rethrowing is how the stored exception gets its type back; one not derived from std::exception
// gets a fixed text.
std::string aciklama(std::exception_ptr p) {
  try {
    std::rethrow_exception(p);
  } catch (const std::exception& e) {
    return aciklama(e);
  } catch (...) {
    return "bilinmeyen hata";
  }
}

}  // namespace

bool tetik_var(std::string_view sayfa) { return icerir(sayfa, MEDULA_TETIK); }

// Looser than tetik_var. The uppercase copy of the page is built only when both direct searches
// have failed.
bool medula_uygun(std::string_view sayfa) {
  if (sayfa.empty()) return false;
  // Büyük harfe çevrilmiş sayfada küçük harf kalmaz: "f:t15" yalnız yazıldığı gibi bulunur.
  return icerir(sayfa, "f:t15") || icerir(sayfa, "MEDULA") || icerir(core::buyuk_harf(sayfa), "MEDULA");
}

// ---------------------------------------------------------------- eski gömülü tarayıcı

EskiOkuyucu::EskiOkuyucu(PencereAgaci& agac, EskiBelge& belge, pid_t kendi_pid)
    : agac_(agac), belge_(belge), kendi_pid_(ya_bu_surec(kendi_pid)) {}

bool EskiOkuyucu::oto_hazirla() {
  // Three states: unset means not tried yet, true and false are the remembered outcome of the
  // single attempt.
  if (d_.hazir) return *d_.hazir;
  // Kurulum süreç başına bir kez denenir; başarısızı yeniden denenmez.
  d_.hazir = false;
  try {
    d_.hazir = belge_.hazirla();
  } catch (...) {
    d_.hazir = false;  // kurulum hatası sessizdir: özellik kapalı kalır
  }
  return *d_.hazir;
}

std::vector<PencereNo> EskiOkuyucu::gomulu_tarayicilar(PencereNo ust) {
  std::vector<std::pair<std::uint64_t, PencereNo>> bulunan;
  for (PencereNo h : agac_.alt_pencereler(ust))
    if (core::dilim(agac_.sinif(h), 0, 63) == "Internet Explorer_Server") bulunan.emplace_back(agac_.istemci_alani(h), h);
  // Largest client area first; for equal areas the higher handle comes first, because the whole
  // pair is compared.
  std::sort(bulunan.begin(), bulunan.end(), std::greater<>());
  std::vector<PencereNo> c;
  for (const auto& [alan, h] : bulunan) c.push_back(h);
  return c;
}

// Every failure becomes an empty string, which medula_uygun rejects, so callers simply go on to
// the next window.
std::string EskiOkuyucu::sayfa_html(PencereNo h) {
  if (!oto_hazirla()) return {};
  try {
    return belge_.govde_html(h);
  } catch (...) {
    return {};  // cevap vermeyen ya da belgesi okunamayan pencere: sıradaki
  }
}

std::string EskiOkuyucu::medula_sayfasi_ie() {
  if (!oto_hazirla()) return {};
  // First page that looks like Medula but lacks the trigger; returned only if no trigger page
  // turns up.
  std::string yedek;
  for (PencereNo h : d_.adaylar) {
    if (h == 0 || !agac_.var_mi(h)) continue;
    std::string html = sayfa_html(h);
    if (!medula_uygun(html)) continue;
    if (tetik_var(html)) {
      d_.hwnd = h;
      d_.tur = 0;
      return html;
    }
    if (yedek.empty()) yedek = std::move(html);
  }
  ++d_.tur;
  // With a fallback in hand the full scan runs only on every fifth call: tur 1 to 4 return at
  // once, tur 5 scans. Without a fallback every call scans.
  if (!yedek.empty() && d_.tur % 5 != 0) return yedek;

  std::vector<PencereNo> ustler;
  try {
    for (PencereNo u : agac_.ust_pencereler())
      if (agac_.gorunur(u)) ustler.push_back(u);
  } catch (...) {
    return yedek;
  }
  std::string sonuc = yedek;
  for (PencereNo ust : ustler) {
    if (agac_.pid(ust) == kendi_pid_) continue;  // kendi pencerelerimiz okunmaz
    const auto kardesler = gomulu_tarayicilar(ust);
    for (PencereNo h : kardesler) {
      std::string html = sayfa_html(h);
      if (!medula_uygun(html)) continue;
      // All siblings are remembered, not just this window, so the next call can find the page in
      // any of them without a full scan.
      d_.adaylar = kardesler;
      d_.hwnd = h;
      if (tetik_var(html)) {
        d_.tur = 0;
        return html;
      }
      if (sonuc.empty()) sonuc = std::move(html);
    }
  }
  return sonuc;
}

// ---------------------------------------------------------------- gömülü Edge: pencereler

std::vector<PencereNo> webview_adaylar(PencereAgaci& agac, pid_t kendi_pid) {
  const pid_t kendi = ya_bu_surec(kendi_pid);
  // Errors reading one window's class or title are absorbed here and below, costing only that
  // window. Errors from the other tree calls reach the outer catch and empty the whole list.
  auto sinif = [&](PencereNo h) {
    try {
      return core::dilim(agac.sinif(h), 0, 63);
    } catch (...) {
      return std::string();  // okunamayan sınıf aday değildir
    }
  };
  auto medula_adli = [&](PencereNo h) {
    try {
      return icerir(core::kucuk_harf(core::dilim(agac.baslik(h), 0, 127)), "medula");
    } catch (...) {
      return false;
    }
  };
  // The number is a rank, sorted ascending: 0 visible child window, 1 hidden child, 2 a browser's
  // own top-level window. Equal ranks go by lower handle.
  std::vector<std::pair<int, PencereNo>> bulunan;
  try {
    std::vector<PencereNo> ustler;
    for (PencereNo u : agac.ust_pencereler())
      if (agac.gorunur(u)) ustler.push_back(u);
    for (PencereNo ust : ustler) {
      if (agac.pid(ust) == kendi) continue;
      const std::string s = sinif(ust);
      if (s.starts_with("Chrome_WidgetWin")) {
        // Tarayıcının kendi penceresinin altı aranmaz.
        if (s == "Chrome_WidgetWin_1" && medula_adli(ust)) bulunan.emplace_back(2, ust);
        continue;
      }
      for (PencereNo h : agac.alt_pencereler(ust))
        if (sinif(h) == "Chrome_WidgetWin_1" && medula_adli(h)) bulunan.emplace_back(agac.gorunur(h) ? 0 : 1, h);
    }
    std::sort(bulunan.begin(), bulunan.end());
  } catch (...) {
    return {};
  }
  std::vector<PencereNo> c;
  for (const auto& [oncelik, h] : bulunan) c.push_back(h);
  return c;
}

// ---------------------------------------------------------------- gömülü Edge: sözde HTML

namespace {

// The search resumes after the inserted text, so a replacement is never replaced again. The
// searched text must not be empty, or the loop would not end.
std::string degistir(std::string s, std::string_view eski, std::string_view yeni) {
  for (std::size_t i = 0; (i = s.find(eski, i)) != std::string::npos; i += yeni.size()) s.replace(i, eski.size(), yeni);
  return s;
}

// Sayfanın metni: köşeli ayraçlar boşluk, tırnaklar "’"; başka hiçbir şey değişmez.
std::string e(std::string_view m) {
  // Byte-wise replacement is sound in UTF-8, where bytes of multi-byte characters never equal an
  // ASCII character. With both quote kinds gone, a value cannot end its attribute early.
  std::string s(m);
  std::replace(s.begin(), s.end(), '<', ' ');
  std::replace(s.begin(), s.end(), '>', ' ');
  s = degistir(std::move(s), "\"", "’");
  return degistir(std::move(s), "'", "’");
}

// Öznitelik değeri: ayrıştırıcı tırnaklı değerde satır sonu kabul etmez (değer boş okunurdu); satır
// sonu boşluk olur.
std::string ozn(std::string_view m) {
  // The pair goes first so that it yields one space: "a\r\nb" becomes "a b", not two spaces.
  std::string s = degistir(e(m), "\r\n", " ");
  std::replace(s.begin(), s.end(), '\r', ' ');
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

}  // namespace

// Writes the shapes recete_parse searches for: name before a quoted value, a closed select, and
// text directly after a tag with an id. An empty optional is an element that could not be read.
std::string sozde_html(const std::vector<std::optional<UiaOgesi>>& girdi) {
  std::vector<UiaOgesi> o;
  int atlanan = 0;
  for (const auto& g : girdi) {
    if (g)
      o.push_back(*g);
    else
      ++atlanan;
  }
  // Up to three unread elements are tolerated; a fourth rejects the page, and tempolu then waits
  // and reads again. Dropped elements take no position, so the distances below count only the read
  // ones.
  if (atlanan > 3) return {};

  std::string par = "<body title=\"MEDULA\">";
  std::vector<std::string> duz;
  // Position of each id, the last one winning for duplicates. It also marks labels already handled
  // in the second pass.
  std::map<std::string, std::size_t> idx;
  auto span = [&](const std::string& sid, const std::string& metin) {
    if (metin.empty()) return;
    par += "<span id=\"" + ozn(sid) + "\">" + e(metin) + "</span>";
  };
  // Trimmed text of the first element of a wanted kind within adim places after n, skipping blanks
  // and a lone ":". With n = 10 and adim = 2 only elements 11 and 12 are examined.
  auto sonraki = [&](std::size_t n, std::initializer_list<int> cts, std::size_t adim = 8) {
    for (std::size_t i = n + 1; i <= n + adim && i < o.size(); ++i) {
      if (std::find(cts.begin(), cts.end(), o[i].tur) == cts.end()) continue;
      std::string ad = core::kirp(o[i].ad);
      if (!ad.empty() && ad != ":") return ad;
    }
    return std::string();
  };

  for (std::size_t n = 0; n < o.size(); ++n) {
    const auto& r = o[n];
    if (!r.kimlik.empty()) {
      idx[r.kimlik] = n;
      if (r.tur == UIA_EDIT)
        par += "<input name=\"" + ozn(r.kimlik) + "\" value=\"" + ozn(r.deger) + "\">";
      else if (r.tur == UIA_COMBO)
        par += "<select name=\"" + ozn(r.kimlik) + "\"><option selected>" + e(r.deger) + "</option></SELECT>";
    }
    if (r.tur == UIA_YAZI) {
      std::string ad = core::kirp(r.ad);
      if (!ad.empty()) duz.push_back(std::move(ad));
    }
  }
  // This needs its own pass: idx must be complete first, because an id found anywhere on the page
  // switches off the search by label.
  for (std::size_t n = 0; n < o.size(); ++n) {
    const std::string etiket = core::kirp(o[n].ad);
    if (etiket == "Reçete Sahibi Adı/Soy." && !idx.contains("f:t15")) {
      std::vector<std::string> parca;
      for (std::size_t i = n + 1; i <= n + 7 && i < o.size(); ++i) {
        std::string ad = core::kirp(o[i].ad);
        if (o[i].tur == UIA_KUME && !ad.empty()) parca.push_back(std::move(ad));
      }
      // With two filled groups in the next seven elements, they become first name and surname.
      // Otherwise one text goes to f:t15 alone, and recete_parse uses it as the whole name.
      if (parca.size() >= 2) {
        span("f:t15", parca[0]);
        span("f:t16", parca[1]);
      } else {
        span("f:t15", sonraki(n, {UIA_HUCRE, UIA_KUME}));
      }
      idx["f:t15"] = n;
    } else if (etiket == "Reçete No:" && !idx.contains("f:t13")) {
      const std::string no = sonraki(n, {UIA_KUME, UIA_HUCRE}, 2);
      // A text ending in ":" is taken for the next label, meaning the number is blank, so no span
      // is written.
      if (!no.ends_with(":")) span("f:t13", no);
      idx["f:t13"] = n;  // aynı metinli sonraki etiketler aranmaz
    }
  }
  for (int i = 0; i < 10; ++i) {
    const std::string on = "f:tbl1:" + std::to_string(i);
    // The row's ":t4" box is the anchor for the drug name: if f:tbl1:2:t4 sits at 40, elements 41
    // to 44 are searched and the hit is written as f:tbl1:2:t6.
    if (auto it = idx.find(on + ":t4"); it != idx.end()) span(on + ":t6", sonraki(it->second, {UIA_HUCRE}, 4));
  }
  std::string metin;
  // Joining with one space lets the amount patterns match across elements: "Toplam Tutar:" and
  // "123,45" become "Toplam Tutar: 123,45".
  for (std::size_t i = 0; i < duz.size(); ++i) metin += (i ? " " : "") + duz[i];
  return par + "<p>" + e(metin) + "</p></body>";
}

// ---------------------------------------------------------------- gömülü Edge: işçi ve tempo

WvSaatler gercek_saatler() {
  using namespace std::chrono;
  // Wall clock, monotonic clock, sleep. Times stored in the shared state use the first, per-window
  // pacing in tempolu the second; the two must not be compared with each other.
  return {[] { return duration<double>(system_clock::now().time_since_epoch()).count(); },
          [] { return duration<double>(steady_clock::now().time_since_epoch()).count(); },
          [](double sn) { std::this_thread::sleep_for(duration<double>(sn)); }};
}

WebviewOkuyucu::WebviewOkuyucu(PencereAgaci& agac, UiaKurucu& kurucu, WvSaatler saatler,
                               std::function<void(std::function<void()>)> baslat, pid_t kendi_pid)
    : agac_(agac), kurucu_(kurucu), s_(std::move(saatler)), baslat_(std::move(baslat)),
      kendi_pid_(ya_bu_surec(kendi_pid)) {
  // İşçi süreci açık tutmaz ve hiç beklenmez.
  if (!baslat_) baslat_ = [](std::function<void()> fn) { std::thread(std::move(fn)).detach(); };
}

// Never waits for a read: it returns what the worker last published, which may be empty on early
// calls.
std::string WebviewOkuyucu::webview_sayfasi() {
  if (!kurucu_.var()) {
    // Her turda değil, bir kez: 30 sn'de bir yeniden deneyip günlüğü doldurmasın.
    if (!yok_yazildi_) core::gunluk_yaz("medula", "UI Automation bu sistemde yok: gömülü Edge görünümü okunmaz");
    yok_yazildi_ = true;
    return {};
  }
  // Stamped before the worker can start, since tur drops the page and idles once the last request
  // is over 15 seconds old.
  d_.istek = s_.duvar();
  if (!d_.isci() && s_.duvar() - d_.uia_hata_zaman() > 30) {
    // Set before starting, so that a following call does not launch a second worker; isci clears
    // it if setup fails. The worker uses this object, which must therefore outlive it.
    d_.isci = true;
    baslat_([this] { isci(); });
  }
  return d_.html();
}

void WebviewOkuyucu::isci() {
  std::unique_ptr<UiaIstemcisi> ua;
  try {
    ua = kurucu_.kur();
    if (!ua) throw std::runtime_error("UI Automation istemcisi kurulamadı");
  } catch (...) {
    const auto p = std::current_exception();
    core::hata_yaz("medula", "UI Automation hazirlanamadi", core::hata_bilgisi(p));
    d_.uia_hata = aciklama(p);
    // The failure time is stored before isci is cleared. In the opposite order a call in between
    // could see no worker and no recent failure, and skip the 30 second wait.
    d_.uia_hata_zaman = s_.duvar();
    d_.isci = false;
    return;
  }
  d_.uia_hata = std::string();
  for (;;) s_.uyu(tur(*ua));
}

// One polling round; the return value is the number of seconds to sleep before the next.
double WebviewOkuyucu::tur(UiaIstemcisi& ua) {
  if (s_.duvar() - d_.istek() > 15) {
    d_.html = std::string();  // hwnd ve tutuluyor olduğu gibi kalır
    return 2.0;
  }
  std::string secilen;
  PencereNo secilen_h = 0;
  std::size_t aday_sayisi = 0;
  try {
    const auto adaylar = webview_adaylar(agac_, kendi_pid_);
    aday_sayisi = adaylar.size();
    for (PencereNo h : adaylar) {
      std::string p = tempolu(ua, h);
      if (tetik_var(p)) {
        secilen = std::move(p);
        secilen_h = h;
        break;
      }
      // The first non-empty page is kept as a fallback, and a later trigger page replaces it.
      // After a trigger the remaining windows are not polled this round.
      if (secilen.empty() && !p.empty()) {
        secilen = std::move(p);
        secilen_h = h;
      }
    }
  } catch (...) {
    // A failed round counts as having no page, so the six-second tolerance below still protects
    // the published one.
    secilen.clear();
    d_.okuma_hata = std::pair{s_.duvar(), aciklama(std::current_exception())};
  }
  const double simdi = s_.duvar();
  const bool tetik = tetik_var(secilen);
  // Must come before the publishing step, which moves the text out of secilen.
  d_.son_tur = WvDurum::SonTur{simdi, aday_sayisi, core::uzunluk(secilen), tetik};
  if (tetik) d_.son_tetik = simdi;
  // Geçiş hoşgörüsü: yayımlanmış tetik sayfası tetiksiz bir sayfaya 4 sn, hiç sayfa yokluğuna 6 sn
  // boyunca yerini bırakmaz.
  if (!secilen.empty() && !tetik && tetik_var(d_.html()) && simdi - d_.son_dolu() < 4) {
    // son_dolu is not renewed while holding, so the hold runs out: after publishing at 100, a page
    // without the trigger is held back at 103 and published at 104.
    d_.tutuluyor = true;
    return 0.5;
  }
  if (!secilen.empty()) {
    d_.html = std::move(secilen);
    d_.hwnd = secilen_h;
    d_.son_dolu = simdi;
    d_.tutuluyor = false;
    return 1.0;
  }
  // This tolerance covers any published page, with or without the trigger: published at 100, it
  // survives an empty round at 105 and is cleared at 106.
  if (simdi - d_.son_dolu() < 6) {
    d_.tutuluyor = true;
    return 0.5;
  }
  d_.html = std::string();
  d_.hwnd = 0;
  d_.tutuluyor = false;
  return 4.0;
}

// Paces the reading of one window: cheap probe, settling wait, then a full read whose result is
// cached. Empty means nothing usable yet.
std::string WebviewOkuyucu::tempolu(UiaIstemcisi& ua, PencereNo h) {
  const double simdi = s_.sabit();
  // Closed windows are forgotten only once more than 40 are tracked, which bounds the table
  // without checking every handle each time.
  if (hal_.size() > 40)
    std::erase_if(hal_, [&](const auto& g) { return !agac_.var_mi(g.first); });
  auto [it, yeni] = hal_.try_emplace(h);
  WvHal& e = it->second;
  if (yeni) e.degisti = simdi;
  // During a pause the window is not touched. Each branch that sets mola also clears sonuc, so a
  // paused window yields empty text.
  if (simdi < e.mola) return e.sonuc;

  std::optional<Yoklama> y;
  try {
    y = ua.yokla(h);
  } catch (...) {
    d_.okuma_hata = std::pair{s_.duvar(), aciklama(std::current_exception())};
    e.sonuc.clear();
    // Without a signature the next successful probe counts as a change, so the settling wait
    // starts over.
    e.imza.reset();
    e.mola = simdi + WV_MOLA;
    return {};
  }
  if (!y) {
    e.sonuc.clear();
    e.imza.reset();
    e.mola = simdi + 3.0;
    return {};
  }
  const std::pair<std::string, std::string> imza{y->adres, y->baslik};
  bool takili = false;
  if (y->mesgul) {
    if (e.mesgul_bas == 0) e.mesgul_bas = simdi;
    // A page busy for longer than WV_TAKILI is treated as stuck and may be read anyway; otherwise
    // one that never stops loading would never be read. Zero in mesgul_bas means not busy.
    takili = simdi - e.mesgul_bas > WV_TAKILI;
  } else {
    e.mesgul_bas = 0.0;
  }
  // A new address or title, or ordinary loading, discards the cached text and restarts the
  // settling clock.
  if (e.imza != imza || (y->mesgul && !takili)) {
    e.imza = imza;
    e.degisti = simdi;
    e.sonuc.clear();
    return {};
  }
  if (simdi - e.degisti < WV_DURULMA) return {};
  // A recent result is reused, so all elements are read at most once per WV_ARALIK while the page
  // stays the same.
  if (!e.sonuc.empty() && simdi - e.okundu < WV_ARALIK) return e.sonuc;

  std::string html;
  try {
    html = sozde_html(ua.ogeler(h));
  } catch (...) {
    d_.okuma_hata = std::pair{s_.duvar(), aciklama(std::current_exception())};
    e.imza.reset();
    e.sonuc.clear();
    // The clock is read again because the full read may have taken long; counted from simdi, the
    // pause could already be partly over.
    e.mola = s_.sabit() + WV_MOLA;
    return {};
  }
  // Empty here means too many elements were unreadable. The signature stays, and only the settling
  // wait is repeated.
  if (html.empty()) {
    e.degisti = s_.sabit();
    e.sonuc.clear();
    return {};
  }
  e.okundu = s_.sabit();
  e.sonuc = html;
  return html;
}

// ---------------------------------------------------------------- kaynak seçimi

std::string medula_sayfasi(OtoDurum& oto, const std::function<std::string()>& ie_oku,
                           const std::function<std::string()>& wv_oku, const std::function<PencereNo()>& wv_hwnd) {
  std::string ie = ie_oku();
  if (!ie.empty() && tetik_var(ie)) {
    oto.kaynak = "ie";
    return ie;
  }
  // Not reached when the old reader has a trigger page. The Edge reader then gets no request, and
  // a running worker goes idle after 15 seconds.
  std::string wv = wv_oku();
  // Without the trigger, the Edge page wins only if the old reader found nothing at all.
  if (!wv.empty() && (tetik_var(wv) || ie.empty())) {
    if (const PencereNo h = wv_hwnd(); h != 0) oto.hwnd = h;
    oto.kaynak = "wv";
    return wv;
  }
  oto.kaynak = "ie";
  return ie;
}

// The readers keep references to the pointed-to objects, so no pointer may be null, and the owning
// members must be declared before the readers because members initialise in declaration order.
MedulaOkuyuculari::MedulaOkuyuculari(std::unique_ptr<PencereAgaci> agac, std::unique_ptr<EskiBelge> belge,
                                     std::unique_ptr<UiaKurucu> kurucu, WvSaatler saatler)
    : agac_(std::move(agac)),
      belge_(std::move(belge)),
      kurucu_(std::move(kurucu)),
      eski_(*agac_, *belge_),
      wv_(*agac_, *kurucu_, std::move(saatler)) {}

std::string MedulaOkuyuculari::medula_sayfasi() {
  // The old reader's own state doubles as the record of the chosen source and window.
  return capture::medula_sayfasi(
      eski_.durum(), [this] { return eski_.medula_sayfasi_ie(); }, [this] { return wv_.webview_sayfasi(); },
      [this] { return wv_.durum().hwnd(); });
}

namespace {

// Linux'ta Windows'un pencere ağacı, eski tarayıcı denetimi ve UI Automation yoktur.
class YokAgac final : public PencereAgaci {
 public:
  std::vector<PencereNo> ust_pencereler() override { return {}; }
  std::vector<PencereNo> alt_pencereler(PencereNo) override { return {}; }
  bool gorunur(PencereNo) override { return false; }
  bool var_mi(PencereNo) override { return false; }
  pid_t pid(PencereNo) override { return 0; }
  std::string sinif(PencereNo) override { return {}; }
  std::string baslik(PencereNo) override { return {}; }
  std::uint64_t istemci_alani(PencereNo) override { return 0; }
};

class YokBelge final : public EskiBelge {
 public:
  // Okuyucu kurulumu süreç başına bir kez dener: bu satır bir kez yazılır.
  bool hazirla() override {
    core::gunluk_yaz("medula", "Eski tarayıcı belge okuyucusu bu sistemde yok: gömülü eski tarayıcı okunmaz");
    return false;
  }
  std::string govde_html(PencereNo) override { return {}; }
};

class YokUia final : public UiaKurucu {
 public:
  // False makes webview_sayfasi return before it starts a worker, so kur is not reached through
  // it.
  bool var() const override { return false; }
  std::unique_ptr<UiaIstemcisi> kur() override { return nullptr; }
};

}  // namespace

std::unique_ptr<MedulaOkuyuculari> linux_okuyuculari() {
  return std::make_unique<MedulaOkuyuculari>(std::make_unique<YokAgac>(), std::make_unique<YokBelge>(),
                                             std::make_unique<YokUia>(), gercek_saatler());
}

}  // namespace morvadelin::capture
