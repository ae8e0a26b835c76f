#!/usr/bin/env bash
# Kodun sağlık sayıları, her seferinde aynı ölçüyle: src/tk dışındaki ham Tcl_/Tk_ çağrıları,
# gövdesi yalnızca yorum olan catch blokları (kaçı tk::TclHatasi), canlılık kalıpları, boşta
# dilimleme yerleri, programın bağında hiç erişilmeyen src/ işlevleri ve (araç varsa) yinelenen
# parça çiftleri. Ölçüm içindir; testlerden çalışmaz.
#
#   scripts/saglik_sayilari.sh            sayılar (bağ ölçümü dahil; build-olcu/ klasörünü kurar)
#   scripts/saglik_sayilari.sh --bagsiz   bağ ölçümü olmadan
#   scripts/saglik_sayilari.sh --liste    erişilmeyen işlevleri ve yorumlu catch'leri de yazar
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cd "$kok"
bag=1 liste=0
for a in "$@"; do
  case "$a" in
    --bagsiz) bag=0 ;;
    --liste) liste=1 ;;
    *) echo "saglik_sayilari: bilinmeyen seçenek: $a" >&2; exit 2 ;;
  esac
done

kaynaklar() { git ls-files -- 'src/*.cpp' 'src/*.h'; }

echo "== $(git rev-parse --short HEAD)"

# Ham Tcl/Tk C çağrıları (bağlayıcının dışında).
# Hiç çağrı kalmayınca grep 1 döner: sayı yine 0 yazılsın.
ham=$(kaynaklar | grep -v '^src/tk/' | { xargs grep -oE '\b(Tcl|Tk)_[A-Za-z]+[[:space:]]*\(' || true; } | wc -l)
echo "ham Tcl_/Tk_ çağrısı (src/tk dışı): $ham"
kaynaklar | grep -v '^src/tk/' | { xargs grep -cE '\b(Tcl|Tk)_[A-Za-z]+[[:space:]]*\(' || true; } | { grep -v ':0$' || true; } |
  sort -t: -k2 -nr | head -5 | sed 's/^/  /'

# Gövdesi yalnızca yorum (ya da boş) olan catch blokları.
kaynaklar | xargs perl -0777 -ne '
  while (/catch\s*\(([^()]*)\)\s*\{((?:\s|\/\/[^\n]*\n|\/\*.*?\*\/)*)\}/sg) {
    my ($tur, $govde) = ($1, $2);
    my $satir = 1 + (() = substr($_, 0, $-[0]) =~ /\n/g);
    my $yorumlu = ($govde =~ /\S/) ? "yorum" : "bos";
    $tur =~ s/\s+/ /g;
    print "$ARGV:$satir\t$yorumlu\t$tur\n";
  }' >/tmp/saglik_catch.$$ || true
yorum=$(grep -c $'\tyorum\t' /tmp/saglik_catch.$$ || true)
bos=$(grep -c $'\tbos\t' /tmp/saglik_catch.$$ || true)
tcl=$(grep $'\tyorum\t' /tmp/saglik_catch.$$ | grep -c 'TclHatasi' || true)
echo "yalnızca yorumlu catch: $yorum (TclHatasi: $tcl); bomboş catch: $bos"
[ "$liste" = 1 ] && sed 's/^/  /' /tmp/saglik_catch.$$
rm -f /tmp/saglik_catch.$$

# Canlılık kalıpları: geçiş sayısı ve dosya sayısı.
# Kapi: elle kurulan kilitli kapı yapısının tanımları; core::Canli: tek sahipli nesnenin canlılığı (core/canli.h).
for k in 'shared_ptr<bool>' 'weak_from_this' 'core::Canli<' 'struct (\w+::)?Kapi\s*\{' 'yasiyorsa' 'gorunus_isi' 'sessiz_gec\('; do
  n=$(kaynaklar | xargs grep -oP "$k" | wc -l || true)
  d=$(kaynaklar | xargs grep -lP "$k" | wc -l || true)
  echo "canlılık $k: $n ($d dosya)"
done

# Boşta dilimleme: after_idle ile işini bölen yerler (src/tk dışında), dosya başına.
dil=$(kaynaklar | grep -v '^src/tk/' | xargs grep -lE '\bafter_idle\(' | wc -l)
echo "after_idle kullanan dosya (src/tk dışı): $dil"

# Hiç erişilmeyen işlevler: programı -ffunction-sections ile derleyip --gc-sections bağında atılan
# bölümlerden src/'nin satır dışı (T/t) işlevleri; başlıktaki satır içi ve şablon kopyaları (W) ile
# kütüphanelerin şablon örnekleri (std::, nlohmann::) sayılmaz. Testlerin bilerek kullandığı
# dikişler (yollar_kur, saat_degistir ...) saglik_dikisleri.txt'de nedenleriyle durur ve ayrı
# sayılır; "erişilmeyen" kalan ölü koddur.
if [ "$bag" = 1 ]; then
  d=build-olcu
  cmake -S . -B "$d" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVADELIN_TESTS=OFF -DMORVADELIN_BENCH=OFF \
    -DCMAKE_CXX_FLAGS=-ffunction-sections -DCMAKE_C_FLAGS=-ffunction-sections \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections,--print-gc-sections" >/dev/null
  rm -f "$d/morvadelin"
  cmake --build "$d" --target morvadelin -j"${OLCU_IS:-4}" 2>&1 |
    grep -oP "removing unused section '\.text\.\K[^']+' in file '[^']+'" |
    sed -E "s/' in file '/\t/; s/'$//" >"$d/atilan.txt" || true
  # Her nesnenin satır dışı işlevleri.
  find "$d" -maxdepth 1 -name 'libmorvadelin_*.a' | cat - <(find "$d/CMakeFiles/morvadelin.dir" -name '*.o') |
    xargs nm -A --defined-only 2>/dev/null | awk 'NF >= 3 && ($(NF-1) == "T" || $(NF-1) == "t") {print $NF}' | sort -u >"$d/satir_disi.txt"
  cut -f1 "$d/atilan.txt" | sed 's/\[.*//' | sort -u | comm -12 - "$d/satir_disi.txt" | c++filt |
    grep '^morvadelin::' | grep -v -e '{lambda' | sort -u >"$d/erisilmeyen.txt"
  grep -vE '^(#|$)' scripts/saglik_dikisleri.txt >"$d/dikis_desenleri.txt"
  grep -Ef "$d/dikis_desenleri.txt" "$d/erisilmeyen.txt" >"$d/dikisler.txt" || true
  grep -vEf "$d/dikis_desenleri.txt" "$d/erisilmeyen.txt" >"$d/olu.txt" || true
  echo "erişilmeyen src/ işlevi: $(wc -l <"$d/olu.txt") (ayrıca bilinen dikiş: $(wc -l <"$d/dikisler.txt"))"
  if [ "$liste" = 1 ]; then
    sed 's/^/  /' "$d/olu.txt"
    echo "  -- dikişler:"
    sed 's/^/  /' "$d/dikisler.txt"
  fi
fi

if command -v duplicates >/dev/null; then
  echo "yinelenen çift: $(duplicates --seconds 240 | head -1)"
fi
