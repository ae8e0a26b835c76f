#pragma once
// Arka planda bir iş: sınamalar kendi başlatıcılarını verir (işi elde tutup sırayla çalıştırmak
// için); verilmezse iş ayrılmış bir iş parçacığında koşar. Ayrılmış işler sayılır: bir sınamanın
// sonu ya da süreç sonu onları bekleyebilir; hiçbiri yıkılan pencerenin, sınamanın ya da sürecin
// nesnelerine dokunarak yaşamaz.
//
// Programda bir iş parçacığı yalnızca şu yollardan biriyle başlar; yenisi bunlardan birini seçer:
//  1. core::arkada_calistir(is) / (baslat, is): olağan yol. Veritabanı okuması, dosya kopyası,
//     ağ isteği; sonucu tk::Zamanlama::gonderici ile ana iş parçacığına döner, orada canlılığa
//     bakılır (core/canli.h). Sayılır; sınama başlatıcı verip sırayla çalıştırabilir. Tcl'e hiç
//     dokunmaz.
//  2. core::parcalarda / core::okuma_parcalarinda (core/parcalar.h): eldeki veriyi parçalara bölüp
//     bekleyen çatal-birleş. İşçileri 1. yolla başlar; çağıran hepsini bekler. parcalarda Tcl'siz ve
//     veritabanısız hesaba (sıralama, süzme, satır kurma; ana iş parçacığının onu beklediği yerler
//     başlıkta), okuma_parcalarinda yalnızca arka işlerin paralel veritabanı okumasına.
//  3. Sahibinin üyesi olup yıkıcısında beklenen std::thread: iş parçacığı sahibinin nesnelerini
//     kullanır ve onlardan önce bitmelidir (platform/x11_pano.cpp'nin kendi X bağlantısının
//     döngüsü, capture/yakalama.cpp'nin yakalama işleri, update/kurulum_penceresi.cpp'nin
//     kurulum işi: pencere onu bekler).
//  4. Ayrılmış, sayılmayan std::thread: yalnızca kendi kopyalarına (dosya tanıtıcısı, süreç
//     numarası) dokunan ve sürecin sonunu bekletmemesi gereken işler: platform/sistem.cpp'de
//     çocuk sürecin çıktısını okuyan ve onu bekleyen (zombi kalmasın) iş parçacıkları;
//     capture/sayfa_okuyucu.cpp'nin sayfa okuma işçisi (takılan bir tarayıcıda kapanışı
//     bekletmez; başlatıcı verilmezse).
// Yeni bir std::thread bu listeye girmeden yazılmaz.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace morvadelin::core {

using IsBaslatici = std::function<void(std::function<void()>)>;

namespace ayrinti {

struct ArkaSayaci {
  std::mutex m;
  std::condition_variable cv;
  std::size_t suren = 0;
};

// Hiç yıkılmaz: süreç sonlandırıcılarından sonra biten bir iş de sayacı yerinde bulur.
inline ArkaSayaci& arka_sayaci() {
  static ArkaSayaci* s = new ArkaSayaci;
  return *s;
}

}  // namespace ayrinti

// Ayrılmış iş parçacığında, sayılarak. İş parçacığı açılamazsa atar (sayılmaz).
inline void arkada_calistir(std::function<void()> is) {
  auto& s = ayrinti::arka_sayaci();
  {
    std::lock_guard k(s.m);
    ++s.suren;
  }
  try {
    std::thread([is = std::move(is)]() mutable {
      is();
      // Yakaladıkları (paylaşılan nesneler, geri çağrılar) sayım düşmeden bırakılır: bekleyen,
      // iş bittiğinde onların da gittiğini bilir.
      is = nullptr;
      auto& s = ayrinti::arka_sayaci();
      std::lock_guard k(s.m);
      if (--s.suren == 0) s.cv.notify_all();
    }).detach();
  } catch (...) {
    std::lock_guard k(s.m);
    if (--s.suren == 0) s.cv.notify_all();
    throw;
  }
}

inline void arkada_calistir(const IsBaslatici& baslat, std::function<void()> is) {
  if (baslat)
    baslat(std::move(is));
  else
    arkada_calistir(std::move(is));
}

// Ayrılmış işlerin hepsi bitene ya da sınır dolana dek bekler; hepsi bittiyse true.
inline bool arka_isleri_bekle(std::chrono::milliseconds sinir) {
  auto& s = ayrinti::arka_sayaci();
  std::unique_lock k(s.m);
  return s.cv.wait_for(k, sinir, [&] { return s.suren == 0; });
}

}  // namespace morvadelin::core
