#!/usr/bin/env bash
# Kullanım: bench/ekranda.sh N KOMUT...: KOMUT'u kendi Xvfb ekranında (:N) ve openbox altında,
# eczane bilgisayarının yerel ayarıyla (tr_TR.UTF-8) çalıştırır; bitince ikisini kapatır. Ölçüm
# turunun her işi başkasının ekranını paylaşmasın diye.
set -u
n=$1
shift
kok=$(cd "$(dirname "$0")/.." && pwd)
gecici=$(mktemp -d /tmp/ekranda.XXXXXX)
pidler=()
kapat() {
  [ ${#pidler[@]} -gt 0 ] && kill "${pidler[@]}" 2>/dev/null
  wait "${pidler[@]}" 2>/dev/null
  rm -rf "$gecici"
}
. "$kok/scripts/ekran_kur.sh"
ekran_kur ekranda "$gecici" "$n" "$n" 1920x1080x24 openbox -r || { kapat; exit 1; }
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
"$@"
rc=$?
kapat
exit $rc
