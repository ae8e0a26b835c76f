#!/usr/bin/env bash
# Ölçüm turu: hız ve bellek bütçelerinin hepsi tek koşuda, her rakam tabanının ve hedefinin yanında,
# 10k, 100k ve 285k örnek veritabanlarında; önce sakin makinede, sonra N çekirdek meşgulken. Uzun
# koşular (yazansız ve yazanlı, her biri kendi ekranında) yüklü geçişle yan yana koşar. Sonunda tek
# tablo: satır, boyut, rakam, taban, oran, hedef, tuttu/tutmadı ve ölçüm sürerken makinenin yükü.
# Test takımının parçası değildir; elle çalıştırılır (Release derlemesi, Xvfb ve openbox ister).
#
#   bench/olcum_turu.sh -d build-rel [--db-klasoru DIR] [--yuk 8] [--ekran 50] [--cikti DIR]
#
# Seçenekler:
#   -d, --derleme DIR      Release derleme klasörü (bench/ hedefleri derlenmiş olmalı)
#   --db-klasoru DIR       ornek_10k.db, ornek_100k.db, ornek_285k.db (ve ornek_1m.db) klasörü (yalnız okunur;
#                          öntanımlı derleme klasörünün bench/'i; eksik olanı veri üreteci bir kez
#                          üretir)
#   --boyutlar LISTE       virgülle: 10k,100k,285k,1m (öntanımlı 10k,100k,285k)
#   --gecisler LISTE       sessiz,yuklu (öntanımlı ikisi)
#   --yuk N                yüklü geçişte meşgul edilen çekirdek sayısı (öntanımlı 8)
#   --ekran N              kullanılacak ilk X ekranı; N..N+9 (öntanımlı 50)
#   --cikti DIR            JSON'lar, günlükler ve tablo (öntanımlı /tmp/olcum_turu_<zaman>)
#   --uzun-kosu-sn S       uzun koşuların süresi (öntanımlı 600); 0: uzun koşu yok
#   --uzun-kosu-boyut B    uzun koşunun veritabanı (öntanımlı 100k)
#   --teslimli-uzun-kosu   üçüncü uzun koşu: yazan her poşetten sonra öncekini teslim eder (askıdaki
#                          poşet sayısı sabit; büyüme verinin mi, değil mi)
#   --sakin-yuk Y          sessiz geçişten önce 1 dakikalık yük Y'nin altına inene dek bekler
#   --sakin-bekle-dk M     en çok M dakika bekler (öntanımlı 10), sonra yükü yazarak başlar
#   --sadece REGEX         yalnız adı uyan işler (deneme için)
#   --tablo DIR            ölçmeden, önceki bir koşunun klasöründen tabloyu yeniden basar
set -u -o pipefail

kok=$(cd "$(dirname "$0")/.." && pwd)
derleme="" db_klasoru="" boyutlar=10k,100k,285k gecisler=sessiz,yuklu yuk=8 ekran=50
cikti="" uzun_sn=600 uzun_boyut=100k teslimli="" sakin_yuk="" sakin_dk=10 sadece="" yalniz_tablo=""
xkos=$kok/bench/ekranda.sh

hata() { echo "olcum_turu: $*" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    -d|--derleme) derleme=$2; shift 2 ;;
    --db-klasoru) db_klasoru=$2; shift 2 ;;
    --boyutlar) boyutlar=$2; shift 2 ;;
    --gecisler) gecisler=$2; shift 2 ;;
    --yuk) yuk=$2; shift 2 ;;
    --ekran) ekran=$2; shift 2 ;;
    --cikti) cikti=$2; shift 2 ;;
    --uzun-kosu-sn) uzun_sn=$2; shift 2 ;;
    --uzun-kosu-boyut) uzun_boyut=$2; shift 2 ;;
    --teslimli-uzun-kosu) teslimli=1; shift ;;
    --sakin-yuk) sakin_yuk=$2; shift 2 ;;
    --sakin-bekle-dk) sakin_dk=$2; shift 2 ;;
    --sadece) sadece=$2; shift 2 ;;
    --tablo) yalniz_tablo=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) hata "bilinmeyen seçenek: $1 (--help)" ;;
  esac
done

tablo_bas() { python3 "$kok/bench/olcum_turu_tablo.py" "$1"; }
if [ -n "$yalniz_tablo" ]; then tablo_bas "$yalniz_tablo"; exit $?; fi

[ -n "$derleme" ] || hata "derleme klasörü gerekli (-d build-rel)"
derleme=$(cd "$derleme" 2>/dev/null && pwd) || hata "derleme klasörü yok: $derleme"
grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$derleme/CMakeCache.txt" 2>/dev/null ||
  hata "$derleme bir Release derlemesi değil (CMAKE_BUILD_TYPE=Release olmalı)"
bencher=(acilis_bench askilar_bench tarama_bench tarama_kutusu_bench ana_sayfa_bench kilit_bench recete_bench
  tk_bench yedek_bench uzun_kosu_bench)
for b in "${bencher[@]}"; do
  [ -x "$derleme/bench/$b" ] || hata "$derleme/bench/$b yok: cmake --build $derleme --target ${bencher[*]}"
done
[ -x "$xkos" ] || hata "$xkos yok"
for p in Xvfb openbox wish8.6 python3; do command -v $p >/dev/null || hata "$p bulunamadı"; done
[[ $yuk =~ ^[0-9]+$ ]] || hata "--yuk bir sayı olmalı"

db_klasoru=${db_klasoru:-$derleme/bench}
mkdir -p "$db_klasoru" || hata "$db_klasoru kurulamadı"
IFS=, read -ra boyut_listesi <<<"$boyutlar"
# Örnek veritabanları: 100k beş yıllık bir eczane; 10k ve 285k onun ölçeğinde küçük ve büyük eczaneler.
# 1m aynı eczanenin on kat uzun geçmişi: bir milyon poşet, ama katalog, raf ve son yılın işi 100k'nınki.
olcek_of() {
  case $1 in 10k) echo "--olcek 0.1" ;; 100k) echo "--olcek 1" ;; 285k) echo "--olcek 2.85" ;;
    1m) echo "--gecmis 10" ;; *) return 1 ;; esac
}
for b in "${boyut_listesi[@]}" $([ "$uzun_sn" -gt 0 ] && echo "$uzun_boyut"); do
  f=$db_klasoru/ornek_$b.db
  o=$(olcek_of "$b") || hata "bilinmeyen boyut: $b (10k, 100k, 285k, 1m)"
  if [ -r "$f" ]; then
    # 1m'nin ayarı değişti: eski ayarla üretilmiş dosya başka bir eczaneyi ölçer.
    [ "$b" != 1m ] || [ "$(cat "$f.uretim" 2>/dev/null)" = "$o" ] ||
      hata "$f başka bir ayarla üretilmiş ($f.uretim '$o' değil); silin, yeniden üretilsin"
    continue
  fi
  [ -x "$derleme/bench/morvadelin_veri_uret" ] || hata "$f yok ve veri üreteci derlenmemiş (--target morvadelin_veri_uret)"
  echo "$f üretiliyor..."
  # shellcheck disable=SC2086
  "$derleme/bench/morvadelin_veri_uret" "$f" $o || hata "$f üretilemedi"
  echo "$o" >"$f.uretim"
done

cikti=${cikti:-/tmp/olcum_turu_$(date +%Y%m%d_%H%M%S)}
mkdir -p "$cikti" || hata "$cikti kurulamadı"
cikti=$(cd "$cikti" && pwd)
export TMPDIR=$cikti/gecici
mkdir -p "$TMPDIR"

# Ekranlar: N..N+9. Başkasının açık bir sunucusu varsa hiç başlamadan dur.
for i in $(seq 0 9); do
  n=$((ekran + i))
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
    hata "ekran :$n kullanımda (/tmp/.X$n-lock); başka --ekran verin"
  fi
done

baslangic=$(date +%s)
kos_ortami=""  # işe eklenen ortam değişkeni (AD=DEĞER), boşlukla
yukler=()
temizle() {
  for p in $(jobs -p); do kill "$p" 2>/dev/null; done  # yalnız bu kabuğun yaşayan işleri
  if [ -e "$cikti/.surecler" ]; then
    while read -r p; do  # yalnız hâlâ bizim timeout'umuzsa (PID yeniden kullanılmış olabilir)
      { tr '\0' ' ' <"/proc/$p/cmdline"; } 2>/dev/null | grep -q "^timeout .*$xkos" && kill "$p" 2>/dev/null
    done <"$cikti/.surecler"
    sleep 1
  fi
  for i in $(seq 0 9); do  # zaman aşımında geride kalan kendi Xvfb'lerimiz
    f=/tmp/.X$((ekran + i))-lock
    [ -e "$f" ] && p=$(tr -d ' ' <"$f") && [ -n "$p" ] && grep -qx "$cikti" "$cikti/.ekran$((ekran + i))" 2>/dev/null &&
      kill "$p" 2>/dev/null
  done
  rm -rf "$TMPDIR"
}
trap 'temizle; exit 130' INT TERM
trap temizle EXIT

# Yük örneklemesi: 5 saniyede bir zaman ve 1 dakikalık yük; her işin yükü bu satırlardan.
( while :; do echo "$(date +%s) $(cut -d' ' -f1 /proc/loadavg)"; sleep 5; done ) >"$cikti/yuk.log" &

# kos GECIS AD EKRAN_NO SINIR_SN DB -- KOMUT...: işi kendi ekranında çalıştırır, JSON'u ve günlüğünü
# yazar; başlangıç ve bitiş zamanı ile çıkış kodu .rc dosyasında.
kos() {
  local gecis=$1 ad=$2 no=$3 sinir=$4 db=$5
  shift 6
  if [ -n "$sadece" ] && ! [[ $ad =~ $sadece ]]; then return 0; fi
  local j=$cikti/$gecis/$ad n=$((ekran + no))
  mkdir -p "$cikti/$gecis"
  # Önceki işin sunucusu kapanmadıysa kapanana dek bekle (xkos.sh onu kapatır).
  for _ in $(seq 100); do [ -e "/tmp/.X$n-lock" ] || break; sleep 0.1; done
  [ -e "/tmp/.X$n-lock" ] && { echo "ekran :$n kapanmadı, $ad atlandı" >&2; echo "-1 0 0" >"$j.rc"; return 0; }
  echo "$cikti" >"$cikti/.ekran$n"
  local t0 rc
  t0=$(date +%s)
  printf '  %-8s %-32s :%d  yük %s\n' "$gecis" "$ad" "$n" "$(cut -d' ' -f1-3 /proc/loadavg)"
  timeout -k 30 "$sinir" "$xkos" "$n" env MORVADELIN_ORNEK_DB="$db" $kos_ortami "$@" \
    --benchmark_out="$j.json" --benchmark_out_format=json >"$j.out" 2>"$j.err" &
  local tp=$!
  echo "$tp" >>"$cikti/.surecler"  # kesilirse timeout'a TERM: o da işin bütün grubuna iletir
  wait "$tp"
  rc=$?
  echo "$rc $t0 $(date +%s)" >"$j.rc"
  [ -e "/tmp/.X$n-lock" ] || rm -f "$cikti/.ekran$n"
  [ "$rc" -eq 0 ] || echo "  !! $ad çıkış kodu $rc (günlük: $j.err)" >&2
}

db() { echo "$db_klasoru/ornek_$1.db"; }

# Bir boyutun süreç dışından ve süreç içinden ölçümleri, sırayla, tek ekranda.
boyut_olcumleri() {
  local g=$1 b=$2 no=$3
  local d
  d=$(db "$b")
  kos "$g" "acilis_$b" "$no" 1200 "$d" -- "$derleme/bench/acilis_bench" \
    --benchmark_filter='BM_DisSogukAcilis|BM_DisGiris|BM_DisSayfalar|BM_DisTaramaTumuSirasinda'
  kos "$g" "askilar_$b" "$no" 1800 "$d" -- "$derleme/bench/askilar_bench" \
    --benchmark_filter='BM_DisTumu/0|BM_DisAskidakiler|BM_TumuYuklemesi/1'
  kos "$g" "tarama_$b" "$no" 900 "$d" -- "$derleme/bench/tarama_bench" \
    --benchmark_filter='BM_TaramaDuraklamasiOnbellekten|BM_TaramaDuraklamasiYazmadanSonra|BM_TaramaAskidakiler'
  kos "$g" "tarama_kutusu_$b" "$no" 900 "$d" -- "$derleme/bench/tarama_kutusu_bench"
  kos "$g" "ana_sayfa_$b" "$no" 900 "$d" -- "$derleme/bench/ana_sayfa_bench" \
    --benchmark_filter='BM_AnaSayfaOkumalari|BM_AnaSayfaYazidanSonra'
  kos "$g" "elle_yedek_$b" "$no" 1800 "$d" -- "$derleme/bench/yedek_bench" --benchmark_filter='BM_ElleYedek'
}

# Yedeğin tabanı: aynı büyüklükte bir dosyanın cp'si ve fsync'i (yedek_bench'in 200 MB'lık dosyası gibi).
yedek_tabani() {
  local g=$1 f=$TMPDIR/yedek_tabani.bin
  [ -n "$sadece" ] && ! [[ yedek =~ $sadece ]] && return 0
  head -c $((51200 * 4096)) /dev/urandom >"$f.kaynak"
  python3 - "$f.kaynak" "$f" >"$cikti/$g/yedek_tabani.json" <<'PY'
import json, os, shutil, sys, time
src, dst = sys.argv[1], sys.argv[2]
t = []
for _ in range(3):
    t0 = time.monotonic()
    shutil.copyfile(src, dst)
    fd = os.open(dst, os.O_RDONLY); os.fsync(fd); os.close(fd)
    t.append((time.monotonic() - t0) * 1e3)
    os.remove(dst)
print(json.dumps({"cp_fsync_ms": sum(t) / len(t), "MB": os.path.getsize(src) / 1048576.0}))
PY
  rm -f "$f.kaynak" "$f"
}

gecis_kos() {
  local g=$1 t0
  t0=$(date +%s)
  mkdir -p "$cikti/$g"
  echo "== $g geçişi başladı $(date -u +%H:%M:%S) UTC, yük $(cut -d' ' -f1-3 /proc/loadavg)"
  uptime >"$cikti/$g/uptime_bas"
  # Kilit ölçümleri (her boyutta 16 durum × 20 sn) çoğunu olay döngüsünde bekleyerek geçirir: üç
  # boyut yan yana, her biri kendi ekranında, sıralı ölçümlerle aynı anda.
  local kp=() i=1
  for b in "${boyut_listesi[@]}"; do
    kos "$g" "kilit_$b" $((i + 2)) 1800 "$(db "$b")" -- "$derleme/bench/kilit_bench" &
    kp+=($!)
    i=$((i + 1))
  done
  for b in "${boyut_listesi[@]}"; do boyut_olcumleri "$g" "$b" 0; done
  # Boyuttan bağımsızlar.
  # Ayrıştırıcının satırları tabanlarıyla karışık sırayla, beşer kez (ortancası): taban ilk koşan
  # olunca sessiz geçişte işlemcinin uyanışını, yüklü geçişte yükün boş anlarını ölçüyordu (aynı
  # sayfa 24,5 / 11,7 ms).
  kos "$g" recete 0 900 "" -- "$derleme/bench/recete_bench" --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
  kos "$g" tk 0 300 "" -- "$derleme/bench/tk_bench"
  kos "$g" yedek 0 900 "" -- "$derleme/bench/yedek_bench" --benchmark_filter='BM_TamKopya|BM_ParcaliKopya'
  yedek_tabani "$g"
  for p in "${kp[@]}"; do wait "$p"; done
  uptime >"$cikti/$g/uptime_son"
  echo "== $g geçişi bitti: $(( ($(date +%s) - t0) / 60 )) dk $(( ($(date +%s) - t0) % 60 )) sn"
}

uzun_kosulari_baslat() {
  local g=$1
  [ "$uzun_sn" -gt 0 ] || return 0
  kos_ortami="MORVADELIN_UZUN_KOSU_SN=$uzun_sn" kos "$g" uzun_kosu_yazansiz 8 $((uzun_sn * 2 + 600)) "$(db "$uzun_boyut")" -- \
    "$derleme/bench/uzun_kosu_bench" --benchmark_filter='UzunKosu/yazansiz' &
  uzun_p+=($!)
  kos_ortami="MORVADELIN_UZUN_KOSU_SN=$uzun_sn" kos "$g" uzun_kosu_yazanli 9 $((uzun_sn * 2 + 600)) "$(db "$uzun_boyut")" -- \
    "$derleme/bench/uzun_kosu_bench" --benchmark_filter='UzunKosu/yazanli' &
  uzun_p+=($!)
  if [ -n "$teslimli" ]; then
    kos_ortami="MORVADELIN_UZUN_KOSU_SN=$uzun_sn MORVADELIN_UZUN_KOSU_TESLIM=1" kos "$g" uzun_kosu_teslimli 7 \
      $((uzun_sn * 2 + 600)) "$(db "$uzun_boyut")" -- "$derleme/bench/uzun_kosu_bench" --benchmark_filter='UzunKosu/yazanli' &
    uzun_p+=($!)
  fi
}

{
  echo "derleme: $derleme ($(git -C "$kok" rev-parse --short HEAD 2>/dev/null))"
  echo "veritabanları: $db_klasoru ($boyutlar); geçişler: $gecisler; yük: $yuk çekirdek; uzun koşu: $uzun_sn sn, $uzun_boyut"
  echo "makine: $(nproc) çekirdek, $(free -g | awk '/Mem:/{print $2}') GB; başlangıç $(date -u +%F\ %H:%M:%S) UTC"
} | tee "$cikti/bilgi.txt"

uzun_p=()
IFS=, read -ra gecis_listesi <<<"$gecisler"
son_gecis=${gecis_listesi[${#gecis_listesi[@]}-1]}
for g in "${gecis_listesi[@]}"; do
  case $g in
    sessiz)
      if [ -n "$sakin_yuk" ]; then
        echo "1 dakikalık yükün $sakin_yuk altına inmesi bekleniyor (en çok $sakin_dk dk)..."
        son=$(( $(date +%s) + sakin_dk * 60 ))
        while [ "$(date +%s)" -lt $son ] && ! awk -v s="$sakin_yuk" '{exit !($1 < s)}' /proc/loadavg; do sleep 5; done
        awk -v s="$sakin_yuk" '{exit !($1 < s)}' /proc/loadavg || echo "yük inmedi ($(cut -d' ' -f1 /proc/loadavg)); yine de başlanıyor"
      fi
      [ "$g" = "$son_gecis" ] && uzun_kosulari_baslat "$g"
      gecis_kos sessiz
      ;;
    yuklu)
      echo "$yuk çekirdek meşgul ediliyor"
      for _ in $(seq "$yuk"); do bash -c 'while :; do :; done' & yukler+=($!); done
      [ "$g" = "$son_gecis" ] && uzun_kosulari_baslat "$g"
      gecis_kos yuklu
      for p in "${uzun_p[@]}"; do wait "$p"; done
      uzun_p=()
      for p in "${yukler[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
      yukler=()
      ;;
    *) hata "bilinmeyen geçiş: $g (sessiz, yuklu)" ;;
  esac
done
for p in "${uzun_p[@]}"; do wait "$p"; done

sure=$(( $(date +%s) - baslangic ))
echo "toplam süre: $((sure / 60)) dk $((sure % 60)) sn" | tee -a "$cikti/bilgi.txt"
tablo_bas "$cikti" | tee "$cikti/tablo.txt"
echo "klasör: $cikti"
