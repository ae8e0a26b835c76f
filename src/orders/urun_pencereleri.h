#pragma once
// Sipariş penceresinin iki çocuk penceresi, her biri kendi dosyasında: "Yeni Ürün Ekle"
// (yeni_urun_penceresi.cpp; barkodlu ürün kataloğa yazılır, barkodsuz ürün yalnız bu siparişin
// sepetine girer) ve katalogdan "Ürün Seç" (urun_secici.cpp). İkisi de sipariş penceresinin üstünde
// kiplidir; seçilen ya da eklenen ürün pencerenin barkod kutusundan geçer.
#include <memory>
#include <string>

namespace morvadelin::orders {

struct SiparisPenceresi;

void yeni_urun_penceresi(const std::shared_ptr<SiparisPenceresi>& d, const std::string& barkod = {},
                         const std::string& urun_adi = {});
void urun_secici(const std::shared_ptr<SiparisPenceresi>& d);

}  // namespace morvadelin::orders
