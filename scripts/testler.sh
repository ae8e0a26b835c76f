#!/usr/bin/env bash
# Bağımlılıkları kurar, testleri temizleyicilerle derler, kendi X sunucusunu (Xvfb) ve pencere
# yöneticisini (openbox) başlatır, bütün testleri tr_TR.UTF-8 yerel ayarıyla çalıştırır ve CTest
# özetini yazar.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cd "$kok"
scripts/bagimliliklar.sh --test

derleme=${MORVADELIN_TEST_DERLEME:-build-test}
# Ninja ile derlenir; başka üreticiyle kurulmuş eski bir derleme klasörü baştan kurulur.
if [ -f "$derleme/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$derleme/CMakeCache.txt"; then
  rm -rf "$derleme"
fi
cmake -S . -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVADELIN_SANITIZE=ON >/dev/null
cmake --build "$derleme" -j"$(nproc)"

gecici=$(mktemp -d /tmp/morvadelin-test.XXXXXX)
pidler=()
temizle() {
  for p in "${pidler[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

# Boş bir ekran numarası: başka bir X sunucusuyla çakışmasın.
ekran=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then ekran=$n; break; fi
done
[ -n "$ekran" ] || { echo "testler: boş X ekranı bulunamadı" >&2; exit 1; }
Xvfb ":$ekran" -screen 0 1920x1080x24 -nolisten tcp >"$gecici/xvfb.log" 2>&1 &
pidler+=($!)
export DISPLAY=":$ekran"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "testler: Xvfb başlamadı" >&2; cat "$gecici/xvfb.log" >&2; exit 1; }
openbox >"$gecici/openbox.log" 2>&1 &
pidler+=($!)

# Eczane bilgisayarının yerel ayarı: Tcl LC_CTYPE'ı buradan kurar, yerel ayara bağlı kusurlar burada görünür.
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
export LSAN_OPTIONS="suppressions=$kok/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export XDG_RUNTIME_DIR="$gecici/calisma"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
export MORVADELIN_TEST_CIKTI="${MORVADELIN_TEST_CIKTI:-$kok/$derleme/test-cikti}"
mkdir -p "$MORVADELIN_TEST_CIKTI"

ctest --test-dir "$derleme" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
