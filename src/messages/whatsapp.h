#pragma once
// Hastaya giden WhatsApp mesajları: telefonun rehberden bulunması, mesaj metinlerinin ortak
// parçaları ve sohbeti hazır metinle açan bağlantı. Program hiçbir şeyi kendisi göndermez: sohbet
// açılır, gönder tuşuna kullanıcı basar. Her mesaj aski_wa_ac'tan, ilaç listesi wa_kalem_blogu'ndan
// geçer; hiçbir çağıran kendi bağlantısını ya da listesini kurmaz.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::messages {

// Bir kalem, satır gibi: ilk öğe ad, ikincisi kutu sayısı (sayı, sayı tutan metin ya da boş).
// Fazla öğeler yok sayılır; iki öğesi olmayan kalem atlanır.
using Kalem = std::vector<data::Deger>;

// Hastanın WhatsApp telefonu, yalnızca kimlik numarasıyla: rehberde o numaralı, telefon1'i dolu ilk
// kayıt. Adla aranmaz: aynı adlı başka hastaya ilaç bilgisi gitmesin. Boş numara, bulunamayan kayıt
// ya da okuma hatası "". Hiç atmaz.
std::string aski_telefon_ara(std::string_view tc, std::string_view hasta = {});

// Paylaşılan "wa_ilac_gizle" açık mı (mesajlar ilaç adı yerine sayı özeti taşır).
bool wa_ilac_gizli_mi();
// "*N kalem, M kutu<sonek>*"; geçerli kalem yoksa "".
std::string kalem_ozeti(const std::vector<Kalem>& kalemler, std::string_view sonek = {});
// Boşlukları teke indirir; azami karakterden uzunsa kesip sondaki " -,/." karakterlerini atar ve
// "..." ekler. Uzunluk kod noktasıyla sayılır.
std::string wa_kisa_ad(std::string_view ad, std::size_t azami = 24);
// Her geçerli kaleme "• <adet> adet  <kısa ad>", satırlar "\n" ile; yoksa "".
std::string wa_ilac_satirlari(const std::vector<Kalem>& kalemler);
// Ayar açıksa özet, değilse satırlar.
std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek = {});
// Aynısı, ayar okunmadan (gizle verilmiş).
std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek, bool gizle);

// Sipariş alındı mesajı; eczane adı verilmezse core::eczane_adi.
std::string siparis_alindi_mesaji(std::string_view hasta_adi, const std::vector<Kalem>& kalemler,
                                  std::string_view odeme);
std::string siparis_alindi_mesaji(std::string_view hasta_adi, const std::vector<Kalem>& kalemler,
                                  std::string_view odeme, std::string_view eczane_adi, bool gizle);
// Teslim mesajı; eczane adı verilmezse core::eczane_adi.
std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari);
std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari, std::string_view eczane_adi);
// Poşetin ne zamana dek alınabileceği: nöbetçiyse nöbet satırı, kapanış saati varsa o saat.
std::string teslim_saati_satiri();
std::string teslim_saati_satiri(bool nobetci, std::string_view kapanis_saati);

// Telefonun rakamları; yalnızca ilk baştaki "0" "90" olur, "90" ile başlamayana "90" eklenir.
std::string wa_numara(std::string_view tel_raw);
// UTF-8 baytlarının yüzde kodlaması: RFC 3986'nın ayrılmamışları (harf, rakam, "_.-~") dışında her
// bayt %XX (büyük harf).
std::string yuzde_kodla(std::string_view metin);
// "whatsapp://send?phone=" + numara + "&text=" + kodlanmış mesaj.
std::string wa_baglantisi(std::string_view tel_raw, std::string_view mesaj);
// Sohbet bağlantısından web sohbet adresi ("phone=(\d+)&text=(.*)$"; metin yeniden kodlanmaz).
// Desen tutmazsa "".
std::string wa_web_baglantisi(std::string_view url);

// Bağlantıyı açar, çağıranın iş parçacığında bekleyerek: şemanın işleyicisi varsa önce uygulama
// (çıkış 0 ise alınmış sayılır), olmazsa web adresi tarayıcıda. İkisi de açılamazsa günlüğe bir
// "whatsapp" satırı (bağlantı yazılmaz: hastanın adı ve ilaçları içindedir). Açıldıysa true.
bool wa_baslat(const std::string& url);

// Sohbeti açar: numarayı düzeltir, bağlantıyı kurar, wa_baslat'ı arka planda çalıştırır. Bitince
// sonuc (verildiyse) sohbet açıldı mı diye o iş parçacığından çağrılır: arayüze dönecekse oraya
// göndermeli. Çağıran sonucu yok sayabilir.
void aski_wa_ac(std::string_view tel_raw, std::string_view mesaj, std::function<void(bool acildi)> sonuc = {});

}  // namespace morvadelin::messages
