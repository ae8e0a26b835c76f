#pragma once
// Zamanın iki metin biçimi: veritabanında yıl önde ("%Y-%m-%d %H:%M", metin sırası zaman sırası),
// ekranda gün önde ("%d/%m/%Y %H:%M"). Okuyucu ikisini de, saniyeli hâllerini de okur. Her şey
// bilgisayarın yerel duvar saatidir; saat dilimi yoktur.
#include <array>
#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace morvadelin::core {

inline constexpr std::string_view ZAMAN_DB = "%Y-%m-%d %H:%M";
inline constexpr std::string_view ZAMAN_EKRAN = "%d/%m/%Y %H:%M";
inline constexpr std::array<std::string_view, 6> ZAMAN_KALIPLARI = {
    "%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d",
    "%d/%m/%Y %H:%M", "%d/%m/%Y %H:%M:%S", "%d/%m/%Y"};

// Saniyeye kadar yerel bir an (saat dilimsiz). Alan sırası sayesinde karşılaştırma zaman sırasıdır.
struct Zaman {
  int yil = 1, ay = 1, gun = 1, saat = 0, dakika = 0, saniye = 0;
  auto operator<=>(const Zaman&) const = default;

  std::chrono::local_seconds an() const;
  // Takvim günü (saat atılır).
  std::chrono::year_month_day takvim() const;
  static Zaman an_dan(std::chrono::local_seconds an);
  // Yerel duvar saatinden (saat.h'nin duvar_simdi'si) saniye kesilmeden.
  static Zaman simdi();
};

// Kalıba göre yazar: %Y (4 hane), %m %d %H %M %S (2 hane); diğer karakterler olduğu gibi.
std::string zaman_yaz(const Zaman& z, std::string_view kalip);

// Şimdiki yerel zaman, ZAMAN_DB biçiminde (saniye atılır).
std::string zaman_simdi();

// Tek okuyucu: altı kalıp sırayla bütün metne; olmazsa 16 karakterden uzun metnin ilk 16'sına
// "%Y-%m-%d %H:%M" ve "%d/%m/%Y %H:%M". Okunamazsa boş.
std::optional<Zaman> zaman_coz(std::optional<std::string_view> metin);

// Ekran biçimi; okunamayan metin kenar boşluksuz olduğu gibi, boş metin `bos` döner.
std::string zaman_goster(std::optional<std::string_view> metin, std::string_view bos = "—");
std::string tarih_goster(std::optional<std::string_view> metin, std::string_view bos = "");

// Veritabanı biçimleri: tarih "%Y-%m-%d" (okunamazsa ""), zaman ZAMAN_DB (okunamazsa şimdiki zaman).
std::string tarih_dbye(std::optional<std::string_view> metin);
std::string zaman_dbye(std::optional<std::string_view> metin);

}  // namespace morvadelin::core
