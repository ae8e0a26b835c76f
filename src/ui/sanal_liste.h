#pragma once
// Uzun listenin görünen dilimi: satır pencereleri havuzdan gelir, kaydırınca yeniden doldurulur.
// Toplam yükseklik tuvalin kaydırma bölgesindedir; satırlar tuvalin pencere öğeleridir ve yalnızca
// görünenler yerleşir. X'in 32.767 piksellik pencere sınırına hiçbir pencere varmaz, pencere sayısı
// verinin değil görünen alanın boyuyla büyür.
//
// Satır boyları dolduruldukça ölçülür; görülmemiş satır tahmini boyda sayılır. Ölçülen boy tahminden
// farklıysa kaydırma bölgesi düzelir ve ekrandaki satırlar yerinde kalır (üstteki satır çapadır;
// listenin sonundaysa son satır).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::ui {

class SanalListe : public std::enable_shared_from_this<SanalListe> {
 public:
  // satir havuzun boş bir çerçevesidir (tuvalin genişliğinde); doldur onu sira'lı kayıtla doldurur.
  // Önceki kaydın öğeleri satırda durur: doldur onları yeniden kullanır ya da yok eder.
  using Doldur = std::function<void(const tk::Widget& satir, std::size_t sira)>;

  // ust içinde paketlenmemiş dış çerçeve: solda tuval, sağda temalı dikey çubuk. zemin tuvalin ve
  // satır çerçevelerinin rengi. Liste dış çerçeveyle yaşar.
  static std::shared_ptr<SanalListe> olustur(const tk::Widget& ust, const std::string& zemin, int tahmini_boy,
                                             Doldur doldur);

  tk::Widget widget() const { return dis_; }
  tk::Widget tuval() const { return tuval_; }
  tk::Widget cubuk() const { return cubuk_; }

  // Veri değişti: n satır, görünenler yeniden dolar, ölçüler unutulur.
  void say(std::size_t n);
  std::size_t sayi() const { return boy_.size(); }
  // Tek kayıt değişti: satırı görünüyorsa yeniden dolar ve ölçülür.
  void yenile(std::size_t sira);
  // Tuvalin yview'i gibi ("moveto f", "scroll n units|pages"); sonra görünen satırlar dolar.
  void kaydir(const std::vector<tk::Obj>& yview);
  // Tekerlek (±120'lik delta, her olay bir birim) ve Up/Down/Prior/Next/Home/End bu öğede listeyi kaydırır.
  void tekerlek_bagla(const tk::Widget& w);
  void tuslari_bagla(const tk::Widget& w);

  // Öğe (bir satırın içindeki, ör. Tab'la odak alan düğme) görünen alanın dışında kalıyorsa liste
  // onun satırı bütünüyle görünecek kadar kayar. Satırda değilse bir şey yapmaz.
  void ogeyi_goster(const std::string& oge);
  // Kaydın şu an görünen satır çerçevesi; görünmüyorsa boş.
  std::optional<tk::Widget> satir(std::size_t sira) const;
  // Havuzdaki satır çerçevelerinin sayısı (görünen + boşta).
  std::size_t havuz() const { return gorunen_.size() + bos_.size(); }

 private:
  struct Satir {
    tk::Widget cerceve;
    long long oge = 0;
  };
  SanalListe() = default;
  void dizi();
  void dizi_sonra();
  void ofs_hesapla();
  long long ust() const;
  long long gorunen_boy() const;
  std::size_t sira_bul(long long y) const;
  void capa_al();

  tk::Widget dis_, tuval_, cubuk_;
  std::string zemin_;
  int tahmin_ = 40;
  Doldur doldur_;
  std::vector<int> boy_;        // ölçülmemişse tahmin
  std::vector<bool> olculdu_;
  std::vector<long long> ofs_;  // n+1: satırın üstü
  bool ofs_kirli_ = true;
  std::map<std::size_t, Satir> gorunen_;
  std::vector<Satir> bos_;
  int genislik_ = 1;
  bool diziliyor_ = false, tekrar_ = false, bekliyor_ = false;
  // Çapa: kaydırmadan sonra yerinde kalacak satır ve görünen alanın üstüne uzaklığı.
  std::optional<std::size_t> capa_;
  long long capa_kayma_ = 0;
  bool sona_yapis_ = false;
};

}  // namespace morvadelin::ui
