/*
 * Replaces two entries of the system call table, the mount list and the filesystem type lookup,
 * with lambdas that read this object's own state. bagla() feeds both from one call: a mountinfo
 * line goes to liste_ and a point with its type to turler_, so the two views agree. The lambdas
 * hold this, so they depend on the object staying at one address.
 */
#include "destek/sahte_baglar.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

namespace morvadelin::test {

namespace fs = std::filesystem;

std::string mountinfo_kacir(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
      // Five bytes hold the backslash, three octal digits and the terminator: a space is 32, so "a
      // b" becomes a\040b.
      char k[5];
      std::snprintf(k, sizeof k, "\\%03o", static_cast<unsigned char>(c));
      r += k;
    } else {
      r += c;
    }
  }
  return r;
}

SahteBaglar::SahteBaglar()
    : liste_("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"),
      degisiklik_([this](platform::SistemCagrilari& s) {
        s.bag_listesi = [this] { return liste_; };
        // gercek copies the old entry before the assignment replaces it; without the copy the
        // fallback would call itself.
        s.dosya_sistemi_turu = [this, gercek = s.dosya_sistemi_turu](const fs::path& yol) -> std::optional<long> {
          // En derin bağ kazanır: yol o bağın noktası ya da altıysa onun türü.
          const fs::path* en_iyi = nullptr;
          long tur = 0;
          for (const auto& [nokta, t] : turler_) {
            const auto ayrik = std::mismatch(nokta.begin(), nokta.end(), yol.begin(), yol.end());
            if (ayrik.first != nokta.end()) continue;
            // On equal depth the later entry wins, so mounting again on the same point hides the
            // earlier type.
            if (!en_iyi || std::distance(nokta.begin(), nokta.end()) >= std::distance(en_iyi->begin(), en_iyi->end())) {
              en_iyi = &nokta;
              tur = t;
            }
          }
          if (en_iyi) return fs::exists(yol) ? std::optional<long>(tur) : std::nullopt;
          return gercek(yol);
        };
      }) {}

void SahteBaglar::bagla(const fs::path& nokta, const std::string& tur, const std::string& kaynak, long f_type,
                        const std::string& kok, const std::string& secenekler) {
  fs::create_directories(nokta);
  // Canonical needs an existing path, hence the create first.
  const fs::path gercek = fs::canonical(nokta);
  liste_ += std::to_string(sira_) + " 22 0:" + std::to_string(sira_) + " " + mountinfo_kacir(kok) + " " +
            mountinfo_kacir(gercek.string()) + " rw,relatime shared:" + std::to_string(sira_) + " - " + tur + " " +
            mountinfo_kacir(kaynak) + " " + secenekler + "\n";
  ++sira_;
  turler_.emplace_back(gercek, f_type);
}

}  // namespace morvadelin::test
