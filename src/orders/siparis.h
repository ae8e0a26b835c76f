#pragma once
// Sipariş almanın ekransız kuralları: pencerenin çalışma alanındaki yeri, seçim düğmelerinin
// görünüşü ve hasta araması. Pencere (siparis_penceresi) bunları çağırır; burada hiçbir pencere
// öğesi yoktur.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"
#include "ui/ekran.h"

namespace morvadelin::orders {

// Siparişin başlangıç durumları; tabloya da ekranda görünen sözcüklerle yazılır.
inline constexpr std::string_view UCRET_ALINDI = "Ücret Alındı";
inline constexpr std::string_view UCRET_ALINMADI = "Ücret Alınmadı";
inline constexpr std::string_view CIKIS_YAPILDI = "Çıkış Yapıldı";
inline constexpr std::string_view CIKIS_YAPILMADI = "Çıkış Yapılmadı";

// İstenen boyu alanın ortasına koyan geometri metni "GxY+X+Y"; boy alandan büyükse alana kırpılır,
// konum alanın sol üstünden geriye geçmez. Alan yoksa yalnızca "GxY" (yeri pencere sistemi seçer).
// Eksi koordinat artıdan hemen sonra yazılır ("+-750"); ölçekleme yapılmaz.
// Pencere alanı çağırandan gelir (ui::calisma_alani): kural ekranı okumaz.
std::string ekran_konum(int w, int h, const std::optional<ui::Alan>& alan);

// Seçim düğmesinin bir görünüşü: zemin, yazı, kenar halkası, basılıyken zemin ve yazı.
struct DugmeGorunumu {
  std::string zemin, yazi, kenar, basili_zemin, basili_yazi;
  bool operator==(const DugmeGorunumu&) const = default;
};
// Seçili düğme dolu renge boyanmaz (koyu temada çok bağırır): kart renginin vurgu rengine doğru
// hafif tonu, yazı ve kenar vurgu renginde.
DugmeGorunumu secili_gorunum(std::string_view kart, std::string_view vurgu);
// Seçilmemiş düğme kart renginde, soluk yazı; basılıyken panel zemini.
DugmeGorunumu secilmemis_gorunum(std::string_view kart, std::string_view yazi, std::string_view yazi2,
                                 std::string_view kenar, std::string_view panel);

// Aramada bulunan bir rehber satırı.
struct HastaSatiri {
  std::int64_t id = 0;
  std::optional<std::string> ad, tel;
  bool operator==(const HastaSatiri&) const = default;
};

// Aramanın başladığı en kısa metin (kod noktası olarak, kırpılmış).
inline constexpr std::size_t ARAMA_EN_AZ = 2;
inline constexpr int ARAMA_SINIRI = 50;

// Hasta seçicinin araması (hold::hasta_bul: Türkçe harfler katlanır, noktalı ve noktasız i bir sayılır,
// Türk abecesi sırası), en çok 50 satır. Kırpılmış metin 2 harften kısaysa sorgu çalışmaz, boş
// döner; `vazgecildi` doğru derse okuma yarıda kesilir, boş döner. Hata atar.
std::vector<HastaSatiri> hasta_ara(data::Baglanti& con, std::string_view metin,
                                   const std::function<bool()>& vazgecildi = {});
// Tek satırın yeniden okunuşu (kayıt penceresinden yeni eklenen hasta); yoksa boş. Hata atar.
std::optional<HastaSatiri> hasta_oku(data::Baglanti& con, std::int64_t id);

// Metin hasta aramasını başlatır mı: kırpılmış hâli en az ARAMA_EN_AZ kod noktası.
bool aranir_mi(std::string_view metin);

// Seçilen hastanın telefon satırı: "📞 " ve numara; numara yoksa "⚠ telefon yok".
std::string telefon_metni(std::string_view tel);

// Bir listenin (hasta sonuçları, öneriler, seçici) Enter'la ya da çift tıkla alınan satırı: seçili
// satır (Tk'nin "curselection"ının ilki), seçim yoksa liste boş değilse ilki; sıra listede değilse
// hiçbiri.
std::optional<std::size_t> alinacak_satir(const std::vector<long long>& secim, std::size_t boyut);

// Kapatmadan önce sorulur mu: hasta seçilmiş, sepette ürün var ya da kutulardan birinde (hasta
// araması, ürün, depo, not) boşluk dışında bir şey yazılı.
bool yazilmis_var(bool hasta_secili, bool sepet_dolu, const std::vector<std::string>& kutular);

// Sonuç listesindeki satır: "  ad    ·    telefon", telefon yoksa "telefon yok".
std::string sonuc_satiri(const HastaSatiri& s);
// Seçili hasta satırının adı: "✓  " ve boşluk dizileri teke inmiş, uçları kırpılmış ad.
std::string secili_ad_metni(const std::optional<std::string>& ad);

}  // namespace morvadelin::orders
