# Betiklerin kendi X ekranı: boş bir ekran numarasında Xvfb, istenirse openbox. Kaynak olarak okunur
# (. scripts/ekran_kur.sh); testler.sh (CI'ın yolu), tarayici_panolari.sh, gorunum_karsilastir.sh ve
# bench/ekranda.sh bununla kurar.
#
#   ekran_kur AD GECICI ILK SON BOYUT YONETICI [XVFB_SECENEGI...]
#
# AD iletilerin öneki; GECICI günlüklerin klasörü (xvfb.log, openbox.log); ILK..SON denenecek ekran
# numaraları; BOYUT Xvfb'nin ekranı (1920x1080x24); YONETICI "openbox" ya da "yok". Başlayan
# süreçlerin pid'leri çağıranın pidler dizisine eklenir (kapatmak çağıranındır); DISPLAY ve EKRAN
# (numara) kurulur. Ekran yanıt verene, yönetici kök pencereyi sahiplenene dek bekler; olmazsa
# nedenini yazar ve 1 döner. Boş görünen numarayı arada başkası aldıysa (kendi Xvfb'si kapandıysa)
# sonrakini dener: başkasının ekranında koşulmaz.
ekran_kur() {
  local ad=$1 gecici=$2 ilk=$3 son=$4 boyut=$5 yonetici=$6
  shift 6
  EKRAN=""
  local n xp
  for n in $(seq "$ilk" "$son"); do
    [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] || continue
    # -noreset: son istemci ayrılınca sunucu kendini yeniden kurmasın. Hazır mı diye bakan xdpyinfo'nun
    # ayrılışı sunucuyu sıfırlıyordu; yük altında sıfırlama sürerken bağlanan openbox (ya da ikinci
    # xdpyinfo) ekranı açamıyordu.
    Xvfb ":$n" -screen 0 "$boyut" -nolisten tcp -noreset "$@" >"$gecici/xvfb.log" 2>&1 &
    xp=$!
    for _ in $(seq 100); do
      kill -0 "$xp" 2>/dev/null || break
      DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    if ! kill -0 "$xp" 2>/dev/null; then
      wait "$xp" 2>/dev/null || true
      continue
    fi
    pidler+=("$xp")
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 || { echo "$ad: Xvfb başlamadı" >&2; cat "$gecici/xvfb.log" >&2; return 1; }
    EKRAN=$n
    break
  done
  [ -n "$EKRAN" ] || { echo "$ad: boş X ekranı bulunamadı ($ilk-$son)" >&2; return 1; }
  export DISPLAY=":$EKRAN"
  [ "$yonetici" = openbox ] || return 0
  openbox >"$gecici/openbox.log" 2>&1 &
  pidler+=($!)
  # Pencere yöneticisi kök pencereyi sahiplenene dek: ilk pencere onsuz eşlenmesin.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "$ad: openbox kök pencereyi sahiplenmedi" >&2
  cat "$gecici/openbox.log" >&2
  return 1
}
