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
cmake -S . -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVADELIN_SANITIZE=ON -DMORVADELIN_UYARI_HATA=ON >/dev/null
cmake --build "$derleme" -j"$(nproc)"

gecici=$(mktemp -d /tmp/morvadelin-test.XXXXXX)
pidler=()
temizle() {
  for p in "${pidler[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

# Kendi ekranı (boş bir numarada) ve openbox. -r: tuş kendiliğinden yinelenmez; yüklü makinede
# xdotool bırakmayı geç gönderirse tuş iki kez basılmış olmaz.
. "$kok/scripts/ekran_kur.sh"
ekran_kur testler "$gecici" 90 190 1920x1080x24 openbox -r || exit 1

# Eczane bilgisayarının yerel ayarı: Tcl LC_CTYPE'ı buradan kurar, yerel ayara bağlı kusurlar burada görünür.
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
export LSAN_OPTIONS="suppressions=$kok/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export XDG_RUNTIME_DIR="$gecici/calisma"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
export MORVADELIN_TEST_CIKTI="${MORVADELIN_TEST_CIKTI:-$kok/$derleme/test-cikti}"
mkdir -p "$MORVADELIN_TEST_CIKTI"

# --- Baskı testlerinin CUPS'u: kendi yapılandırması, kuyruğu ve soketiyle, sistemin cupsd'sine
# dokunmadan. Kuyruklar: morvadelin-fis (ham, aygıtı testin açtığı yerel soket), morvadelin-etiket
# ve morvadelin-ofis (çıktıyı dosyaya yazan, 60 x 40 mm ve A4 kâğıtlı). Testler CUPS_SERVER ve
# MORVADELIN_TEST_CUPS_* değişkenlerini okur; cupsd kalkmazsa değişkenler yine verilir ve testler düşer.
cups_kur() {
  local d="$gecici/cups" port=""
  # Süzgeçler ve arka uçlar lp kullanıcısıyla çalışır: biriktirme klasörüne inebilmeli.
  chmod 0711 "$gecici"
  mkdir -p "$d/spool" "$d/cache" "$d/state" "$d/log" "$d/ppd" "$d/cikti"
  chmod 1777 "$d/cikti"
  mkdir -m 1777 -p "$d/tmp"
  cat >"$d/cups-files.conf" <<EOC
ServerRoot $d
RequestRoot $d/spool
TempDir $d/tmp
CacheDir $d/cache
StateDir $d/state
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
Printcap $d/printcap
FileDevice Yes
EOC
  cat >"$d/cupsd.conf" <<EOC
Listen $d/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOC
  # Fiş kuyruğunun soket aygıtı için boş bir yerel kapı.
  for p in $(shuf -i 20000-60000 -n 50); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
  done
  export CUPS_SERVER="$d/cups.sock"
  export MORVADELIN_TEST_CUPS_FIS_PORT="${port:-0}"
  export MORVADELIN_TEST_CUPS_CIKTI="$d/cikti"
  if [ "$(id -u)" -ne 0 ]; then
    echo "testler: cupsd yalnızca kök kullanıcıyla kurulur; CUPS testleri düşecek" >&2
    return 0
  fi
  /usr/sbin/cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/log/cupsd.log" 2>&1 &
  pidler+=($!)
  for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  if ! lpstat -r >/dev/null 2>&1; then
    echo "testler: cupsd başlamadı; CUPS testleri düşecek" >&2
    cat "$d/log/cupsd.log" >&2
    return 0
  fi
  # cupsd "çalışıyor" dedikten sonra da bir bağlantıyı geri çevirebiliyor ("Bad file descriptor"
  # görüldü, kuyruk kurulmadan kaldı): her kuyruk lpstat'ta görünene, durumu tutana dek kurulur.
  kuyruk_kur() {  # ad, lpadmin'in geri kalanı
    local ad=$1; shift
    for _ in $(seq 50); do
      LC_ALL=C lpstat -p "$ad" >/dev/null 2>&1 && return 0
      lpadmin -p "$ad" -E "$@" >>"$d/log/lpadmin.log" 2>&1 || sleep 0.1
    done
    echo "testler: CUPS kuyruğu kurulamadı: $ad" >&2; cat "$d/log/lpadmin.log" >&2
  }
  durum_kur() {  # ad, lpstat'ta beklenen söz, komut
    local ad=$1 soz=$2 komut=$3
    for _ in $(seq 50); do
      LC_ALL=C lpstat -a "$ad" -p "$ad" 2>/dev/null | grep -q "$soz" && return 0
      "$komut" "$ad" >>"$d/log/lpadmin.log" 2>&1 || sleep 0.1
    done
    echo "testler: CUPS kuyruğunun durumu kurulamadı: $ad ($soz)" >&2; cat "$d/log/lpadmin.log" >&2
  }
  kuyruk_kur morvadelin-fis -v "socket://127.0.0.1:$port" -m raw
  kuyruk_kur morvadelin-etiket -v "file://$d/cikti/etiket.pdf" -P "$kok/tests/print/veri/etiket.ppd"
  kuyruk_kur morvadelin-ofis -v "file://$d/cikti/ofis.pdf" -P "$kok/tests/print/veri/ofis.ppd"
  kuyruk_kur morvadelin-reddeden -v "file:///dev/null" -m raw
  durum_kur morvadelin-reddeden "not accepting" cupsreject
  kuyruk_kur morvadelin-durmus -v "file:///dev/null" -m raw
  durum_kur morvadelin-durmus "disabled" cupsdisable
}
cups_kur
# --- CUPS sonu

ctest --test-dir "$derleme" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
