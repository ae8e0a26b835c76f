#pragma once
// Terminaller arası tazeleme: hiçbir terminale başkasının yazdığı söylenmez; her terminal 15 sn'de bir
// paylaşılan veritabanı dosyasının değişme zamanına bakar. Zaman ilerlediyse menü rozetleri yeniden
// sayılır ve yalnızca öndeki sayfa tazelenir.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace morvadelin::shell {

using Damga = std::optional<std::int64_t>;

// Dosyanın değişme zamanı, dosya sisteminin bildirdiği tam nanosaniye; incelenemezse boş. Hiç atmaz.
Damga db_damga(const std::filesystem::path& yol);

// Döngünün üzerinde iş yaptığı son damga. Boş damga (dosya okunamadı) eskisini korur: klasör yeniden
// ulaşılınca, arada değişmişse ilk vuruş tazeler.
struct DamgaIzi {
  Damga son;
  // Yeni bir damga görüldüyse true ve son damga o olur.
  bool degisti(const Damga& simdiki) {
    if (!simdiki || simdiki == son) return false;
    son = simdiki;
    return true;
  }
};

// Pencerenin durumu bir vuruşun iş yapmasına izin veriyor mu: var, gizli ya da simge durumunda
// değil, hiçbir pencere ya da kart girdiyi tutmuyor.
bool vurus_yapilir(bool var, const std::optional<std::string_view>& durum, bool tutma_var);

}  // namespace morvadelin::shell
