#include "tk/widget.h"

#include <atomic>

#include "tk/foto.h"

namespace morvadelin::tk {

namespace {
std::atomic<unsigned long> yol_sayaci{0};

// Sınıf adından okunur bir yol parçası: "ttk::button" → "button".
std::string kisa_ad(std::string_view sinif) {
  auto p = sinif.rfind(':');
  std::string s(p == std::string_view::npos ? sinif : sinif.substr(p + 1));
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

void seceneklere_ekle(std::vector<Obj>& v, const Secenekler& secenekler) {
  for (const auto& [ad, deger] : secenekler) {
    v.emplace_back(ad);
    v.push_back(deger);
  }
}
}  // namespace

Widget Widget::olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, const Secenekler& secenekler) {
  std::string yol = ust.yol() == "." ? std::string(".") : ust.yol() + ".";
  yol += kisa_ad(sinif) + std::to_string(++yol_sayaci);
  std::vector<Obj> v{Obj(sinif), Obj(yol)};
  seceneklere_ekle(v, secenekler);
  y.cagir(v);
  return Widget(y, yol);
}

bool Widget::var_mi() const { return y_ && y_->cagir({"winfo", "exists", yol_}).mantiksal(); }

Obj Widget::komut(std::string_view alt, std::initializer_list<Obj> argumanlar) const {
  std::vector<Obj> v{Obj(yol_), Obj(alt)};
  v.insert(v.end(), argumanlar.begin(), argumanlar.end());
  return y_->cagir(v);
}

Obj Widget::komut(const std::vector<Obj>& alt_ve_argumanlar) const {
  std::vector<Obj> v{Obj(yol_)};
  v.insert(v.end(), alt_ve_argumanlar.begin(), alt_ve_argumanlar.end());
  return y_->cagir(v);
}

void Widget::ayarla(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj(yol_), Obj("configure")};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::ayarla(std::string_view secenek, Obj deger) const { komut("configure", {Obj(secenek), deger}); }

void Widget::ayarla(std::string_view secenek, const Foto& foto) const {
  komut("configure", {Obj(secenek), Obj(foto.ad())});
  foto.pencereye_bagla(*this, std::string(secenek));
}

void Widget::ayarla(std::string_view secenek, Geri fn) const {
  std::string ad = y_->komut_kaydet(std::move(fn), yol_);
  komut("configure", {Obj(secenek), Obj(ad)});
}

Obj Widget::al(std::string_view secenek) const { return komut("cget", {Obj(secenek)}); }

BagId Widget::bagla(const std::string& dizi, OlayGeri fn, bool ekle) const {
  return y_->bagla(yol_, dizi, std::move(fn), ekle);
}

BagId Widget::bagla(const std::string& dizi, Geri fn, bool ekle) const {
  return y_->bagla(
      yol_, dizi,
      [f = std::move(fn)](const Olay&) {
        f();
        return Sonuc::Devam;
      },
      ekle);
}

std::string Widget::komut_olustur(KomutGeri fn) const { return y_->komut_kaydet(std::move(fn), yol_); }
void Widget::temizlikte(Geri fn) const { y_->temizlikte(yol_, std::move(fn)); }

void Widget::pack(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj("pack"), Obj(yol_)};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::grid(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj("grid"), Obj(yol_)};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::place(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj("place"), Obj(yol_)};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::yok_et() const {
  if (y_) y_->cagir({"destroy", yol_});
}

}  // namespace morvadelin::tk
