#!/usr/bin/env bash
# Görünüm karşılaştırması: bir değişikliğin ekranda piksel değiştirmediğini gösterir.
#   scripts/gorunum_karsilastir.sh cek KLASOR      bu ağacın pencere tablosundaki her pencerenin iki
#                                                  temada görüntüsü (1366x768, sabit saat) KLASOR'e
#   scripts/gorunum_karsilastir.sh fark ONCE SONRA iki çekimin aynı adlı görüntüleri piksel piksel;
#                                                  ayrı piksel varsa ya da bir görüntü eksikse çıkış 1
# Tipik kullanım: değişiklikten önce "cek /tmp/once", sonra "cek /tmp/sonra", "fark /tmp/once /tmp/sonra".
# Önce aynı ağacı iki kez çekip farkın 0 olduğunu görmek karşılaştırmanın kendisini sınar.
# Çekim testler.sh'ninki gibi bir ortamda koşar (kendi Xvfb'si, tr_TR.UTF-8); derleme
# klasörü MORVADELIN_TEST_DERLEME (öntanımlı build-test), yalnızca app_gui_test derlenir.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)

case "${1:-}" in
  cek)
    [ $# -eq 2 ] || { echo "kullanım: $0 cek KLASOR" >&2; exit 2; }
    hedef=$(realpath -m "$2")
    derleme=${MORVADELIN_TEST_DERLEME:-build-test}
    cd "$kok"
    # Yalnızca çeken test derlenir (derleme klasörü testler.sh'nin kurduğu).
    [ -f "$derleme/CMakeCache.txt" ] || { echo "gorunum: önce scripts/testler.sh ile $derleme kurulsun" >&2; exit 1; }
    cmake --build "$derleme" -j"${MORVADELIN_DERLEME_ISI:-8}" --target app_gui_test
    rm -rf "$hedef"
    mkdir -p "$hedef"
    gecici=$(mktemp -d /tmp/morvadelin-gorunum.XXXXXX)
    pidler=()
    temizle() {
      for p in "${pidler[@]}"; do kill "$p" 2>/dev/null || true; done
      wait 2>/dev/null || true
      rm -rf "$gecici"
    }
    trap temizle EXIT
    # Kendi X sunucusu, pencere yöneticisiz: başka hiçbir pencere görüntüye girmez, odak yalnızca
    # programın verdiği yerdedir (yöneticinin odak sırası koşudan koşuya değişip alanın seçimini
    # gösterir ya da göstermezdi).
    . "$kok/scripts/ekran_kur.sh"
    ekran_kur gorunum "$gecici" 191 290 1920x1080x24 yok -r || exit 1
    export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
    export LSAN_OPTIONS="suppressions=$kok/tests/lsan.supp:print_suppressions=0"
    export XDG_RUNTIME_DIR="$gecici/calisma"
    mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
    export MORVADELIN_TEST_CIKTI="$gecici/cikti"
    # Açılamayan ya da durulmayan pencere testi düşürür; çekilenler yine karşılaştırılabilir. Her tema
    # kendi sürecinde: süreç çapındaki önbellekler (sayımlar) öteki temanın koşusundan kalmasın.
    durum=0
    for tema in acik koyu; do
      MORVADELIN_GORUNUM_KLASORU="$hedef" "$derleme/tests/app_gui_test" \
        --gtest_filter="IkiTema/GorunumTest.HerPencereninGoruntusu/$tema" || durum=$?
    done
    n=$(find "$hedef" -name '*.pnm' | wc -l)
    echo "gorunum: $n görüntü $hedef içinde (çekimin çıkışı $durum)"
    [ "$n" -gt 0 ] && [ "$durum" -eq 0 ]
    ;;
  fark)
    [ $# -eq 3 ] || { echo "kullanım: $0 fark ONCE SONRA" >&2; exit 2; }
    python3 - "$2" "$3" <<'EOF'
import os, sys

def oku(yol):
    with open(yol, 'rb') as f:
        v = f.read()
    # P6\nEN BOY\n255\n ardından RGB.
    bas = v.split(b'\n', 3)
    en, boy = map(int, bas[1].split())
    return en, boy, bas[3]

once, sonra = sys.argv[1], sys.argv[2]
adlar = sorted(set(os.listdir(once)) | set(os.listdir(sonra)))
adlar = [a for a in adlar if a.endswith('.pnm')]
toplam = 0
eksik = 0
for ad in adlar:
    a, b = os.path.join(once, ad), os.path.join(sonra, ad)
    if not (os.path.exists(a) and os.path.exists(b)):
        print(f"EKSİK  {ad} ({'sonra' if os.path.exists(a) else 'önce'} çekiminde yok)")
        eksik += 1
        continue
    ea, ba, pa = oku(a)
    eb, bb, pb = oku(b)
    if (ea, ba) != (eb, bb):
        print(f"BOY    {ad}: {ea}x{ba} / {eb}x{bb}")
        toplam += ea * ba
        continue
    if pa == pb:
        continue
    fark = 0
    x0 = y0 = 10**9
    x1 = y1 = -1
    for i in range(0, len(pa), 3):
        if pa[i:i + 3] != pb[i:i + 3]:
            fark += 1
            p = i // 3
            x, y = p % ea, p // ea
            x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
    toplam += fark
    print(f"FARK   {ad}: {fark} piksel, {x0},{y0}–{x1},{y1} içinde")
print(f"gorunum: {len(adlar)} görüntü, {toplam} ayrı piksel, {eksik} eksik")
sys.exit(1 if toplam or eksik or not adlar else 0)
EOF
    ;;
  *)
    sed -n '2,10p' "$0" >&2
    exit 2
    ;;
esac
