# Yayıncının açık anahtarından debsig-verify'ın okuduğu imza klasörünü kurar:
#   <HEDEF>/keyrings/<KIMLIK>/pubring.gpg   anahtar (zırhlıysa gpg --dearmor ile ikili)
#   <HEDEF>/policies/<KIMLIK>/morvadelin.pol o anahtarla köken (origin) imzası isteyen ilke
#   cmake -DANAHTAR=<dosya> -DKIMLIK=<16 ya da 40 onaltılık> -DHEDEF=<klasör> -P cmake/imza.cmake
# Derleme ve testler aynı betiği kullanır. Gizli anahtar hiçbir zaman buraya gelmez.
cmake_minimum_required(VERSION 3.25)
foreach(d ANAHTAR KIMLIK HEDEF)
  if(NOT DEFINED ${d} OR "${${d}}" STREQUAL "")
    message(FATAL_ERROR "imza: ${d} verilmedi")
  endif()
endforeach()
string(TOUPPER "${KIMLIK}" KIMLIK)
string(LENGTH "${KIMLIK}" uzunluk)
if(NOT KIMLIK MATCHES "^[0-9A-F]+$" OR NOT (uzunluk EQUAL 16 OR uzunluk EQUAL 40))
  message(FATAL_ERROR "imza: anahtar kimliği 16 ya da 40 onaltılık hane olmalı: ${KIMLIK}")
endif()
if(NOT EXISTS "${ANAHTAR}" OR IS_DIRECTORY "${ANAHTAR}")
  message(FATAL_ERROR "imza: açık anahtar dosyası yok: ${ANAHTAR}")
endif()

file(READ "${ANAHTAR}" bas LIMIT 64)
file(READ "${ANAHTAR}" ilk_bayt LIMIT 1 HEX)
# İkili OpenPGP'de ilk paket gizli anahtarsa (eski biçim 0x94-0x97, yeni biçim 0xC5) reddedilir.
if(ilk_bayt MATCHES "^(94|95|96|97|c5)$")
  message(FATAL_ERROR "imza: verilen dosya gizli anahtar; yalnızca açık anahtar (gpg --export) verilir")
endif()
if(bas MATCHES "-----BEGIN PGP PRIVATE KEY BLOCK-----")
  message(FATAL_ERROR "imza: verilen dosya gizli anahtar; yalnızca açık anahtar (gpg --export) verilir")
endif()
# Eski kimliğin klasörü kalmasın: yalnızca verilen anahtar geçerli.
file(REMOVE_RECURSE "${HEDEF}")
file(MAKE_DIRECTORY "${HEDEF}/keyrings/${KIMLIK}" "${HEDEF}/policies/${KIMLIK}")
set(halka "${HEDEF}/keyrings/${KIMLIK}/pubring.gpg")

if(bas MATCHES "-----BEGIN PGP PUBLIC KEY BLOCK-----")
  find_program(GPG gpg REQUIRED)
  execute_process(COMMAND "${GPG}" --batch --yes --dearmor --output "${halka}" "${ANAHTAR}"
                  RESULT_VARIABLE sonuc ERROR_VARIABLE hata)
  if(NOT sonuc EQUAL 0)
    message(FATAL_ERROR "imza: zırhlı anahtar açılamadı: ${hata}")
  endif()
else()
  file(COPY_FILE "${ANAHTAR}" "${halka}")
endif()

# Kimlik verilen anahtarın olmalı: yoksa program her paketi reddeder, bunu kimse fark etmez.
find_program(GPG gpg)
if(NOT GPG)
  file(REMOVE_RECURSE "${HEDEF}")
  message(FATAL_ERROR "imza: anahtarın kimliğini denetlemek için gpg gerekli (gnupg paketi)")
endif()
string(RANDOM LENGTH 12 ek)
set(gpg_ev "${HEDEF}-denetim-${ek}")
file(MAKE_DIRECTORY "${gpg_ev}")
file(CHMOD "${gpg_ev}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${GPG}" --homedir "${gpg_ev}" --batch --no-autostart --with-colons --show-keys "${halka}"
                OUTPUT_VARIABLE anahtarlar ERROR_VARIABLE hata RESULT_VARIABLE sonuc)
file(REMOVE_RECURSE "${gpg_ev}")
set(kimlikler "")
string(REPLACE "\n" ";" satirlar "${anahtarlar}")
foreach(satir ${satirlar})
  string(REPLACE ":" ";" alan "${satir}")
  list(LENGTH alan n)
  list(GET alan 0 tur)
  if((tur STREQUAL "pub" OR tur STREQUAL "sub") AND n GREATER 4)
    list(GET alan 4 k)
    list(APPEND kimlikler "${k}")
  elseif(tur STREQUAL "fpr" AND n GREATER 9)
    list(GET alan 9 k)
    list(APPEND kimlikler "${k}")
  endif()
endforeach()
if(NOT sonuc EQUAL 0 OR NOT kimlikler)
  file(REMOVE_RECURSE "${HEDEF}")
  message(FATAL_ERROR "imza: açık anahtar okunamadı: ${ANAHTAR} ${hata}")
endif()
if(NOT KIMLIK IN_LIST kimlikler)
  file(REMOVE_RECURSE "${HEDEF}")
  string(REPLACE ";" ", " liste "${kimlikler}")
  message(FATAL_ERROR "imza: ${KIMLIK} verilen anahtarın kimliği değil (anahtardakiler: ${liste})")
endif()

file(WRITE "${HEDEF}/policies/${KIMLIK}/morvadelin.pol" "<?xml version=\"1.0\"?>
<!DOCTYPE Policy SYSTEM \"https://www.debian.org/debsig/1.0/policy.dtd\">
<Policy xmlns=\"https://www.debian.org/debsig/1.0/\">
  <Origin Name=\"Morvadelin\" id=\"${KIMLIK}\" Description=\"Morvadelin güncelleme paketleri\"/>
  <Selection>
    <Required Type=\"origin\" File=\"pubring.gpg\" id=\"${KIMLIK}\"/>
  </Selection>
  <Verification MinOptional=\"0\">
    <Required Type=\"origin\" File=\"pubring.gpg\" id=\"${KIMLIK}\"/>
  </Verification>
</Policy>
")
