#include "print/yazi_tipi.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "core/ascii.h"
#include "core/metin.h"

namespace morvadelin::print {

struct YaziTipi::Ic {
  int punto = 0;
  std::string dosya;
  bool varsayilan = false;
  FT_Face olcum = nullptr;             // bu boya ayarlı: ölçüler buradan
  cairo_font_face_t* cizim = nullptr;  // kendi FT yüzüyle; boyunu cairo kurar
  int yukari = 0, asagi = 0;
  mutable std::mutex kilit;
  mutable std::unordered_map<FT_UInt, FT_Pos> ilerleme;  // glif başına, 26.6

  ~Ic() {
    if (cizim) cairo_font_face_destroy(cizim);
    if (olcum) FT_Done_Face(olcum);
  }
};

namespace {

// FreeType kütüphanesi ve yüz açma süreç çapında tek kilit altında.
std::mutex& ft_kilidi() {
  static std::mutex m;
  return m;
}

FT_Library ft() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// FreeType 26.6 değerini en yakın tam piksele (yarım yukarı).
int piksel(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

cairo_user_data_key_t YUZ_ANAHTARI;

// Yazı tipi yapılandırmasından bir ailenin dosyası; eşleşen aile tam o aile değilse boş (başka bir
// yüze sessizce düşülmesin).
std::string aile_dosyasi(const char* aile, int kalinlik) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(aile));
  FcPatternAddInteger(p, FC_WEIGHT, kalinlik);
  FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult sonuc;
  FcPattern* e = FcFontMatch(nullptr, p, &sonuc);
  std::string yol;
  FcChar8* bulunan_aile = nullptr;
  FcChar8* dosya = nullptr;
  int bulunan_kalinlik = 0;
  if (e && FcPatternGetString(e, FC_FAMILY, 0, &bulunan_aile) == FcResultMatch &&
      FcPatternGetString(e, FC_FILE, 0, &dosya) == FcResultMatch &&
      FcPatternGetInteger(e, FC_WEIGHT, 0, &bulunan_kalinlik) == FcResultMatch) {
    const bool ayni_aile = std::string_view(reinterpret_cast<const char*>(bulunan_aile)) == aile ||
                           std::string_view(aile) == "sans-serif";
    if (ayni_aile && (bulunan_kalinlik >= FC_WEIGHT_BOLD) == (kalinlik >= FC_WEIGHT_BOLD))
      yol = reinterpret_cast<const char*>(dosya);
  }
  if (e) FcPatternDestroy(e);
  FcPatternDestroy(p);
  return yol;
}

// Windows'un yazı tipi klasöründeki adların buradaki karşılığı (aynı ilerleme genişlikleri).
std::string bilinen_dosya(std::string_view dosya) {
  const std::string ad = core::ascii::kucuk(dosya);
  if (ad == ARIAL) return aile_dosyasi("Liberation Sans", FC_WEIGHT_REGULAR);
  if (ad == ARIAL_KALIN) return aile_dosyasi("Liberation Sans", FC_WEIGHT_BOLD);
  return {};
}

FT_Face yuz_ac(const std::string& yol, int punto) {
  if (yol.empty() || !ft()) return nullptr;
  std::error_code hk;
  if (!std::filesystem::is_regular_file(yol, hk)) return nullptr;
  FT_Face y = nullptr;
  if (FT_New_Face(ft(), yol.c_str(), 0, &y) != 0) return nullptr;
  if (!FT_IS_SCALABLE(y) || FT_Set_Pixel_Sizes(y, 0, static_cast<FT_UInt>(punto)) != 0) {
    FT_Done_Face(y);
    return nullptr;
  }
  return y;
}

std::unique_ptr<YaziTipi::Ic> yukle(const std::string& yol, int punto, bool varsayilan) {
  std::lock_guard k(ft_kilidi());
  FT_Face olcum = yuz_ac(yol, punto);
  if (!olcum) return nullptr;
  FT_Face ikinci = nullptr;
  if (FT_New_Face(ft(), yol.c_str(), 0, &ikinci) != 0) {
    FT_Done_Face(olcum);
    return nullptr;
  }
  auto ic = std::make_unique<YaziTipi::Ic>();
  ic->punto = punto;
  ic->dosya = yol;
  ic->varsayilan = varsayilan;
  ic->olcum = olcum;
  ic->yukari = piksel(olcum->size->metrics.ascender);
  ic->asagi = -piksel(olcum->size->metrics.descender);
  ic->cizim = cairo_ft_font_face_create_for_ft_face(ikinci, 0);
  // Cairo yüzü bırakınca FreeType yüzü de kapanır.
  cairo_font_face_set_user_data(ic->cizim, &YUZ_ANAHTARI, ikinci, [](void* v) {
    std::lock_guard k(ft_kilidi());
    FT_Done_Face(static_cast<FT_Face>(v));
  });
  return ic;
}

constexpr int VARSAYILAN_PUNTO = 10;

}  // namespace

YaziTipi::YaziTipi(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}
YaziTipi::~YaziTipi() = default;

int YaziTipi::punto() const { return ic_->punto; }
const std::string& YaziTipi::dosya() const { return ic_->dosya; }
bool YaziTipi::varsayilan() const { return ic_->varsayilan; }
cairo_font_face_t* YaziTipi::cairo_yuzu() const { return ic_->cizim; }

int YaziTipi::yukari() const {
  if (!ic_->olcum) throw std::runtime_error("yazı tipinin ölçüsü yok");
  return ic_->yukari;
}

int YaziTipi::asagi() const {
  if (!ic_->olcum) throw std::runtime_error("yazı tipinin ölçüsü yok");
  return ic_->asagi;
}

std::vector<YaziTipi::Glif> YaziTipi::glifler(std::string_view metin) const {
  std::vector<Glif> r;
  if (!ic_->olcum) return r;
  std::lock_guard k(ic_->kilit);
  FT_Face y = ic_->olcum;
  FT_Pos kalem = 0;
  FT_UInt onceki = 0;
  const bool aralikli = FT_HAS_KERNING(y);
  for (char32_t c : core::utf32(metin)) {
    const FT_UInt gi = FT_Get_Char_Index(y, c);
    if (aralikli && onceki && gi) {
      FT_Vector d{};
      if (FT_Get_Kerning(y, onceki, gi, FT_KERNING_DEFAULT, &d) == 0) kalem += d.x;
    }
    r.push_back({gi, kalem / 64.0});
    auto it = ic_->ilerleme.find(gi);
    if (it == ic_->ilerleme.end()) {
      FT_Pos adim = 0;
      if (FT_Load_Glyph(y, gi, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) adim = y->glyph->metrics.horiAdvance;
      it = ic_->ilerleme.emplace(gi, adim).first;
    }
    kalem += it->second;
    onceki = gi;
  }
  // Son kalem konumu genişliktir: sona bir "glif yok" kaydı olarak eklenir.
  r.push_back({0, kalem / 64.0});
  return r;
}

double YaziTipi::genislik(std::string_view metin) const {
  if (metin.find('\n') != std::string_view::npos) throw std::invalid_argument("çok satırlı metin ölçülemez");
  if (!ic_->olcum) throw std::runtime_error("yazı tipinin ölçüsü yok");
  return glifler(metin).back().x;
}

Font et_font(std::string_view dosya, int punto) {
  static std::mutex kilit;
  static auto* onbellek = new std::map<std::pair<std::string, int>, Font>();
  std::lock_guard k(kilit);
  auto anahtar = std::make_pair(std::string(dosya), punto);
  if (auto it = onbellek->find(anahtar); it != onbellek->end()) return it->second;
  std::unique_ptr<YaziTipi::Ic> ic;
  if (punto > 0) {
    ic = yukle(bilinen_dosya(dosya), punto, false);
    if (!ic) ic = yukle(std::string(dosya), punto, false);
  }
  if (!ic) ic = yukle(aile_dosyasi("sans-serif", FC_WEIGHT_REGULAR), VARSAYILAN_PUNTO, true);
  if (!ic) {
    ic = std::make_unique<YaziTipi::Ic>();
    ic->punto = VARSAYILAN_PUNTO;
    ic->varsayilan = true;
  }
  Font f = std::make_shared<const YaziTipi>(std::move(ic));
  onbellek->emplace(std::move(anahtar), f);
  return f;
}

std::string et_buyuk(std::optional<std::string_view> metin) {
  if (!metin || metin->empty()) return {};
  static constexpr std::pair<char32_t, char32_t> TABLO[] = {{U'i', U'İ'}, {U'ı', U'I'}, {U'ç', U'Ç'}, {U'ğ', U'Ğ'},
                                                            {U'ö', U'Ö'}, {U'ş', U'Ş'}, {U'ü', U'Ü'}};
  std::u32string u = core::utf32(*metin);
  for (char32_t& c : u)
    for (auto [kaynak, hedef] : TABLO)
      if (c == kaynak) c = hedef;
  std::string sonuc;
  for (const auto& parca : core::bosluklara_bol(core::buyuk_harf(core::utf8(u)))) {
    if (!sonuc.empty()) sonuc += ' ';
    sonuc += parca;
  }
  return sonuc;
}

}  // namespace morvadelin::print
