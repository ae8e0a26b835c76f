#include "data/ayar_deposu.h"

#include "data/baglanti.h"

namespace morvadelin::data {

std::vector<std::pair<std::string, std::string>> VeritabaniAyarDeposu::hepsini_oku() {
  Baglanti con = db_baglan();
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& s : con.calistir("SELECT anahtar, deger FROM ayarlar")) r.emplace_back(s[0].metin(), s[1].metin());
  return r;
}

void VeritabaniAyarDeposu::yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) {
  Baglanti con = db_baglan();
  auto ifade =
      con.hazirla("INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger");
  for (const auto& [anahtar, deger] : kayitlar) ifade.calistir({anahtar, deger});
  // Bir deyim başarısız olursa buraya gelinmez; commit'siz kapanan bağlantı yazılanları atar.
  con.commit();
}

}  // namespace morvadelin::data
