#!/usr/bin/env bash
# Debian paketlerini kurar; ikinci kez çalışınca eksik yoksa hiçbir şey yapmaz.
#   scripts/bagimliliklar.sh          derleme ve çalıştırma paketleri
#   scripts/bagimliliklar.sh --test   bunlara ek olarak test paketleri ve tr_TR.UTF-8 yerel ayarı
#                                     (testler eczane bilgisayarının yerel ayarıyla koşar)
set -euo pipefail

DERLEME=(
  cmake g++ make ninja-build pkg-config
  tcl8.6-dev tk8.6-dev
  libsqlite3-dev nlohmann-json3-dev libicu-dev libpcre2-dev
  libcairo2-dev libpango1.0-dev libpixman-1-dev libqrencode-dev
  libssl-dev libcurl4-openssl-dev libzip-dev libcups2-dev
  libx11-dev libxcb1-dev libxrandr-dev libxtst-dev libxfixes-dev libxext-dev
  # Ölçümler: süreç dışından boyamalar (DAMAGE).
  libxdamage-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-color-emoji fonts-liberation2 fonts-dejavu-core
  xdg-utils xdg-user-dirs
  # Güncelleme paketinin köken imzası ve kurulumu; paketin kütüphane bağımlılıkları (dpkg-shlibdeps).
  debsig-verify pkexec dpkg-dev
)
TEST=(
  xvfb xauth openbox xdotool x11-utils x11-apps netpbm
  sqlite3 unzip cups cups-bsd cups-client locales
  tk8.6 python3 openssl
)
# Güncelleme kurulumu sınaması: atılacak yayıncı anahtarı (gpg) ve paketin köken imzası (debsigs).
TEST+=(gnupg debsigs)
# Paketin Debian denetimi (lintian); yönetici izninin gerçek pkexec'le sınaması: testin kendi sistem
# veri yolu ve polkit hizmeti.
TEST+=(lintian dbus-daemon polkitd)
# Baskı testleri: basılan etiket ve fişlerdeki QR kodlarını zbarimg okur (cupsd ve lpadmin yukarıda).
TEST+=(zbar-tools)
# Türkçe klavyeyle yazı sınaması: ekranın düzenini setxkbmap değiştirir, düzenler xkb-data'dadır.
TEST+=(x11-xkb-utils xkb-data)
# Ortak klasör sınaması: gerçek bir sshfs bağı, testin kendi başlattığı sshd'ye (FUSE bağının
# kilitleri öteki bağa ulaşmaz; program böyle klasörü reddeder).
TEST+=(openssh-server sshfs)
# Reçete yakalamanın uçtan uca sınaması gerçek bir tarayıcıdan: Debian'ın chromium'u.
TEST+=(chromium)
# Klavye düzeni değişince yakalama ikinci bir gerçek tarayıcıyla da: Firefox ESR.
TEST+=(firefox-esr)
# Wayland masaüstünde yakalama: başsız sway ve XWayland; Wayland tarafına tuşlar (wtype), panosu
# (wl-clipboard) ve görüntüsü (grim); kökün nobody'nin XWayland'ine bağlanması için xhost.
TEST+=(sway xwayland wtype wl-clipboard grim x11-xserver-utils)
YEREL=tr_TR.UTF-8

# Boru yerine metin: grep -q erken çıkınca locale SIGPIPE alır, pipefail bunu "yok" sayardı.
yerel_var() { grep -qixE 'tr_TR\.utf-?8' <<<"$(locale -a 2>/dev/null)"; }

test_kipi=false
paketler=("${DERLEME[@]}")
if [ "${1:-}" = "--test" ]; then
  test_kipi=true
  paketler+=("${TEST[@]}")
fi

eksik=()
for p in "${paketler[@]}"; do
  durum=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$durum" = "install ok installed" ] || eksik+=("$p")
done
yerel_eksik=false
if $test_kipi && ! yerel_var; then yerel_eksik=true; fi
if [ ${#eksik[@]} -eq 0 ] && ! $yerel_eksik; then
  echo "bagimliliklar: tüm paketler kurulu"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#eksik[@]} -gt 0 ]; then
    echo "bagimliliklar: şu paketler eksik; kurmak için:"
    echo "sudo apt-get install -y ${eksik[*]}"
  fi
  if $yerel_eksik; then
    echo "bagimliliklar: $YEREL yerel ayarı yok; kurmak için:"
    echo "echo '$YEREL UTF-8' | sudo tee -a /etc/locale.gen >/dev/null && sudo locale-gen"
  fi
  exit 1
fi

if [ ${#eksik[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${eksik[@]}"
fi

# locale.gen'deki satır açılır (yoksa eklenir); locale-gen sonradan da çalışsa ayar kalır.
if $test_kipi && ! yerel_var; then
  if grep -qE "^[#[:space:]]*$YEREL UTF-8" /etc/locale.gen 2>/dev/null; then
    sed -i -E "s/^[#[:space:]]*($YEREL UTF-8)/\1/" /etc/locale.gen
  else
    echo "$YEREL UTF-8" >>/etc/locale.gen
  fi
  locale-gen >/dev/null
  yerel_var || { echo "bagimliliklar: $YEREL yerel ayarı kurulamadı" >&2; exit 1; }
fi
