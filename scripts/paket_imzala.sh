#!/usr/bin/env bash
# Paketi yayıncının anahtarıyla imzalar ve eczanenin programının yapacağı gibi denetler:
#   scripts/paket_imzala.sh <paket.deb> <anahtar kimliği>
# debsigs paketin içine köken imzası (_gpgorigin) koyar; özet her anahtar türünde SHA-256'dır
# (debsigs gpg'ye özet seçeneği geçirmez: RSA anahtarıyla SHA-1 olurdu ve gpg onu reddeder). Sonra
# paketin taşıdığı imza klasörüyle (programın kullanacağı anahtarlık ve ilke) debsig-verify çalışır.
# Gizli anahtar kullanıcının GnuPG klasöründedir (GNUPGHOME); betik ona yazmaz.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "kullanım: $0 <paket.deb> <anahtar kimliği>" >&2
  exit 2
fi
paket=$(realpath "$1")
kimlik=$2
for p in debsigs debsig-verify gpg dpkg-deb ar; do
  command -v "$p" >/dev/null || { echo "paket_imzala: $p yok (debsigs, debsig-verify, gnupg, dpkg, binutils)" >&2; exit 1; }
done
gpg_yolu=$(command -v gpg)
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

mkdir "$gecici/bin" "$gecici/kok"
printf '#!/bin/sh\nexec "%s" --digest-algo SHA256 "$@"\n' "$gpg_yolu" >"$gecici/bin/gpg"
chmod +x "$gecici/bin/gpg"

# Önceki köken imzası yeni imzanın yerine kalmasın.
if ar t "$paket" | grep -qx _gpgorigin; then debsigs --delete=origin "$paket" >/dev/null; fi
PATH="$gecici/bin:$PATH" debsigs --sign=origin --default-key="$kimlik" "$paket"

ar p "$paket" _gpgorigin >"$gecici/imza.sig"
if ! gpg --batch --list-packets "$gecici/imza.sig" 2>/dev/null | grep -q 'digest algo 8,'; then
  echo "paket_imzala: imzanın özeti SHA-256 değil" >&2
  exit 1
fi

# Programın kullanacağı anahtarlık paketin içinden.
dpkg-deb --fsys-tarfile "$paket" | tar -x -C "$gecici/kok" --wildcards './opt/morvadelin/program/imza/*' 2>/dev/null || true
imza="$gecici/kok/opt/morvadelin/program/imza"
if [ ! -d "$imza/policies" ]; then
  echo "paket_imzala: paket yayıncı anahtarı olmadan derlenmiş (imza klasörü yok): kurulan program hiçbir güncellemeyi kuramaz" >&2
  exit 1
fi
debsig-verify --policies-dir "$imza/policies" --keyrings-dir "$imza/keyrings" "$paket"
echo "paket_imzala: $paket imzalandı ve doğrulandı"
