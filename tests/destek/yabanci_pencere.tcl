# Testlerin yabancı penceresi: eczane programının Medula penceresi yerine. Ctrl+C'de elindeki sayfayı
# panoya text/html olarak koyar; bir tarayıcının yaptığı gibi her kopyada panonun sahipliğini
# yeniden duyurur (Tk kendi başına ikinci kopyada duyurmaz). Komutlar standart girdiden, cevaplar
# standart çıktıya, satır satır:
#   sayfa <yol>         kopyalanacak sayfayı dosyadan okur (UTF-8)     → tamam <karakter sayısı>
#   kopyala             Ctrl+C gibi                                     → kopyalandi <n>
#   koy <onaltılık>     panoya UTF8_STRING olarak koyar (bir kullanıcı kopyası)  → tamam
#   oku <hedef>         panodaki hedef, UTF-8 baytları onaltılık        → veri <onaltılık> | yok
#   mesgul <ms>         cevap verir, sonra ms boyunca olay işlemez (yüklü makinedeki program) → tamam
#   pencereler <n>      n üst pencere açıp hemen kapatır                   → tamam
#   senkron             bekleyen X olaylarını işler                       → tamam
#   yoksay              bundan sonra Ctrl+C'yi yok sayar (kopyalamayan program) → tamam
#   cik
# Gelen tuş ve tıklar da yazılır: "hepsi" (Ctrl+A), "kopyalandi <n>" (Ctrl+C), "tik".
# Gerçek programlar (GTK, tarayıcılar) her tuşta ve tıkta pencerelerine _NET_WM_USER_TIME yazar; odak
# çalmayı önleyen yönetici kullanıcının son olayını buradan bilir. Bu pencere de öyle yapar (xprop ile).
fconfigure stdout -translation lf -encoding utf-8 -buffering line
fconfigure stdin -translation lf -encoding utf-8
wm title . [lindex $argv 0]
wm geometry . 500x400+50+50
frame .f -width 500 -height 400
pack .f -fill both -expand 1
set sayfa ""
set kopya 0

proc kopyala {} {
    global sayfa kopya
    selection clear -selection CLIPBOARD
    clipboard clear
    clipboard append -type text/html -format UTF8_STRING -- $sayfa
    incr kopya
    puts "kopyalandi $kopya"
}

proc calkala {n} {
    for {set i 0} {$i < $n} {incr i} {
        toplevel .g$i
        wm title .g$i "gecici $i"
        update
        destroy .g$i
    }
    puts tamam
}

set sarici ""
proc kullanici_zamani {t} {
    global sarici
    if {$sarici ne ""} { catch {exec xprop -id $sarici -f _NET_WM_USER_TIME 32c -set _NET_WM_USER_TIME $t} }
}

bind all <Control-c> {kullanici_zamani %t; kopyala; break}
bind all <Control-a> {kullanici_zamani %t; puts hepsi; break}
bind all <Button-1> {kullanici_zamani %t; puts tik}

proc komut {} {
    global sayfa
    if {[gets stdin satir] < 0} { exit }
    set bosluk [string first " " $satir]
    if {$bosluk < 0} { set k $satir; set arg "" } else {
        set k [string range $satir 0 [expr {$bosluk - 1}]]
        set arg [string range $satir [expr {$bosluk + 1}] end]
    }
    switch -- $k {
        sayfa {
            set f [open $arg r]
            fconfigure $f -encoding utf-8 -translation binary
            set sayfa [encoding convertfrom utf-8 [read $f]]
            close $f
            puts "tamam [string length $sayfa]"
        }
        kopyala { kopyala }
        koy {
            clipboard clear
            clipboard append -type UTF8_STRING -format UTF8_STRING -- [encoding convertfrom utf-8 [binary format H* $arg]]
            # Sahiplik isteği Xlib'in tamponunda kalmasın: gidip dönen bir istek (XQueryPointer) onu
            # sunucuya işletir. Yoksa yüklü makinede sınama "tamam"dan sonra panoyu boş (ya da eski
            # sahibinde) okuyabiliyordu.
            winfo pointerxy .
            puts tamam
        }
        oku {
            # Sahipliği alan başkasının SelectionClear'ı kuyruktaysa önce o işlenir: eski sayfa okunmasın.
            update
            if {[catch {clipboard get -type $arg} v]} { puts yok } else {
                binary scan [encoding convertto utf-8 $v] H* h
                puts "veri $h"
            }
        }
        pencereler { calkala $arg }
        senkron { update; puts tamam }
        mesgul { puts tamam; flush stdout; after $arg }
        uygulamalar { puts "tamam [join [winfo interps] |]" }
        gonder {
            if {[catch {send -- $arg {set ::tcl_version}} m]} { puts "tamam hata $m" } else { puts "tamam calisti $m" }
        }
        yoksay { bind all <Control-c> {break}; puts tamam }
        cik { exit }
    }
}
update
# Tk'nin sarıcı penceresi (yöneticinin gördüğü) içteki pencerenin üstüdür.
catch {regexp {Parent window id: (0x[0-9a-f]+)} [exec xwininfo -id [winfo id .] -tree] -> sarici}
focus -force .
puts "hazir [pid]"
fileevent stdin readable komut
