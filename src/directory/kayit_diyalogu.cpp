/*
 * Builds the modal window that adds or edits one patient record, and deletes a record picked from
 * the directory list. For an edit, seven columns are read as a snapshot before the window appears;
 * the fields are filled from it, and saving hands it back so that the UPDATE runs only while the
 * row still matches. Deletion works the same way with a snapshot in the table's text form. The
 * window's state is one shared object kept by the interpreter under the window's path, while
 * handlers hold weak references and do nothing once it is gone. Each database operation opens its
 * own connection.
 */
#include "directory/kayit_diyalogu.h"

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gunluk.h"
#include "core/metin.h"
#include "data/kosullu_yazim.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::directory {

namespace {

using tk::Obj;

// One row of the form. sutun is both the column in hastalar and the key into mevcut and var_map;
// etiket is also reused for the title and prompt of the add form.
struct Alan {
  const char* etiket;
  const char* sutun;
  std::optional<Etiket> liste;  // seçim kutusu olan iki alan
};

// The order fixes the layout: field i sits on grid row 2*i and the odd row below is left for a
// hint. Six fields use rows 0 to 11, so the error label is on 12 and the buttons on 13; a seventh
// field would land on the error label. telefon2 has no row here and is carried over when saving.
constexpr std::array<Alan, 6> ALANLAR = {{
    {"Ad Soyad *", "ad_soyad", std::nullopt},
    {"TC", "tc_tam", std::nullopt},
    {"Whatsapp No", "telefon1", std::nullopt},
    {"Cari Grup", "cari_grup_adi", Etiket::CariGrup},
    {"Transfer Yolu", "diger2", Etiket::TransferYolu},
    {"Adres", "adres", std::nullopt},
}};
constexpr const char* IPUCU_TELEFON = "Başında 0 olmadan yazın —  5050012345";

// Must stay in the order of the SELECT in kayit_izi, because kaydi_oku pairs these names with the
// values by position. IZ_ADLARI and the parameter lists in kaydi_yaz follow the same order.
constexpr std::array<const char*, 7> KOLONLAR = {"ad_soyad", "tc_tam", "telefon1", "telefon2", "cari_grup_adi",
                                                 "adres", "diger2"};

// The state outlives rehber_kayit_duzenle, which returns as soon as the window is built. Keep only
// weak references to it in handlers, otherwise a widget's command would hold the very state that
// holds its window.
struct KayitDiyalogu {
  std::shared_ptr<ui::Pencere> p;
  // A missing key means no row was read (new record, or the row is gone); a key without a value
  // means the column gave no text.
  std::map<std::string, std::optional<std::string>> mevcut;
  // Açılışta (ya da yeniden yüklemede) okunan yedi kolon: kayıt ancak hâlâ böyleyse yazılır.
  std::optional<data::Degerler> okunan;
  // Keyed by column name. kaydet reads it with at(), which throws on a missing key, so every
  // column in ALANLAR has to be registered while the window is built.
  std::map<std::string, tk::Degisken> var_map;
  // Empty for a new record; this alone decides between INSERT and the conditional UPDATE.
  std::optional<std::int64_t> kayit_id;
  std::function<void()> yenile_fn;
  std::function<void(std::int64_t)> eklendi_fn;
  tk::Widget hata_lbl;
  Baglayici baglan;
  // Not owned: the services passed by the opener have to stay alive as long as a handler of this
  // window can run.
  const ui::Hizmetler* h = nullptr;
};

// Folds a missing key and a column without a value into an empty string; the caller decides
// whether that is shown as blank or as YOK.
std::string saklanan(const KayitDiyalogu& d, const char* sutun) {
  auto it = d.mevcut.find(sutun);
  return it == d.mevcut.end() ? std::string() : it->second.value_or("");
}

// Kaydı okur: mevcut alanlar ve koşullu yazımın izi. Kayıt yoksa ikisi de boş kalır.
void kaydi_oku(KayitDiyalogu& d) {
  // Both are emptied first, so a row deleted since the last reading leaves no old values behind
  // for the fields or for the telefon2 carry-over.
  d.mevcut.clear();
  d.okunan.reset();
  data::Baglanti con = d.baglan();
  // Dereferences kayit_id, so this may run for an edit only. kaydet gets here only after a Degisti
  // result, which a new record cannot produce.
  d.okunan = data::iz_al(con, kayit_izi(*d.kayit_id));
  if (!d.okunan) return;
  for (std::size_t i = 0; i < KOLONLAR.size(); ++i) d.mevcut[KOLONLAR[i]] = (*d.okunan)[i].metin_ya();
}

// The two fixed entries frame the real labels: with labels A and B the list is YOK, A, B, YENI. If
// either fixed text is still selected at saving, temiz turns it into no value.
void kutuyu_doldur(const tk::Widget& cb, Etiket e, const Baglayici& baglan) {
  std::vector<Obj> degerler = {Obj(std::string(YOK))};
  for (auto& ad : secenekleri_getir(e, baglan)) degerler.emplace_back(std::move(ad));
  degerler.emplace_back(std::string(YENI));
  cb.ayarla("-values", Obj::liste(degerler));
}

// "➕ Yeni ekle…" seçilince açılan küçük form. Kapatma kutusu da Escape de (kart ya da pencere)
// iptal sayılır: kutu "Yeni ekle"de kalırsa kayıt saklı etiketi silerdi.
void ekleme_formu(const ui::Hizmetler& h, const std::shared_ptr<KayitDiyalogu>& d, const tk::Widget& cb,
                  const tk::Degisken& v, const Alan& alan) {
  auto& y = cb.y();
  auto form = h.sayfalar.ic_pencere();
  const tk::Widget w = form->widget();
  const std::string baslik = alan.etiket;
  form->title("Yeni " + baslik);
  form->arka_plan(ui::T::ZEMIN);
  form->resizable(false, false);
  form->geometry(ui::boyut_olcekle("320x130"));
  tk::Widget::olustur(y, "label", w,
                      {{"-text", Obj(baslik + " adı:")},
                       {"-bg", Obj(ui::T::ZEMIN)},
                       {"-fg", Obj(ui::T::YAZI)},
                       {"-font", ui::yt("Segoe UI", 10).tcl(y)}})
      .pack({{"-pady", Obj::liste({18, 4})}});
  tk::Degisken metin(y, Obj(""));
  auto giris = tk::Widget::olustur(y, "entry", w,
                                   {{"-textvariable", Obj(metin.ad())},
                                    {"-width", 26},
                                    {"-font", ui::yt("Segoe UI", 10).tcl(y)}});
  giris.pack({{"-ipady", 4}});
  // Only fields with liste set get a combobox, and only a combobox opens this form, so the
  // optional is engaged here.
  const Etiket e = *alan.liste;
  std::weak_ptr<ui::Pencere> zf = form;
  std::weak_ptr<KayitDiyalogu> zd = d;
  // Goes back to the value stored in the record, not to the choice made just before: with A
  // stored, picking B, then YENI and cancelling shows A again. The column name is copied into a
  // string owned by the handler.
  auto iptal = [zf, zd, v, sutun = std::string(alan.sutun)] {
    if (auto d = zd.lock()) {
      const std::string eski = saklanan(*d, sutun.c_str());
      v.ata(Obj(eski.empty() ? std::string(YOK) : eski));
    }
    if (auto f = zf.lock()) f->destroy();
  };
  auto ekle = [zf, zd, v, cb, metin, e, iptal] {
    const std::string ad = core::kirp(metin.metin());
    // An empty or blank name counts as cancelling, so the box does not stay on YENI.
    if (ad.empty()) return iptal();
    auto d = zd.lock();
    if (!d) return;
    etiket_ekle(e, ad, d->baglan);  // başarısız ekleme de seçilir: ad kayıtla birlikte saklanır
    if (auto f = zf.lock()) f->destroy();
    // The list is reloaded before the new name is selected, so the name is normally among the
    // choices. Setting the variable from code does not raise <<ComboboxSelected>>, hence the form
    // is not opened again.
    kutuyu_doldur(cb, e, d->baglan);
    v.ata(Obj(ad));
  };
  auto ekle_btn = tk::Widget::olustur(y, "button", w,
                      {{"-text", "Ekle"},
                       {"-bg", "#16A878"},
                       {"-fg", "white"},
                       {"-relief", "flat"},
                       {"-bd", 0},
                       {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)},
                       {"-cursor", "hand2"},
                       {"-padx", 14},
                       {"-pady", 4}});
  ekle_btn.ayarla("-command", ekle);
  ekle_btn.pack({{"-pady", 8}});
  form->tus_bagla("<Return>", ekle);
  // Yazılmış ad sorulmadan atılmaz: Escape ve kapatma kutusu önce sorar.
  ui::sorarak_vazgec(h.iletiler, form, iptal);
  // The record window already holds the grab; taking it here keeps that window out of reach until
  // the name is settled.
  form->grab_set();
  giris.focus_set();
}

// Aynı TC'yi taşıyan öteki kayıtların adları (en çok üç); okunamazsa boş. Kayıt yine yazılır: aynı
// kişinin iki kaydı olabilir, ama kullanıcı bunu kaydettiği anda bilmeli.
std::vector<std::string> ayni_tc_kayitlari(const Baglayici& baglan, const std::optional<std::string>& tc,
                                           std::optional<std::int64_t> kayit_id) {
  std::vector<std::string> adlar;
  // Without a TC there is nothing to compare, and no connection is opened. The caller relies on
  // this: a non-empty result implies that tc has a value.
  if (!tc) return adlar;
  try {
    data::Baglanti con = baglan();
    // The record is already written when this runs, so its own id must be left out; otherwise each
    // save with a TC would report the record as its own duplicate.
    for (const auto& r : con.calistir("SELECT ad_soyad FROM hastalar WHERE tc_tam = ? AND id <> ? ORDER BY id LIMIT 3",
                                      {*tc, kayit_id.value_or(-1)}))
      adlar.push_back(r[0].metin());
  } catch (const std::exception& e) {
    core::gunluk_yaz("rehber", "Aynı TC denetlenemedi", e);
  }
  return adlar;
}

// Nameless records still get a place in the text: names "A" and "" read as "A, (adsız)".
std::string ayni_tc_metni(const std::string& tc, const std::vector<std::string>& adlar) {
  std::string m = "Bu TC numarası (" + tc + ") başka bir kayıtta da var: ";
  for (std::size_t i = 0; i < adlar.size(); ++i) m += (i ? ", " : "") + (adlar[i].empty() ? std::string("(adsız)") : adlar[i]);
  return m + ".\n\nKayıt yine de kaydedildi. Aynı kişiyse kayıtlardan birini silebilirsiniz.";
}

// Checks the fields, writes through kaydi_yaz, closes the window, then tells the opener. Whatever
// stops the save returns before destroy(), so the window stays open and the user can correct and
// retry.
void kaydet(const std::shared_ptr<KayitDiyalogu>& d) {
  if (core::kirp(d->var_map.at("ad_soyad").metin()).empty()) {
    d->hata_lbl.ayarla("-text", Obj("Ad Soyad zorunlu!"));
    return;
  }
  // Değiştirilen TC 11 rakam değilse sorulur: TC ile arama bu kaydı sessizce bulamazdı.
  const std::string tc = core::kirp(d->var_map.at("tc_tam").metin());
  // Only a changed TC is questioned: an odd number that was already stored does not bring up the
  // box at each save. Both sides are trimmed, so added spaces alone are no change. Any answer but
  // "yes" returns to the form.
  if (d->h && tc != core::kirp(saklanan(*d, "tc_tam")))
    if (auto u = core::tc_uyarisi(tc);
        u && d->h->iletiler.goster({"TC Numarası", *u, "question", "yesno", d->p->yol()}) != "yes")
      return;
  // temiz runs on each field, so blank text and the fixed combobox entries are written as NULL
  // rather than as labels.
  auto deger = [&](const char* sutun) { return temiz(d->var_map.at(sutun).metin()); };
  KayitDegerleri k{deger("ad_soyad"), deger("tc_tam"), deger("telefon1"), std::nullopt, deger("cari_grup_adi"),
                   deger("adres"), deger("diger2")};
  // The form does not show telefon2, yet the UPDATE sets all seven columns. Without this
  // carry-over, editing any other field would erase the second phone. For a new record it stays
  // NULL.
  if (d->kayit_id) {
    auto it = d->mevcut.find("telefon2");
    if (it != d->mevcut.end()) k.telefon2 = it->second;
  }
  std::optional<std::int64_t> yeni;
  try {
    // A changed row comes back as a result, while a deleted one arrives as an exception and ends
    // in the general handler below, which shows its text.
    auto r = kaydi_yaz(d->baglan, d->kayit_id, k, d->okunan);
    if (r.kosul.durum == data::KosulluSonuc::Durum::Degisti) {
      // Başka terminalin kaydettiği (yeni telefon, TC) bu pencerenin eski okunuşuyla geri alınmaz.
      d->hata_lbl.ayarla("-text", Obj("Kayıt başka yerde değişti; kaydedilmedi."));
      const std::string metin = data::degisti_metni(r.kosul, IZ_ADLARI);
      if (d->h->iletiler.goster({std::string(data::DEGISTI_BASLIGI), metin, "question", "yesno", d->p->yol()}) ==
          "yes") {
        // Renews okunan along with the field values; with the old snapshot the next save would be
        // refused again. If the row has been deleted by now, the fields go blank and the next save
        // reports that the record was not found.
        kaydi_oku(*d);
        for (const Alan& a : ALANLAR) {
          const std::string v = saklanan(*d, a.sutun);
          // Repeats the choice made when the window was built: comboboxes show YOK for an empty
          // value, while plain entries, including the read-only Cari Grup of a non-administrator,
          // stay blank. The two conditions have to agree.
          const bool kutu = a.liste && !(a.liste == Etiket::CariGrup && !d->h->oturum.yonetici_mi());
          d->var_map.at(a.sutun).ata(Obj(v.empty() && kutu ? std::string(YOK) : v));
        }
        d->hata_lbl.ayarla("-text", Obj("Güncel hâli yüklendi; değişikliğinizi yeniden yapıp kaydedin."));
      }
      // Also reached when the user declines to reload: the typed text and the old snapshot stay,
      // so nothing has been overwritten and saving again repeats the comparison.
      return;
    }
    yeni = r.yeni;
  } catch (const data::SemaDahaYeni& e) {
    // Başka bilgisayar daha yeni programla göç etmiş: metnin tamamı kutuda (etiket 60 harfte keserdi).
    d->hata_lbl.ayarla("-text", Obj("Kaydedilmedi: bu bilgisayardaki program eski."));
    d->h->iletiler.goster({"Morvadelin ESKİ", e.what(), "error", "ok", d->p->yol()});
    return;
  } catch (const std::exception& e) {
    d->hata_lbl.ayarla("-text", Obj(core::dilim(e.what(), 0, 60)));
    return;
  }
  // Looked up after the write, because only then does a new record have the number that excludes
  // it from its own duplicates.
  const auto ayni_tc = ayni_tc_kayitlari(d->baglan, k.tc_tam, yeni ? yeni : d->kayit_id);
  // Whatever is needed after closing is copied out first, so the callbacks and the notice below do
  // not lean on the window's state.
  auto yenile = d->yenile_fn;
  auto eklendi = d->eklendi_fn;
  const ui::Hizmetler* h = d->h;
  d->p->destroy();
  // An edit refreshes through yenile even if eklendi was given, since yeni is filled by an INSERT
  // only.
  if (yeni && eklendi)
    eklendi(*yeni);
  else if (yenile)
    yenile();
  // Shown last and without an owner window, because the record window has just been destroyed. A
  // non-empty ayni_tc guarantees that k.tc_tam has a value.
  if (h && !ayni_tc.empty())
    h->iletiler.goster({"Aynı TC", ayni_tc_metni(*k.tc_tam, ayni_tc), "info"});
}

}  // namespace

// A new record is inserted and committed here unconditionally. An edit leaves comparison and
// transaction to kosullu_yaz and supplies only the UPDATE to run if the row still matches okunan.
KayitSonucu kaydi_yaz(const Baglayici& baglan, std::optional<std::int64_t> kayit_id, const KayitDegerleri& d,
                      const std::optional<data::Degerler>& okunan) {
  data::Baglanti con = baglan();
  // The position of each value has to match the column lists of both statements below and the
  // order in kayit_izi.
  const data::Degerler p = {d.ad_soyad, d.tc_tam, d.telefon1, d.telefon2, d.cari_grup_adi, d.adres, d.diger2};
  KayitSonucu r;
  if (!kayit_id) {
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 p);
    // Taken right after the INSERT on the same connection, before any other statement could change
    // the last row number.
    r.yeni = con.son_satir_no();
    con.commit();
    return r;
  }
  // An edit without a snapshot means the row was already gone when the window read it, so there is
  // nothing to compare and the save must fail visibly.
  if (!okunan) throw std::runtime_error(std::string(KAYIT_YOK_METNI));
  data::Degerler q = p;
  // The id becomes the eighth parameter, matching the WHERE id = ? after the seven columns.
  q.emplace_back(*kayit_id);
  r.kosul = data::kosullu_yaz(con, kayit_izi(*kayit_id), *okunan, [&](data::Baglanti& c) {
    c.calistir("UPDATE hastalar SET ad_soyad = ?, tc_tam = ?, telefon1 = ?, telefon2 = ?, cari_grup_adi = ?, "
               "adres = ?, diger2 = ? WHERE id = ?",
               q);
    return true;
  });
  // Deletion is turned into an exception because reloading would bring nothing back; Degisti is
  // returned instead, so that kaydet can offer the current values.
  if (r.kosul.durum == data::KosulluSonuc::Durum::Silinmis) throw std::runtime_error(std::string(KAYIT_YOK_METNI));
  return r;
}

// The same reader takes the snapshot and is handed to kosullu_yaz, so both readings have the same
// shape. The id is captured by value, which lets the reader outlive this call.
data::IzOkuyucu kayit_izi(std::int64_t id) {
  return [id](data::Baglanti& c) {
    return data::sorgu_izi(
        c, "SELECT ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2 FROM hastalar WHERE id = ?",
        {id});
  };
}

void rehber_kayit_duzenle(const ui::Hizmetler& h, const Baglayici& baglan, std::optional<std::int64_t> kayit_id,
                          std::function<void()> yenile_fn, std::function<void(std::int64_t)> eklendi_fn) {
  auto d = std::make_shared<KayitDiyalogu>();
  d->kayit_id = kayit_id;
  d->yenile_fn = std::move(yenile_fn);
  d->eklendi_fn = std::move(eklendi_fn);
  d->baglan = baglan;
  d->h = &h;
  const std::string zemin = ui::T::ZEMIN, panel = ui::T::PANEL, yazi = ui::T::YAZI, yazi2 = ui::T::YAZI2;
  // Read before the window is created: if the database fails, the exception leaves without a
  // half-built window. A row that no longer exists opens as blank fields, and saving it then
  // fails.
  if (kayit_id) kaydi_oku(*d);
  d->p = h.sayfalar.ic_pencere();
  ui::Pencere& p = *d->p;
  const tk::Widget w = p.widget();
  auto& y = w.y();
  // This is the lasting strong reference. Without it the state would die when this function
  // returns and the buttons would find only expired weak pointers.
  y.tut(w.yol(), "kayit_diyalogu", d);
  // Dolu ad, TC, telefon alanına okutulan kod yazılmaz.
  ui::okutmaya_kapat(w);
  p.title(kayit_id ? "Kayıt Düzenle" : "Yeni Kayıt");
  p.arka_plan(zemin);
  p.resizable(false, false);
  p.grab_set();
  p.geometry(ui::boyut_olcekle("450x352"));
  const bool grup_yetkili = h.oturum.yonetici_mi();

  for (std::size_t i = 0; i < ALANLAR.size(); ++i) {
    const Alan& a = ALANLAR[i];
    const int satir = static_cast<int>(2 * i);
    tk::Widget::olustur(y, "label", w,
                        {{"-text", Obj(a.etiket)},
                         {"-bg", Obj(zemin)},
                         {"-fg", Obj(yazi2)},
                         {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}})
        .grid({{"-row", satir}, {"-column", 0}, {"-sticky", "w"}, {"-padx", Obj::liste({16, 6})}, {"-pady", 5}});
    tk::Degisken v(y, Obj(saklanan(*d, a.sutun)));
    // Cari Grup can be changed by administrators only. Others get a read-only entry whose value is
    // still in var_map, so their save writes the stored group back; on a new record it stays
    // empty.
    const bool salt_okunur = a.liste == Etiket::CariGrup && !grup_yetkili;
    if (a.liste && !salt_okunur) {
      auto cb = tk::Widget::olustur(y, "ttk::combobox", w,
                                    {{"-textvariable", Obj(v.ad())},
                                     {"-state", "readonly"},
                                     {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
      kutuyu_doldur(cb, *a.liste, baglan);
      // Gives "no value" a visible entry; temiz maps it back to no value on saving.
      if (v.metin().empty()) v.ata(Obj(std::string(YOK)));
      std::weak_ptr<KayitDiyalogu> zd = d;
      const ui::Hizmetler* hp = &h;
      // Capturing a by reference is sound because it points into ALANLAR, which lives as long as
      // the program; the loop's own variables are captured by copy.
      cb.bagla("<<ComboboxSelected>>", [zd, hp, cb, v, &a] {
        // An ordinary choice needs no handling, as the text variable already carries it to kaydet.
        if (v.metin() != YENI) return;
        if (auto d = zd.lock()) ekleme_formu(*hp, d, cb, v, a);
      });
      cb.grid({{"-row", satir}, {"-column", 1}, {"-padx", Obj::liste({0, 16})}, {"-pady", 5}, {"-sticky", "ew"}});
    } else {
      auto e = tk::Widget::olustur(
          y, "entry", w,
          {{"-textvariable", Obj(v.ad())},
           {"-width", 30},
           {"-font", ui::yt("Segoe UI", 9).tcl(y)},
           {"-relief", "flat"},
           {"-bd", 0},
           {"-highlightthickness", 1},
           {"-highlightbackground", Obj(ui::T::KENAR)},
           {"-highlightcolor", Obj(ui::T::MAVI)},
           {"-insertbackground", Obj(yazi)}});
      if (salt_okunur)
        e.ayarla({{"-readonlybackground", Obj(ui::T::GRI)},
                  {"-bg", Obj(ui::T::GRI)},
                  {"-fg", Obj(ui::T::SALT_OKUNUR_YAZI)},
                  {"-state", "readonly"}});
      else
        e.ayarla({{"-bg", Obj(panel)}, {"-fg", Obj(yazi)}, {"-state", "normal"}});
      e.grid({{"-row", satir},
              {"-column", 1},
              {"-padx", Obj::liste({0, 16})},
              {"-pady", 5},
              {"-ipady", 3},
              {"-sticky", "ew"}});
    }
    // Compared as text, since == on two const char* would compare addresses. telefon1 is field 2,
    // so its entry is on row 4 and the hint on row 5.
    if (std::string_view(a.sutun) == "telefon1")
      tk::Widget::olustur(y, "label", w,
                          {{"-text", IPUCU_TELEFON},
                           {"-bg", Obj(zemin)},
                           {"-fg", Obj(ui::T::ALAN_IPUCU)},
                           {"-font", ui::yt("Segoe UI", 8).tcl(y)}})
          .grid({{"-row", satir + 1},
                 {"-column", 1},
                 {"-sticky", "w"},
                 {"-padx", Obj::liste({2, 16})},
                 {"-pady", Obj::liste({0, 4})}});
    // Makes the variable reachable after the loop, for kaydet and for the reload after a conflict.
    d->var_map[a.sutun] = v;
  }
  y.cagir({"grid", "columnconfigure", w.yol(), 1, "-weight", 1});
  d->hata_lbl = tk::Widget::olustur(y, "label", w,
                                    {{"-text", ""},
                                     {"-bg", Obj(zemin)},
                                     {"-fg", "#DC5363"},
                                     {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}});
  d->hata_lbl.grid({{"-row", 12}, {"-column", 0}, {"-columnspan", 2}, {"-pady", Obj::liste({4, 0})}});
  auto sira = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(zemin)}});
  sira.grid({{"-row", 13}, {"-column", 0}, {"-columnspan", 2}, {"-pady", 12}});
  std::weak_ptr<KayitDiyalogu> zd = d;
  auto kaydet_btn = tk::Widget::olustur(y, "button", sira,
                                        {{"-text", "💾  Kaydet"},
                                         {"-bg", "#16A878"},
                                         {"-fg", "#FFFFFF"},
                                         {"-relief", "flat"},
                                         {"-bd", 0},
                                         {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)},
                                         {"-cursor", "hand2"},
                                         {"-padx", 16},
                                         {"-pady", 6}});
  kaydet_btn.ayarla("-command", [zd] {
    if (auto d = zd.lock()) kaydet(d);
  });
  kaydet_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 10})}});
  auto iptal_btn = tk::Widget::olustur(y, "button", sira,
                                       {{"-text", "İptal"},
                                        {"-bg", Obj(ui::T::IPTAL_ZEMIN)},
                                        {"-fg", "#FFFFFF"},
                                        {"-relief", "flat"},
                                        {"-bd", 0},
                                        {"-font", ui::yt("Segoe UI", 9).tcl(y)},
                                        {"-cursor", "hand2"},
                                        {"-padx", 12},
                                        {"-pady", 6}});
  // Yazılmış kayıt sorulmadan atılmaz: İptal, Escape ve kapatma kutusu.
  iptal_btn.ayarla("-command", ui::sorarak_vazgec(h.iletiler, d->p, [zd] {
    // The locked pointer keeps the state alive while its own window is being destroyed.
    if (auto d = zd.lock()) d->p->destroy();
  }));
  iptal_btn.pack({{"-side", "left"}});
}

// Not interchangeable with kayit_izi: here the route comes sixth and the address last, and values
// are cast to text. A TC stored as the integer 123 reads as '123', and NULL reads as ''.
data::IzOkuyucu liste_izi(std::int64_t id) {
  return [id](data::Baglanti& c) {
    // Metin olarak: tablo sayıyı da metin gösterir, sayı saklanmış TC boşuna "değişti" denmesin.
    return data::sorgu_izi(c,
                           "SELECT IFNULL(CAST(ad_soyad AS TEXT),''), IFNULL(CAST(tc_tam AS TEXT),''), "
                           "IFNULL(CAST(telefon1 AS TEXT),''), IFNULL(CAST(telefon2 AS TEXT),''), "
                           "IFNULL(CAST(cari_grup_adi AS TEXT),''), IFNULL(CAST(diger2 AS TEXT),''), "
                           "IFNULL(CAST(adres AS TEXT),'') FROM hastalar WHERE id = ?",
                           {id});
  };
}

// okunan has to be in the order and text form of liste_izi; a snapshot from kayit_izi would set
// the address against the route and look like a change.
data::KosulluSonuc hasta_sil(data::Baglanti& con, std::int64_t id, const data::Degerler& okunan) {
  return data::kosullu_yaz(con, liste_izi(id), okunan, [&](data::Baglanti& c) {
    c.calistir("DELETE FROM hastalar WHERE id = ?", {id});
    return true;
  });
}

void rehber_sil(const ui::Hizmetler& h, const Baglayici& baglan, std::int64_t id, const std::vector<std::string>& satir,
                const std::string& ust, std::function<void()> yenile_fn,
                std::function<void(const std::string&, const std::string&)> durum_fn) {
  std::optional<data::Degerler> okunan;
  // A row that does not have exactly seven values cannot be compared by position, so it is not
  // used as a snapshot and the record is read later instead. Its first value still serves as the
  // name in the question.
  if (satir.size() == LISTE_IZ_ADLARI.size()) {
    okunan.emplace();
    for (const auto& d : satir) okunan->emplace_back(d);
  }
  const std::string ad = satir.empty() ? std::string() : satir.front();
  // With an empty name and id 42 the question asks about '42'.
  const std::string gosterilen = ad.empty() ? std::to_string(id) : ad;
  // Hizmetler kopyası (uygulamanın üyelerine başvurular): onay beklenirken sayfa yeniden kurulsa da geçerli.
  h.oturum.yonetici_onayi(
      [hz = h, baglan, id, gosterilen, okunan, ust, yenile_fn, durum_fn] {
        try {
          // Satır verilmediyse kayıt soru sorulmadan önce okunur: soru açıkken yapılan değişiklik de silinmez.
          std::optional<data::Degerler> iz = okunan;
          if (!iz) {
            // This connection lives only in the inner block, so none is held open while the
            // question waits for an answer.
            data::Baglanti con = baglan();
            iz = data::iz_al(con, liste_izi(id));
          }
          if (hz.iletiler.goster({"Kaydı Sil", "'" + gosterilen + "' silinecek.\n\nBu islem geri alinamaz. Emin misiniz?",
                                   "warning", "yesno", ust, "no"}) != "yes")
            return;
          data::Baglanti con = baglan();
          data::KosulluSonuc r;
          if (iz)
            r = hasta_sil(con, id, *iz);
          else
            r.durum = data::KosulluSonuc::Durum::Silinmis;  // Sil'e basıldığında zaten yoktu
          // Closed before the boxes and callbacks below, so the database is not held while the
          // user reads a message.
          con.kapat();
          if (!r.yazildi()) {
            const bool silinmis = r.durum == data::KosulluSonuc::Durum::Silinmis;
            // A deleted row offers just "ok", so yukle is false there and the list is refreshed
            // because of silinmis; for a changed row the refresh depends on the answer.
            const bool yukle = hz.iletiler.goster({std::string(data::DEGISTI_BASLIGI),
                                                   data::degisti_metni(r, LISTE_IZ_ADLARI, "silinmedi", !silinmis),
                                                   "warning", silinmis ? "ok" : "yesno", ust}) == "yes";
            if ((yukle || silinmis) && yenile_fn) yenile_fn();
            if (durum_fn) durum_fn(silinmis ? "Kayıt zaten silinmiş." : "Kayıt değişmiş, silinmedi.", "kirmizi");
            return;
          }
          // Both callbacks may be empty, and calling an empty std::function throws, hence the
          // checks.
          if (yenile_fn) yenile_fn();
          if (durum_fn) durum_fn("Kayıt silindi.", "yesil");
        } catch (const std::exception& e) {
          if (durum_fn) durum_fn(e.what(), "kirmizi");
        }
      },
      "Rehberden hasta silme", {});
}

}  // namespace morvadelin::directory
