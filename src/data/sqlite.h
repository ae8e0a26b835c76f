#pragma once
// SQLite C arayüzünün üstünde ince, kaynak güvenli bir katman. Bütün program veritabanına buradan
// girer; işlem kuralı tek yerde tutulsun diye: veri değiştiren ilk deyim (INSERT, UPDATE, DELETE,
// REPLACE) açık bir işlem yoksa kendisi "BEGIN" açar, tek bir commit işlemi bitirir, commit'siz
// kapanan bağlantı yazılanları atar. SELECT ve PRAGMA hiç işlem açmaz. Elle kipte bağlantı hiç
// işlem açmaz; BEGIN IMMEDIATE ve commit çağıranındır.
//
// SQL metnine yalnızca derleme anında yazılmış metin (Sql) ve derleme anında denetlenmiş adlar (Ad)
// girer; dışarıdan gelen her değer "?" ile bağlanır.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_vfs;

namespace morvadelin::data {

// Tablo, kolon ve dizin adı. Kurucusu consteval: yalnızca derleme anında bilinen, harf/rakam/alt
// çizgiden oluşan ve rakamla başlamayan bir ad derlenir; çalışma anındaki bir metin buraya giremez.
class Ad {
 public:
  consteval Ad(const char* ad) : ad_(ad) {  // NOLINT: örtük dönüşüm bilerek
    if (!gecerli(ad_)) throw "gecersiz SQL adi";
  }
  constexpr std::string_view metin() const { return ad_; }
  friend constexpr bool operator==(Ad a, Ad b) { return a.ad_ == b.ad_; }

 private:
  static constexpr bool gecerli(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    if (s[0] >= '0' && s[0] <= '9') return false;
    for (char c : s) {
      const bool uygun = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '_';
      if (!uygun) return false;
    }
    return true;
  }
  std::string_view ad_;
};

// Derleme anında yazılmış SQL metni.
class Sql {
 public:
  consteval Sql(const char* metin) : metin_(metin) {}  // NOLINT: örtük dönüşüm bilerek
  constexpr std::string_view metin() const { return metin_; }

 private:
  std::string_view metin_;
};

// Derleme anındaki parçalardan (Sql, Ad, tamsayı) çalışma anında birleştirilmiş SQL metni.
// Kurucusu gizli: dışarıdan gelen bir metinden yapılamaz.
class SqlMetni {
 public:
  SqlMetni(Sql s) : metin_(s.metin()) {}  // NOLINT
  SqlMetni(Ad a) : metin_(a.metin()) {}   // NOLINT
  std::string_view metin() const { return metin_; }
  // Bir tamsayıyı ondalık olarak SQL'e yazar (PRAGMA user_version = N gibi bağlanamayan yerler).
  static SqlMetni sayi(long long n);

  SqlMetni& operator+=(const SqlMetni& b) {
    metin_ += b.metin_;
    return *this;
  }

 private:
  SqlMetni() = default;
  std::string metin_;
};

// Birleştirme yalnızca denetlenmiş parçalar arasında: Sql, Ad ve SqlMetni.
inline SqlMetni operator+(SqlMetni a, const SqlMetni& b) { return a += b; }
inline SqlMetni operator+(SqlMetni a, Sql b) { return a += SqlMetni(b); }
inline SqlMetni operator+(SqlMetni a, Ad b) { return a += SqlMetni(b); }
inline SqlMetni operator+(Sql a, Ad b) { return SqlMetni(a) += SqlMetni(b); }
inline SqlMetni operator+(Ad a, Sql b) { return SqlMetni(a) += SqlMetni(b); }
inline SqlMetni operator+(Sql a, const SqlMetni& b) { return SqlMetni(a) += b; }
inline SqlMetni operator+(Sql a, Sql b) { return SqlMetni(a) += SqlMetni(b); }

// Bir kolonun ya da parametrenin değeri: NULL, tamsayı, ondalık, metin ya da ikili.
class Deger {
 public:
  using Blob = std::vector<unsigned char>;
  enum class Tur { Bos, Tam, Ondalik, Metin, Ikili };

  Deger() = default;
  Deger(std::nullptr_t) {}  // NOLINT
  template <typename T>
    requires std::is_integral_v<T>
  Deger(T v) : v_(static_cast<std::int64_t>(v)) {}  // NOLINT
  Deger(double v) : v_(v) {}                        // NOLINT
  Deger(const char* v) : v_(std::string(v)) {}      // NOLINT
  Deger(std::string v) : v_(std::move(v)) {}        // NOLINT
  Deger(std::string_view v) : v_(std::string(v)) {} // NOLINT
  Deger(Blob v) : v_(std::move(v)) {}               // NOLINT
  template <typename T>
  Deger(const std::optional<T>& v) {  // NOLINT: yoksa NULL
    if (v) *this = Deger(*v);
  }

  Tur tur() const { return static_cast<Tur>(v_.index()); }
  bool bos() const { return v_.index() == 0; }
  // SQLite'ın kendi dönüşümleri gibi: NULL 0, metin sayıya çevrilebildiği kadar.
  std::int64_t tam() const;
  double ondalik() const;
  // NULL boş metin; sayılar ondalık yazılır.
  std::string metin() const;
  std::optional<std::string> metin_ya() const;
  const Blob* ikili() const { return std::get_if<Blob>(&v_); }
  // Metin değerinin kendisi (kopyasız); metin değilse yok.
  const std::string* metin_isaretcisi() const { return std::get_if<std::string>(&v_); }

  friend bool operator==(const Deger&, const Deger&) = default;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string, Blob> v_;
};

using Degerler = std::vector<Deger>;

// Bir sonuç satırı: sorgunun kolon sırasıyla, konumla okunur.
class Satir {
 public:
  explicit Satir(std::vector<Deger> d) : d_(std::move(d)) {}
  const Deger& operator[](std::size_t i) const { return d_.at(i); }
  std::size_t size() const { return d_.size(); }
  const std::vector<Deger>& degerler() const { return d_; }

 private:
  std::vector<Deger> d_;
};

// SQLite'ın bildirdiği her hata. `kod` genişletilmiş sonuç kodudur (SQLITE_BUSY, SQLITE_CONSTRAINT_UNIQUE ...).
// SQLite'ın sık hatalarının (meşgul ya da kilitli, bozuk, veritabanı değil, disk dolu, salt okunur,
// açılamıyor) personelin okuyacağı Türkçe cümlesi; başka kodlarda boş. Genişletilmiş kod da olur.
std::string_view sqlite_hata_cumlesi(int kod);
// Gösterilecek metin: Türkçe cümle ve altında "Ayrıntı: <SQLite'ın metni>"; cümlesi olmayan kodda
// metin olduğu gibi.
std::string sqlite_hata_metni(int kod, const std::string& ozgun);

// what() gösterilecek metindir (sqlite_hata_metni): kutuya da günlüğe de özgün metin ayrıntı
// satırıyla gider.
class VeritabaniHatasi : public std::runtime_error {
 public:
  VeritabaniHatasi(int kod, const std::string& mesaj)
      : std::runtime_error(sqlite_hata_metni(kod, mesaj)), kod_(kod), ozgun_(mesaj) {}
  int kod() const { return kod_; }
  // SQLite'ın (ya da bu katmanın) kendi metni.
  const std::string& ozgun() const { return ozgun_; }
  // Kilit yüzünden mi (başka bağlantı yazıyor).
  bool mesgul() const;

 private:
  int kod_;
  std::string ozgun_;
};

// Veritabanının şema sürümü bu programınkinden büyük: başka bir bilgisayarda daha yeni bir program
// göç yapmış. Yazım hiç başlamadan durur; what() personelin okuyacağı "ESKİ" metnidir.
class SemaDahaYeni : public VeritabaniHatasi {
 public:
  SemaDahaYeni(int kayit, int program);
};
// "Bu bilgisayardaki Morvadelin ESKİ. ..." metni: kayıtların sürümü ve programın tanıdığı.
std::string eski_program_metni(int kayit, int program);

// Bir deyimin başka bağlantının kilidini bekleyişini gösteren. Kilit beklemesi bu katmanın tek
// yerinde, SQLite'ın bekleme uykusunda durur: gözcüsü kurulu iş parçacığında bekleme
// KILIT_GOSTERME_ESIGI'ni geçince basladi, sürdükçe sık sık bekleniyor (pencere boyansın), kilit
// alınınca ya da süre dolunca bitti çağrılır. Bekleme süresi değişmez; gözcü yalnızca gösterir.
// Gözcünün işlevleri atmamalı; içlerinden açılan veritabanı işi beklerse gözcü yeniden çağrılmaz.
class KilitGozcusu {
 public:
  virtual ~KilitGozcusu() = default;
  virtual void basladi() = 0;
  virtual void bekleniyor() = 0;
  virtual void bitti() = 0;
};
inline constexpr std::chrono::milliseconds KILIT_GOSTERME_ESIGI{300};
// Çağıran iş parçacığının gözcüsü; nullptr kaldırır, önceki döner. Ana iş parçacığı kurar; işçiler
// sessizce bekler, bekleyişi kullanıcıya görünmesi gereken işçi kendi gözcüsünü kapsamınca kurar.
KilitGozcusu* kilit_gozcusu_kur(KilitGozcusu* g);

// Bu katmanın bağlantılarının altındaki dosya katmanı (kilit beklemesini gösteren sarmalın altı);
// nullptr SQLite'ın "unix" katmanına döner. Yalnızca hiçbir bağlantı açık değilken: elektrik kesintisi
// sınamasının kaydedilmemiş yazıları ayrı tutan katmanı buraya girer.
void alt_dosya_katmani(sqlite3_vfs* alt);

class Ifade;

class Baglanti {
 public:
  // Dosyayı okuma-yazma açar, yoksa boş veritabanı olarak oluşturur. `bekleme_ms` kilit bekleme süresi.
  // tek_is_parcacigi: bağlantı (ve kopyaları) aynı anda yalnızca bir iş parçacığında kullanılır;
  // SQLite'ın bağlantı kilidi kalkar (her kolon okuması onu alıp bırakıyordu).
  static Baglanti ac(const std::filesystem::path& yol, int bekleme_ms = 5000, bool tek_is_parcacigi = false);

  Baglanti(Baglanti&&) noexcept;
  Baglanti& operator=(Baglanti&&) noexcept;
  Baglanti(const Baglanti&) = delete;
  Baglanti& operator=(const Baglanti&) = delete;
  // Kapatır; commit edilmemiş işlem atılır.
  ~Baglanti();

  // Tek bir deyim çalıştırır, bütün satırları döndürür. Birden çok deyim içeren metin reddedilir.
  std::vector<Satir> calistir(Sql sql, const Degerler& p = {});
  std::vector<Satir> calistir(const SqlMetni& sql, const Degerler& p = {});
  // İlk satır; satır yoksa boş.
  std::optional<Satir> tek(Sql sql, const Degerler& p = {});
  std::optional<Satir> tek(const SqlMetni& sql, const Degerler& p = {});
  // Satırları bellekte toplamadan sırayla verir (on binlerce satırlık okumalar için); görünüm yalnız
  // geri çağrı sürerken geçerlidir.
  class SatirGorunumu {
   public:
    // Sütun metin olarak (sayı SQLite'ın yazdığı gibi); NULL'da boş.
    std::optional<std::string_view> metin(int i) const;
    std::int64_t tam(int i) const;
    double ondalik(int i) const;
    // Sütunun türü, calistir'in vereceği Deger'inki.
    Deger::Tur tur(int i) const;
    // Sütun, calistir'in vereceği türüyle.
    Deger deger(int i) const;

   private:
    friend class Baglanti;
    explicit SatirGorunumu(sqlite3_stmt* s) : s_(s) {}
    sqlite3_stmt* s_;
  };
  void her_satir(Sql sql, const Degerler& p, const std::function<void(const SatirGorunumu&)>& f);
  void her_satir(const SqlMetni& sql, const Degerler& p, const std::function<void(const SatirGorunumu&)>& f);
  // Aynı deyimi her kayıt için çalıştırır (tek işlem içinde).
  void calistir_hepsi(Sql sql, const std::vector<Degerler>& kayitlar);
  // Programın kendi betik dosyası (sema.sql) için: önce açık işlemi commit eder, sonra betikteki
  // deyimleri sırayla, kendiliğinden işlem açmadan çalıştırır. Kullanıcı metni buraya girmez.
  void betik_calistir(std::string_view betik);
  // Aynı deyimi tekrar tekrar çalıştırmak için hazırlanmış deyim.
  Ifade hazirla(Sql sql);

  void commit();
  void rollback();
  // Açık işlemi atarak kapatır; ikinci çağrı bir şey yapmaz.
  void kapat();

  // Elle kip: bağlantı hiç kendiliğinden işlem açmaz.
  void elle_kip(bool acik);
  // Her yazım işleminin ilk yazan deyiminden önce şema sürümü (PRAGMA user_version) denetlenir; `en_cok`tan
  // büyükse deyim çalışmadan SemaDahaYeni atılır. Ucuz: sürüm yalnızca başka bir bağlantı bir şey
  // commit ettiyse (PRAGMA data_version değiştiyse) yeniden okunur. Eksi değer denetimi kapatır.
  void sema_siniri(int en_cok);
  bool islem_acik() const;
  std::int64_t son_satir_no() const;
  int degisen_satir() const;
  bool acik() const { return static_cast<bool>(c_); }
  // Açıldığı dosya o zamandan beri silindi, taşındı ya da yerine başkası kondu mu: bağlantı eski
  // dosyayı okumayı sürdürür, yoldaki yeni dosyayı görmez.
  bool dosya_tasindi() const;
  // Yedekleme arayüzü gibi katmanın sunmadığı işler için.
  sqlite3* ham() const;

  struct Cekirdek;

 private:
  explicit Baglanti(std::shared_ptr<Cekirdek> c) : c_(std::move(c)) {}
  std::shared_ptr<Cekirdek> c_;
};

// Hazırlanmış deyim. Bağlantısının çekirdeğini paylaşır; bağlantı kapandıysa çalıştırmak hata verir.
class Ifade {
 public:
  std::vector<Satir> calistir(const Degerler& p = {});
  ~Ifade();
  Ifade(Ifade&&) noexcept;
  Ifade& operator=(Ifade&&) = delete;
  Ifade(const Ifade&) = delete;

 private:
  friend class Baglanti;
  Ifade(std::shared_ptr<Baglanti::Cekirdek> c, sqlite3_stmt* s, bool veri_degistirir)
      : c_(std::move(c)), s_(s), veri_degistirir_(veri_degistirir) {}
  std::shared_ptr<Baglanti::Cekirdek> c_;
  sqlite3_stmt* s_;
  bool veri_degistirir_;
};

// İşi bir kayıt noktasında çalıştırır: atarsa yalnızca onun yazdıkları geri alınır ve hata yukarı
// gider. Açık işlem yoksa önce BEGIN: dıştaki SAVEPOINT'in RELEASE'i yoksa commit ederdi.
void kayit_noktasinda(Baglanti& con, Ad ad, const std::function<void()>& is);

}  // namespace morvadelin::data
