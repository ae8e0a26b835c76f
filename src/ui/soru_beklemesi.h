#pragma once
// Soru soran pencerenin ilk beklemesi: teslim eden, devreden, silen, geri yükleyen, mesaj gönderen
// ya da işi bitmiş sayan bir düğmesi olan her soru (ileti kutusu, onay kartı, devir kartı, teslim
// edilmiş penceresi) ekrana gelmeden ve geldikten sonraki ilk SORU_ILK_BEKLEME_MS boyunca tuş ve
// basışı yanıt saymaz. Önceki soruyu yanıtlayan çift tıkın ikincisi, art arda iki Enter ya da
// boşluğun ikincisi, soru açılmadan basılmış tuş görülmemiş soruyu yanıtlamasın. Varsayılan düğme
// ve odak yerinde kalır; bekleme geçince aynı tuş ona basar.
#include <string>

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::ui {

class Pencere;

inline constexpr int SORU_ILK_BEKLEME_MS = 300;

// Beklemeyi kök'e (ayrı pencere ya da kart) kurar; kök yaşadıkça sürer. İstenen pencerede ekrana
// gelene dek her yerdeki tuş basışı, bekleme boyunca her yerdeki fare basışı ve odağı kökün üst
// penceresinde olan her tuş atılır (pencere kiplidir, altındaki sayfaya da bir şey varmaz). Kendiliğinden açılan pencerede
// yalnız kendi içindeki basış ve odağı kendinde olan tuş atılır: eczacının başka yerdeki işine
// dokunulmaz. Bekleme core::sabit_simdi ile ölçülür (testler saati tutabilir).
void soru_beklemesi(tk::Yorumlayici& y, const std::string& kok);
void soru_beklemesi(Pencere& p);

// Soru ekrana geldi ve ilk beklemesi geçti mi. Kök yoksa, beklemesi yoksa ya da henüz eşlenmediyse false.
bool soru_yanit_alir(tk::Yorumlayici& y, const std::string& kok);
// Soru ekrana geldi mi (ilk beklemesi başladı mı).
bool soru_ekranda(tk::Yorumlayici& y, const std::string& kok);
// Köke ilk bekleme kurulmuş mu (ekrana gelmiş olsun olmasın).
bool soru_beklemesi_var(tk::Yorumlayici& y, const std::string& kok);
// yol'u içeren, beklemesi kurulmuş açık sorunun kökü; yoksa boş.
std::string soru_koku(tk::Yorumlayici& y, const std::string& yol);

}  // namespace morvadelin::ui
