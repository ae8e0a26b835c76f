#!/usr/bin/env bash
# Kullanım: bench/ekranda.sh N KOMUT...: KOMUT'u kendi Xvfb ekranında (:N) ve openbox altında,
# eczane bilgisayarının yerel ayarıyla (tr_TR.UTF-8) çalıştırır; bitince ikisini kapatır. Ölçüm
# turunun her işi başkasının ekranını paylaşmasın diye.
set -u
n=$1
shift
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -r >/dev/null 2>&1 &
xp=$!
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "ekranda: Xvfb :$n başlamadı" >&2; kill $xp 2>/dev/null; exit 1; }
openbox >/dev/null 2>&1 &
op=$!
# Pencere yöneticisi kök pencereyi sahiplenene dek bekle: ilk pencere onsuz eşlenmesin.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
"$@"
rc=$?
kill $op $xp 2>/dev/null
wait $op $xp 2>/dev/null
exit $rc
