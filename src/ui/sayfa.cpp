#include "ui/sayfa.h"

#include "core/gunluk.h"
#include "tk/sessiz.h"


namespace morvadelin::ui {

bool klavye_dizisi_mi(std::string_view dizi) {
  while (!dizi.empty() && (dizi.front() == '<' || dizi.front() == '>')) dizi.remove_prefix(1);
  while (!dizi.empty() && (dizi.back() == '<' || dizi.back() == '>')) dizi.remove_suffix(1);
  if (dizi.empty()) return false;
  // Olay türü tire ile ayrılmış sözcüklerden biridir; tuş adının içindeki bir parça ("KP_Enter"daki
  // "Enter") fare olayı sayılmaz.
  while (!dizi.empty()) {
    const auto tire = dizi.find('-');
    const std::string_view parca = dizi.substr(0, tire);
    for (auto ad : KLAVYE_DISI)
      if (parca.substr(0, ad.size()) == ad) return false;
    // "Unmap" küçük m ile yazılır, "Map" onu yakalamaz: ana pencereye bağlanırsa ana pencere
    // küçültülünce de çalışırdı.
    if (parca == "Unmap") return false;
    if (tire == std::string_view::npos) break;
    dizi.remove_prefix(tire + 1);
  }
  return true;
}

void bag_sok(tk::Yorumlayici& y, const tk::BagId& bag) {
  // Bağ sahibiyle (yok edilen pencereyle) zaten gitmiş: sökülecek bir şey kalmadı.
  tk::sessiz_gec([&] {
    y.bag_sok(bag);
  });
}

std::shared_ptr<Sayfa> Sayfa::olustur(const tk::Widget& master, Uygulama& uyg, std::string anahtar,
                                      std::string baslik, const tk::Secenekler& kw) {
  std::shared_ptr<Sayfa> s(new Sayfa());
  s->w_ = tk::Widget::olustur(master.y(), "frame", master, kw);
  s->uyg_ = &uyg;
  s->anahtar_ = std::move(anahtar);
  s->baslik_ = std::move(baslik);
  std::weak_ptr<Sayfa> zayif = s;
  // Temizlik yalnızca çerçevenin kendi <Destroy>'unda: üst çerçevenin destroy'u da buraya gelir.
  s->w_.temizlikte([zayif] {
    if (auto k = zayif.lock()) k->temizle();
  });
  master.y().tut(s->w_.yol(), "sayfa", s);
  return s;
}

std::string Sayfa::title(std::optional<std::string> metin) {
  if (metin) baslik_ = std::move(*metin);
  return baslik_;
}

void Sayfa::lift() { uyg_->ae_goster(anahtar_); }
void Sayfa::kapat() { uyg_->ae_goster("ana"); }

void Sayfa::focus_force() {
  if (var_mi()) tk::Widget(y(), yol()).focus_set();
}

tk::BagId Sayfa::bind(const std::string& dizi, tk::OlayGeri fn, bool ekle) {
  if (!fn || !klavye_dizisi_mi(dizi)) return w_.bagla(dizi, std::move(fn), ekle);
  std::weak_ptr<Sayfa> zayif = weak_from_this();
  auto sar = [zayif, fn = std::move(fn)](const tk::Olay& e) -> tk::Sonuc {
    try {
      auto s = zayif.lock();
      if (!s || !s->w_.var_mi()) return tk::Sonuc::Devam;
      if (s->uyg_->ae_sayfa_simdi() != s->anahtar_) return tk::Sonuc::Devam;
      if (!s->uyg_->ic_pencereler.empty()) return tk::Sonuc::Devam;
      return fn(e);
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      return tk::Sonuc::Devam;
    }
  };
  const std::string kok = tk::Widget(y(), yol()).winfo_toplevel().yol();
  tk::BagId bag = y().bagla(kok, dizi, std::move(sar), true);
  kok_baglari_.emplace_back(dizi, bag);
  return bag;
}

void Sayfa::temizle() {
  if (kapandi_) return;
  kapandi_ = true;
  for (const auto& [dizi, bag] : kok_baglari_) bag_sok(y(), bag);
  kok_baglari_.clear();
  try {
    uyg_->ae_sayfa_kapandi(*this);
  } catch (const std::exception& e) {
    // <Destroy> içindeyiz: bildirimin hatası yazılır, temizlik sürer.
    core::hata_yaz("sayfa", "Sayfa kapanışı bildirilemedi", e);
  }
}

void Sayfa::destroy() {
  auto self = shared_from_this();  // yok edilirken son tutucu bıraksa da iş bitene dek yaşasın
  if (w_.gecerli()) w_.yasiyorsa([&] { w_.destroy(); });  // temizliği <Destroy> bağı yapar
  temizle();
}

}  // namespace morvadelin::ui
