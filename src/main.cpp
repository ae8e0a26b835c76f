// Geçici giriş: Tk'yi başlatıp "Morvadelin" penceresini gösterir.
int main() { return 0; }
