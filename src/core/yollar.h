#pragma once
// Programın klasörleri ve dosya yolları. Açılışta bir kez hesaplanır, sonra değişmez: başka bir
// paylaşılan klasör seçilirse yeni yollar ancak program yeniden başlayınca geçerli olur.
//
// Üç klasör: program klasörü SD (programla gelen salt okunur dosyalar: simge, ikonlar, logolar,
// sema.sql), veri klasörü VD (bu bilgisayarın yazılabilir klasörü: ayarlar.json, günlük) ve
// paylaşılan klasör ORTAK (veritabanı ve yedek klasörü; yerel ayar "ortak_klasor" boşsa VD).
#include <filesystem>
#include <string>

namespace morvadelin::core {

// Açılışta hesaplanan değerler; yollar_kur'dan sonra yalnızca okunur (kilitsiz, her iş parçacığından).
struct Yollar {
  std::filesystem::path SD;            // program klasörü
  std::filesystem::path VD;            // veri klasörü
  std::filesystem::path AYAR_DOSYA;    // VD / "ayarlar.json"
  std::filesystem::path GUNLUK_YOLU;   // VD / "morvadelin.log"
  // Paylaşılan klasör: ayardaki metin (kenar boşluksuz) ya da VD. //ADRES/pay/alt, paylaşımın bu
  // bilgisayarda bağlandığı klasöre çevrilir; bağlı değilse adres olarak kalır (açılmaz).
  std::filesystem::path ORTAK;
  std::filesystem::path DB_YOLU;       // ORTAK / "morvadelin.db"
  std::filesystem::path YEDEK_KLASOR;  // ORTAK / "yedek"
  bool AG_UZERINDE = false;            // paylaşılan klasör başka bir bilgisayarda mı
};

// Kurulu paket mi: paketleme (cmake/paket.cmake) programın kopyasına bu işareti basar, derleme
// klasöründeki program hayır der. Kurulu bir programın hayır demesi veritabanını güncellemenin
// üzerine yazdığı (kökün) program klasörüne koyardı.
bool paketli_mi();

// Uzun biçim: Linux'ta kısa (8.3) ad yok; yol olduğu gibi döner.
std::filesystem::path uzun_yol(const std::filesystem::path& yol);

// Program klasörü: çalışan programın klasörü (geliştirmede de: kaynaklar derlemeyle yanına kopyalanır).
std::filesystem::path kaynak_klasoru();

// Veri klasörü (gerekirse oluşturulur; hata yutulur): paketli ise paketin kurduğu sistem klasörü
// (MORVADELIN_VERI_KLASORU, ör. /var/lib/morvadelin; "morvadelin" grubuna açık, başkasına kapalı),
// geliştirmede program klasörünün kendisi.
std::filesystem::path veri_klasoru();

// Açılışta bir kez: yukarıdaki kurallarla bütün değerleri hesaplar ve veri klasörünü oluşturur.
void yollar_kur();
// Testler ve özel kurulumlar için: program ve veri klasörü açıkça verilir; veri klasörü
// oluşturulur, geri kalan aynı kurallarla hesaplanır. Program tek bir kez çağırır; testler her
// testte yeniden çağırabilir (o sırada başka iş parçacığı yolları okumamalı).
void yollar_kur(const std::filesystem::path& program_klasoru, const std::filesystem::path& veri_klasoru);

// Ayardaki paylaşım adresi şimdi başka bir klasöre varıyorsa (açılışta bağlı değildi ya da kilitleri
// taşımayan bir bağdaydı, o arada doğru bağlandı) ORTAK, DB_YOLU, YEDEK_KLASOR ve AG_UZERINDE
// bağlandığı klasöre göre yeniden hesaplanır ve true döner; başka her durumda hiçbir şey değişmez. Ulaşılamadı ekranındaki "Tekrar Dene" için: kullanıcı paylaşımı
// ekran açıkken bağlar. Yalnızca ana iş parçacığı, arka plan okuyucuları başlamadan çağırır.
bool paylasimi_yeniden_coz();

// Hesaplanmış değerler. yollar_kur'dan önce hepsi boş.
const Yollar& yollar();

// Paylaşılan klasör, ayar dosyasının şimdiki içeriğine göre (her çağrıda dosya yeniden okunur):
// "ortak_klasor" metni kenar boşlukları atılmış olarak; boş, metin dışı ya da okunamazsa VD.
std::filesystem::path ortak_klasor();

// ortak_klasor() başka bir bilgisayarda mı: vardığı yer (paylaşım adresinde bağlandığı klasör) bir
// ağ dosya sisteminde mi. Bağlı olmayan paylaşım uzak sayılmaz: açılış onu ulaşılamıyor diye ele alır.
bool veri_uzakta_mi();

}  // namespace morvadelin::core
