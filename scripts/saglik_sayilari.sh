#!/usr/bin/env bash
# Kodun sağlık sayıları, her seferinde aynı ölçüyle: 900 satırı aşan src/ dosyaları, src/tk dışındaki
# ham Tcl_/Tk_ çağrıları, gövdesi yalnızca yorum olan catch blokları (kaçı tk::TclHatasi), sayılmayan
# sessiz catch'ler, canlılık kalıpları, iş parçacığı başlatan yerler, boşta dilimleme yerleri, onaltılı
# renk çiftleri, programın bağında hiç erişilmeyen src/ işlevleri (satır dışı ve satır içi) ve (araç
# varsa) yinelenen parça çiftleri. Ölçüm içindir; testlerden çalışmaz.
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

# 900 satırı aşan dosyalar.
uzun=$(kaynaklar | xargs wc -l | awk '$2 != "total" && $1 > 900 {print $2 " " $1}')
echo "900 satırı aşan src/ dosyası: $(printf '%s' "$uzun" | grep -c . || true)"
[ -n "$uzun" ] && printf '%s\n' "$uzun" | sed 's/^/  /'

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

# Sayılmayan sessiz catch'ler: tk::TclHatasi yakalayıp tk::sessiz_gec/sessiz_gecis_say'a uğramayan
# (yeniden atan ya da günlüğe yazan sayılmaz),
# ve std::exception ya da ... yakalayıp gövdesi yalnızca return/yorum olan ("pencere gitti") bloklar.
kaynaklar | xargs perl -0777 -ne '
  while (/catch\s*\(([^()]*)\)\s*(\{(?:[^{}]++|(?2))*\})/sg) {
    my ($tur, $govde) = ($1, $2);
    my $satir = 1 + (() = substr($_, 0, $-[0]) =~ /\n/g);
    next if $govde =~ /sessiz_gec|\bthrow\b|hata_yaz|hata_bildir|gunluge|gunluk_yaz/;
    (my $yalin = $govde) =~ s{//[^\n]*|/\*.*?\*/}{}sg;
    if ($tur =~ /TclHatasi/) { print "$ARGV:$satir\ttcl\n"; next; }
    print "$ARGV:$satir\tgenel\n" if $tur =~ /^\s*(\.\.\.|const\s+std::exception\s*&\s*\w*)\s*$/ && $yalin =~ /^\{\s*(return\b[^;]*;)?\s*\}$/s;
  }' >/tmp/saglik_sessiz.$$ || true
echo "sayılmayan sessiz catch: TclHatasi $(grep -c $'\ttcl' /tmp/saglik_sessiz.$$ || true), std::exception/... yalnız return $(grep -c $'\tgenel' /tmp/saglik_sessiz.$$ || true)"
[ "$liste" = 1 ] && sed 's/^/  /' /tmp/saglik_sessiz.$$
rm -f /tmp/saglik_sessiz.$$

# İş parçacığı başlatan yerler: std::thread/jthread kurulumu, std::async, pthread_create; ayrıca
# core::arkada_calistir çağrıları (core/arka_is.h'nin olağan yolu).
ip=$(kaynaklar | xargs grep -nP 'std::j?thread(\s+\w+)?\s*[({]|std::async\s*\(|pthread_create\s*\(' | grep -v 'std::thread::' || true)
echo "iş parçacığı başlatan yer (std::thread/jthread/async/pthread_create): $(printf '%s' "$ip" | grep -c . || true)"
[ "$liste" = 1 ] && [ -n "$ip" ] && printf '%s\n' "$ip" | sed 's/^/  /'
echo "core::arkada_calistir çağrısı: $(kaynaklar | xargs grep -oP '\barkada_calistir\s*\(' | wc -l) ($(kaynaklar | xargs grep -lP '\barkada_calistir\s*\(' | wc -l) dosya)"

# Onaltılı renk çiftleri: bir satırda 40 karakter içinde iki #RRGGBB; R("#..","#..") çiftleri.
cift() { kaynaklar | { xargs grep -nP "$1" || true; }; }
r1=$(cift '#[0-9A-Fa-f]{6}.{0,40}#[0-9A-Fa-f]{6}')
r2=$(printf '%s' "$r1" | grep -v '^src/ui/tema\.' || true)
r3=$(kaynaklar | grep -v '^src/ui/tema\.' | { xargs grep -oP 'R\(\s*"#[0-9A-Fa-f]{6}"\s*,\s*"#[0-9A-Fa-f]{6}"\s*\)' || true; })
say() { printf '%s' "$1" | grep -c . || true; }
dosya() { printf '%s' "$1" | grep . | cut -d: -f1 | sort -u | wc -l; }
echo "iki #RRGGBB'li satır: $(say "$r1") ($(dosya "$r1") dosya); ui/tema dışı: $(say "$r2") ($(dosya "$r2") dosya); R(\"#..\",\"#..\") tema dışı: $(say "$r3") ($(dosya "$r3") dosya)"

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
bd=$(kaynaklar | xargs grep -nP '\bbosta_dilimle\s*\(' | grep -v '^src/ui/sonra\.\|^src/ui/bosta' | { grep -vP ':\s*(void|bool)\s' || true; })
echo "ui::bosta_dilimle çağrısı: $(say "$bd") ($(dosya "$bd") dosya)"

# Hiç erişilmeyen işlevler: programı -ffunction-sections ile derleyip --gc-sections bağında atılan
# bölümlerden src/'nin satır dışı (T/t) işlevleri; başlıktaki satır içi ve şablon kopyaları (W) ile
# kütüphanelerin şablon örnekleri (std::, nlohmann::) sayılmaz. Testlerin bilerek kullandığı
# dikişler (yollar_kur, saat_degistir ...) saglik_dikisleri.txt'de nedenleriyle durur ve ayrı
# sayılır; "erişilmeyen" kalan ölü koddur.
if [ "$bag" = 1 ]; then
  d=build-olcu
  cmake -S . -B "$d" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVADELIN_TESTS=OFF -DMORVADELIN_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fkeep-inline-functions" -DCMAKE_C_FLAGS=-ffunction-sections \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections,--print-gc-sections" >/dev/null
  rm -f "$d/morvadelin"
  cmake --build "$d" --target morvadelin -j"${OLCU_IS:-4}" 2>&1 |
    grep -oP "removing unused section '\.text\.\K[^']+' in file '[^']+'" |
    sed -E "s/' in file '/\t/; s/'$//" >"$d/atilan.txt" || true
  # Her nesnenin satır dışı işlevleri.
  find "$d" -maxdepth 1 -name 'libmorvadelin_*.a' | cat - <(find "$d/CMakeFiles/morvadelin.dir" -name '*.o') |
    xargs nm -A --defined-only 2>/dev/null | awk 'NF >= 3 && ($(NF-1) == "T" || $(NF-1) == "t") {print $NF}' | sort -u >"$d/satir_disi.txt"
  # Adsız alandaki sınıfın satır içi üyeleri (derleyicinin yazdığı kurucu ve işleçler dahil)
  # -fkeep-inline-functions ile yerel (t) simge olur: satır dışı sanılmasınlar, kurucu, yıkıcı ve
  # işleçleri sayılmaz (satır içi ölçüdeki gibi).
  cut -f1 "$d/atilan.txt" | sed 's/\[.*//' | sort -u | comm -12 - "$d/satir_disi.txt" | c++filt |
    grep '^morvadelin::' | grep -v -e '{lambda' |
    perl -ne 'if (/\(anonymous namespace\)/) { my $ad = (split /\(/, s/\(anonymous namespace\)/{anon}/gr)[0];
      my @p = split /::/, $ad; (my $s = $p[-1]) =~ s/^~//; next if @p >= 2 && ($s eq $p[-2] || $p[-1] =~ /^operator/) }
      print' | sort -u >"$d/erisilmeyen.txt"
  grep -vE '^(#|$)' scripts/saglik_dikisleri.txt >"$d/dikis_desenleri.txt"
  grep -Ef "$d/dikis_desenleri.txt" "$d/erisilmeyen.txt" >"$d/dikisler.txt" || true
  grep -vEf "$d/dikis_desenleri.txt" "$d/erisilmeyen.txt" >"$d/olu.txt" || true
  echo "erişilmeyen src/ işlevi: $(wc -l <"$d/olu.txt") (ayrıca bilinen dikiş: $(wc -l <"$d/dikisler.txt"))"
  # Satır içi işlevler (-fkeep-inline-functions her birinin bir kopyasını yazar): bağda bütün
  # kopyaları atılan morvadelin:: işlevleri (W). Şablonlar ve yalnız derleme anında çağrılan
  # constexpr işlevler bu ölçüde yoktur ya da yanlışlıkla görünür; liste elle bakılır.
  find "$d" -maxdepth 1 -name 'libmorvadelin_*.a' | cat - <(find "$d/CMakeFiles/morvadelin.dir" -name '*.o') |
    xargs nm -A --defined-only 2>/dev/null | awk 'NF >= 3 && $(NF-1) == "W" {print $NF}' | sort -u >"$d/satir_ici.txt"
  cut -f1 "$d/atilan.txt" | sed 's/\[.*//' | sort -u >"$d/atilan_adlar.txt"
  # Bir kopyası bağda kalan (başka bir nesnede erişilen) işlev atılmış sayılmaz.
  nm --defined-only "$d/morvadelin" 2>/dev/null | awk '{print $NF}' | sort -u >"$d/kalan.txt"
  # Adı (dönüş türünden sonraki) morvadelin:: ile başlayan, şablon olmayan işlevler; derleyicinin
  # kendiliğinden yazdığı kurucu, yıkıcı ve işleçler sayılmaz (elle yazılanları da gider).
  comm -12 "$d/atilan_adlar.txt" "$d/satir_ici.txt" | comm -23 - "$d/kalan.txt" | c++filt | grep -v '{lambda' |
    perl -ne '(my $l = $_) =~ s/\(anonymous namespace\)/{anon}/g; my $ad = (split /\(/, $l)[0];
      next unless $ad =~ /^morvadelin::/ && $ad !~ /[< ]/; my @p = split /::/, $ad; (my $s = $p[-1]) =~ s/^~//; next if @p >= 2 && $s eq $p[-2]; next if $p[-1] =~ /^operator/;
      print' | sort -u >"$d/olu_satir_ici.txt"
  # Programın bağında erişilmeyen satır içi işlevlerin çoğu sınamaların gözlemcisidir (düğme,
  # tablo, sayaç okuyan erişimciler): adı tests/ ya da bench/ içinde çağrılıyorsa, ya da src/'de bir
  # nesne üstünden çağrılıyorsa (sınama dikişinin çağırdığı) ayrı sayılır. Adı hiçbir yerde
  # çağrılmayan ölüdür. Ad benzerliğiyle yapılır: ölü sayısı alt sınırdır.
  perl -e '
    my %cagri;
    for my $f (split /\n/, `git ls-files -- src tests bench | grep -E "\\.(h|cpp)\$"`) {
      open my $h, "<", $f or next; local $/; my $t = <$h>; close $h;
      my $sinama = $f !~ m{^src/};
      $cagri{$1} = 1 while $t =~ /(?:\.|->)\s*(\w+)\s*\(/g;
      $cagri{$1} = 1 while $t =~ /&\w+::(\w+)\b/g;
      if ($sinama) { $cagri{$1} = 1 while $t =~ /\b(\w+)\s*\(/g; }
    }
    open my $o, ">", "$ARGV[1]" or die; open my $g, ">", "$ARGV[2]" or die;
    open my $l, "<", $ARGV[0] or die;
    while (my $e = <$l>) { (my $ad = (split /\(/, $e)[0]) =~ s/\[abi:\w+\]//g; my $m = (split /::/, $ad)[-1];
      print { $cagri{$m} ? $g : $o } $e }' "$d/olu_satir_ici.txt" "$d/olu_satir_ici_yalniz.txt" "$d/gozlemci_satir_ici.txt"
  echo "erişilmeyen satır içi src/ işlevi (kurucu, yıkıcı, işleç ve şablon dışı): $(wc -l <"$d/olu_satir_ici.txt"); adı hiçbir yerde çağrılmayan: $(wc -l <"$d/olu_satir_ici_yalniz.txt"), sınamanın ya da dikişin çağırdığı: $(wc -l <"$d/gozlemci_satir_ici.txt")"
  [ "$liste" = 1 ] && sed 's/^/  /' "$d/olu_satir_ici_yalniz.txt"
  if [ "$liste" = 1 ]; then
    sed 's/^/  /' "$d/olu.txt"
    echo "  -- dikişler:"
    sed 's/^/  /' "$d/dikisler.txt"
  fi
fi

if command -v duplicates >/dev/null; then
  echo "yinelenen çift: $(duplicates --seconds 240 | head -1)"
fi
