#pragma once
// Sol menünün ekransız kuralları: öğe tablosu ve hakların süzdüğü liste, saatin selamı, saat ve tarih
// satırları, günün sözü ve saatin bir sonraki tam saniyeye kalan süresi. Sütunun kendisi
// AnaPencere'nin üyeleridir (ana_pencere.h): ae_menu_kur, ae_menu_ogesi, ae_boya, tik, menu_geri,
// ae_araclar_kur.
#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::shell {

struct MenuSatiri {
  std::string_view anahtar;
  std::optional<std::string_view> yetki;  // boş: herkes görür
  std::string_view ikon;                  // boş: ikon yok ("⌂")
  std::string_view yazi;
  bool alt;                               // seyrek kullanılan alt grup (küçük satır)
};

inline constexpr std::array<MenuSatiri, 9> MENU_SATIRLARI = {{
    {"ana", std::nullopt, "", "Ana Sayfa", false},
    {"aski", "aski", "kart_aski", "Askıdakiler", false},
    {"siparis", "siparis", "kart_siparis", "Siparişler", false},
    {"not", "gorevler", "kart_not", "Notlar", false},
    {"gorev", "gorevler", "kart_gorev", "Görevler", false},
    {"rehber", "rehber", "rehber", "Rehber", true},
    {"katalog", "katalog", "urunler", "Ürünler", true},
    {"yedek", "yedek", "yedek", "Yedek", true},
    {"ayarlar", std::nullopt, "ayarlar", "Ayarlar", true},
}};

// Kişinin haklarının izin verdiği satırlar, tablo sırasıyla.
std::vector<MenuSatiri> menu_satirlari(const std::function<bool(std::string_view)>& yetki_var);

// Saate göre selam: 5-11 "Günaydın", 12-16 "İyi günler", 17-21 "İyi akşamlar", öteki "İyi geceler".
std::string_view selamlama(int saat);

struct SaatSatirlari {
  std::string saat_dakika;  // "09:05"
  std::string saniye;       // ":07"
  std::string tarih;        // "1 Ocak · Perşembe"
};
SaatSatirlari saat_satirlari(const std::tm& t);

inline constexpr std::size_t GUNUN_SOZU_SAYISI = 60;
extern const std::array<std::string_view, GUNUN_SOZU_SAYISI> GUNUN_SOZLERI;

// Miladi takvimde 1 Ocak 1 = 1. gün sayılarak günün sıra numarası.
long long gun_sirasi(int yil, int ay, int gun);
// Günün sözünün sırası: gün sırası mod 60 (her terminal aynı gün aynı sözü gösterir).
std::size_t gunun_sozu_sirasi(int yil, int ay, int gun);

// Sütunun yer daralınca gizlenebilen blokları, gizlenme sırasıyla (önce gidecek başta): günün
// sözü, selam, logo, tarih, saat, hızlı düğmelerin ikonları, personel satırı, hızlı düğmeler. Menü
// öğeleri, araçlar ve ayraçlar yerini hep korur; bloklar kalan yeri önemliden önemsize paylaşır.
struct MenuBlokPayi {
  int pay = 0;    // bloğun sütunda kapladığı boy, dış boşluklarıyla
  int kutu = -1;  // aynı kutudaki bloklar aynı numarayı taşır (selam kutusu); -1: doğrudan sütunda
};
// yer: menü öğelerinden ve araçlardan artan boy. Sondan başa yürünür: sığan blok kalır, sığmayan
// gizlenir. Bir kutunun kendi dış boşluğu (kutu_bosluklari) kutudan ilk kalan blokla bir kez düşülür.
std::vector<bool> gorunen_bloklar(int yer, const std::vector<MenuBlokPayi>& bloklar,
                                  const std::vector<int>& kutu_bosluklari);

// Bir sonraki tam saniyeye kalan milisaniye.
int sonraki_tik_ms(long long mikrosaniye);

}  // namespace morvadelin::shell
