#include "data/kosullu_yazim.h"

#include <sqlite3.h>

#include <algorithm>

namespace morvadelin::data {

std::optional<Degerler> sorgu_izi(Baglanti& con, Sql sorgu, const Degerler& p) {
  const auto satirlar = con.calistir(sorgu, p);
  if (satirlar.empty()) return std::nullopt;
  Degerler d;
  for (const auto& s : satirlar) d.insert(d.end(), s.degerler().begin(), s.degerler().end());
  return d;
}

std::optional<Degerler> iz_al(Baglanti& con, const IzOkuyucu& oku) {
  const bool islem = !con.islem_acik();
  if (islem) con.calistir("BEGIN");
  try {
    auto d = oku(con);
    if (islem) con.rollback();
    return d;
  } catch (...) {
    if (islem) con.rollback();
    throw;
  }
}

KosulluSonuc kosullu_yaz(Baglanti& con, const IzOkuyucu& oku, const Degerler& okunan,
                         const std::function<bool(Baglanti&)>& yaz) {
  // Açık işlemin yazdıkları sessizce atılmasın (ya da bu yazımla birlikte commit edilmesin).
  if (con.islem_acik()) throw VeritabaniHatasi(SQLITE_MISUSE, "koşullu yazım açık bir işlemin içinde");
  // Yazma kilidi okumadan önce: okuma ile yazma arasında başka terminal kaydı değiştiremez.
  con.calistir("BEGIN IMMEDIATE");
  KosulluSonuc r;
  try {
    r.simdi = oku(con);
    if (!r.simdi || *r.simdi != okunan) {
      con.rollback();
      r.durum = r.simdi ? KosulluSonuc::Durum::Degisti : KosulluSonuc::Durum::Silinmis;
      if (r.simdi) {
        const std::size_t ortak = std::min(okunan.size(), r.simdi->size());
        for (std::size_t i = 0; i < ortak; ++i)
          if (okunan[i] != (*r.simdi)[i]) r.degisenler.push_back(i);
        for (std::size_t i = ortak; i < std::max(okunan.size(), r.simdi->size()); ++i) r.degisenler.push_back(i);
      }
      return r;
    }
    if (!yaz(con)) {
      con.rollback();
      r.durum = KosulluSonuc::Durum::Vazgecildi;
      return r;
    }
    con.commit();
  } catch (...) {
    try {
      con.rollback();
    } catch (...) {
      // Geri alma da olmazsa bağlantının kapanışı işlemi atar.
    }
    throw;
  }
  r.simdi.reset();
  return r;
}

std::string degisti_metni(const KosulluSonuc& r, const std::vector<std::string_view>& adlar,
                          std::string_view yapilmadi, bool soru) {
  std::string m;
  if (r.durum == KosulluSonuc::Durum::Silinmis) {
    m = "Bu kayıt siz bakarken başka bir yerden silinmiş; hiçbir şey ";
    m += yapilmadi;
    m += ".";
    return m;
  }
  std::vector<std::string_view> degisen;
  bool kalemler = false;
  for (std::size_t i : r.degisenler) {
    if (i >= adlar.size()) {
      kalemler = true;
      continue;
    }
    if (!adlar[i].empty() && std::find(degisen.begin(), degisen.end(), adlar[i]) == degisen.end())
      degisen.push_back(adlar[i]);
  }
  if (kalemler) degisen.push_back("kalemler");
  m = "Bu kayıt siz düzenlerken başka bir yerde değişti";
  if (!degisen.empty()) {
    m += " (";
    for (std::size_t i = 0; i < degisen.size(); ++i) {
      if (i) m += ", ";
      m += degisen[i];
    }
    m += ")";
  }
  m += "; hiçbir şey ";
  m += yapilmadi;
  m += ".";
  if (soru) {
    m += "\n\n";
    m += YENIDEN_YUKLE_SORUSU;
  }
  return m;
}

}  // namespace morvadelin::data
