#!/usr/bin/env bash
# Bağımlılıkları kurar, programı derler ve başlatır. Geliştirme çalıştırmasında program ve veri
# klasörü derlenen çalıştırılabilir dosyanın yanındadır (build/), kaynak ağacının içinde değil.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cd "$kok"
scripts/bagimliliklar.sh
derleme=${MORVADELIN_DERLEME:-build}
# Ninja ile derlenir; başka üreticiyle kurulmuş eski bir derleme klasörü baştan kurulur.
if [ -f "$derleme/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$derleme/CMakeCache.txt"; then
  rm -rf "$derleme"
fi
cmake -S . -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVADELIN_TESTS=OFF -DMORVADELIN_BENCH=OFF >/dev/null
cmake --build "$derleme" -j"$(nproc)" --target morvadelin
exec "$derleme/morvadelin"
