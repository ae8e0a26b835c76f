#!/usr/bin/env bash
# Sınama sayfalarının gerçek tarayıcı panoları: tests/capture/veri/*.html sayfaları Debian'ın
# chromium'u ve firefox-esr'ı ile kendi Xvfb ekranında, openbox altında açılır; sayfaya boş bir
# yerden tıklanır, XTest ile Ctrl+A, Ctrl+C basılır ve panonun "text/html" ile "UTF8_STRING"
# hedefleri tests/capture/veri/tarayici/<sayfa>.<tarayıcı>.html ve .txt olarak yazılır.
# Ayrıştırıcının testleri bu dosyaları okur; betik testlerden çalışmaz, dosyalar depodadır.
#
# Son çalıştırma: Chromium 156.0.8078.159 (chromium 156.0.8078.159-1~deb12u1) ve
# Mozilla Firefox 153.9.0esr (firefox-esr 153.9.0esr-1~deb12u1), Debian 12, tr_TR.UTF-8.
#
# Gerekenler: chromium firefox-esr xvfb xauth openbox xdotool xclip x11-utils.
#   scripts/tarayici_panolari.sh [sayfa.html ...]   (varsayılan: bütün sayfalar)
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
veri="$kok/tests/capture/veri"
cikti="$veri/tarayici"
mkdir -p "$cikti"
for p in chromium firefox-esr Xvfb openbox xdotool xclip xdpyinfo; do
  command -v "$p" >/dev/null || { echo "tarayici_panolari: $p yok" >&2; exit 1; }
done

gecici=$(mktemp -d /tmp/tarayici-panolari.XXXXXX)
pidler=()
temizle() {
  for p in "${pidler[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

. "$kok/scripts/ekran_kur.sh"
ekran_kur tarayici_panolari "$gecici" 200 260 1600x1000x24 openbox || exit 1
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8

# Tarayıcının ilk görünür penceresi (aynı anda tek tarayıcı açıktır).
pencere_bekle() {
  local w=""
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --class 'chromium|firefox' 2>/dev/null | head -n1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# Panonun hedeflerinde text/html görünene dek bekler (kopya tarayıcıdan gelmiştir).
kopya_bekle() {
  for _ in $(seq 100); do
    xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'text/html' && return 0
    sleep 0.1
  done
  return 1
}

kopyala() {
  local tarayici=$1 sayfa=$2 ad
  ad=$(basename "$sayfa" .html)
  local profil="$gecici/profil-$tarayici-$ad"
  mkdir -p "$profil"
  # Pano boşalır: eski kopya yenisi sanılmasın.
  printf '' | xclip -selection clipboard -i -loops 1 2>/dev/null &
  sleep 0.2
  if [ "$tarayici" = chromium ]; then
    local ek=()
    [ "$(id -u)" -eq 0 ] && ek+=(--no-sandbox)
    chromium "${ek[@]}" --no-first-run --disable-background-networking --disable-component-update --disable-sync \
      --no-default-browser-check --password-store=basic --user-data-dir="$profil" --window-size=1200,900 \
      --window-position=0,0 "file://$sayfa" >"$gecici/$tarayici-$ad.log" 2>&1 &
  else
    cat >"$profil/user.js" <<'EOJ'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
EOJ
    firefox-esr --no-remote --new-instance --profile "$profil" -width 1200 -height 900 "file://$sayfa" \
      >"$gecici/$tarayici-$ad.log" 2>&1 &
  fi
  local pid=$!
  local w
  if ! w=$(pencere_bekle); then
    echo "tarayici_panolari: $tarayici $ad penceresi gelmedi" >&2
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    return 1
  fi
  timeout 5 xdotool windowactivate --sync "$w" 2>/dev/null || true
  # Sayfa yüklenip çizilsin.
  sleep 2
  # Sayfanın sağ altında boş bir yer: odak adres çubuğundan sayfaya geçer.
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove --window "$w" $((WIDTH - 60)) $((HEIGHT - 60)) click 1
  sleep 0.3
  xdotool key --clearmodifiers ctrl+a
  sleep 0.2
  xdotool key --clearmodifiers ctrl+c
  if ! kopya_bekle; then
    echo "tarayici_panolari: $tarayici $ad kopyası gelmedi" >&2
  else
    xclip -selection clipboard -t text/html -o >"$cikti/$ad.$tarayici.html"
    xclip -selection clipboard -t UTF8_STRING -o >"$cikti/$ad.$tarayici.txt"
    echo "$tarayici $ad: $(wc -c <"$cikti/$ad.$tarayici.html") + $(wc -c <"$cikti/$ad.$tarayici.txt") bayt"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

sayfalar=("$@")
if [ ${#sayfalar[@]} -eq 0 ]; then
  for s in "$veri"/*.html; do sayfalar+=("$s"); done
fi
chromium --version
firefox-esr --version
for s in "${sayfalar[@]}"; do
  s=$(cd "$(dirname "$s")" && pwd)/$(basename "$s")
  for t in chromium firefox-esr; do kopyala "$t" "$s"; done
done
