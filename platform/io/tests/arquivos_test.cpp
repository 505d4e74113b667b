// The received-file line reader and the output written through a temporary
// file: line ends, the bound on a line, what is not a regular file, and that
// no output ever touches a file but its target.
#include "platform/io/arquivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zanto::io {
namespace {

namespace fs = std::filesystem;

class Arquivos : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modelo = (fs::temp_directory_path() / "zanto-arquivos-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta = modelo;
    }
    void TearDown() override { fs::remove_all(pasta); }

    std::string Caminho(const std::string& nome) const { return (pasta / nome).string(); }
    void Grava(const std::string& nome, const std::string& conteudo) const {
        std::ofstream(Caminho(nome), std::ios::binary) << conteudo;
    }
    std::string Le(const std::string& nome) const {
        std::ifstream f(Caminho(nome), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::set<std::string> Nomes() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(pasta))
            out.insert(e.path().filename().string());
        return out;
    }
    std::vector<std::string> LeLinhas(const std::string& nome, std::size_t max = 100) const {
        LeitorLinhas l(Caminho(nome), max);
        std::vector<std::string> out;
        std::string linha;
        while (l.Proxima(linha)) {
            out.push_back(linha);
            EXPECT_EQ(l.Numero(), static_cast<int>(out.size()));
        }
        return out;
    }

    fs::path pasta;
};

TEST_F(Arquivos, LinhasTerminamEmCrLfLfOuCr) {
    using V = std::vector<std::string>;
    const struct {
        const char* conteudo;
        V linhas;
    } casos[] = {
        {"", V{}},
        {"a\r\nb\r\n", V{"a", "b"}},
        {"a\nb", V{"a", "b"}},
        {"a\rb\r\rc", V{"a", "b", "", "c"}},
        {"a\n\r\nb\r", V{"a", "", "b"}},
        {"\r\n", V{""}},
        {"a\r\r\nb\r\r\n", V{"a", "b"}},
        {"a\r\r\rb", V{"a", "", "", "b"}},
        {"a\r\nb\x1a", V{"a", "b"}},
        {"a\r\n\x1a", V{"a"}},
        {"\x1a", V{}},
        {"a\x1a\r\nb", V{"a\x1a", "b"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.conteudo)));
        Grava("f.txt", c.conteudo);
        EXPECT_EQ(LeLinhas("f.txt"), c.linhas);
        EXPECT_EQ(DividirLinhas(c.conteudo), c.linhas) << "the same split in memory";
    }
}

// What is written to the file while it is read (a return still being copied,
// `yes '' >> ret`) is not followed: the reading ends at the size it had.
TEST_F(Arquivos, ArquivoQueCresceELidoComoEraAoAbrir) {
    Grava("f.txt", "a\r\nb\r\n");
    LeitorLinhas l(Caminho("f.txt"), 100);
    {
        std::ofstream mais(Caminho("f.txt"), std::ios::binary | std::ios::app);
        mais << "c\r\n" << std::string(100000, '\n');
    }
    std::vector<std::string> lidas;
    std::string linha;
    while (l.Proxima(linha))
        lidas.push_back(linha);
    EXPECT_EQ(lidas, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(l.Numero(), 2);
}

TEST_F(Arquivos, LinhaAlemDoLimiteERecusadaPeloNumero) {
    Grava("f.txt", "curta\r\n" + std::string(10, 'x') + "\r\n" + std::string(11, 'y'));
    LeitorLinhas l(Caminho("f.txt"), 10);
    std::string linha;
    ASSERT_TRUE(l.Proxima(linha));
    ASSERT_TRUE(l.Proxima(linha));
    EXPECT_EQ(linha, std::string(10, 'x'));
    try {
        l.Proxima(linha);
        FAIL() << "a line of 11 read under a bound of 10";
    } catch (const ELinhaLonga& e) {
        EXPECT_EQ(e.linha, 3);
    }
}

TEST_F(Arquivos, SoArquivoComumELido) {
    ASSERT_EQ(::mkfifo(Caminho("fifo").c_str(), 0600), 0);
    for (const std::string& c : {Caminho("fifo"), std::string("/dev/zero"), pasta.string(), Caminho("nada")})
        EXPECT_THROW(LeitorLinhas(c, 100), EArquivo) << c;
}

TEST_F(Arquivos, SaidaSoSubstituiODestinoAoConcluir) {
    Grava("r.txt", "anterior");
    Grava("r.txt.tmp", "de outra pessoa");
    {
        SaidaAtomica s(Caminho("r.txt"));
        s.Escreve("novo ");
        s.Escreve("conteúdo");
        EXPECT_EQ(Le("r.txt"), "anterior") << "the target is untouched until the rename";
        EXPECT_EQ(Nomes().size(), 3u);
        s.Conclui();
    }
    EXPECT_EQ(Le("r.txt"), "novo conteúdo");
    EXPECT_EQ(Le("r.txt.tmp"), "de outra pessoa");
    EXPECT_EQ(Nomes(), (std::set<std::string>{"r.txt", "r.txt.tmp"}));
}

// A file replaced keeps the mode it had (a report others of the group read,
// one kept private); a new one gets the umask's.
TEST_F(Arquivos, SaidaQueSubstituiMantemOModoDoArquivo) {
    const mode_t umask = ::umask(022);
    for (const mode_t modo : {mode_t{0640}, mode_t{0600}, mode_t{0664}}) {
        SCOPED_TRACE(modo);
        Grava("r.txt", "anterior");
        ASSERT_EQ(::chmod(Caminho("r.txt").c_str(), modo), 0);
        GravarAtomico(Caminho("r.txt"), "novo");
        struct stat st {};
        ASSERT_EQ(::stat(Caminho("r.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, modo);
        EXPECT_EQ(Le("r.txt"), "novo");
    }
    GravarAtomico(Caminho("novo.txt"), "x");
    struct stat st {};
    ASSERT_EQ(::stat(Caminho("novo.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ::umask(umask);
}

TEST_F(Arquivos, SaidaAbandonadaOuQueFalhaNaoDeixaTemporario) {
    Grava("r.txt", "anterior");
    {
        SaidaAtomica s(Caminho("r.txt"));
        s.Escreve("metade");
    }
    EXPECT_EQ(Le("r.txt"), "anterior");
    EXPECT_EQ(Nomes(), std::set<std::string>{"r.txt"});

    // The target is a folder with something in it: the rename fails.
    fs::create_directory(pasta / "d");
    Grava("d/x", "x");
    EXPECT_THROW(GravarAtomico(Caminho("d"), "conteúdo"), EArquivo);
    EXPECT_EQ(Nomes(), (std::set<std::string>{"r.txt", "d"}));

    EXPECT_THROW(GravarAtomico(Caminho("nao/existe.txt"), "x"), EArquivo);
}

// Two outputs to one target at once never share a temporary file.
TEST_F(Arquivos, SaidasSimultaneasTemTemporariosProprios) {
    SaidaAtomica a(Caminho("r.txt")), b(Caminho("r.txt"));
    EXPECT_NE(a.Temporario(), b.Temporario());
    a.Escreve("a");
    b.Escreve("b");
    a.Conclui();
    b.Conclui();
    EXPECT_EQ(Le("r.txt"), "b");
    EXPECT_EQ(Nomes(), std::set<std::string>{"r.txt"});
}

// The writer under a failing write, flush or fsync (a full disk shows in
// one of them): the error named, the target as it was, no temporary file.
int g_etapaQueFalha = 0; // 1 escrita, 2 descarga, 3 fsync
int FalhaNaEtapa(std::string_view etapa) {
    const char* nomes[] = {"", "escrita", "descarga", "fsync"};
    return etapa == nomes[g_etapaQueFalha] ? ENOSPC : 0;
}

TEST_F(Arquivos, FalhaAoGravarDescarregarOuSincronizarDeixaODestinoComoEstava) {
    for (int etapa : {1, 2, 3}) {
        SCOPED_TRACE(etapa);
        Grava("r.txt", "anterior");
        g_etapaQueFalha = etapa;
        DefineFalhaDeGravacao(&FalhaNaEtapa);
        try {
            GravarAtomico(Caminho("r.txt"), "novo conteúdo");
            ADD_FAILURE() << "no error";
        } catch (const EArquivo& e) {
            EXPECT_NE(std::string(e.what()).find(Caminho("r.txt")), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
        }
        DefineFalhaDeGravacao(nullptr);
        EXPECT_EQ(Le("r.txt"), "anterior");
        EXPECT_EQ(Nomes(), std::set<std::string>{"r.txt"});
    }
}

// A real full filesystem (a small tmpfs, where one may be mounted): the
// bytes held in the buffer fail at the flush, and nothing is renamed.
TEST_F(Arquivos, DiscoCheioEUmaFalha) {
    fs::create_directory(pasta / "cheio");
    const std::string cheio = Caminho("cheio");
    if (::geteuid() != 0 ||
        std::system(("mount -t tmpfs -o size=64k tmpfs '" + cheio + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (the injected failures above stand in)";
    struct Desmonta {
        std::string p;
        ~Desmonta() { std::system(("umount '" + p + "'").c_str()); }
    } desmonta{cheio};
    std::ofstream(cheio + "/r.txt") << "anterior";
    {
        std::ofstream enche(cheio + "/enche", std::ios::binary);
        const std::string bloco(4096, 'x');
        for (int i = 0; i < 64 && enche; ++i)
            enche << bloco;
    }
    EXPECT_THROW(GravarAtomico(cheio + "/r.txt", std::string(3000, 'y')), EArquivo);
    EXPECT_EQ(Le("cheio/r.txt"), "anterior");
    // A job's check of its --saida already sees that nothing fits there.
    try {
        ConfereSaida(cheio + "/novo.pdf", {});
        ADD_FAILURE() << "a full folder accepted";
    } catch (const EArquivo& e) {
        EXPECT_EQ(std::string(e.what()),
                  "--saida: " + cheio + "/novo.pdf cannot be written: the folder " + cheio + " is full");
    }
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(cheio))
        nomes.insert(e.path().filename().string());
    EXPECT_EQ(nomes, (std::set<std::string>{"enche", "r.txt"}));
}

// A node that is not a regular file is never replaced by the rename.
TEST_F(Arquivos, SaidaNaoSubstituiDispositivoFifoNemPasta) {
    ASSERT_EQ(::mkfifo(Caminho("fifo").c_str(), 0600), 0);
    fs::create_directory(pasta / "pasta");
    fs::create_symlink(pasta / "fifo", pasta / "elo");
    std::vector<std::string> alvos{"fifo", "pasta", "elo"};
    if (::geteuid() == 0 && ::mknod(Caminho("nulo").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        alvos.push_back("nulo");
    for (const std::string& a : alvos) {
        SCOPED_TRACE(a);
        EXPECT_THROW(GravarAtomico(Caminho(a), "x"), EArquivo);
        struct stat st {};
        ASSERT_EQ(::lstat(Caminho(a).c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
    EXPECT_EQ(Nomes().size(), alvos.size());
}

// The check of every job's --saida: the database's files (by name, through
// a link or a hard link), a node that is not a file, a missing folder.
TEST_F(Arquivos, ConfereSaidaRecusaOsArquivosDoBancoEOQueNaoEArquivo) {
    Grava("d.db", "main");
    Grava("d.db.ZANTO_FIN", "fin");
    ASSERT_EQ(::mkfifo(Caminho("fifo").c_str(), 0600), 0);
    fs::create_symlink(pasta / "d.db.ZANTO_FIN", pasta / "elo");
    fs::create_hard_link(pasta / "d.db", pasta / "outro-nome");
    fs::create_directory(pasta / "pasta");
    const std::vector<std::string> banco{Caminho("d.db"), Caminho("d.db.ZANTO_FIN"), Caminho("d.db.MASTER")};
    const struct {
        std::string alvo;
        std::string motivo; // empty: accepted
    } casos[] = {
        {Caminho("d.db"), "is the database's file"},
        {pasta.string() + "/./pasta/../d.db.ZANTO_FIN", "is the database's file"},
        {Caminho("d.db.MASTER"), "is the database's file"}, // not there yet: by name
        {Caminho("d.db-journal"), "is the database's file"},
        {Caminho("elo"), "is the database's file"},
        {Caminho("outro-nome"), "is the database's file"},
        {Caminho("fifo"), "is a FIFO, not a file"},
        {Caminho("pasta"), "is a folder, not a file"},
        {Caminho("nao-ha/x.pdf"), "the folder"},
        {Caminho("d.db.pdf"), ""},
        {Caminho("novo.pdf"), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alvo);
        try {
            ConfereSaida(c.alvo, banco);
            EXPECT_TRUE(c.motivo.empty()) << "accepted";
        } catch (const EArquivo& e) {
            EXPECT_NE(std::string(e.what()).find("--saida: "), std::string::npos) << e.what();
            EXPECT_FALSE(c.motivo.empty()) << e.what();
            if (!c.motivo.empty()) {
                EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
            }
        }
    }
    if (::geteuid() == 0 && ::mknod(Caminho("nulo").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        try {
            ConfereSaida(Caminho("nulo"), banco);
            ADD_FAILURE() << "a device accepted";
        } catch (const EArquivo& e) {
            EXPECT_EQ(std::string(e.what()), "--saida: " + Caminho("nulo") + " is a device, not a file");
        }
    }
}

} // namespace
} // namespace zanto::io
