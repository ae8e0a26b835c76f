-- Morvadelin temel tabloları. Yeni veritabanında ve temel tablolardan biri eksik olduğunda
-- çalıştırılır; her deyim var olan tabloya dokunmaz, o yüzden tekrar çalıştırmak güvenlidir.
-- Sürüm numarası (user_version) burada verilmez: onu göçler yükseltir.
--
-- askiler, hastalar, siparisler ve gorevler AUTOINCREMENT kullanır: silinen bir satırın numarası
-- yeniden verilmesin. Yeniden verilen sipariş numarası eski bir poşetle aynı "SIP-" reçete
-- numarasını verir ve yeni poşet başka bir hastanın askısına karışır.

CREATE TABLE IF NOT EXISTS askiler (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    recete_no        TEXT UNIQUE,
    tc_tam           TEXT,
    hasta_adi        TEXT,
    telefon          TEXT,
    kosan_personel   TEXT,
    koyma_zamani     TEXT,
    not_             TEXT,
    hasta_payi       TEXT,
    recete_zamani    TEXT,
    uzaktan_recete   INTEGER DEFAULT 0,
    durum            TEXT DEFAULT 'askida',
    teslim_personel  TEXT,
    teslim_zamani    TEXT,
    teslim_kime      TEXT,
    teslim_notu      TEXT,
    aski_yeri        TEXT
);

CREATE TABLE IF NOT EXISTS aski_kalemler (
    id              INTEGER PRIMARY KEY,
    aski_id         INTEGER,
    ilac_adi        TEXT,
    barkod          TEXT,
    miktar          INTEGER,
    recete_miktari  INTEGER
);

CREATE TABLE IF NOT EXISTS hastalar (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    ad_soyad       TEXT,
    tc_tam         TEXT,
    telefon1       TEXT,
    telefon2       TEXT,
    cari_grup_adi  TEXT,
    adres          TEXT,
    diger2         TEXT
);

CREATE TABLE IF NOT EXISTS urun_katalogu (
    barkod    TEXT PRIMARY KEY,
    urun_adi  TEXT
);

-- hasta_id bilerek yabancı anahtar değil: rehberden silinen hastanın siparişleri kalır.
CREATE TABLE IF NOT EXISTS siparisler (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    hasta_id      INTEGER,
    hasta_adi     TEXT,
    telefon       TEXT,
    depo          TEXT,
    odeme_durumu  TEXT,
    cikis_durumu  TEXT,
    durum         TEXT,
    ekleyen       TEXT,
    tarih         TEXT,
    notlar        TEXT
);

CREATE TABLE IF NOT EXISTS siparis_kalemleri (
    id          INTEGER PRIMARY KEY,
    siparis_id  INTEGER,
    barkod      TEXT,
    urun_adi    TEXT,
    miktar      INTEGER
);

-- tekrar boş ya da NULL ise görev her gün yinelenir ('gunluk').
CREATE TABLE IF NOT EXISTS gorevler (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    baslik            TEXT,
    aciklama          TEXT,
    personel          TEXT,
    tekrar            TEXT DEFAULT 'gunluk',
    gunler            TEXT,
    ay_gunu           INTEGER,
    ay                INTEGER,
    yil_gun           INTEGER,
    tarih             TEXT,
    saat              TEXT,
    aktif             INTEGER DEFAULT 1,
    olusturan         TEXT,
    olusturma_tarihi  TEXT
);

CREATE TABLE IF NOT EXISTS aski_yerleri (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    etiket  TEXT NOT NULL UNIQUE,
    tur     TEXT NOT NULL DEFAULT 'dis',
    sira    INTEGER NOT NULL DEFAULT 0
);
