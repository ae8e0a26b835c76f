// Katman denetiminin örneği: kural dosyası pencere başlığına bir başlık üzerinden ulaşır.
#include "ui/renk_hesabi.h"
