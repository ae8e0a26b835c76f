#!/usr/bin/env bash
# Bağımlılıkları kurar, programı derler ve başlatır. Geliştirme çalıştırmasında program ve veri
# klasörü derlenen çalıştırılabilir dosyanın yanındadır (build/), kaynak ağacının içinde değil.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cd "$kok"
scripts/bagimliliklar.sh
derleme=${MORVADELIN_DERLEME:-build}
cmake -S . -B "$derleme" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVADELIN_TESTS=OFF -DMORVADELIN_BENCH=OFF >/dev/null
cmake --build "$derleme" -j"$(nproc)" --target morvadelin
exec "$derleme/morvadelin"
