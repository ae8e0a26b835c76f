# Ayrıştırıcının Python re ile yazılmış karşılığı ve kalıp yoklaması; C++ tarafıyla karşılaştırılır.
# Girdi: {"kaliplar": [{"kalip": ..., "bayraklar": n}], "metinler": [...]}; çıktı aynı sırayla
# her metin için her kalıbın ilk eşleşmesinin grupları, grupsuz kalıplarla re.sub sonuçları ve
# baştan yazılmış ayrıştırıcının kaydı.
import json
import re
import sys

Q = r'["\']?'


def P(n):
    return Q + re.escape(n) + Q


_ADLAR = {"amp": "&", "lt": "<", "gt": ">", "quot": '"', "nbsp": "\u00a0"}


def coz(m):
    def bir(e):
        if e.group(1):
            return _ADLAR[e.group(1)]
        d = int(e.group(2), 10) if e.group(2) else int(e.group(3), 16)
        if d == 0 or 0xD800 <= d <= 0xDFFF or d > 0x10FFFF:
            return e.group(0)
        return chr(d)
    return re.sub(r'&(amp|lt|gt|quot|nbsp);|&#([0-9]+);|&#[xX]([0-9a-fA-F]+);', bir, m)


def inp(html, n):
    for pat in (r'name=' + P(n) + r'[^>]*value=[\"\']([^\"\'\n]*)[\"\']',
                r'name=' + P(n) + r'[^>]*value=([^\s\"\'>/]+)',
                r'value=[\"\']([^\"\'\n]*)[\"\'][^>]*name=' + P(n),
                r'value=([^\s\"\'>/]+)[^>]*name=' + P(n)):
        m = re.search(pat, html, re.I)
        if m:
            return coz(m.group(1)).strip()
    return ""


def sel_val(html, n):
    m = re.search(r'name=' + P(n) + r'[^>]*>(.*?)</SELECT>', html, re.I | re.S)
    if not m:
        return ""
    o = re.search(r'<OPTION[^>]*selected[^>]*>([^<]*)', m.group(1), re.I)
    return coz(o.group(1)).strip() if o else ""


def span(html, n):
    m = re.search(r'id=' + P(n) + r'[^>]*>([^<]+)<', html, re.I)
    return re.sub(r'\s+', ' ', coz(m.group(1))).strip() if m else ""


def recete_parse(html):
    ad = [p for p in (span(html, "f:t15"), span(html, "f:t16")) if p]
    tc = inp(html, "f:t18")
    ilaclar, bos = [], 0
    for i in range(10):
        k = "f:tbl1:%d:" % i
        barkod = inp(html, k + "t1")
        if not barkod:
            bos += 1
            if bos >= 2:
                break
            continue
        bos = 0
        kutu = inp(html, k + "t2")
        if not kutu or kutu == "0":
            continue
        ilaclar.append({"barkod": barkod, "kutu": kutu, "gun": inp(html, k + "t3"), "doz": inp(html, k + "t4"),
                        "periyot": sel_val(html, k + "m1"), "ad": span(html, k + "t6")})
    duz = re.sub(r'<[^>]+>', ' ', html).replace("&nbsp;", " ")
    duz = re.sub(r'\s+', ' ', duz)

    def tutar(p):
        m = re.search(p, duz)
        return m.group(1).strip() if m else ""

    return {"hasta": " ".join(ad) or "TC: " + tc, "tc": tc, "recete_no": span(html, "f:t13"), "ilaclar": ilaclar,
            "net_tutar": tutar(r"[Tt]oplam [Tt]utar\s*[:\s]+([\d]{1,4}[.,][\d.,]+)"),
            "odeme_tutar": tutar(r"[\u00d6\u00f6]denecek [Tt]utar\s*[:\s]+([\d]{1,4}[.,][\d.,]+)"),
            "hasta_pay": tutar(r"gereken toplam tutar\s*[:\s]+([\d]{1,4}[.,][\d.,]+)")}


def bayrak(n):
    b = 0
    if n & 1:
        b |= re.I
    if n & 2:
        b |= re.M
    if n & 4:
        b |= re.S
    if n & 8:
        b |= re.X
    return b


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        girdi = json.load(f)
    kaliplar = [re.compile(k["kalip"], bayrak(k["bayraklar"])) for k in girdi["kaliplar"]]
    cikti = {"aramalar": [], "degisimler": [], "kayitlar": []}
    for metin in girdi["metinler"]:
        aramalar, degisimler = [], []
        for d in kaliplar:
            m = d.search(metin)
            aramalar.append(None if m is None else [m.group(0)] + list(m.groups()))
            if d.groups == 0:
                degisimler.append(d.sub(" ", metin))
        cikti["aramalar"].append(aramalar)
        cikti["degisimler"].append(degisimler)
        cikti["kayitlar"].append(recete_parse(metin))
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump(cikti, f, ensure_ascii=False)


main()
