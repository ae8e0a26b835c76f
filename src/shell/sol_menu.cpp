#include "shell/sol_menu.h"

#include <exception>

namespace morvadelin::shell {

const std::array<std::string_view, GUNUN_SOZU_SAYISI> GUNUN_SOZLERI = {
    "“İlaç, doğru ellerde şifadır.” — İbn-i Sina",
    "“Hekimin ilacı, eczacının ellerinde hayat bulur.” — Galen",
    "Eczacılık, insanlığın şifa arayışının en eski yol arkadaşlarından biridir.",
    "Her reçetenin ardında bir insanın umudu vardır.",
    "Doğru ilaç, doğru doz ve doğru zaman: eczacılığın üç temel taşı.",
    "Eczacı, hekim ile hasta arasındaki güven köprüsüdür.",
    "Bir ilacın nasıl kullanılacağını anlatmak, onu vermek kadar önemlidir.",
    "Sabırla dinlenen hasta, yarı yarıya iyileşmiş sayılır.",
    "Eczane rafları bilgiyle, tezgâhı güler yüzle dolar.",
    "Küçük bir uyarı, büyük bir hatayı önleyebilir.",
    "Eczacılık, bilimle şefkatin buluştuğu yerdir.",
    "Soğuk zincir bir kez kırılırsa, ilacın değeri de kırılır.",
    "İyi bir eczacı, sorulmadan önce sorulacak soruyu bilir.",
    "Her kutunun üzerinde bir ad, her adın ardında bir hayat vardır.",
    "Etkileşimleri bilmek, hastayı görünmeyen tehlikelerden korur.",
    "Eczacının dikkati, hastanın güvencesidir.",
    "Eczane, mahallenin en yakın sağlık kapısıdır.",
    "Bilgi paylaşıldıkça çoğalır; eczacılık da öyle.",
    "Tezgâhın ardındaki nezaket, ilacın etkisini artırır.",
    "Akılcı ilaç kullanımı, sağlıklı bir toplumun temelidir.",
    "Her gün yeni bir ilaç, her gün yeni bir öğrenme.",
    "Eczacı, sessiz ama her zaman orada olan bir sağlık neferidir.",
    "Doğru saklanan ilaç, verdiği sözü tutar.",
    "Hastanın adını hatırlamak, ona değer verdiğini göstermektir.",
    "Reçeteyi okumak bilgi, hastayı okumak tecrübe ister.",
    "Eczacılık mesleği güven üzerine kurulur.",
    "Yaşlı bir hastaya ayrılan fazladan bir dakika, bir günü kurtarabilir.",
    "Şifa bazen bir kutuda, bazen bir tavsiyede saklıdır.",
    "Eczane ekibi, birlikte çalıştıkça güçlenir.",
    "İlaç kadar, ilacın nasıl alınacağı da reçeteye dahildir.",
    "Düzenli bir raf, hızlı ve hatasız bir hizmet demektir.",
    "Eczacı, bitkilerden moleküllere uzanan bir bilginin mirasçısıdır.",
    "Her soru, hastanın eczacıya duyduğu güvenin işaretidir.",
    "Dikkatli bir kontrol, yanlış bir ilacın evden içeri girmesini engeller.",
    "Sağlık, doğru bilginin doğru zamanda verilmesiyle başlar.",
    "Eczane kapısından giren herkes, iyi olma umudunu da getirir.",
    "Eczacılık, her gün yeniden verilen bir sözdür.",
    "Çocuk dozunu hesaplamak, büyük bir sorumluluğu taşımaktır.",
    "Bir gülümseme, tezgâhta verilen ilk ilaçtır.",
    "Hastanın mahremiyeti, eczacının onurudur.",
    "Gece yanan eczane ışığı, şehrin güven veren ışıklarından biridir.",
    "Bilinçli hasta, tedavinin en güçlü ortağıdır.",
    "Eczacı, ilacın hikâyesini hastaya anlatan kişidir.",
    "Yanlış kullanılan ilaç, fayda yerine zarar getirir.",
    "Nöbetçi eczane, uykusuz bir şehrin bekçisidir.",
    "Eczacılık, merak etmeyi hiç bırakmayanların mesleğidir.",
    "Her teslim edilen poşet, bir sözün yerine getirilmesidir.",
    "Hastanın sorusunu küçümsememek, büyük bir hatayı önler.",
    "İlacın son kullanma tarihi kadar, eczacının dikkatinin de süresi yoktur.",
    "Sağlığın küçük ayrıntıları, eczanede büyük anlam taşır.",
    "Eczacı, toplumun en kolay ulaşılan sağlık danışmanıdır.",
    "İyi bir kayıt, iyi bir hizmetin hafızasıdır.",
    "Bir ilacın yan etkisini bilmek, hastayı hazırlıklı kılar.",
    "Eczanede geçen her gün, birine dokunulan bir gündür.",
    "Meslek ahlakı, eczacının en değerli reçetesidir.",
    "Eczacılık, dün öğrenileni bugün hastanın yararına sunmaktır.",
    "Doğru tavsiye, gereksiz bir ilacın önüne geçer.",
    "Eczacılık, geçmişin birikimini geleceğin bilimiyle buluşturur.",
    "Hasta için en iyi ilaç, doğru anlaşılmış olandır.",
    "Eczacılık, bilginin insan sağlığı için değer kazandığı meslektir.",
};

std::vector<MenuSatiri> menu_satirlari(const std::function<bool(std::string_view)>& yetki_var) {
  std::vector<MenuSatiri> v;
  for (const auto& s : MENU_SATIRLARI)
    if (!s.yetki || (yetki_var && yetki_var(*s.yetki))) v.push_back(s);
  return v;
}

std::string_view selamlama(int saat) {
  if (saat >= 5 && saat <= 11) return "Günaydın";
  if (saat >= 12 && saat <= 16) return "İyi günler";
  if (saat >= 17 && saat <= 21) return "İyi akşamlar";
  return "İyi geceler";
}

namespace {
std::string iki(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}
}  // namespace

SaatSatirlari saat_satirlari(const std::tm& t) {
  SaatSatirlari s;
  s.saat_dakika = iki(t.tm_hour) + ":" + iki(t.tm_min);
  s.saniye = ":" + iki(t.tm_sec);
  static constexpr std::array<std::string_view, 12> AYLAR = {"Ocak",   "Şubat",   "Mart",  "Nisan",
                                                             "Mayıs",  "Haziran", "Temmuz", "Ağustos",
                                                             "Eylül",  "Ekim",    "Kasım", "Aralık"};
  static constexpr std::array<std::string_view, 7> GUNLER = {"Pazartesi", "Salı", "Çarşamba", "Perşembe",
                                                             "Cuma",      "Cumartesi", "Pazar"};
  const int gun = (t.tm_wday + 6) % 7;  // tm_wday 0 = Pazar; liste Pazartesi ile başlar
  s.tarih = std::to_string(t.tm_mday) + " " + std::string(AYLAR[t.tm_mon % 12]) + " · " + std::string(GUNLER[gun]);
  return s;
}

long long gun_sirasi(int yil, int ay, int gun) {
  // 1970-01-01'den gün sayısı (sivil takvim algoritması), 1 Ocak 1 = 1 olacak biçimde kaydırılır.
  const int y = ay <= 2 ? yil - 1 : yil;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (ay + (ay > 2 ? -3 : 9)) + 2) / 5 + gun - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 719163;
}

std::size_t gunun_sozu_sirasi(int yil, int ay, int gun) {
  return static_cast<std::size_t>(gun_sirasi(yil, ay, gun) % static_cast<long long>(GUNUN_SOZU_SAYISI));
}

std::vector<bool> gorunen_bloklar(int yer, const std::vector<MenuBlokPayi>& bloklar,
                                  const std::vector<int>& kutu_bosluklari) {
  std::vector<bool> gorunen(bloklar.size(), false);
  std::vector<bool> kutu_acik(kutu_bosluklari.size(), false);
  for (std::size_t i = bloklar.size(); i-- > 0;) {
    const auto& b = bloklar[i];
    const bool kutulu = b.kutu >= 0 && static_cast<std::size_t>(b.kutu) < kutu_bosluklari.size();
    const int gereken = b.pay + (kutulu && !kutu_acik[b.kutu] ? kutu_bosluklari[b.kutu] : 0);
    if (gereken > yer) continue;
    yer -= gereken;
    gorunen[i] = true;
    if (kutulu) kutu_acik[b.kutu] = true;
  }
  return gorunen;
}

int sonraki_tik_ms(long long mikrosaniye) { return 1000 - static_cast<int>((mikrosaniye % 1000000) / 1000); }

}  // namespace morvadelin::shell
