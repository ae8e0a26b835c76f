#!/usr/bin/env bash
# Debian paketlerini kurar; ikinci kez çalışınca eksik yoksa hiçbir şey yapmaz.
#   scripts/bagimliliklar.sh          derleme ve çalıştırma paketleri
#   scripts/bagimliliklar.sh --test   bunlara ek olarak test paketleri
set -euo pipefail

DERLEME=(
  cmake g++ make ninja-build pkg-config
  tcl8.6-dev tk8.6-dev
  libsqlite3-dev nlohmann-json3-dev libicu-dev libpcre2-dev
  libcairo2-dev libpango1.0-dev libpixman-1-dev libqrencode-dev
  libssl-dev libcurl4-openssl-dev libzip-dev libcups2-dev
  libx11-dev libxcb1-dev libxrandr-dev libxtst-dev libxfixes-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-color-emoji fonts-liberation2 fonts-dejavu-core
  xdg-utils xdg-user-dirs
)
TEST=(
  xvfb xauth openbox xdotool x11-utils x11-apps netpbm
  sqlite3 unzip cups cups-bsd cups-client
)

paketler=("${DERLEME[@]}")
if [ "${1:-}" = "--test" ]; then paketler+=("${TEST[@]}"); fi

eksik=()
for p in "${paketler[@]}"; do
  durum=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$durum" = "install ok installed" ] || eksik+=("$p")
done
if [ ${#eksik[@]} -eq 0 ]; then
  echo "bagimliliklar: tüm paketler kurulu"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "bagimliliklar: şu paketler eksik; kurmak için:"
  echo "sudo apt-get install -y ${eksik[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${eksik[@]}"
