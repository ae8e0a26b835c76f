/*
 * Turns the loaded lists, the active tab and the selection into plain values that can be compared,
 * drawn or acted on. Records are filtered first, each visible one gets a key and a signature, and
 * the selected key is looked up again to fill the detail pane and to decide whether an action may
 * run. Nothing here keeps state or touches the database. Visible and selected records are pointers
 * into the caller's lists, so they must be dropped before those lists are reloaded or changed.
 */
#include "tasks/sayfa_gorunumu.h"

#include "core/metin.h"
#include "ui/tema.h"

namespace morvadelin::tasks {

using ui::T;

// ---------------------------------------------------------------- görünenler ve seçim

std::vector<Gorunen> gorunenler(const Kayitlar& k, std::string_view sekme, std::string_view arama, const Filtre& f,
                                std::chrono::year_month_day bugun) {
  std::vector<Gorunen> r;
  // Normalised once here, because the matching functions expect a term that is already trimmed and
  // in lower case.
  const std::string terim = arama_terimi(arama);
  // A tab name other than "gorev" and "cop" is treated as the notes tab.
  if (sekme == "gorev") {
    for (const auto& g : k.gorevler)
      if (gorev_uyar(g, terim, f, bugun)) r.push_back({"gorev", &g, nullptr});
  } else if (sekme == "cop") {
    for (const auto& c : k.cop)
      if (cop_uyar(c, terim, f)) r.push_back({"cop", nullptr, &c});
  } else {
    for (const auto& n : k.notlar)
      if (not_uyar(n, terim, f)) r.push_back({"not", &n, nullptr});
  }
  return r;
}

// Searches the lists afresh from the key, so a selection survives a reload as long as its record
// is still there. No selection and a vanished record give the same empty result.
SeciliKayit secili_kayit(const Kayitlar& k, const std::optional<KartAnahtari>& secili) {
  if (!secili) return {};
  const auto& [tur, kid] = *secili;
  if (tur == "cop") {
    // Trash keys already carry the type, as in "not:12", so they are compared directly and not
    // through the id.
    for (const auto& c : k.cop)
      if (c.anahtar == kid) return {nullptr, &c};
    return {};
  }
  // Both branches name existing lists, so the loop runs over the original and not a copy; the
  // returned pointer stays valid after the function ends. A type other than "gorev" searches the
  // notes.
  for (const auto& r : tur == "gorev" ? k.gorevler : k.notlar) {
    const auto* id = kolon(r, "id");
    if (id && id->metin() == kid) return {&r, nullptr};
  }
  return {};
}

// Live task 7 gives {"gorev", "7"} and note 12 in the trash gives {"cop", "not:12"}. The type
// inside the trash key keeps note 12 and task 12 apart.
KartAnahtari kart_anahtari(const Gorunen& o) {
  if (o.cop) return {"cop", o.cop->anahtar};
  const auto* id = kolon(*o.kayit, "id");
  return {o.tur, id ? id->metin() : std::string()};
}

std::pair<KartAnahtari, KartImzasi> kart_imzasi(const Gorunen& o, const std::set<std::int64_t>& yapildi,
                                                YerelAn simdi, std::optional<std::uint64_t> ozet) {
  KartImzasi imza;
  if (o.cop) {
    imza.kayit = ozet ? *ozet : kayit_ozeti(*o.cop);
    // Trash cards return early, leaving the mark, label and reminder fields at their defaults, so
    // today's marks and the clock do not affect them.
    imza.cop = true;
    return {kart_anahtari(o), std::move(imza)};
  }
  const auto* id = kolon(*o.kayit, "id");
  KartAnahtari anahtar = kart_anahtari(o);
  imza.kayit = ozet ? *ozet : kayit_ozeti(*o.kayit);
  if (o.tur == "gorev") {
    imza.yapildi = id && yapildi.count(id->tam());
    imza.etiket = gorev_etiket(*o.kayit);
  } else {
    // Three states: empty without a reminder, false while it is ahead, true once it has passed.
    // The move from false to true is what makes an unchanged note's signature differ.
    imza.gecti = not_gecti(*o.kayit, simdi);
  }
  return {std::move(anahtar), std::move(imza)};
}

// ---------------------------------------------------------------- ayrıntı bölmesi

std::optional<DetayIcerigi> detay_icerigi(std::string_view tur, const SeciliKayit& s,
                                          const std::set<std::int64_t>& yapildi, YerelAn simdi) {
  if (!s.kayit && !s.cop) return std::nullopt;
  DetayIcerigi d;
  d.tur = tur;
  d.baslik_renk = T::YAZI;
  auto rozet = [&](std::string m, std::string v, std::string r) {
    d.rozetler.push_back({std::move(m), std::move(v), std::move(r)});
  };
  // Each branch needs both the type and the matching pointer. A "gorev" key with just a trash
  // record ends in the last branch and gives no content.
  if (tur == "cop" && s.cop) {
    const CopKaydi& c = *s.cop;
    d.baslik = detay_cop_basligi(c);
    d.baslik_renk = T::YAZI2;
    d.sag = "🗑  Silinmiş";
    rozet("TÜR", c.tur == "not" ? "Not" : "Görev", T::MAVI);
    const std::string silen = c.silen.bos() ? std::string() : c.silen.metin();
    if (!silen.empty()) rozet("SİLEN", core::dilim(silen, 0, 18), T::YAZI);
    const std::string st = c.silinme_tarihi.bos() ? std::string() : c.silinme_tarihi.metin();
    if (!st.empty()) rozet("SİLİNME", detay_silinme_yazisi(st), T::TEHLIKE);
    d.orta = "İÇERİK";
    d.metin = c.onizleme;
  } else if (tur == "gorev" && s.kayit) {
    const Kayit& g = *s.kayit;
    d.baslik = detay_gorev_basligi(g);
    const std::string p = kolon_metni(g, "personel");
    d.sag = "👤 " + (p.empty() ? std::string("—") : p);
    const std::string saat = kolon_metni(g, "saat");
    rozet("SAAT", saat.empty() ? "—" : saat, T::YAZI);
    const std::string e = gorev_etiket(g);
    if (!e.empty()) rozet("TEKRAR", e, ui::T::TEKRAR_ROZETI);
    const auto* id = kolon(g, "id");
    // The mark for today is tested before the active flag, so a passive task done today reads
    // "Tamamlandı". An active task not yet done gets no status badge.
    if (id && yapildi.count(id->tam()))
      rozet("DURUM", "Tamamlandı", T::BASARI);
    else if (!dogru_mu(kolon(g, "aktif")))
      rozet("DURUM", "Pasif", T::YAZI2);
    d.orta = "AÇIKLAMA";
    d.metin = kolon_metni(g, "aciklama");
    if (d.metin.empty()) d.metin = "(açıklama yok)";
  } else if (s.kayit) {
    const Kayit& n = *s.kayit;
    d.baslik = detay_not_basligi(n);
    d.sag = detay_not_sag(n);
    if (dogru_mu(kolon(n, "sabit"))) rozet("SABİT", "📌", T::YAZI);
    const std::string hz = kolon_metni(n, "hatirlat_zaman");
    if (!hz.empty()) {
      const auto z = not_zamani_coz(hz);
      // The danger colour needs a parsed time that lies before now. Text that cannot be parsed is
      // shown in the warning colour like a future reminder.
      rozet("HATIRLATMA", detay_hatirlatma_yazisi(hz), z && ani(*z) < simdi ? T::TEHLIKE : T::UYARI);
    }
    d.orta = "NOT İÇERİĞİ";
    d.metin = kolon_metni(n, "icerik");
  } else {
    return std::nullopt;
  }
  return d;
}

// ---------------------------------------------------------------- yazılar ve tuşlar

std::string_view bos_sekme_yazisi(std::string_view sekme, bool suzgec_acik) {
  // Tested before the tab, so an empty result caused by a filter is not described as an empty
  // list.
  if (suzgec_acik) return "Süzgece uyan kayıt yok";
  if (sekme == "gorev") return "Henüz görev yok";
  if (sekme == "cop") return "Çöp kutusu boş";
  return "Henüz not yok";
}

std::optional<std::string_view> arama_ipucu(std::string_view sekme) {
  if (sekme == "gorev") return "görev, açıklama veya personel";
  if (sekme == "not") return "başlık veya not içeriği";
  if (sekme == "cop") return "silinen kaydın başlığı veya içeriği";
  return std::nullopt;
}

std::string sekme_yazisi(std::string_view etiket, std::size_t sayi) {
  return std::string(etiket) + "  " + std::to_string(sayi);
}

// The pair is row step, then column step, matching the dr and dc arguments of kart_git.
std::pair<int, int> ok_yonu(std::string_view keysym) {
  if (keysym == "Up") return {-1, 0};
  if (keysym == "Down") return {1, 0};
  if (keysym == "Left") return {0, -1};
  if (keysym == "Right") return {0, 1};
  return {0, 0};
}

// ---------------------------------------------------------------- eylem engelleri

namespace {

const Engel SECIM_YOK{"Seçim Yok", "Önce bir kayıt seçin.", "warning"};

}  // namespace

// Gives one of three answers: empty lets the action run, an Engel with a title explains the
// refusal, and a default Engel refuses silently. Callers must tell the last two apart with
// sessiz().
std::optional<Engel> eylem_engeli(Eylem e, const EylemDurumu& d) {
  // Depends on the record being found, not on a key being selected, so a selection whose record
  // has gone counts as no selection.
  const bool bulundu = d.secili.kayit || d.secili.cop;
  switch (e) {
    case Eylem::Tamamla:
      if (d.sekme != "gorev") return Engel{};
      if (!d.secili.kayit) return Engel{"Seçim Yok", "Önce bir görev seçin.", "warning"};
      return std::nullopt;
    case Eylem::Duzenle:
      if (!bulundu) return SECIM_YOK;
      if (d.secim_turu == "cop")
        return Engel{"Çöp Kutusu", "Silinmiş kayıt düzenlenemez. Önce Geri Al ile çıkarın.", "info"};
      if (d.secim_turu == "gorev" && !d.yonetici)
        return Engel{"Yetki Yok", "Görev düzenlemek için yönetici girişi gerekiyor.", "warning"};
      return std::nullopt;
    case Eylem::Sil:
      if (!bulundu) return SECIM_YOK;
      if (d.secim_turu == "cop") return Engel{};
      if (d.secim_turu == "gorev" && !d.yonetici)
        return Engel{"Yetki Yok", "Görev silmek için yönetici girişi gerekiyor.", "warning"};
      return std::nullopt;
    case Eylem::CopIslemi:
      if (!d.secili.cop || d.sekme != "cop") return SECIM_YOK;
      // Trash actions look at cop_acik and not at yonetici, and they limit tasks alone; a note in
      // the trash passes without it.
      if (d.secili.cop->tur == "gorev" && !d.cop_acik)
        return Engel{"Yetki Yok", "Görev üzerinde işlem için yönetici girişi gerekiyor.", "warning"};
      return std::nullopt;
  }
  // Reached if e holds a value outside the listed actions; such an action is refused silently.
  return Engel{};
}

// With three notes and two tasks in a closed trash, gidecek holds three records and kalan is 2. If
// the trash held just the two tasks, kalan would be 2 and engel would be set.
CopBosaltma copu_bosaltma(const std::vector<CopKaydi>& cop, bool cop_acik) {
  CopBosaltma r;
  if (cop.empty()) {
    r.engel = Engel{"Çöp Kutusu", "Çöp kutusu zaten boş.", "info"};
    return r;
  }
  for (const auto& c : cop)
    if (cop_acik || c.tur == "not") r.gidecek.push_back(c);
  r.kalan = cop.size() - r.gidecek.size();
  if (r.gidecek.empty())
    r.engel = Engel{"Yetki Yok", "Çöpteki görevleri silmek için yönetici girişi gerekiyor.", "warning"};
  return r;
}

}  // namespace morvadelin::tasks
