#include "users/yasal_metinler.h"

namespace morvadelin::users {

constexpr std::string_view YASAL_KVKK = R"metin(## Morvadelin — KVKK Aydınlatma Metni

Bu aydınlatma metni, 6698 sayılı Kişisel Verilerin Korunması Kanunu'nun 10. maddesi ile Aydınlatma Yükümlülüğünün Yerine Getirilmesinde Uyulacak Usul ve Esaslar Hakkında Tebliğ uyarınca, Morvadelin yazılımının kullanımı sırasında işlenen kişisel veriler hakkında bilgi vermek amacıyla hazırlanmıştır.

## 1. İki ayrı ilişki, iki ayrı sorumlu

Morvadelin kullanılırken iki ayrı veri sorumlusu ve iki ayrı ilişki vardır:

    - A) Eczane: Hastalarına ve çalışanlarına ait olup kendi bilgisayarındaki veritabanına girdiği veriler bakımından veri sorumlusu eczanedir. Hastalarına karşı aydınlatma ve gerektiğinde açık rıza alma yükümlülüklerini eczane kendisi yerine getirir.
    - B) Yazılım sağlayıcısı: Eczanenin kendi işletme verileri (eczane adı, GLN numarası, eczacının adı, telefon ve adres bilgileri, faturalama ve destek kayıtları) bakımından veri sorumlusu yazılım sağlayıcısıdır.

Veri sorumlusu künyesi:

«KÜNYE»

## 2. Morvadelin'in çalışma biçimi ve verinin nerede durduğu

Morvadelin bir bulut hizmeti değil, eczanenin bilgisayarına kurulan bir masaüstü programıdır. Bütün kayıtlar eczanenin bilgisayarındaki veritabanı dosyasında, birden fazla bilgisayar varsa eczanenin kendi yerel ağındaki ortak klasörde durur. Yedekler eczanenin kendi diskine ya da eczanenin seçtiği ikinci bir hedefe alınır; hiçbir yedek kendiliğinden sağlayıcının bulutuna ya da sunucusuna gönderilmez. Sağlayıcının hasta verilerine uzaktan erişimi yoktur.

## 3. Programın internete çıktığı yerler

Program yalnızca şu durumlarda internete çıkar:

    - Güncelleme denetimi ve indirme: Programın yeni sürümü olup olmadığı sorulur ve varsa indirilir. Bu sırada eczanenin hiçbir kişisel verisi gönderilmez.
    - WhatsApp bildirimi: Kullanıcı düğmeye bastığında hastanın telefon numarası ve mesaj metni bilgisayardaki WhatsApp uygulamasına verilir. Bu, o üçüncü kişiye kendi koşulları altında yapılan bir aktarımdır ve yalnızca kullanıcının isteğiyle olur.

Not: İlaç bilgisi sağlık verisidir ve bir telefon numarasını bir hanedeki birkaç kişi paylaşabilir. Bu nedenle ayarlardan ilaç adlarının mesajda yer almaması seçilebilir.

## 4. Reçete bilgisinin okunması

Eczanenin ekranında gösterilen reçete, kullanıcının isteğiyle forma okunur. Bu işlem bütünüyle eczanenin bilgisayarında yapılır; okunan hiçbir bilgi dışarıya gönderilmez.

## 5. İşlenen kişisel veri kategorileri

Eczanenin sorumluluğunda işlenen veriler:

    - Kimlik: hastanın adı soyadı.
    - İletişim: telefon numarası.
    - Sağlık: askıya alınan ya da sipariş edilen ilaç ve ürünler, reçete bilgileri.
    - Çalışan: çalışanın adı, kullanıcı adı, yetkileri, yaptığı işlemler ve zamanları.
    - İşlem kayıtları.

Sağlayıcının sorumluluğunda işlenen veriler:

    - Eczanenin kimlik ve iletişim bilgileri.
    - Destek talepleri ve yazışmalar.
    - Faturalama ve ödeme kayıtları.

## 6. Özel nitelikli kişisel veriler

Bir kişiyle ilişkilendirilmiş ilaç, ürün ve reçete bilgileri Kanun'un 6. maddesi anlamında sağlık verisidir. Bu veriler eczanenin bilgisayarında ve eczanenin sorumluluğunda kalır; sağlayıcı olağan işleyişte bu verilere erişmez.

## 7. Kişisel verilerin işlenme amaçları

Eczane bakımından:

    - Askıdaki poşetlerin ve bekleyen ilaçların takibi.
    - Hastaların bilgilendirilmesi ve teslim.
    - Siparişlerin, görevlerin ve eczane içi işlerin yürütülmesi.
    - Çalışanların yetkilendirilmesi ve yapılan işlemlerin takibi.

Sağlayıcı bakımından:

    - Yazılımın kurulması, güncellenmesi ve teknik destek verilmesi.
    - Faturalama ve muhasebe.
    - Yazılımın geliştirilmesi ve hataların giderilmesi.
    - Yasal yükümlülüklerin yerine getirilmesi ve yetkili kurumların taleplerinin karşılanması.

## 8. Hukuki sebepler

Kişisel veriler Kanun'un 5. maddesindeki hukuki sebeplere dayanılarak işlenir: bir sözleşmenin kurulması veya ifası, veri sorumlusunun hukuki yükümlülüğü, bir hakkın tesisi, kullanılması veya korunması, ilgili kişinin temel hak ve özgürlüklerine zarar vermemek kaydıyla veri sorumlusunun meşru menfaati ve gerektiğinde açık rıza. Özel nitelikli kişisel veriler Kanun'un 6. maddesindeki şartlarla işlenir. Aydınlatılmış olmak, açık rıza vermek anlamına gelmez.

## 9. Kişisel verilerin aktarılması

Program, 3. bölümde anlatılan WhatsApp bildirimi dışında eczanenin hiçbir verisini üçüncü kişilere aktarmaz. Sağlayıcının sorumluluğundaki veriler, Kanun'un 8. ve 9. maddelerine uygun olarak mali ve hukuki danışmanlara, ödeme ve faturalama hizmeti verenlere, yetkili kamu kurumlarına ve mahkemelere aktarılabilir. Yurt dışına aktarım yalnızca Kanun'un 9. maddesindeki şartlarla yapılır.

## 10. Toplama yöntemi

Kişisel veriler, kullanıcıların programa yaptığı girişlerle, istek üzerine reçete ekranının okunmasıyla, destek yazışmalarıyla ve programın tuttuğu işlem ve hata kayıtlarıyla; otomatik ve kısmen otomatik yollarla toplanır.

## 11. Saklama süreleri

Eczane kendi kayıtlarının ne kadar saklanacağına ve ne zaman silineceğine kendisi karar verir. Program silinen kayıtları geri getirmez; ancak silinmiş kayıtların kopyaları eczanenin yedeklerinde kalabilir, bu nedenle silme işlemi yedekler de hesaba katılarak yapılmalıdır. Sağlayıcı kendi sorumluluğundaki verileri vergi mevzuatının ve destek taleplerinin gerektirdiği süreler boyunca saklar; bu süreler sonunda siler, yok eder ya da anonim hâle getirir.

## 12. Veri güvenliği

Programın aldığı önlemler:

    - Kullanıcı adı ve şifre ile giriş.
    - Şifrelerin geri döndürülemez özetler olarak saklanması; şifreler hiçbir zaman açık metin olarak tutulmaz.
    - Bölüm bazında yetkiler.
    - İşlem ve hata kayıtları.
    - Veritabanı yedekleme ve geri yükleme.
    - Güncelleme trafiğinin şifreli bağlantı üzerinden yapılması ve indirilen paketlerin özet değerinin denetlenmesi.
    - WhatsApp mesajlarında ilaç adlarını gizleme seçeneği.

Bilgisayarın kendi güvenliği eczaneye aittir: ekran kilidi, bilgisayar oturumunun şifresi, ortak klasörün başkalarına açık olmaması, yedekleme ortamlarının korunması ve çalışanlara doğru yetkilerin verilmesi.

## 13. İlgili kişinin hakları

Kanun'un 11. maddesi uyarınca herkes veri sorumlusuna başvurarak:

    - Kişisel verisinin işlenip işlenmediğini öğrenme,
    - İşlenmişse buna ilişkin bilgi talep etme,
    - İşlenme amacını ve bunların amacına uygun kullanılıp kullanılmadığını öğrenme,
    - Yurt içinde veya yurt dışında aktarıldığı üçüncü kişileri bilme,
    - Eksik veya yanlış işlenmişse düzeltilmesini isteme,
    - Kanun'un 7. maddesindeki şartlar çerçevesinde silinmesini veya yok edilmesini isteme,
    - Düzeltme, silme ve yok etme işlemlerinin verinin aktarıldığı üçüncü kişilere bildirilmesini isteme,
    - İşlenen verilerin münhasıran otomatik sistemler vasıtasıyla analiz edilmesi suretiyle aleyhine bir sonucun ortaya çıkmasına itiraz etme,
    - Kanuna aykırı işleme sebebiyle zarara uğraması hâlinde zararın giderilmesini talep etme

haklarına sahiptir. Hasta ve çalışan verileri için başvuru eczaneye, eczanenin işletme verileri için başvuru sağlayıcıya yapılır (1. bölümdeki ayrım).

## 14. Başvuru yöntemi

Sağlayıcıya yapılacak başvurular künyede yazan e-posta adresine gönderilir; posta adresi gerekirse aynı adresten istenebilir. Başvuruda başvuranın kimliği belirtilmeli ve talep açıkça yazılmalıdır. Başvurular en geç otuz gün içinde yanıtlanır. Başvurunun reddedilmesi ya da yanıtsız kalması hâlinde Kişisel Verileri Koruma Kurulu'na şikâyette bulunulabilir.

## 15. Güncellemeler

Bu aydınlatma metni mevzuattaki ya da programdaki değişikliklere göre güncellenebilir. Bu durumda program yeni metni açılışta gösterir ve onayı yeniden ister. Metnin güncel hâli her zaman ayarların sürüm ekranından açılabilir.
)metin";

constexpr std::string_view YASAL_SOZLESME = R"metin(## Morvadelin — Kullanım ve Lisans Sözleşmesi

Bu sözleşme, aşağıda künyesi yer alan yazılım sağlayıcısı ile yazılımı kullanan eczane arasında yapılmıştır. Yazılımın kurulması ve kullanılması bu sözleşmenin kabul edildiği anlamına gelir.

«KÜNYE»

## 1. Sözleşmenin konusu

Bu sözleşme, yazılımın kullanım koşullarını ve tarafların hak ve yükümlülüklerini düzenler. Yazılım; eczanenin askıdaki poşetleri, bekleyen ilaç ve ürünleri, siparişleri ve eczane içi görevleri için bir kayıt ve takip programıdır.

## 2. Kullanıcının yükümlülükleri

Kullanıcı:

    - Yazılımı yalnızca kendi eczanesinin işleri için kullanır.
    - Yazılımı tersine mühendisliğe konu etmez, kaynak koda dönüştürmez, kopyalamaz, çoğaltmaz ve değiştirmez.
    - Yazılımın ve verilerin bulunduğu bilgisayarın güvenliğini sağlar.
    - Kullanıcı hesaplarını ve yetkilerini doğru tanımlar, şifreleri paylaşmaz.

## 3. Kullanıcı tarafından girilen veriler

Yazılıma girilen veriler kullanıcının kendi bilgisayarında kalır ve bu verilerin veri sorumlusu kullanıcıdır (KVKK Aydınlatma Metni, 1. bölüm). Verilerin hukuka uygun toplanması ve işlenmesinden, hastaların aydınlatılmasından ve gerektiğinde açık rızalarının alınmasından, girilen bilgilerin doğruluğundan ve amaç dışında veri girilmemesinden kullanıcı sorumludur.

## 4. Veri güvenliği ve yedekleme

Verilerin korunması ve düzenli olarak yedeklenmesi kullanıcının yükümlülüğündedir. Yazılım bir yedekleme aracı sunar ve yedek almayı hatırlatır; ancak yedeğin alındığını ya da alınan yedeğin okunabilir kalacağını garanti etmez. Donanım arızası, disk hasarı, virüs ve fidye yazılımları, elektrik kesintisi, hatalı kullanım ya da bilgisayarın kaybolması nedeniyle yitirilen verilerden sağlayıcı sorumlu değildir.

## 5. Güncellemeler

Sağlayıcı güvenlik, performans ve işlev amacıyla ek ücret almadan güncellemeler yayımlayabilir; yazılımın işlevlerini geliştirebilir ve makul ölçüde yeniden düzenleyebilir.

## 6. Teknik destek

Teknik destek satın alınan hizmet kapsamında verilir. Uzaktan bağlantı yalnızca kullanıcının o anda verdiği izinle ve kullanıcının gözü önünde yapılır. Destek sırasında ekranda görülen hasta verileri gizli tutulur, kaydedilmez ve paylaşılmaz.

## 7. Yazılımın niteliği ve sorumluluğun sınırı

Yazılım bir takip aracıdır: tıbbi karar desteği vermez, ilaç etkileşimlerini ve dozları denetlemez. Yazılımın listeleri, uyarıları ve hatırlatmaları bilgi amaçlıdır; doğru ilacın doğru hastaya teslim edilmesinden eczane sorumludur. Sağlayıcının sorumluluğu, ilgili dönem için ödenen ücretle sınırlıdır; dolaylı zararlardan ve kâr kaybından sorumluluk kabul edilmez. Yazılımın kesintisiz ve hatasız çalışacağı taahhüt edilmez.

## 8. Fikri mülkiyet

Yazılımın, arayüzünün, kaynak kodunun, markasının ve logosunun bütün fikri mülkiyet hakları sağlayıcıya aittir. Kullanıcıya yalnızca kullanım hakkı verilir.

## 9. Sözleşmenin değiştirilmesi

Sözleşme koşulları değiştiğinde güncel metin programın açılışında gösterilir ve onay yeniden istenir.

## 10. Uygulanacak hukuk ve yetkili mahkeme

Bu sözleşmeye Türkiye Cumhuriyeti hukuku uygulanır. Uyuşmazlıklarda sağlayıcının merkezinin bulunduğu yerin mahkemeleri ve icra daireleri yetkilidir.

## 11. Kabul

Kullanıcı bu sözleşmeyi elektronik ortamda onaylayarak kabul eder. Onayın tarihi ve onaylanan metnin sürümü program tarafından kaydedilir.
)metin";

constexpr std::string_view YASAL_GIZLILIK = R"metin(## Morvadelin — Gizlilik ve Veri Güvenliği Politikası

Bu politika, verilerinizin nasıl korunduğunu ve bu konuda size düşenleri sade bir dille anlatır. Hukuki ayrıntılar için KVKK Aydınlatma Metni'ne bakınız.

## Verileriniz sizde kalır

Morvadelin bir bulut programı değildir. Girdiğiniz her şey eczanenizin bilgisayarındaki veritabanı dosyasında ya da yerel ağınızdaki ortak klasörde durur. Bu dosya sağlayıcıya gönderilmez; sağlayıcının verilerinize uzaktan erişimi yoktur.

## Dışarıya ne gidiyor

    - Güncelleme denetimi ve indirme: hiçbir kişisel veri gönderilmez.
    - WhatsApp bildirimi: yalnızca siz düğmeye bastığınızda, hastanın telefon numarası ve mesaj metni.

Program hiçbir zaman kendiliğinden mesaj göndermez.

## Erişim kontrolü

Her kullanıcının kendi hesabı ve şifresi vardır. Şifreler, sağlayıcı da dahil kimsenin okuyamayacağı geri döndürülemez özetler olarak saklanır; bu nedenle şifre kurtarma yoktur. Çalışan hesaplarına bölüm bazında yetki verilir.

## Yedekleme

Yedekler eczanenin kendi diskine ve seçtiği ikinci bir hedefe alınır, hiçbir zaman buluta gönderilmez. Yedek almak eczanenin görevidir; program hatırlatır ve tek düğmeyle yedek alır. Yedekleme ortamları hasta verisi taşır ve güvenli bir yerde saklanmalıdır.

## WhatsApp mesajlarında ilaç adları

Ayarlardan WhatsApp mesajlarında ilaç adlarının yer almaması seçilebilir; mesaj o zaman yalnızca kaç kalem olduğunu söyler. Nedeni: ilaç bilgisi sağlık verisidir, bildirimler kilit ekranında görünür ve bir hanede çoğu zaman tek numara paylaşılır.

## Teknik destek

Uzaktan bağlantı yalnızca o anda verdiğiniz izinle ve siz ekranın başındayken yapılır. Destek sırasında görülen hasta verileri kaydedilmez, paylaşılmaz ve destek dışında kullanılmaz.

## Size düşen kısım

    - Bilgisayarın başından kalkarken ekranı kilitleyin.
    - Bilgisayar oturumunuza bir şifre verin.
    - Ortak klasörü ağda herkese açık paylaşmayın.
    - Çalışanlara yalnızca ihtiyaç duydukları yetkileri verin, ortak şifre kullanmayın.
    - Düzenli yedek alın ve yedek diskini güvenli bir yerde saklayın.
    - Programı ve işletim sistemini güncel tutun.

## Güvenlik olayı olursa

Verileriniz yetkisiz kişilerin eline geçerse sağlayıcıya haber verin. Veri sorumlusu olarak Kişisel Verileri Koruma Kurulu'na bildirim yapmak eczanenin görevidir; sağlayıcı bu konuda yardımcı olur.

## Değişiklikler

Bu politika program ya da mevzuat değiştikçe güncellenir. Güncel metin her zaman ayarların sürüm ekranından açılabilir.
)metin";

std::string yasal_kunye_metni(const YasalKunye& kunye) {
  std::string sonuc;
  for (const auto& [etiket, alan] : KUNYE_ALANLARI) {
    const std::string_view deger = kunye.*alan;
    // Yalnızca boşluktan oluşan alan da yok sayılır; değer yazılırken olduğu gibi kalır.
    if (deger.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) continue;
    if (!sonuc.empty()) sonuc += '\n';
    sonuc.append("    ").append(etiket).append(": ").append(deger);
  }
  return sonuc;
}

std::string yasal_metin(std::string_view anahtar, const YasalKunye& kunye) {
  for (const auto& belge : YASAL_BELGELER) {
    if (belge.anahtar != anahtar) continue;
    const std::string kunye_metni = yasal_kunye_metni(kunye);
    std::string metin(*belge.metin);
    for (size_t i = metin.find(KUNYE_YERI); i != std::string::npos; i = metin.find(KUNYE_YERI, i)) {
      metin.replace(i, KUNYE_YERI.size(), kunye_metni);
      i += kunye_metni.size();
    }
    return metin;
  }
  return {};
}

std::string yasal_metin(std::string_view anahtar) { return yasal_metin(anahtar, YASAL_KUNYE); }

}  // namespace morvadelin::users
