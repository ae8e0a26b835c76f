#include "print/duz_fis.h"

#include <algorithm>

#include "core/metin.h"
#include "core/sayi.h"
#include "print/escpos.h"

namespace morvadelin::print {

namespace {

using namespace esc;

std::size_t uz(std::string_view s) { return core::uzunluk(s); }

std::string bosluk(long n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

bool yanlis_mi(const data::Deger& v) {
  switch (v.tur()) {
    case data::Deger::Tur::Bos:
      return true;
    case data::Deger::Tur::Tam:
      return v.tam() == 0;
    case data::Deger::Tur::Ondalik:
      return v.ondalik() == 0.0;
    default:
      return v.metin().empty();
  }
}

// Notun satırları: genel büyük harf (i de ı da I olur), boşluklarda bölünmüş, 22 karaktere dek
// açgözlü dizilmiş; daha uzun sözcük kendi satırında, bölünmeden.
std::vector<std::string> not_satirlari(std::string_view notu) {
  std::vector<std::string> satirlar;
  std::string satir;
  for (const auto& k : core::bosluklara_bol(core::buyuk_harf(notu))) {
    const std::string deneme = satir.empty() ? k : satir + " " + k;
    if (uz(deneme) <= 22) {
      satir = deneme;
    } else {
      if (!satir.empty()) satirlar.push_back(satir);
      satir = k;
    }
  }
  if (!satir.empty()) satirlar.push_back(satir);
  return satirlar;
}

void not_blogu(std::string& b, std::string_view notu, std::string_view kapat) {
  b += CENTER;
  b += BOLD1;
  b += esc_star();
  b += DBL1;
  for (const auto& s : not_satirlari(notu)) {
    b += enc(core::ortala(s, 24));
    b += NL;
  }
  b += kapat;
  b += esc_star();
  b += BOLD0;
}

std::string yer_yazisi(const std::string& yer) { return !yer.empty() && core::rakam_mi(yer) ? yer + " #" : yer; }

void selam(std::string& b, const std::string& eczane) {
  b += CENTER;
  b += "Acil Sifalar Dileriz    ";
  b += KALP;
  b += enc("    " + eczane);
  b += NL;
}

}  // namespace

std::string aski_duz_fis(const AskiKaydi& k, std::optional<bool> soguk, const std::string& eczane) {
  if (soguk && std::none_of(k.kalemler.begin(), k.kalemler.end(),
                            [](const AskiKalemi& kl) { return kalem_var_mi(kl.miktar); }))
    return {};
  constexpr int GEN = FIS_SUTUN;
  std::string b;
  b += INIT;
  b += CENTER;
  if (const std::string notu = k.not_.metin(); !notu.empty()) not_blogu(b, notu, NRM);

  const std::string sol1 = (yanlis_mi(k.hasta_payi) ? std::string("0,00") : k.hasta_payi.metin()) + " TL";
  const bool bir = (k.ucret_alindi.tur() == data::Deger::Tur::Tam && k.ucret_alindi.tam() == 1) ||
                   (k.ucret_alindi.tur() == data::Deger::Tur::Ondalik && k.ucret_alindi.ondalik() == 1.0);
  const bool sifir = (k.ucret_alindi.tur() == data::Deger::Tur::Tam && k.ucret_alindi.tam() == 0) ||
                     (k.ucret_alindi.tur() == data::Deger::Tur::Ondalik && k.ucret_alindi.ondalik() == 0.0);
  const std::string sol2 = bir ? "UCRET ALINDI" : sifir ? "UCRET ALINMADI" : "";
  const std::string yer =
      (soguk && *soguk && !k.aski_yeri_soguk.metin().empty()) ? k.aski_yeri_soguk.metin() : k.aski_yeri.metin();
  const std::string yer_yazi = yer_yazisi(yer);
  const long sol_gen = 2 * static_cast<long>(std::max(uz(sol1), uz(sol2)));
  const long sag_gen = std::max(10L, 2 * static_cast<long>(uz(yer_yazi)));
  if (!yer_yazi.empty() && sol_gen + 2 + sag_gen <= GEN) {
    // Ücret ve yer yan yana: ücret solda çift boy, "POSET YERI" ve yer sağ kenarda biter.
    b += LEFT;
    b += BOLD1;
    b += BIG;
    b += enc(sol1);
    b += NRM;
    b += bosluk(GEN - 2 * static_cast<long>(uz(sol1)) - 10);
    b += "POSET YERI";
    b += NL;
    if (!sol2.empty()) {
      b += BIG;
      b += enc(sol2);
      b += bosluk(core::taban_bol(std::int64_t{GEN - 2 * static_cast<long>(uz(sol2)) - 2 * static_cast<long>(uz(yer_yazi))},
                                  std::int64_t{2}));
      b += enc(yer_yazi);
      b += NRM;
      b += NL;
    } else {
      b += bosluk(GEN - 2 * static_cast<long>(uz(yer_yazi)));
      b += BIG;
      b += enc(yer_yazi);
      b += NRM;
      b += NL;
    }
    b += BOLD0;
    b += esc_dash();
  } else {
    b += CENTER;
    b += BIG;
    b += enc(sol1);
    b += NL;
    b += NRM;
    if (!sol2.empty()) {
      b += CENTER;
      b += BOLD1;
      b += DBL1;
      b += enc(core::ortala(sol2, 24));
      b += NL;
      b += NRM;
    } else if (k.ucret_alindi.bos()) {
      // Kaydedilmemiş ücret: elle işaretlensin diye iki seçenek de basılır.
      b += LEFT;
      b += BOLD1;
      b += core::sola_yasla("ALINDI", 24) + core::saga_yasla("ALINMADI", 24);
      b += NL;
    }
    b += BOLD0;
    b += esc_dash();
    if (!yer_yazi.empty()) {
      b += CENTER;
      b += BOLD1;
      b += "POSET YERI";
      b += NL;
      b += DBL1;
      b += enc(core::ortala(yer_yazi, 24));
      b += NL;
      b += NRM;
      b += BOLD0;
      b += esc_dash();
    }
  }

  if (soguk) {
    b += CENTER;
    b += BOLD1;
    b += *soguk ? "*** SOGUK ZINCIR - BUZDOLABI ***" : "NORMAL POSET (1/2)";
    b += NL;
    b += BOLD0;
    b += esc_dash();
  }

  const std::string hasta = k.hasta_adi.metin();
  b += BOLD1;
  if (uz(hasta) <= 24) {
    b += DBL1;
    b += enc(core::ortala(hasta, 24));
    b += NL;
    b += NRM;
  } else {
    b += enc(core::ortala(core::dilim(hasta, 0, 48), 48));
    b += NL;
  }
  b += BOLD0;
  b += esc_dash();
  b += LEFT;

  const bool uzaktan = !yanlis_mi(k.uzaktan_recete);
  auto recete_str = [](const data::Deger& v) { return yanlis_mi(v) ? std::string("-") : v.metin(); };
  auto aski_str = [](const data::Deger& v) {
    const std::int64_t n = say(v);
    return n == 0 ? std::string("-") : std::to_string(n);
  };
  b += BOLD1;
  b += uzaktan ? core::sola_yasla("ILAC", 42) + "RECETE"
               : core::sola_yasla("ILAC", 36) + core::ortala("RECETE", 6) + core::ortala("ASKI", 6);
  b += BOLD0;
  b += NL;
  b += esc_dash();
  for (const auto& kl : k.kalemler) {
    const std::string ad = kl.ilac_adi.metin();
    if (uzaktan)
      b += enc(core::sola_yasla(core::dilim(ad, 0, 42), 42) + core::ortala(recete_str(kl.recete_miktari), 6));
    else
      b += enc(core::sola_yasla(core::dilim(ad, 0, 36), 36) + core::ortala(recete_str(kl.recete_miktari), 6) +
               core::ortala(aski_str(kl.miktar), 6));
    b += NL;
  }
  b += esc_dash();

  std::string haz;
  for (const std::string& p : {k.koyma_zamani.metin(), k.recete_no.metin()}) {
    if (p.empty()) continue;
    if (!haz.empty()) haz += " - ";
    haz += p;
  }
  b += LEFT;
  b += enc(core::dilim(haz, 0, 80));
  b += NL;
  selam(b, eczane);
  if (const std::string rno = k.recete_no.metin(); !rno.empty()) {
    b += RIGHT;
    b += qr_blogu(rno);
  }
  b += LEFT;
  b += FEED1;
  b += CUT;
  return b;
}

std::string siparis_duz_fis(const SiparisKaydi& k, std::int64_t sip_id, const std::string& odeme,
                            const std::string& cikis, const std::string& notu, const std::string& eczane) {
  const std::string qr_data = "SIP-" + std::to_string(sip_id);
  std::string b;
  b += INIT;
  b += CENTER;
  if (!notu.empty()) not_blogu(b, notu, NRM);
  b += CENTER;

  const std::string hasta = k.hasta_adi.metin();
  const std::size_t n = uz(hasta);
  if (n <= 16) {
    b += DBL1;
    b += enc(core::ortala(hasta, 24));
    b += NL;
    b += NRM;
  } else if (n <= 24) {
    b += UZUN;
    b += enc(core::ortala(hasta, 48));
    b += NL;
    b += NRM;
  } else {
    b += BOLD1;
    b += enc(core::ortala(core::dilim(hasta, 0, 48), 48));
    b += NL;
    b += BOLD0;
  }
  b += esc_dash();

  if (const std::string yer = k.aski_yeri.metin(); !yer.empty()) {
    b += CENTER;
    b += BOLD1;
    b += "ASKI YERI";
    b += NL;
    b += DBL1;
    b += enc(core::ortala(yer_yazisi(yer), 24));
    b += NL;
    b += NRM;
    b += BOLD0;
    b += esc_dash();
  }

  b += LEFT;
  for (const auto& kl : k.kalemler) {
    b += enc("  " + std::to_string(say(kl.miktar)) + " Adet  " + core::dilim(kl.ilac_adi.metin(), 0, 42));
    b += NL;
  }
  b += esc_dash();
  b += CENTER;

  // Ödenmemiş ücret ve yapılmamış çıkış iki kat boyda, yıldızlı: gözden kaçmasın.
  auto uyari = [&b](const std::string& metin) {
    b += UYARI;
    b += enc(core::ortala("*** " + metin + " ***", 48));
    b += NL;
    b += NRM;
  };
  auto koyu = [&b](const std::string& metin) {
    b += BOLD1;
    b += enc(metin);
    b += NL;
    b += BOLD0;
  };
  const std::string odeme_ust = core::buyuk_harf(core::kirp(odeme));
  std::string noktasiz = odeme_ust;
  for (size_t i; (i = noktasiz.find("İ")) != std::string::npos;) noktasiz.replace(i, std::string("İ").size(), "I");
  if (odeme_ust.find("ALINMADI") != std::string::npos || noktasiz.find("ALINMADI") != std::string::npos)
    uyari(odeme_ust);
  else
    koyu(core::kirp(odeme));
  if (!cikis.empty()) {
    const std::string cikis_ust = core::buyuk_harf(core::kirp(cikis));
    if (cikis_ust.find("YAPILMADI") != std::string::npos)
      uyari(cikis_ust);
    else
      koyu(core::kirp(cikis));
  }
  b += esc_dash();

  const std::string zaman = k.koyma_zamani.metin();
  std::string alt = zaman.empty() ? qr_data : "Tarih: " + core::dilim(zaman, 0, 16) + " - " + qr_data;
  b += LEFT;
  b += enc(core::dilim(alt, 0, 80));
  b += NL;
  selam(b, eczane);
  b += RIGHT;
  b += qr_blogu(qr_data);
  b += FEED3;
  b += CUT;
  return b;
}

}  // namespace morvadelin::print
