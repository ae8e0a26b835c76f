#pragma once
// Hastaya giden WhatsApp mesajları: telefonun rehberden bulunması, ilaç satırları, teslim mesajı ve
// sohbeti hazır metinle açan bağlantı. Program hiçbir şeyi kendisi göndermez: sohbet açılır,
// gönder tuşuna kullanıcı basar.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvadelin::messages {

// (ilaç adı, kutu sayısı)
using Kalem = std::pair<std::string, std::int64_t>;

// Hastanın WhatsApp telefonu, yalnızca kimlik numarasıyla: rehberde o numaralı, telefon1'i dolu ilk
// kayıt. Boş numara, bulunamayan kayıt ya da okuma hatası "". hasta aramada kullanılmaz. Hiç atmaz.
std::string aski_telefon_ara(std::string_view tc, std::string_view hasta = {});

// Mesajın ilaç bloğu: paylaşılan "wa_ilac_gizle" açıksa tek satır özet "*N kalem, M kutu<sonek>*",
// değilse her ilaca "• <adet> adet  <ad>" satırı (ad 24 karakterde kısaltılır).
std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek = {});
// Aynısı, ayar okunmadan (gizle verilmiş).
std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek, bool gizle);

// Teslim mesajının metni; eczane_adi verilmezse paylaşılan ayardaki tamamlanmış ad.
std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari);
std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari, std::string_view eczane_adi);

// Telefonun rakamları; baştaki "0" "90" olur, "90" ile başlamayana "90" eklenir.
std::string wa_numara(std::string_view tel_raw);
// Yüzde kodlaması, güvenli karakter bırakmadan (harf, rakam ve "_.-~" dışında her bayt %XX).
std::string yuzde_kodla(std::string_view metin);
// "whatsapp://send?phone=" + numara + "&text=" + kodlanmış mesaj.
std::string wa_baglantisi(std::string_view tel_raw, std::string_view mesaj);
// WhatsApp'ın web sohbet adresi (masaüstü uygulaması açılamazsa).
std::string wa_web_baglantisi(std::string_view tel_raw, std::string_view mesaj);

// Sohbeti bu bilgisayarda açar: bağlantı xdg-open'a tek bir argüman olarak verilir (kabuk yok;
// bağlantıda "&" var). xdg-open onu açamazsa web adresi denenir. Beklemez, sonuç yok; ikisi de
// açılamazsa günlüğe yazılır.
void aski_wa_ac(std::string_view tel_raw, std::string_view mesaj);

}  // namespace morvadelin::messages
