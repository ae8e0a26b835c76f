#pragma once
// Giriş kartının ekransız kısmı: seçim listesinin etiketleri, öntanımlı kullanıcı, bir giriş
// denemesi, bu bilgisayarda son kullanıcının hatırlanması ve kartın yeri.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "users/kullanici.h"
#include "ui/ekran.h"

namespace morvadelin::users {

inline constexpr std::string_view GIRIS_HATA = "❌ Kullanıcı adı veya şifre hatalı";
inline constexpr int GIRIS_GENISLIK = 380;
inline constexpr int GIRIS_YUKSEKLIK = 350;

struct GirisSecenegi {
  std::string etiket;
  std::string kullanici;  // kenar boşluksuz giriş adı
  bool operator==(const GirisSecenegi&) const = default;
};

// Listedeki sırayla; giriş adı boş olan atlanır. Etiket "ad", boşsa giriş adı; aynı etiketi
// taşıyan birden çok kayıt "Ad (giriş adı)" olur.
std::vector<GirisSecenegi> giris_secenekleri(const std::vector<Kullanici>& liste);

// Etiket → giriş adı; aynı etiket iki kez çıkarsa sonraki kazanır.
std::map<std::string, std::string> giris_eslemesi(const std::vector<GirisSecenegi>& secenekler);

// "son_kullanici" ile norm anahtarı eşleşen ilk seçeneğin etiketi; yoksa ilk etiket; liste boşsa "".
std::string varsayilan_etiket(const std::vector<GirisSecenegi>& secenekler, std::string_view son_kullanici);

// Bir deneme: seçilen etiket ya da yazılan ad kırpılır, eşlemeden giriş adına çevrilir (eşlemede
// yoksa kendisi), güncel listede aranır; şifre yazıldığı gibi denenir. Olmazsa nullopt.
// Seçilen etiketin ya da yazılan adın giriş adı: kırpılır, eşlemede varsa karşılığı, yoksa kendisi.
std::string giris_adi(std::string_view kadi, const std::map<std::string, std::string>& esle);

std::optional<Kullanici> giris_dene(std::string_view kadi, std::string_view sifre,
                                    const std::map<std::string, std::string>& esle);

// Kişinin görünen adı: "ad", boşsa giriş adı.
std::string personel_adi(const Kullanici& k);

// Bu bilgisayarın dosyasına "son_kullanici" yazılır (paylaşılan ayar yazılmaz); her hata yutulur.
void son_kullaniciyi_hatirla(const Kullanici& k);

// Çalışma alanı (sol, üst, sağ, alt) ya da yoksa ekranın tamamına ortalanmış "380x350+X+Y".
using Alan = ui::Alan;
// yukseklik: içerik 350 piksele sığmazsa (bu bilgisayarın yazı tipleri daha uzunsa) istenen boy.
std::string giris_geometrisi(const std::optional<Alan>& calisma_alani, int ekran_genislik, int ekran_yukseklik,
                             int yukseklik = GIRIS_YUKSEKLIK);

}  // namespace morvadelin::users
