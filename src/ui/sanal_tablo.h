#pragma once
// Yalnızca görünen satırları tutan tablo: bir ttk::treeview'da görünen satırlar ve altlarında yarım
// görünen bir iki satır durur; bütün satırlar çağıranda kalır, görünüm kaydıkça treeview yeniden
// doldurulur (treeview'ın kendi görünümü hep ilk öğesindedir). Kaydırma çubuğu, tekerlek,
// Up/Down/Prior/Next, "see", seçim ve odak bütün satırlar üzerinden, Tk'nin tam doldurulmuş bir
// tablodaki kurallarıyla işler: kullanıcı farkı görmez, yüz bin satırda Tk'ye giden birkaç düzinedir.
//
// Etkinken tablonun -yscrollcommand'i ve çubuğun -command'ı bu nesnenindir; kapat()'tan sonra
// çağıran kendi bağını yeniden kurar.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/tcl.h"
#include "tk/widget.h"

namespace morvadelin::ui {

class SanalTablo : public std::enable_shared_from_this<SanalTablo> {
 public:
  // sira'lı satırın öğe kimliği, değer listesi ve etiket listesi.
  struct Satir {
    tk::Obj id, degerler, etiketler;
  };
  using Uret = std::function<Satir(std::size_t sira)>;
  // Kimliğin sırası; gösterilmiyorsa boş.
  using Bul = std::function<std::optional<std::size_t>(const std::string& id)>;
  // Seçim klavye ya da tekerlekle değişti (tam tabloda <<TreeviewSelect>>'e bağlı olanı çağıran yapar).
  using Secildi = std::function<void()>;

  // tv'nin bağ etiketlerinin başına kendi etiketini koyar; etkin değilken hiçbir olaya dokunmaz.
  static std::shared_ptr<SanalTablo> kur(const tk::Widget& tv, const tk::Widget& cubuk, Secildi secildi);

  // n satır gösterilir. bastan: tablo silinip yeniden doldurulmuş gibi görünüm başa döner, seçim ve
  // odak boşalır; değilse görünümün üst satırı yerinde kalır (sona sığmıyorsa kayar), seçim ve odak
  // hâlâ gösteriliyorsa kalır.
  void doldur(std::size_t n, Uret uret, Bul bul, bool bastan);
  // Tablodaki öğeler silinir, nesne etkisizleşir.
  void kapat();
  bool etkin() const { return etkin_; }

  std::size_t sayi() const { return n_; }
  // Seçim (tabloda tıklanmışsa önce ondan alınır).
  std::optional<std::string> secim();
  // Seçimi (istenirse odağı da) koyar; olay üretmez. Gösterilmeyen kimlikte false, hiçbir şey değişmez.
  bool sec(const std::string& id, bool odakla);
  // Tablonun seçimi boşalır (treeview'ın "selection set {}"i).
  void secimi_bosalt();
  bool var(const std::string& id) const { return etkin_ && bul_(id).has_value(); }
  // Tablonun yview'i gibi: bütün satırlar üzerinden kesirler; moveto ve kaydırma Tk'nin kuralıyla.
  std::pair<double, double> gorunum() const;
  void moveto(double kesir);
  void kaydir(long long adet, bool sayfa);
  void gor(std::size_t sira);  // treeview'ın "see"i
  std::size_t ust() const { return ust_; }
  // sira'lı satırın görünüşü, tabloda olmasa da.
  Satir satir(std::size_t sira) const { return uret_(sira); }
  // <<TreeviewSelect>>: tablodaki seçim ve odak okunur; seçim bildirilenden başkaysa true.
  bool secim_olayi();

 private:
  SanalTablo() = default;
  void bagla();
  // Treeview görünümün satırlarıyla (ust_'ten başlayarak) yeniden dolar, seçim ve odak geri konur.
  void doldur_dilim();
  void cubugu_yaz() const;
  void yscroll(double f, double l);
  void esitle();
  std::size_t tahmin() const;
  std::size_t en_ust() const { return n_ > gor_ ? n_ - gor_ : 0; }
  void ust_koy(long long ust);
  tk::Sonuc tus(const std::string& keysym);
  tk::Sonuc tekerlek(int delta);
  void tasi(std::size_t sira);  // BrowseTo: gör, odakla, seç; sonra bildir

  tk::Widget tv_, cubuk_;
  std::string etiket_, yscroll_komutu_, cubuk_komutu_;
  Secildi secildi_;
  bool etkin_ = false;
  Uret uret_;
  Bul bul_;
  std::size_t n_ = 0, ust_ = 0, gor_ = 0;
  std::size_t dilim_ust_ = 0;   // treeview'daki ilk satırın sırası
  std::vector<tk::Obj> dilim_;  // treeview'daki kimlikler, sırayla
  std::vector<std::string> dilim_metni_;  // onların kimlik, değer ve etiket metinleri
  std::optional<std::string> secim_, odak_, bildirilen_;
};

}  // namespace morvadelin::ui
