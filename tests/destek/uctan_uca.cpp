#include "destek/uctan_uca.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <xcb/xcb.h>

#include "platform/sistem.h"

extern char** environ;

namespace morvadelin::test {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> calistir(const std::vector<std::string>& argv) {
  return platform::program_ciktisi(argv, std::chrono::seconds(20));
}

void dosyaya_yaz(const fs::path& yol, const std::string& icerik) {
  std::ofstream f(yol, std::ios::binary);
  f << icerik;
}

}  // namespace

fs::path test_cikti_klasoru() {
  const char* c = std::getenv("MORVADELIN_TEST_CIKTI");
  fs::path k = c && *c ? fs::path(c) : fs::path(MORVADELIN_BIN_DIR) / "test-cikti";
  std::error_code ec;
  fs::create_directories(k, ec);
  return k;
}

namespace {

// Programı klasor/program'dan, klasörün özel çalışma klasörü ve eviyle başlatır; çıktısı gunluk'e
// (acilis: O_TRUNC ya da O_APPEND).
pid_t programi_baslat(const fs::path& klasor, std::vector<std::string> ek_ortam, const std::string& gunluk,
                      int acilis, const std::optional<Hesap>& hesap) {
  std::vector<std::string> ortam;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    if (s.rfind("XDG_RUNTIME_DIR=", 0) == 0 || s.rfind("HOME=", 0) == 0) continue;
    ortam.push_back(s);
  }
  ortam.push_back("XDG_RUNTIME_DIR=" + (klasor / "calisma").string());
  ortam.push_back("HOME=" + klasor.string());
  for (auto& e : ek_ortam) ortam.push_back(std::move(e));
  std::vector<char*> envp;
  for (auto& s : ortam) envp.push_back(s.data());
  envp.push_back(nullptr);

  const fs::path program = klasor / "program";
  const std::string yol = (program / "morvadelin").string();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork başarısız");
  if (pid == 0) {
    int fd = ::open(gunluk.c_str(), O_WRONLY | O_CREAT | acilis, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    // Çıktı dosyası kökün açtığı hâliyle kalır; program hesabın haklarıyla çalışır.
    if (hesap && (::setgroups(hesap->gruplar.size(), hesap->gruplar.data()) != 0 || ::setgid(hesap->gid) != 0 ||
                  ::setuid(hesap->uid) != 0))
      ::_exit(126);
    if (::chdir(program.c_str()) != 0) ::_exit(127);
    char* argv[] = {const_cast<char*>(yol.c_str()), nullptr};
    ::execve(yol.c_str(), argv, envp.data());
    ::_exit(127);
  }
  return pid;
}

}  // namespace

CalisanProgram::CalisanProgram(std::vector<std::string> ek_ortam,
                               const std::function<void(const fs::path& program)>& hazirla, std::optional<Hesap> hesap)
    : hesap_(std::move(hesap)) {
  const fs::path bin = MORVADELIN_BIN_DIR;
  // Temizleyicili program yüzlerce MB: her test kopyalarsa paralel testler geçici diski doldurur.
  // Program klasörü derleme klasörünün diskinde, dosyalar katı bağla; klasor()/program ona bağ.
  // Program kendi yerini /proc/self/exe'den gerçek yoluyla bulur, veri de oraya düşer.
  const fs::path ust = bin / "uctan-uca";
  fs::create_directories(ust);
  std::string sablon = (ust / "program-XXXXXX").string();
  if (!::mkdtemp(sablon.data())) throw std::runtime_error("mkdtemp başarısız");
  gercek_program_ = sablon;
  const fs::path program = klasor() / "program";
  fs::create_directory_symlink(gercek_program_, program);
  const auto bagla = [](const fs::path& kaynak, const fs::path& hedef) {
    std::error_code ec;
    fs::copy(kaynak, hedef, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) fs::copy(kaynak, hedef, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  };
  bagla(bin / "morvadelin", gercek_program_ / "morvadelin");
  // Kaynaklar derlemede çalıştırılabilir dosyanın yanına kopyalanır; aynı adları taşı.
  for (const auto& g : fs::directory_iterator(fs::path(MORVADELIN_KAYNAK_DIR) / "resources")) {
    const fs::path kaynak = bin / g.path().filename();
    if (fs::exists(kaynak)) bagla(kaynak, gercek_program_ / g.path().filename());
  }
  if (hazirla) hazirla(program);
  // Her program kendi özel çalışma klasöründe: tek örnek kilidi öteki testlerle çakışmasın.
  const fs::path calisma = klasor() / "calisma";
  fs::create_directories(calisma);
  fs::permissions(calisma, fs::perms::owner_all);
  if (hesap_) {
    for (const fs::path& d : {klasor(), calisma})
      if (::chown(d.c_str(), hesap_->uid, hesap_->gid) != 0) throw std::runtime_error("chown başarısız: " + d.string());
  }
  pid_ = programi_baslat(klasor(), std::move(ek_ortam), (klasor() / "cikti.txt").string(), O_TRUNC, hesap_);
}

pid_t CalisanProgram::yanina_baslat() {
  return programi_baslat(klasor(), {}, (klasor() / "ikinci.txt").string(), O_APPEND, hesap_);
}

CalisanProgram::~CalisanProgram() {
  if (pid_ > 0 && !cikis_) bitir(std::chrono::seconds(5));
  std::error_code ec;
  fs::remove_all(gercek_program_, ec);
}

std::optional<std::string> CalisanProgram::pencere_bekle(const std::string& baslik, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    if (!calisiyor_mu()) return std::nullopt;
    // Yalnızca bu sürecin pencereleri: paralel testlerin pencereleri karışmasın.
    if (auto c = calistir({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_), "--name", baslik})) {
      std::istringstream s(*c);
      std::string ilk;
      if (s >> ilk) return ilk;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

bool CalisanProgram::pencere_gitsin(const std::string& baslik, std::chrono::milliseconds sure) {
  return kosul_bekle(
      [&] {
        const auto c =
            calistir({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_), "--name", baslik});
        return !c || c->find_first_not_of(" \n") == std::string::npos;  // bulamayınca sıfırdan farklı biter
      },
      sure);
}

bool CalisanProgram::tikla(const std::string& pencere, int x, int y, int dugme) {
  return calistir({"xdotool", "mousemove", "--window", pencere, std::to_string(x), std::to_string(y), "click",
                   std::to_string(dugme)})
      .has_value();
}

bool CalisanProgram::yaz(const std::string& metin) {
  return calistir({"xdotool", "type", "--delay", "20", "--", metin}).has_value();
}

bool CalisanProgram::tus(const std::string& tus_adi) { return calistir({"xdotool", "key", "--", tus_adi}).has_value(); }

namespace {

// Bütün ekranın PNM (P6) görüntüsü, kök pencereden tek GetImage ile. `xwd -root` alt pencereleri
// gezer: pencere yöneticisi o arada bir çerçeveyi yok ederse BadWindow ile düşüyordu.
std::optional<std::string> ekran_pnm() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  std::optional<std::string> sonuc;
  if (!xcb_connection_has_error(c)) {
    const xcb_setup_t* kurulum = xcb_get_setup(c);
    const xcb_screen_t* s = xcb_setup_roots_iterator(kurulum).data;
    int bpp = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(kurulum); f.rem; xcb_format_next(&f))
      if (f.data->depth == s->root_depth) bpp = f.data->bits_per_pixel;
    const int en = s->width_in_pixels, boy = s->height_in_pixels;
    xcb_get_image_reply_t* r = nullptr;
    // 24 bit derinlik, piksel başına 32 bit (Xvfb'nin ve sınama ekranlarının biçimi); başkası desteklenmez.
    if (s->root_depth == 24 && bpp == 32 && kurulum->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST)
      r = xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0, en, boy, ~0u),
                              nullptr);
    if (r && xcb_get_image_data_length(r) >= en * boy * 4) {
      const uint8_t* p = xcb_get_image_data(r);
      std::string pnm = "P6\n" + std::to_string(en) + " " + std::to_string(boy) + "\n255\n";
      const std::size_t bas = pnm.size();
      pnm.resize(bas + static_cast<std::size_t>(en) * boy * 3);
      char* q = pnm.data() + bas;
      for (int i = 0; i < en * boy; ++i, p += 4) {
        *q++ = static_cast<char>(p[2]);
        *q++ = static_cast<char>(p[1]);
        *q++ = static_cast<char>(p[0]);
      }
      sonuc = std::move(pnm);
    }
    std::free(r);
  }
  xcb_disconnect(c);
  return sonuc;
}

// Art arda iki çekim arasında ekranın durduğunu söyleyebilmek için bırakılan ara.
constexpr auto CEKIM_ARASI = std::chrono::milliseconds(150);
// Bundan az ayrı piksel "aynı ekran": odaktaki alanın yanıp sönen imleci birkaç piksel sütunudur.
constexpr long AYNI_ESIGI = 120;

}  // namespace

std::optional<std::pair<int, int>> pencere_alani(const std::string& pencere) {
  const auto c = platform::program_ciktisi({"xdotool", "getwindowgeometry", "--shell", pencere}, std::chrono::seconds(5));
  if (!c) return std::nullopt;
  int g = -1, y = -1;
  std::istringstream s(*c);
  for (std::string satir; std::getline(s, satir);) {
    if (satir.rfind("WIDTH=", 0) == 0) g = std::stoi(satir.substr(6));
    if (satir.rfind("HEIGHT=", 0) == 0) y = std::stoi(satir.substr(7));
  }
  if (g <= 0 || y <= 0) return std::nullopt;
  return std::pair{g, y};
}

std::string dosya_icerigi(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

bool kosul_bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (!kosul()) {
    if (std::chrono::steady_clock::now() >= son) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::optional<Goruntu> goruntu_al() {
  const auto pnm = ekran_pnm();
  if (!pnm) return std::nullopt;
  // Başlık: "P6", en, boy, en büyük değer (255), tek boşluk, sonra pikseller.
  std::istringstream s(*pnm);
  std::string tur;
  Goruntu g;
  int en_buyuk = 0;
  if (!(s >> tur >> g.genislik >> g.yukseklik >> en_buyuk) || tur != "P6" || en_buyuk != 255) return std::nullopt;
  const auto bas = static_cast<std::size_t>(s.tellg()) + 1;
  const auto boy = static_cast<std::size_t>(g.genislik) * static_cast<std::size_t>(g.yukseklik) * 3;
  if (pnm->size() < bas + boy) return std::nullopt;
  g.piksel = pnm->substr(bas, boy);
  return g;
}

long goruntu_farki(const Goruntu& a, const Goruntu& b) {
  if (a.genislik != b.genislik || a.yukseklik != b.yukseklik || a.piksel.size() != b.piksel.size())
    return static_cast<long>(a.genislik) * a.yukseklik;
  long fark = 0;
  const char* p = a.piksel.data();
  const char* q = b.piksel.data();
  for (std::size_t i = 0; i + 2 < a.piksel.size(); i += 3)
    fark += (p[i] != q[i]) | (p[i + 1] != q[i + 1]) | (p[i + 2] != q[i + 2]);
  return fark;
}

std::optional<Goruntu> ekran_durulsun(const std::optional<Goruntu>& onceki, std::chrono::milliseconds sure,
                                      long en_az_fark) {
  const auto son = std::chrono::steady_clock::now() + sure;
  std::optional<Goruntu> son_cekim;
  while (std::chrono::steady_clock::now() < son) {
    auto g = goruntu_al();
    if (g && (!onceki || goruntu_farki(*onceki, *g) >= en_az_fark)) {
      if (son_cekim && goruntu_farki(*son_cekim, *g) < AYNI_ESIGI) return g;
      son_cekim = std::move(g);
    } else {
      son_cekim.reset();
    }
    std::this_thread::sleep_for(CEKIM_ARASI);
  }
  return std::nullopt;
}

std::optional<fs::path> ekran_goruntusu(const std::string& ad) {
  const GeciciKlasor gecici;
  auto pnm = ekran_pnm();
  if (!pnm) return std::nullopt;
  const fs::path pnm_yol = gecici.yol() / (ad + ".pnm");
  dosyaya_yaz(pnm_yol, *pnm);
  auto png = calistir({"pnmtopng", pnm_yol.string()});
  if (!png) return std::nullopt;
  const fs::path hedef = test_cikti_klasoru() / (ad + ".png");
  dosyaya_yaz(hedef, *png);
  return hedef;
}

std::optional<fs::path> CalisanProgram::ekran_goruntusu(const std::string& ad) { return test::ekran_goruntusu(ad); }

bool CalisanProgram::calisiyor_mu() {
  if (cikis_) return false;
  int durum = 0;
  pid_t r = ::waitpid(pid_, &durum, WNOHANG);
  if (r == pid_) {
    cikis_ = WIFEXITED(durum) ? WEXITSTATUS(durum) : 128 + WTERMSIG(durum);
    return false;
  }
  return r == 0;
}

int CalisanProgram::bitir(std::chrono::milliseconds sure) {
  if (cikis_) return *cikis_;
  ::kill(pid_, SIGTERM);
  const auto son = std::chrono::steady_clock::now() + sure;
  while (calisiyor_mu() && std::chrono::steady_clock::now() < son)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!cikis_) {
    ::kill(pid_, SIGKILL);
    int durum = 0;
    ::waitpid(pid_, &durum, 0);
    cikis_ = 128 + SIGKILL;
  }
  // Sıfırdan başka çıkışın nedeni (temizleyici raporu, kaçan hata) sınamanın çıktısında kalsın: geçici
  // klasör sınamayla gider.
  if (*cikis_ != 0) {
    auto son = [](const std::string& m) { return m.size() > 6000 ? m.substr(m.size() - 6000) : m; };
    std::fprintf(stderr, "[program %d koduyla bitti; çıktısının sonu]\n%s\n", *cikis_, son(cikti()).c_str());
    std::error_code h;
    for (fs::recursive_directory_iterator it(klasor_.yol(), fs::directory_options::skip_permission_denied, h), bitis;
         !h && it != bitis; it.increment(h))
      if (it->path().filename() == "morvadelin.log")
        std::fprintf(stderr, "[%s sonu]\n%s\n", it->path().c_str(), son(dosya_icerigi(it->path())).c_str());
  }
  return *cikis_;
}

std::string CalisanProgram::cikti() const {
  std::ifstream f(klasor_.yol() / "cikti.txt");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace morvadelin::test
