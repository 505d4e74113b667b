// The received-file line reader and the output written through a temporary
// file: line ends, the bound on a line, what is not a regular file, and that
// no output ever touches a file but its target.
#include "platform/io/arquivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace zanto::io {
namespace {

namespace fs = std::filesystem;

class Arquivos : public ::testing::Test {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/zanto-arquivos-XXXXXX";
        ASSERT_NE(::mkdtemp(modelo), nullptr);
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
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.conteudo)));
        Grava("f.txt", c.conteudo);
        EXPECT_EQ(LeLinhas("f.txt"), c.linhas);
        EXPECT_EQ(DividirLinhas(c.conteudo), c.linhas) << "the same split in memory";
    }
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

} // namespace
} // namespace zanto::io
