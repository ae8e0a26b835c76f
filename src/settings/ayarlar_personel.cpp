/*
 * Edits a working copy of the staff list; the stored settings are untouched until the page saves.
 * Choosing a row loads that record's rights into the checkboxes, and moving to another row writes
 * them back into the copy first. Adding, deleting and changing a password also act on the copy.
 * Pending changes are therefore looked for in two places: the copy, and the checkboxes not yet
 * written to it. When saving, the check for obstacles must run before the merge, because it moves
 * the checkboxes into the copy.
 */
#include "settings/ayarlar_personel.h"

#include <algorithm>

#include "settings/ayarlar_sayfasi.h"
#include "settings/sayfa_gorunumu.h"
#include "settings/sekme_parcalari.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/is_dugmesi.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::settings {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

// personel_ilk stays as the list read at opening, while personel holds the copy being edited. The
// copy is built from personel_ilk, and C++ initialises members in declaration order, so
// personel_ilk has to be declared first.
PersonelSekmesi::PersonelSekmesi(AyarlarSayfasi& s, const core::Sozluk& ayarlar)
    : AyarSekmesi(s),
      personel_ilk(saklanan_personel(ayarlar)),
      personel(std::make_unique<PersonelKopyasi>(personel_ilk)) {}

void PersonelSekmesi::kur() {
  auto& y = s_.win.y();
  // Turns a member function into a callback that runs only while the page is alive.
  auto cagir = [this](void (PersonelSekmesi::*is)()) { return geri([this, is] { (this->*is)(); }); };
  kok = s_.duz_sekme(std::string(ad()));
  const tk::Widget& s2 = kok;
  auto sol_f = tk::Widget::olustur(y, "frame", s2, {{"-bg", Obj(s_.BG)}});
  sol_f.pack({{"-side", "left"}, {"-fill", "both"}, {"-padx", Obj::liste({10, 6})}, {"-pady", 10}});
  tk::Widget::olustur(y, "label", sol_f,
                      {{"-text", "PERSONEL"}, {"-bg", Obj(s_.BG)}, {"-fg", Obj(s_.FG2)}, {"-font", yt("Segoe UI", 8, {"bold"}).tcl(y)}})
      .pack({{"-anchor", "w"}});
  // With -exportselection 0 the chosen row stays selected when text is selected in another widget.
  // Tk's default would clear it, and curselection would then come back empty.
  liste = tk::Widget::olustur(y, "listbox", sol_f,
                              {{"-bg", Obj(T::PANEL)},
                               {"-fg", Obj(s_.FG)},
                               {"-relief", "flat"},
                               {"-bd", 0},
                               {"-highlightthickness", 1},
                               {"-highlightbackground", Obj(T::KENAR)},
                               {"-font", yt("Segoe UI", 10).tcl(y)},
                               {"-width", 24},
                               {"-height", 14},
                               {"-selectbackground", Obj(s_.ACC)},
                               {"-selectforeground", "#FFFFFF"},
                               {"-activestyle", "none"},
                               {"-exportselection", 0}});
  liste.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({4, 6})}});
  auto sag_f = tk::Widget::olustur(y, "frame", s2, {{"-bg", Obj(s_.BG)}});
  sag_f.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", Obj::liste({6, 10})}, {"-pady", 10}});
  secili_lbl = tk::Widget::olustur(y, "label", sag_f,
                                   {{"-text", ""},
                                    {"-bg", Obj(s_.BG)},
                                    {"-fg", Obj(s_.FG)},
                                    {"-font", yt("Segoe UI", 11, {"bold"}).tcl(y)},
                                    {"-anchor", "w"}});
  secili_lbl.pack({{"-fill", "x"}});
  yonetici_var = tk::Degisken(y, Obj(0));
  auto kutu_secenekleri = [&](const std::string& metin, const tk::Degisken& v, const std::string& renk,
                              const ui::YaziTanimi& yazi) -> tk::Secenekler {
    return {{"-text", Obj(metin)},
            {"-variable", Obj(v.ad())},
            {"-onvalue", 1},
            {"-offvalue", 0},
            {"-bg", Obj(s_.BG)},
            {"-fg", Obj(renk)},
            {"-activebackground", Obj(s_.BG)},
            {"-activeforeground", Obj(renk)},
            {"-highlightthickness", 0},
            {"-font", yazi.tcl(y)},
            {"-cursor", "hand2"},
            {"-anchor", "w"}};
  };
  yon_chk = tk::Widget::olustur(y, "checkbutton", sag_f,
                                kutu_secenekleri("Yönetici  (her şeye erişir, personel tanımlar)", yonetici_var, s_.GRN,
                                                 yt("Segoe UI", 9, {"bold"})));
  yon_chk.pack({{"-fill", "x"}, {"-pady", Obj::liste({6, 2})}});
  tk::Widget::olustur(y, "label", sag_f,
                      {{"-text", "ERİŞEBİLECEĞİ BÖLÜMLER"},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-font", yt("Segoe UI", 8, {"bold"}).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 2})}});
  // There is one checkbox per permission. yetki_vars keeps the order of YETKILER, and both
  // form_ilk and the comparison in bekleyen depend on that order.
  for (const auto& [anahtar, etiket] : users::YETKILER) {
    tk::Degisken v(y, Obj(0));
    auto k = tk::Widget::olustur(y, "checkbutton", sag_f,
                                 kutu_secenekleri(std::string(etiket), v, s_.FG, yt("Segoe UI", 9)));
    k.pack({{"-fill", "x"}});
    yetki_vars.emplace_back(std::string(anahtar), v);
    yetki_kutulari.push_back(k);
  }
  // Hak işaretleri de Kaydet'i bekler: her değişimde şerit tazelenir.
  const auto goster = geri([this] { s_.kaydedilmedi_goster(); });
  yonetici_var.izle(goster);
  for (const auto& [a, v] : yetki_vars) v.izle(goster);
  liste.bagla("<<ListboxSelect>>", cagir(&PersonelSekmesi::secim_degisti));
  yon_chk.ayarla("-command", cagir(&PersonelSekmesi::yetki_kutulari_durum));
  auto btn_f = tk::Widget::olustur(y, "frame", sol_f, {{"-bg", Obj(s_.BG)}});
  btn_f.pack({{"-fill", "x"}});
  const std::pair<const char*, std::pair<std::string, std::string>> dugmeler[] = {
      {"+ Yeni", {s_.GRN, T::YAZI}}, {"Şifre", {s_.ACC, "white"}}, {"Sil", {s_.RED, T::YAZI}}};
  // This array runs parallel to dugmeler: the same index gives a button's caption and its action,
  // so the two must be changed together.
  void (PersonelSekmesi::*isler[])() = {&PersonelSekmesi::yeni_personel, &PersonelSekmesi::sifre_degistir,
                                       &PersonelSekmesi::personel_sil};
  for (int i = 0; i < 3; ++i) {
    const auto& [metin, renk] = dugmeler[i];
    // The empty command is a placeholder, because is_bitene_dek needs the finished button as an
    // argument.
    auto b = ui::duz_dugme(btn_f, metin, renk.first, renk.second, yt("Segoe UI", 9, {"bold"}), 8, 5, [] {});
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 4})}});
    // Sorusu açıkken ve yazım sürerken ikinci basış yok: çift tık bir personeli iki kez sormaz.
    b.ayarla("-command", ui::is_bitene_dek(b, tk::Geri(cagir(isler[i]))));
  }
  // Comes last because selecting the first row writes to the heading, the variables and the
  // checkboxes built above.
  liste_doldur(0);
}

void PersonelSekmesi::yetki_kutulari_durum() {
  const bool yon = isaretli(yonetici_var);
  // Ticking the administrator box greys out the permissions but does not clear them.
  // formu_belege_yaz still collects the ticked ones, so they are in place again if the
  // administrator right is taken back.
  for (const auto& k : yetki_kutulari) k.ayarla("-state", yon ? "disabled" : "normal");
}

// Copies the checkboxes into the working copy. No index is passed, so personel->secili must still
// name the record on display when this is called.
void PersonelSekmesi::formu_belege_yaz() {
  std::vector<std::string> isaretler;
  for (const auto& [anahtar, v] : yetki_vars)
    if (isaretli(v)) isaretler.push_back(anahtar);
  personel->formu_belege_yaz(isaretli(yonetici_var), isaretler);
}

void PersonelSekmesi::liste_doldur(std::size_t sec) {
  liste.komut("delete", {0, "end"});
  for (const auto& k : personel->liste()) liste.komut("insert", {"end", Obj(PersonelKopyasi::satir_metni(k))});
  // Refreshed before the early return, so the strip is also up to date when the list has become
  // empty.
  s_.kaydedilmedi_goster();
  // The list size is unsigned, so boyut() - 1 would wrap to a huge number on an empty list.
  if (personel->boyut() == 0) return;
  // A row past the end becomes the last one: with three records, sec 5 selects row 2.
  const std::size_t satir = std::min(sec, personel->boyut() - 1);
  liste.komut("selection", {"clear", 0, "end"});
  liste.komut("selection", {"set", static_cast<int>(satir)});
  // Tk sends <<ListboxSelect>> for the user's actions and not for a selection set by code, so the
  // form has to be loaded by a direct call.
  secim_degisti();
}

void PersonelSekmesi::secim_degisti() {
  const auto sec = liste.komut("curselection").metinler();
  // With no row selected, the form and secili stay as they are.
  if (sec.empty()) return;
  const std::size_t i = static_cast<std::size_t>(std::stoul(sec.front()));
  if (i >= personel->boyut()) return;
  // Must run before secili moves. Going from row 1 to row 3 writes the checkboxes into record 1,
  // then sets secili to 3 and loads record 3; in the opposite order, record 3 would receive record
  // 1's rights.
  if (personel->secili && *personel->secili != i) formu_belege_yaz();
  personel->secili = i;
  const auto& k = personel->kayit(i);
  secili_lbl.ayarla("-text", Obj(PersonelKopyasi::baslik_metni(k)));
  yonetici_var.ata(Obj(k.yonetici ? 1 : 0));
  // Each write to a permission variable below triggers kaydedilmedi_goster. While form_ilk is
  // empty, bekleyen does not compare the checkboxes, so a half-loaded form is not taken for an
  // edit. The call at the end sets the strip once everything is loaded.
  form_ilk.clear();
  for (const auto& [anahtar, v] : yetki_vars)
    v.ata(Obj(std::find(k.yetkiler.begin(), k.yetkiler.end(), anahtar) != k.yetkiler.end() ? 1 : 0));
  // The administrator value goes first and the permissions follow, the same order in which
  // bekleyen builds its list.
  form_ilk.push_back(yonetici_var.metin());
  for (const auto& [anahtar, v] : yetki_vars) form_ilk.push_back(v.metin());
  yetki_kutulari_durum();
  s_.kaydedilmedi_goster();
}

namespace {

// Küçük personel diyaloğunun bir alanı: üstte yazı, altta tek satır giriş.
// Yazı rengi girişin kendisinden (T.YAZI, sayfanın FG'si).
tk::Widget diyalog_alani(const tk::Widget& ust, const std::string& etiket, const tk::Degisken& v, bool gizli,
                         const std::string& bg, const std::string& fg2, int ust_bosluk) {
  auto& y = ust.y();
  tk::Widget::olustur(y, "label", ust,
                      {{"-text", Obj(etiket)}, {"-bg", Obj(bg)}, {"-fg", Obj(fg2)}, {"-font", yt("Segoe UI", 9).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-padx", 24}, {"-pady", Obj::liste({ust_bosluk, 0})}});
  tk::Secenekler s;
  // Password fields show a bullet for each character; the variable still holds the real text.
  if (gizli) s.emplace_back("-show", Obj("•"));
  auto e = T::giris(ust, &v, 0, yt("Segoe UI", 10), s);
  e.pack({{"-fill", "x"}, {"-padx", 24}, {"-ipady", 3}});
  return e;
}

}  // namespace

void PersonelSekmesi::yeni_personel() {
  // The checkboxes go into the copy before the dialog opens, so ticks made on the selected record
  // are kept when the list is rebuilt with the new person.
  formu_belege_yaz();
  auto& y = s_.win.y();
  auto p = s_.h.sayfalar.ic_pencere();
  const tk::Widget d = p->widget();
  d.ayarla("-bg", Obj(s_.BG));
  p->title("Yeni Personel");
  p->resizable(false, false);
  ui::ekran_orta(*p, 360, 300);
  struct Alanlar {
    tk::Degisken ad, kullanici, sifre, sifre2, uyari;
  };
  // The field variables are shared between the dialog's entries and the ekle callback, which runs
  // after this function has returned.
  auto v = std::make_shared<Alanlar>(Alanlar{tk::Degisken(y, Obj("")), tk::Degisken(y, Obj("")),
                                             tk::Degisken(y, Obj("")), tk::Degisken(y, Obj("")),
                                             tk::Degisken(y, Obj(""))});
  y.tut(d.yol(), "yeni_personel", v);
  auto ilk = diyalog_alani(d, "Adı Soyadı", v->ad, false, s_.BG, s_.FG2, 8);
  diyalog_alani(d, "Kullanıcı Adı", v->kullanici, false, s_.BG, s_.FG2, 8);
  diyalog_alani(d, "Şifre", v->sifre, true, s_.BG, s_.FG2, 8);
  diyalog_alani(d, "Şifre (tekrar)", v->sifre2, true, s_.BG, s_.FG2, 8);
  tk::Widget::olustur(y, "label", d,
                      {{"-textvariable", Obj(v->uyari.ad())},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.RED)},
                       {"-wraplength", 300},
                       {"-font", yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .pack({{"-padx", 24}, {"-pady", Obj::liste({6, 0})}});
  // The callback is stored in the window's own button and key binding. A strong pointer in it
  // could keep the window alive through its own handler, so it holds a weak one.
  std::weak_ptr<ui::Pencere> zp = p;
  auto ekle = [z = zayif(), this, zp, v] {
    auto k = z.lock();
    auto p = zp.lock();
    if (!k || !p) return;
    const std::string ad = v->ad.metin(), kullanici = v->kullanici.metin();
    const std::string sifre = v->sifre.metin(), sifre2 = v->sifre2.metin();
    // A rejected entry shows the reason in red inside the dialog and leaves it open with the typed
    // text; nothing has been added at that point.
    if (auto hata = personel->yeni_hatasi(ad, kullanici, sifre, sifre2)) {
      v->uyari.ata(Obj(*hata));
      return;
    }
    // ekle returns the index of the new record, which liste_doldur then selects.
    const std::size_t i = personel->ekle(ad, kullanici, sifre);
    p->destroy();
    liste_doldur(i);
  };
  ui::duz_dugme(d, "Ekle", s_.GRN, "#FFFFFF", yt("Segoe UI", 10, {"bold"}), 14, 6, ekle)
      .pack({{"-fill", "x"}, {"-padx", 24}, {"-pady", Obj::liste({8, 12})}});
  p->bind("<Return>", [ekle](const tk::Olay&) {
    ekle();
    return tk::Sonuc::Devam;
  });
  // The grab blocks the page behind the dialog until it closes, so the selection cannot change in
  // the meantime.
  p->grab_set();
  ilk.focus_set();
}

void PersonelSekmesi::sifre_degistir() {
  // Both conditions are needed: secili may be unset, and an index past the end must not reach
  // kayit.
  if (!personel->secili || *personel->secili >= personel->boyut()) return;
  // The index is fixed when the dialog opens, and the callback uses this copy instead of reading
  // secili again.
  const std::size_t i = *personel->secili;
  auto& y = s_.win.y();
  auto p = s_.h.sayfalar.ic_pencere();
  const tk::Widget d = p->widget();
  d.ayarla("-bg", Obj(s_.BG));
  p->title("Şifre Değiştir");
  p->resizable(false, false);
  ui::ekran_orta(*p, 340, 210);
  struct Alanlar {
    tk::Degisken v1, v2, uyari;
  };
  auto v = std::make_shared<Alanlar>(
      Alanlar{tk::Degisken(y, Obj("")), tk::Degisken(y, Obj("")), tk::Degisken(y, Obj(""))});
  y.tut(d.yol(), "sifre_degistir", v);
  tk::Widget::olustur(y, "label", d,
                      {{"-text", Obj(personel->kayit(i).ad)},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG)},
                       {"-font", yt("Segoe UI", 11, {"bold"}).tcl(y)}})
      .pack({{"-pady", Obj::liste({14, 6})}});
  auto ilk = diyalog_alani(d, "Yeni Şifre", v->v1, true, s_.BG, s_.FG2, 0);
  diyalog_alani(d, "Tekrar", v->v2, true, s_.BG, s_.FG2, 0);
  tk::Widget::olustur(y, "label", d,
                      {{"-textvariable", Obj(v->uyari.ad())},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.RED)},
                       {"-wraplength", 300},
                       {"-font", yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .pack({{"-padx", 24}, {"-pady", Obj::liste({6, 0})}});
  std::weak_ptr<ui::Pencere> zp = p;
  // Kayıt sırası diyalog açıkken değişemez: kipli tutma listeyi ve düğmeleri kapatır.
  auto uygula = [z = zayif(), this, zp, v, i] {
    auto k = z.lock();
    auto p = zp.lock();
    if (!k || !p) return;
    // The two entries are checked together; on an error the dialog stays open and the password in
    // the copy is unchanged.
    if (auto hata = PersonelKopyasi::sifre_hatasi(v->v1.metin(), v->v2.metin())) {
      v->uyari.ata(Obj(*hata));
      return;
    }
    if (i < personel->boyut()) personel->sifre_degistir(i, v->v1.metin());
    p->destroy();
  };
  ui::duz_dugme(d, "Değiştir", s_.ACC, "white", yt("Segoe UI", 10, {"bold"}), 14, 6, uygula)
      .pack({{"-fill", "x"}, {"-padx", 24}, {"-pady", Obj::liste({8, 12})}});
  p->bind("<Return>", [uygula](const tk::Olay&) {
    uygula();
    return tk::Sonuc::Devam;
  });
  p->grab_set();
  ilk.focus_set();
}

void PersonelSekmesi::personel_sil() {
  if (!personel->secili || *personel->secili >= personel->boyut()) return;
  const std::size_t i = *personel->secili;
  const auto& aktif = s_.oturum.aktif_kullanici();
  // The signed-in user's name is passed along with the index so that the model can decide whether
  // this record may go. With nobody signed in the name is empty.
  if (auto engel = personel->sil_engeli(i, aktif ? aktif->kullanici : std::string())) {
    s_.h.iletiler.goster(s_.kutu("Silinemez", *engel, "warning"));
    return;
  }
  // The default answer is "no", and any reply other than "yes" leaves the list as it is.
  ui::IletiKutusu soru{"Personel Sil", personel->kayit(i).ad + " silinsin mi?", "question", "yesno", s_.win.yol(), "no"};
  if (s_.h.iletiler.goster(soru) != "yes") return;
  // sil returns the row to select next, and liste_doldur limits it to the rows that remain. The
  // stored list changes only when the page saves.
  liste_doldur(personel->sil(i));
}

// Replaces the base version, which knows only variables given to izle. The copy is checked first,
// then the checkboxes of the selected record.
AyarSekmesi::Bekleyen PersonelSekmesi::bekleyen() const {
  if (!personel) return Bekleyen::Yok;
  if (personel->degisti()) return Bekleyen::Personel;
  // Seçili kaydın işaretleri forma yazılmadan önce de değişiklik sayılır.
  if (yonetici_var.bos() || form_ilk.empty()) return Bekleyen::Yok;
  // With two permissions, form_ilk might be 0, 1, 0. Ticking the second one gives 0, 1, 1 and
  // reports Personel; clearing it again gives equal lists and Yok.
  std::vector<std::string> simdi{yonetici_var.metin()};
  for (const auto& [a, v] : yetki_vars) simdi.push_back(v.metin());
  return simdi != form_ilk ? Bekleyen::Personel : Bekleyen::Yok;
}

std::optional<std::string> PersonelSekmesi::kayit_engeli(const SayfaDegerleri& d) {
  // Checkbox edits exist only in the form until this call. Without it, yonetici_var() would judge
  // the old rights, and kayda_kat could see an unchanged copy and skip the write.
  formu_belege_yaz();
  auto alan = [&](const char* anahtar) {
    // The values come from the page's shared set, so fields owned by the pharmacy tab are checked
    // here too. A key that is not found yields an empty string.
    for (const auto& [a, v] : d.alanlar)
      if (a == anahtar) return v;
    return std::string();
  };
  return kayit_hatasi(personel->yonetici_var(), alan("eczane_gln"), alan("eczane_cep"), alan("eczane_sabit"));
}

std::optional<std::string> PersonelSekmesi::kayda_kat(core::Sozluk& ay, const core::Sozluk& simdi) {
  // Liste yalnızca bu sayfa değiştirdiyse yazılır; o arada başka bilgisayar değiştirdiyse onun
  // yeni şifresi ya da sildiği hesap geri dönmesin.
  if (!personel->degisti()) return std::nullopt;
  // If the page opened with A and B, another terminal deleted B and this page changed A, simdi
  // holds only A and differs from personel_ilk. The conflict text is returned and ay stays
  // untouched.
  if (saklanan_personel(simdi) != personel_ilk) return std::string(PERSONEL_CAKISMASI);
  // The whole list is replaced, not merged record by record, which is why the comparison above has
  // to pass first.
  ay["kullanicilar"] = personel->kayitlar();
  return std::nullopt;
}

}  // namespace morvadelin::settings
