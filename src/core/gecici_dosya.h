#pragma once
// Yazılırken kullanılan geçici dosyalar: hedef önce geçici ada yazılır, tamamlanınca yerine konur.
// Ad bilgisayarın adını ve süreç numarasını taşır: paylaşılan klasörde iki terminal (ya da aynı
// bilgisayarda iki süreç) aynı geçici dosyaya asla yazmaz. Öldürülen bir yazmanın geçici dosyası
// kalır; açılış bu bilgisayarın ölmüş süreçlerininkini hemen, ötekileri eskiyince siler.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::core {

inline constexpr std::string_view GECICI_EKI = ".yaziliyor";

// Bu sürecin dosya adına uygun imi: "<bilgisayar>-<pid>"; bilgisayar adında ASCII harf, rakam ve
// "-" dışındaki her bayt "_" olur. Her çağrıda yeniden: fork edilen süreç kendi numarasını alır.
std::string surec_imi();

// hedef + "." + surec_imi() + "-" + sıra + ".yaziliyor"; sıra süreç içinde her çağrıda artar.
std::filesystem::path gecici_yol(const std::filesystem::path& hedef);

// Programın geçici dosya kalıbı: gecici_yol'un ürettiği her ad (hangi dosyanın olursa olsun:
// "<hedef>.<bilgisayar>-<pid>-<sıra>.yaziliyor"), ardında SQLite'ın "-journal"ıyla da. Eski
// sürümlerin süreç imi olmayan adları yalnızca "ayarlar.json." ya da "morvadelin" (büyük/küçük harf
// farksız) ile başlıyorsa uyar.
bool gecici_dosya_adi_mi(std::string_view ad);

// `klasor`deki kalıba uyan sıradan dosyalardan (bağlar izlenmez, alt klasörlere inilmez) son
// değişikliği `yas`tan eski olanları ve adındaki im bu bilgisayarın artık çalışmayan bir sürecini
// gösterenleri siler. Öteki taze olanlar kalır: başka bir terminal şu an yazıyor olabilir.
// Hiç atmaz; silinenlerin yollarını döndürür.
std::vector<std::filesystem::path> eski_gecicileri_sil(const std::filesystem::path& klasor,
                                                       std::chrono::seconds yas = std::chrono::hours(1));

}  // namespace morvadelin::core
