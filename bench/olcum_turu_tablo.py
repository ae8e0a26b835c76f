#!/usr/bin/env python3
# Ölçüm turunun tablosu (olcum_turu.sh'nin klasöründen): her bütçe satırı, her boyutta ve geçişte,
# rakamı tabanının, oranının ve hedefinin yanında; ölçüm sürerken makinenin 1 dakikalık yükü
# (ortalama/en çok). Eksik ya da hatalı ölçüm "ölçülmedi" yazılır, sessizce atlanmaz.
import json
import os
import re
import sys

kok = sys.argv[1]
BOYUTLAR = ["10k", "100k", "285k", "1m"]
GECISLER = ["sessiz", "yuklu"]
BIRIM = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def yuk_ornekleri():
    try:
        with open(os.path.join(kok, "yuk.log")) as f:
            return [(int(a), float(b)) for a, b in (l.split() for l in f if len(l.split()) == 2)]
    except OSError:
        return []


YUK = yuk_ornekleri()


def is_oku(gecis, ad):
    """Bir işin koşuları (ad → giriş), çıkış kodu ve süresi; JSON yarım kaldıysa kapatılmış hâli."""
    yol = os.path.join(kok, gecis, ad)
    try:
        with open(yol + ".rc") as f:
            rc, t0, t1 = (int(x) for x in f.read().split())
    except (OSError, ValueError):
        return None
    girdiler = {}
    try:
        with open(yol + ".json") as f:
            metin = f.read()
        try:
            veri = json.loads(metin)
        except json.JSONDecodeError:
            veri = json.loads(metin.rstrip().rstrip(",") + "\n]\n}")
        for g in veri.get("benchmarks", []):
            # Yinelenen ölçümlerde (karışık sırayla) yalnız ortancası, koşunun adıyla.
            if g.get("run_type") == "aggregate":
                if g.get("aggregate_name") == "median":
                    girdiler[g["run_name"]] = g
                continue
            girdiler[g["name"]] = g
    except (OSError, json.JSONDecodeError):
        pass
    return {"rc": rc, "t0": t0, "t1": t1, "g": girdiler}


def ms(g):
    return g["real_time"] * BIRIM.get(g.get("time_unit", "ns"), 1e-6)


def bul(is_, desen):
    if not is_:
        return None
    for ad, g in is_["g"].items():
        if re.search(desen, ad):
            return g
    return None


def yuk_metni(is_):
    if not is_:
        return "—"
    v = [l for t, l in YUK if is_["t0"] <= t <= is_["t1"]]
    if not v:
        return "—"
    return f"{sum(v) / len(v):.1f}/{max(v):.1f}"


def sayi(x):
    if x is None:
        return "—"
    a = abs(x)
    if a >= 100:
        return f"{x:.0f}"
    if a >= 10:
        return f"{x:.1f}"
    return f"{x:.2f}"


# Satır: (ad, iş öneki, boyutlu mu, benchmark deseni, rakam(g, iş), taban(g, iş), oran türü, hedef, not)
# oran türü: None (oran yok), "bol" (rakam/taban) ya da bir sayaç adı; hedef: boyut → (işleç, değer,
# neye: "rakam"/"oran") ya da None (yalnız bilgi).
def sayac(k):
    return lambda g, i: g.get(k)


def gercek(g, i):
    return ms(g)


def sabit(op, v, neye="rakam"):
    return lambda b: (op, v, neye)


def en_uzun_sayfa(g, i):
    adaylar = {k[: -len("_duraklama_ms")]: v for k, v in g.items()
               if k.endswith("_duraklama_ms") and not k.startswith(("acilis_en_uzun", "tema", "ana_"))}
    if not adaylar:
        return ""
    k = max(adaylar, key=adaylar.get)
    return f"en uzun: {k} {adaylar[k]:.0f} ms"


SATIRLAR = [
    ("soğuk açılış: exec → kartın ilk boyaması − 100 ms (dışarıdan) / çıplak Tk", "acilis", True,
     r"^BM_DisSogukAcilis", gercek, sayac("taban_ms"), "oran", sabit("≤", 1.15, "oran"), None),
    ("giriş: Return → ana pencere, eksi PBKDF2 ve 50 ms (dışarıdan); taban PBKDF2", "acilis", True,
     r"^BM_DisGiris", sayac("kendi_isi_ms"), sayac("taban_ms"), None, sabit("≤", 50), None),
    ("X pencereleri, menünün her öğesi bir kez açılınca; taban girişten sonra", "acilis", True,
     r"^BM_DisSayfalar", sayac("pencere_her_sayfadan_sonra"), sayac("pencere_giristen_sonra"), "bol",
     sabit("≤", 1000), "tablodaki hedef ≤ 1.500"),
    ("X pencereleri, günün dört hatırlatması (10 ve 30 gün, görev, not) açılınca", "acilis", True,
     r"^BM_DisSayfalar", sayac("pencere_hatirlatmalar"), None, None, None,
     lambda g, i: f"pencere yöneticisinin çerçeveleriyle; programın en kalabalık hatırlatması "
                  f"{g.get('hatirlatma_kendi_pencere_en_cok', -1):.0f} pencere"),
    ("X pencereleri, en kalabalık hatırlatmanın kendi pencereleri (Tk öğeleri ve sarmalayıcı)", "acilis", True,
     r"^BM_DisSayfalar", sayac("hatirlatma_kendi_pencere_en_cok"), None, None, sabit("≤", 50), None),
    ("VmRSS her sayfadan sonra (MB); taban girişten sonra", "acilis", True,
     r"^BM_DisSayfalar", sayac("rss_her_sayfadan_sonra_mb"), sayac("rss_giristen_sonra_mb"), "bol",
     lambda b: ("<", 60 if b in ("285k", "1m") else 50, "rakam"), None),
    ("VmRSS her sayfadan sonra, 30 sn durulunca (MB); taban girişten sonra", "acilis", True,
     r"^BM_DisSayfalar", sayac("rss_durulunca_mb"), sayac("rss_giristen_sonra_mb"), "bol",
     lambda b: ("<", 60 if b in ("285k", "1m") else 50, "rakam"), None),
    ("VmRSS tepesi − her sayfadan sonraki (MB)", "acilis", True,
     r"^BM_DisSayfalar", lambda g, i: g["rss_tepe_mb"] - g["rss_her_sayfadan_sonra_mb"], None, None,
     sabit("≤", 10), None),
    ("sayfanın ilk açılışı, en uzun duraklama (ms, dışarıdan)", "acilis", True,
     r"^BM_DisSayfalar", sayac("acilis_en_uzun_duraklama_ms"), None, None, sabit("<", 50), en_uzun_sayfa),
    ("\"Görevler\" ilk açılışı, en uzun duraklama (ms)", "acilis", True,
     r"^BM_DisSayfalar", sayac("gorev_duraklama_ms"), None, None, sabit("<", 50), None),
    ("tema geçişi, en uzun duraklama (ms)", "acilis", True,
     r"^BM_DisSayfalar", sayac("tema_duraklama_ms"), None, None, sabit("<", 50),
     lambda g, i: f"tık → son boyama {g.get('tema_ms', 0):.0f} ms"),
    ("\"Tümü\", tek sayfalık süreç (dizinsiz, satırlar bellekte): tık → son boyama / wish doldurması", "askilar", True,
     r"^BM_DisTumu/0", gercek, sayac("taban_ms"), "oran", sabit("≤", 2, "oran"), None),
    ("\"Tümü\": aynı, sonraki hedef", "askilar", True,
     r"^BM_DisTumu/0", gercek, sayac("taban_ms"), "oran", sabit("≤", 1, "oran"), None),
    ("\"Tümü\", tek sayfalık süreç (dizinsiz): en uzun duraklama (ms); taban wish'inki", "askilar", True,
     r"^BM_DisTumu/0", sayac("duraklama_ms"), sayac("taban_duraklama_ms"), "bol", sabit("<", 50), None),
    ("VmRSS \"Tümü\", tek sayfalık süreç (dizinsiz) yüklüyken (MB); taban tıktan önce", "askilar", True,
     r"^BM_DisTumu/0", sayac("vmrss_mb"), sayac("vmrss_once_mb"), "bol",
     lambda b: ("<", 100 if b == "1m" else 60, "rakam"),
     lambda g, i: "program 5.000 poşetten büyük geçmişi dizinden gösterir; bu okuma dizin yanıt veremezse"),
    ("\"Teslim Edilenler\" açılışı, en uzun duraklama (ms, süreç içi)", "askilar", True,
     r"^BM_TumuYuklemesi/1", sayac("duraklama_ms"), None, None, sabit("<", 50), None),
]


def wish_doldurmasi(g, i):
    """Aynı boyutun ve geçişin askilar işindeki wish treeview doldurması (BM_DisTumu/0'ın tabanı)."""
    return (bul(is_oku(i["gecis"], i["ad"].replace("acilis_", "askilar_", 1)), r"^BM_DisTumu/0") or {}).get("taban_ms")


# Gerçek programda, bütün sayfalar açıldıktan sonra: "Tümü"nün son boyaması ve duraklaması, tabanı
# tek sayfalık süreçteki wish doldurması.
SATIRLAR += [
    ("\"Tümü\" bütün sayfalardan sonra: tık → son boyama (dışarıdan) / wish treeview doldurması", "acilis", True,
     r"^BM_DisSayfalar", sayac("sekme_tumu_ms"), wish_doldurmasi, "bol", sabit("≤", 1, "oran"), None),
    ("\"Tümü\" bütün sayfalardan sonra, en uzun duraklama (ms, dışarıdan)", "acilis", True,
     r"^BM_DisSayfalar", sayac("sekme_tumu_duraklama_ms"), None, None, sabit("<", 50), None),
    ("\"Teslim Edilenler\" bütün sayfalardan sonra, en uzun duraklama (ms, dışarıdan)", "acilis", True,
     r"^BM_DisSayfalar", sayac("sekme_teslim_duraklama_ms"), None, None, sabit("<", 50), None),
]
# Gerçek programda, bütün sayfalar açıldıktan sonra: iki sekmenin belleği ve tepesi, ilk ekran.
for ad, yazi in (("tumu", "Tümü"), ("teslim", "Teslim Edilenler")):
    SATIRLAR += [
        (f"VmRSS \"{yazi}\" yüklüyken, bütün sayfalardan sonra (MB); taban her sayfadan sonra", "acilis", True,
         r"^BM_DisSayfalar", sayac(f"rss_{ad}_mb"), sayac("rss_her_sayfadan_sonra_mb"), "bol",
         lambda b: ("<", 100 if b == "1m" else 60, "rakam"), None),
        # Tepe yüklü belleğin en çok 10 MB üstünde; on yıllık eczanede (1m) tepenin kendisi de 100 MB'ın
        # altında ("bellek < 100 MB, tepesi de onun üstüne çıkmaz").
        (f"VmRSS tepesi − \"{yazi}\" yüklüyken (MB)", "acilis", True,
         r"^BM_DisSayfalar", lambda g, i, a=ad: g[f"rss_tepe_{a}_mb"] - g[f"rss_{a}_mb"], None, None,
         sabit("≤", 10), None),
        (f"VmRSS tepesi, \"{yazi}\" yüklenirken, bütün sayfalardan sonra (MB)", "acilis", True,
         r"^BM_DisSayfalar", sayac(f"rss_tepe_{ad}_mb"), None, None,
         lambda b: ("<", 100, "rakam") if b == "1m" else None, None),
        (f"\"{yazi}\" bütün sayfalardan sonra: tık → ilk yatışma (ms); bellek durulana dek son boyama notta",
         "acilis", True, r"^BM_DisSayfalar", sayac(f"sekme_{ad}_ilk_ms"), None, None, None,
         lambda g, i, a=ad: f"son boyama {g.get(f'sekme_{a}_ms', 0):.0f} ms, en uzun duraklama "
                            f"{g.get(f'sekme_{a}_duraklama_ms', 0):.0f} ms"),
    ]
for arg, ad in (("0", "Yerleşim"), ("1", "Tümü"), ("2", "Teslim Edilenler")):
    SATIRLAR.append((f"\"Askıdakiler\" ← \"{ad}\": tık → son boyama (ms, dışarıdan)", "askilar", True,
                     rf"^BM_DisAskidakiler/{arg}", gercek, None, None, sabit("<", 100),
                     lambda g, i: f"en yavaş tur {g['en_cok_ms']:.0f} ms" if "en_cok_ms" in g else ""))
SATIRLAR.append(("tarama kutusu \"Tümü\" okunurken, en uzun duraklama (ms, dışarıdan); taban aramasız", "acilis",
                 True, r"^BM_DisTaramaTumuSirasinda", sayac("duraklama_ms"), sayac("taban_duraklama_ms"), "bol",
                 sabit("<", 50), lambda g, i: f"okuma {g.get('yuklendi_ms', 0):.0f} ms, {g.get('arama', 0):.0f} arama"))
for metin in ("ilac", "rakam4", "rakam2", "grup_hastasi"):
    SATIRLAR.append((f"tarama kutusu, duraklamanın okuması ({metin}, ms)", "tarama", True,
                     rf"^BM_TaramaDuraklamasiOnbellekten/{metin}", gercek, None, None, sabit("<", 10),
                     lambda g, i: g.get("label", "")))
for metin in ("ilac", "rakam4", "rakam2", "grup_hastasi"):
    SATIRLAR.append((f"tarama kutusu, başka terminal yazdıktan sonra ({metin}, ms)", "tarama", True,
                     rf"^BM_TaramaDuraklamasiYazmadanSonra/{metin}", gercek, None, None, sabit("<", 10), None))
for metin in ("ilac", "rakam4", "rakam2", "grup_hastasi"):
    SATIRLAR.append((f"tarama kutusu: tuş → ilk sonuç satırı çizildi ({metin}, ms)", "tarama_kutusu", True,
                     rf"^BM_TaramaKutusuTusuCizim/{metin}", gercek, None, None, None, None))
for arg in ("0", "1", "2"):
    SATIRLAR.append((f"ana sayfa yenilemesi, bütün okumalar (dönem {arg}, ms)", "ana_sayfa", True,
                     rf"^BM_AnaSayfaOkumalari/{arg}$", gercek, None, None, sabit("<", 5),
                     lambda g, i: g.get("label", "")))
for arg in ("0", "1", "2"):
    SATIRLAR.append((f"ana sayfa yenilemesi, başka terminalin kaydından sonra (dönem {arg}, ms)", "ana_sayfa",
                     True, rf"^BM_AnaSayfaYazidanSonra/{arg}$", gercek, None, None, sabit("<", 5), None))
for sayfa in ("ana", "aski", "siparis", "gorevler"):
    for durum in ("exclusive", "saniyede_bir", "ara_vermeden"):
        SATIRLAR.append((f"başka süreç yazarken/kilitliyken en uzun duraklama: {sayfa}, {durum} (ms); taban yalnız",
                         "kilit", True, rf"^Duraklama/{sayfa}/{durum}", sayac("en_uzun_duraklama_ms"),
                         lambda g, i, s=sayfa: (bul(i, rf"^Duraklama/{s}/taban") or {}).get("en_uzun_duraklama_ms"),
                         "bol", sabit("<", 50),
                         lambda g, i: (f"görünme en uzun {g['gorunme_en_uzun_ms']:.0f} ms, görünmeyen {g['gorunmeyen']:.0f}"
                                       if "gorunme_en_uzun_ms" in g else "")))


def bayt_basina_us(g):  # KB başına mikrosaniye
    b = g.get("bytes_per_second")
    return 1e3 * 1024 / b * 1e3 if b else None


jsf = lambda g, i: bayt_basina_us(bul(i, r"^BM_ReceteParse_JsfSayfasi") or {})
AYRISTIRICI = [(f"TekEtikettekiYinelenenAd/{n}", f"tek etikette yinelenen ad, {n // 1000} KB") for n in (51000, 201000, 2000000)]
AYRISTIRICI += [(f"MetindekiYinelenenAd/{n}", f"metinde yinelenen ad, {n // 1000} KB") for n in (51000, 201000, 2000000)]
AYRISTIRICI += [(f"YinelenenAd/{n}", f"yinelenen adlar, {n // 1000} KB") for n in (20000, 62000)]
AYRISTIRICI += [("SozdeHtml", "sözde HTML"), ("EskiTirnaksiz", "eski tırnaksız")]
for d, ad in AYRISTIRICI:
    SATIRLAR.append((f"ayrıştırıcı, {ad}: µs/KB; taban JSF sayfası", "recete", False, rf"^BM_ReceteParse_{d}(/|$)",
                     lambda g, i: bayt_basina_us(g), jsf, "bol", sabit("≤", 5, "oran"), None))
SATIRLAR.append(("etiket configure, bağlayıcıdan (ns); taban çıplak Tcl_EvalObjv", "tk", False,
                 r"^BM_ConfigureBaglayici", lambda g, i: ms(g) * 1e6,
                 lambda g, i: ms(bul(i, r"^BM_ConfigureCiplak") or {"real_time": float("nan")}) * 1e6, "bol", None, None))


def yedek_tabani(g, i):
    try:
        with open(os.path.join(kok, i["gecis"], "yedek_tabani.json")) as f:
            t = json.load(f)
        return t["cp_fsync_ms"] * g.get("MB", t["MB"]) / t["MB"]
    except (OSError, KeyError, ValueError):
        return None


for desen, ad in ((r"^BM_TamKopya/-1", "tek adımlı"), (r"^BM_ParcaliKopya/-1", "parçalı")):
    SATIRLAR.append((f"yedek, {ad} kopya, yazar yok (ms); taban cp + fsync", "yedek", False, desen, gercek,
                     yedek_tabani, "bol", None, None))
for desen, ad in ((r"^BM_TamKopya/0/", "tek adımlı, aralıksız yazar"), (r"^BM_TamKopya/200/", "tek adımlı, 200 ms'de bir"),
                  (r"^BM_ParcaliKopya/0/", "parçalı, aralıksız yazar"), (r"^BM_ParcaliKopya/200/", "parçalı, 200 ms'de bir")):
    SATIRLAR.append((f"yedek sürerken yazarın en uzun beklemesi ({ad}, ms)", "yedek", False, desen,
                     sayac("yazar_en_uzun_ms"), None, None, None, None))
SATIRLAR.append(("\"Yedek Al\": kopya, kopyanın ve canlı dosyanın denetimi (ms); taban cp + fsync + integrity_check",
                 "elle_yedek", True, r"^BM_ElleYedek", gercek,
                 lambda g, i: (g["taban_cp_fsync_s"] + g["taban_integrity_s"]) * 1e3, "bol", None,
                 lambda g, i: (f"{g['MB']:.0f} MB, {g['yedek_al_MB_s']:.1f} MB/sn; canlı denetim {g['canli_denetim_s'] * 1e3:.0f} ms; "
                               f"quick_check {g['taban_quick_s'] * 1e3:.0f} ms")))
for ad, desen in (("yazansiz", "yazansız"), ("yazanli", "2 sn'de bir poşet yazan"),
                  ("teslimli", "yazan her poşetten sonra öncekini teslim eder")):
    SATIRLAR.append((f"uzun koşu, VmRSS büyümesi ısınmadan sonra, {desen} (MB/saat)", "uzun_kosu_" + ad, False,
                     r"^UzunKosu/", sayac("rss_mb_saat"), None, None, None if ad == "teslimli" else sabit("<", 6),
                     lambda g, i: (f"{g['rss_ilk_mb']:.1f} → {g['rss_son_mb']:.1f} MB, yığın {g['heap_mb_saat']:+.1f} MB/sa, "
                                   f"{g['sure_sn']:.0f} sn, pencere {g['pencere_son']:.0f}")))
    # VmRSS'in eğimi dosya sayfaları (kod, paylaşılan kitaplıklar) düşünce eksiye iner: programın
    # kendi büyümesi anonim bellektedir; aynı hedefle ayrıca.
    SATIRLAR.append((f"uzun koşu, RssAnon büyümesi ısınmadan sonra, {desen} (MB/saat)", "uzun_kosu_" + ad, False,
                     r"^UzunKosu/", sayac("rss_anon_mb_saat"), None, None, None if ad == "teslimli" else sabit("<", 6),
                     None))


def karsilastir(op, a, b):
    return a <= b if op == "≤" else a < b


def main():
    gecisler = [g for g in GECISLER if os.path.isdir(os.path.join(kok, g))]
    satirlar = []
    ozet = {}
    for ad, onek, boyutlu, desen, rakam_f, taban_f, oran_t, hedef_f, not_f in SATIRLAR:
        for boyut in BOYUTLAR if boyutlu else [""]:
            for gecis in gecisler:
                is_ad = f"{onek}_{boyut}" if boyutlu else onek
                is_ = is_oku(gecis, is_ad)
                if is_ is None:
                    continue  # bu iş bu koşuda yoktu (--sadece, --boyutlar)
                is_["gecis"] = gecis
                is_["ad"] = is_ad
                g = bul(is_, desen)
                hedef = hedef_f(boyut) if hedef_f else None
                hedef_m = f"{hedef[0]} {sayi(hedef[1])}{'x' if hedef[2] == 'oran' else ''}" if hedef else "—"
                yuk = yuk_metni(is_)
                boyut_m = boyut or "—"
                if g is None or g.get("error_occurred"):
                    neden = (g or {}).get("error_message") or (f"çıkış {is_['rc']}" if is_["rc"] else "sonuç yok")
                    satirlar.append((ad, boyut_m, gecis, "—", "—", "—", hedef_m, "ölçülmedi", yuk, neden, onek))
                    if hedef:
                        ozet.setdefault(gecis, []).append(f"{ad} [{boyut_m}] ölçülmedi")
                    continue
                try:
                    rakam = rakam_f(g, is_)
                except (KeyError, TypeError, ZeroDivisionError):
                    rakam = None
                taban = None
                if taban_f:
                    try:
                        taban = taban_f(g, is_)
                    except (KeyError, TypeError, ZeroDivisionError):
                        taban = None
                oran = None
                if oran_t == "bol" and rakam is not None and taban:
                    oran = rakam / taban
                elif oran_t and oran_t != "bol":
                    oran = g.get(oran_t)
                if hedef is None:
                    sonuc = "bilgi"
                else:
                    deger = oran if hedef[2] == "oran" else rakam
                    if deger is None:
                        sonuc = "ölçülmedi"
                    else:
                        sonuc = "tuttu" if karsilastir(hedef[0], deger, hedef[1]) else "TUTMADI"
                    if sonuc != "tuttu":
                        ozet.setdefault(gecis, []).append(f"{ad} [{boyut_m}] {sayi(deger)}")
                not_m = not_f(g, is_) if callable(not_f) else (not_f or "")
                satirlar.append((ad, boyut_m, gecis, sayi(rakam), sayi(taban), sayi(oran) + ("x" if oran is not None else ""),
                                 hedef_m, sonuc, yuk, not_m, onek))
    basliklar = ("satır", "boyut", "geçiş", "rakam", "taban", "oran", "hedef", "sonuç", "yük ort/en", "not")
    genislik = [max(len(str(s[k])) for s in satirlar + [basliklar]) for k in range(len(basliklar) - 1)]
    # Aynı satırın boyutları ve geçişleri alt alta; satırlar arasında boşluk yok, işler arasında var.
    cizgi = lambda s: "  ".join(str(s[k]).ljust(genislik[k]) if k in (0, 1, 2, 6, 7) else str(s[k]).rjust(genislik[k])
                                for k in range(len(genislik))) + "  " + str(s[len(genislik)])
    print(cizgi(basliklar))
    onceki = None
    for s in satirlar:
        if onceki and onceki != s[-1]:
            print()
        onceki = s[-1]
        print(cizgi(s))
    for gecis in gecisler:
        for ad in ("uptime_bas", "uptime_son"):
            try:
                with open(os.path.join(kok, gecis, ad)) as f:
                    print(f"{gecis} {ad[7:]}: {f.read().strip()}")
            except OSError:
                pass
    print()
    for gecis in gecisler:
        eksik = ozet.get(gecis, [])
        print(f"{gecis}: hedefi tutmayan ya da ölçülmeyen {len(eksik)} satır")
        for e in eksik:
            print("   " + e)
    return 0


sys.exit(main())
