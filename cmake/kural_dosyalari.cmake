# Kural dosyaları: pencereye bağlı olmayan karar kodu. Tcl/Tk başlıkları olmadan derlenirler
# (CMakeLists.txt, morvadelin_kurallar_tksiz) ve ne doğrudan ne dolaylı olarak tk/ başlığı içerirler
# (cmake/katmanlar.cmake): Tcl'siz derlenen bir tk/widget.h da kuralı pencereye bağlardı.
set(KURAL_DOSYALARI src/orders/siparis.cpp src/hold/kayit.cpp src/hold/aski_modeli.cpp src/hold/aski_suzmesi.cpp src/tasks/sayfa_kurallari.cpp src/ui/renk_hesabi.cpp)
