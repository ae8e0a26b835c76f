#include "users/yasal_goruntuleyici.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "users/yasal_metinler.h"
#include "core/metin.h"
#include "platform/sistem.h"
#include "platform/tek_ornek.h"

namespace morvadelin::users {

namespace fs = std::filesystem;
using ui::T;

std::string yasal_baslik(std::string_view anahtar) {
  for (const auto& b : YASAL_BELGELER)
    if (b.anahtar == anahtar) return std::string(b.baslik);
  return "Yasal metin";
}

std::vector<std::string> satirlara_bol(std::string_view metin) {
  std::vector<std::string> satirlar;
  const std::u32string u = core::utf32(metin);
  std::u32string satir;
  bool acik = false;
  for (size_t i = 0; i < u.size(); ++i) {
    const char32_t c = u[i];
    const bool bitis = c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || (c >= 0x1C && c <= 0x1E) ||
                       c == 0x85 || c == 0x2028 || c == 0x2029;
    if (!bitis) {
      satir += c;
      acik = true;
      continue;
    }
    if (c == U'\r' && i + 1 < u.size() && u[i + 1] == U'\n') ++i;
    satirlar.push_back(core::utf8(satir));
    satir.clear();
    acik = false;
  }
  if (acik) satirlar.push_back(core::utf8(satir));
  return satirlar;
}

std::vector<MetinSatiri> metin_satirlari(std::string_view metin) {
  std::vector<MetinSatiri> r;
  for (auto& s : satirlara_bol(metin)) {
    if (s.rfind("## ", 0) == 0)
      r.push_back({s.substr(3), true});
    else
      r.push_back({std::move(s), false});
  }
  return r;
}

std::string disa_aktarim_metni(std::string_view metin) {
  std::string r;
  r.reserve(metin.size() + metin.size() / 16);
  for (size_t i = 0; i < metin.size();) {
    if (metin.compare(i, 3, "## ") == 0) {
      i += 3;
      continue;
    }
    if (metin[i] == '\n') r += '\r';
    r += metin[i++];
  }
  return r;
}

fs::path yasal_metni_disa_aktar(std::string_view anahtar, const fs::path& klasor) {
  const std::string icerik = disa_aktarim_metni(yasal_metin(anahtar));
  const fs::path yol = klasor / ("Morvadelin_" + std::string(anahtar) + ".txt");
  const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error(yol.string() + ": " + std::strerror(errno));
  size_t yazilan = 0;
  while (yazilan < icerik.size()) {
    const ssize_t n = ::write(fd, icerik.data() + yazilan, icerik.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = errno;
      ::close(fd);
      throw std::runtime_error(yol.string() + ": " + std::strerror(e));
    }
    yazilan += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw std::runtime_error(yol.string() + ": " + std::strerror(errno));
  return yol;
}

void yasal_metin_goster(const ui::AcilisOrtami& o, std::string_view anahtar_g) {
  auto& y = *o.y;
  const std::string anahtar(anahtar_g);
  const std::string baslik = yasal_baslik(anahtar);
  const std::string govde_metni = yasal_metin(anahtar);
  auto win = o.acilis_penceresi();
  const tk::Widget kart = win->widget();
  win->title("Morvadelin — " + baslik);
  kart.ayarla("-bg", T::ZEMIN);
  win->geometry("780x660");
  win->minsize(520, 380);

  etiket(kart, baslik, T::ZEMIN, T::YAZI, T::f(13, true))
      .pack({{"-fill", "x"}, {"-padx", 18}, {"-pady", tk::Obj::liste({14, 8})}});
  auto alt = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(T::ZEMIN)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 18}, {"-pady", tk::Obj::liste({0, 14})}});
  auto kutu = tk::Widget::olustur(y, "frame", kart,
                                  {{"-bg", tk::Obj(T::PANEL)},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", tk::Obj(T::KENAR)},
                                   {"-highlightcolor", tk::Obj(T::KENAR)}});
  kutu.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 18}, {"-pady", tk::Obj::liste({0, 10})}});
  auto kaydir = ui::Kaydirma::olustur(kutu, {{"-orient", tk::Obj("vertical")}});
  kaydir.pack({{"-side", "right"}, {"-fill", "y"}});
  auto txt = tk::Widget::olustur(y, "text", kutu,
                                 {{"-bg", tk::Obj(T::PANEL)},
                                  {"-fg", tk::Obj(T::YAZI)},
                                  {"-relief", "flat"},
                                  {"-borderwidth", 0},
                                  {"-highlightthickness", 0},
                                  {"-font", T::f(10).tcl(y)},
                                  {"-wrap", "word"},
                                  {"-spacing1", 2},
                                  {"-spacing3", 4},
                                  {"-padx", 16},
                                  {"-pady", 12}});
  txt.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  txt.ayarla("-yscrollcommand", tk::Obj(kaydir.yol() + " set"));
  kaydir.ayarla("-command", tk::Obj(txt.yol() + " yview"));
  txt.komut("tag", {"configure", "baslik", "-font", T::f(11, true).tcl(y), "-foreground", tk::Obj(T::YAZI),
                    "-spacing1", 12, "-spacing3", 4});
  for (const auto& s : metin_satirlari(govde_metni)) {
    if (s.baslik)
      txt.komut("insert", {"end", s.metin + "\n", "baslik"});
    else
      txt.komut("insert", {"end", s.metin + "\n"});
  }
  txt.ayarla("-state", tk::Obj("disabled"));
  // Salt okunur metinde de seçim görünsün ve klavyeyle kopyalansın.
  txt.bagla("<Button-1>", tk::OlayGeri([txt](const tk::Olay&) {
              tk::Widget(txt.y(), txt.yol()).focus_set();
              return tk::Sonuc::Devam;
            }));
  ui::tekerlek_kur(*win, txt);

  std::weak_ptr<ui::Pencere> zayif = win;
  T::btn(alt, "Kapat", [zayif] {
    if (auto w = zayif.lock()) w->destroy();
  }).pack({{"-side", "right"}});
  ui::IletiHizmeti* iletiler = &o.iletiler();
  T::btn(alt, "📄  Metni aç / yazdır", [anahtar, iletiler, zayif, gonder = y.gonderici()] {
    auto w = zayif.lock();
    const std::string ust = w ? w->yol() : ".";
    try {
      const auto klasor = platform::ozel_klasor();
      if (!klasor) throw std::runtime_error("Kullanıcıya özel geçici klasör kurulamadı.");
      const fs::path dosya = yasal_metni_disa_aktar(anahtar, *klasor);
      // Sonuç xdg-open bitince başka bir iş parçacığından gelir; kutu ana iş parçacığında açılır.
      // Gönderici yorumlayıcı kapandıysa işi atar.
      platform::varsayilanla_ac(dosya.string(), [gonder, iletiler, zayif, dosya](bool acildi) {
        if (acildi) return;
        gonder([iletiler, zayif, dosya] {
          auto w = zayif.lock();
          iletiler->goster({"Açılamadı", dosya.string() + " açılamadı: metin düzenleyici başlatılamadı.", "warning",
                            "ok", w ? w->yol() : "."});
        });
      });
    } catch (const std::exception& e) {
      iletiler->goster({"Açılamadı", e.what(), "warning", "ok", ust});
    }
  }).pack({{"-side", "right"}, {"-padx", tk::Obj::liste({0, 8})}});

  win->grab_set();
  win->focus_force();
  const std::string yol = win->yol();
  win.reset();
  y.pencere_bekle(yol);
}

}  // namespace morvadelin::users
