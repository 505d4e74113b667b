// The private temporary folder: how it is made, what is refused in its
// place, who shares it, and what its cleaning leaves; the files and folders
// made in it by exclusive creation.
#include "platform/io/arquivos.h"

#include "platform/io/tests/io_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace zanto::io {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_io::ReadFile;
using testing_io::ScopedEnv;
using testing_io::SharedTempFolder;

constexpr uid_t kOutroUsuario = 65534;

struct Estado {
    bool existe = false;
    bool link = false;
    uid_t dono = 0;
    unsigned modo = 0;
    bool operator==(const Estado&) const = default;
};

Estado Le(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    return {true, S_ISLNK(st.st_mode), st.st_uid, static_cast<unsigned>(st.st_mode & 07777)};
}

std::string SemBarra(std::string p) {
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// What every folder handed out must be.
void EsperaPrivada(const std::string& pasta, const SharedTempFolder& sistema) {
    ASSERT_FALSE(pasta.empty());
    EXPECT_EQ(pasta.back(), '/');
    EXPECT_EQ(fs::path(SemBarra(pasta)).parent_path(), sistema.path()) << pasta;
    const Estado e = Le(SemBarra(pasta));
    EXPECT_TRUE(e.existe && !e.link) << pasta;
    EXPECT_EQ(e.dono, ::geteuid()) << pasta;
    EXPECT_EQ(e.modo, 0700u) << pasta;
}

std::string Variavel() {
    const char* v = std::getenv(kVariavelPastaTemporaria);
    return v ? v : "";
}

TEST(PastaPrivada, EFeitaParticularNaPastaDoSistemaEReusadaPeloProcesso) {
    SharedTempFolder sistema;
    const mode_t antes = ::umask(0022);
    const std::string pasta = PastaTemporariaPrivada();
    ::umask(antes);
    EsperaPrivada(pasta, sistema);
    EXPECT_EQ(SemBarra(Variavel()), SemBarra(pasta)) << "named for the process tree";
    EXPECT_EQ(PastaTemporariaPrivada(), pasta);

    // A umask that would leave the owner out is mended on the folder.
    ScopedEnv novo(kVariavelPastaTemporaria, std::nullopt);
    const mode_t restrita = ::umask(0377);
    const std::string outra = PastaTemporariaPrivada();
    ::umask(restrita);
    EXPECT_NE(outra, pasta);
    EsperaPrivada(outra, sistema);
}

// Whatever is named in the variable but is not our own private folder is
// passed over: a new one is made, and what was planted is left as it was.
TEST(PastaPrivada, OQueNaoEParticularNoLugarDelaEDeixadoDeLado) {
    SharedTempFolder sistema;
    const bool root = ::geteuid() == 0;
    struct Caso {
        const char* nome;
        bool precisaRoot;
        std::function<fs::path(const fs::path&)> planta;
    } casos[] = {
        {"a link to a private folder of ours", false,
         [](const fs::path& base) {
             fs::create_directory(base / "alvo");
             fs::permissions(base / "alvo", fs::perms::owner_all, fs::perm_options::replace);
             fs::create_directory_symlink(base / "alvo", base / "zanto-link");
             return base / "zanto-link";
         }},
        {"a folder of another user", true,
         [](const fs::path& base) {
             fs::create_directory(base / "zanto-alheia");
             fs::permissions(base / "zanto-alheia", fs::perms::owner_all, fs::perm_options::replace);
             EXPECT_EQ(::chown((base / "zanto-alheia").c_str(), kOutroUsuario, kOutroUsuario), 0);
             return base / "zanto-alheia";
         }},
        {"our folder others may read", false,
         [](const fs::path& base) {
             fs::create_directory(base / "zanto-aberta");
             fs::permissions(base / "zanto-aberta",
                             fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec,
                             fs::perm_options::replace);
             return base / "zanto-aberta";
         }},
        {"a file", false,
         [](const fs::path& base) {
             std::ofstream(base / "zanto-arquivo") << "x";
             fs::permissions(base / "zanto-arquivo", fs::perms::owner_all, fs::perm_options::replace);
             return base / "zanto-arquivo";
         }},
        {"a private folder outside the system folder", false,
         [](const fs::path& base) {
             fs::create_directories(base / "fora" / "zanto-fora");
             fs::permissions(base / "fora" / "zanto-fora", fs::perms::owner_all, fs::perm_options::replace);
             return base / "fora" / "zanto-fora";
         }},
        {"a folder that is gone", false, [](const fs::path& base) { return base / "zanto-sumiu"; }},
    };
    for (const Caso& c : casos) {
        if (c.precisaRoot && !root) continue;
        const fs::path plantado = c.planta(sistema.path());
        const Estado antes = Le(plantado);
        ScopedEnv herdada(kVariavelPastaTemporaria, plantado.string());
        const std::string pasta = PastaTemporariaPrivada();
        EXPECT_NE(SemBarra(pasta), plantado.string()) << c.nome;
        EsperaPrivada(pasta, sistema);
        EXPECT_EQ(SemBarra(Variavel()), SemBarra(pasta)) << c.nome;
        EXPECT_EQ(Le(plantado), antes) << c.nome << ": left as it was";
        if (Le(plantado).link) {
            EXPECT_TRUE(fs::is_empty(sistema.path() / "alvo")) << c.nome;
        }
    }
}

// The owner of the system folder, or anyone when it lacks the sticky bit,
// could swap our folder for theirs: nothing is made there.
TEST(PastaPrivada, PastaDoSistemaQueOutrosAlteramERecusadaComAMensagem) {
    struct Caso {
        const char* nome;
        bool precisaRoot;
        fs::perms modo;
        uid_t dono;
    } casos[] = {
        {"writable by all, no sticky bit", false, fs::perms::all, ::geteuid()},
        {"writable by the group, no sticky bit", false, fs::perms::owner_all | fs::perms::group_all,
         ::geteuid()},
        {"sticky, of another user", true, fs::perms::all | fs::perms::sticky_bit, kOutroUsuario},
    };
    for (const Caso& c : casos) {
        if (c.precisaRoot && ::geteuid() != 0) continue;
        SharedTempFolder sistema;
        fs::permissions(sistema.path(), c.modo, fs::perm_options::replace);
        if (c.dono != ::geteuid()) {
            ASSERT_EQ(::chown(sistema.path().c_str(), c.dono, c.dono), 0);
        }
        try {
            PastaTemporariaPrivada();
            ADD_FAILURE() << c.nome << ": a folder was made";
        } catch (const EArquivo& e) {
            EXPECT_THAT(e.what(), HasSubstr(sistema.path().string())) << c.nome;
            EXPECT_THAT(e.what(), HasSubstr("pode ser alterada por outros usuários")) << c.nome;
        }
        EXPECT_TRUE(fs::is_empty(sistema.path())) << c.nome;
        EXPECT_EQ(Variavel(), "") << c.nome;
    }
}

// The value a child process writes to the pipe.
std::string NoFilho(const std::function<std::string()>& f) {
    int canal[2];
    if (::pipe(canal) != 0) return "pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(canal[0]);
        std::string r;
        try {
            r = f();
        } catch (...) {
            r = "error";
        }
        [[maybe_unused]] const ssize_t n = ::write(canal[1], r.data(), r.size());
        ::_exit(0);
    }
    ::close(canal[1]);
    std::string r;
    char buf[512];
    ssize_t n;
    while ((n = ::read(canal[0], buf, sizeof buf)) > 0)
        r.append(buf, static_cast<std::size_t>(n));
    ::close(canal[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return r;
}

TEST(PastaPrivada, DoisProcessosTemDuasPastasEOsFilhosHerdamADoPai) {
    SharedTempFolder sistema;
    const std::string a = NoFilho([] { return PastaTemporariaPrivada(); });
    const std::string b = NoFilho([] { return PastaTemporariaPrivada(); });
    EsperaPrivada(a, sistema);
    EsperaPrivada(b, sistema);
    EXPECT_NE(a, b);

    const std::string nossa = PastaTemporariaPrivada();
    EXPECT_NE(nossa, a);
    EXPECT_NE(nossa, b);
    EXPECT_EQ(NoFilho([] { return PastaTemporariaPrivada(); }), nossa) << "the process tree shares it";
    // A child's cleaning leaves the parent's folder alone.
    NoFilho([] {
        LimpaPastaTemporariaPrivada();
        return std::string();
    });
    EsperaPrivada(nossa, sistema);
}

TEST(PastaPrivada, ArquivosEPastasUnicosPorCriacaoExclusiva) {
    SharedTempFolder sistema;
    const std::string pasta = PastaTemporariaPrivada();
    std::set<std::string> nomes;
    for (int i = 0; i < 20; ++i) {
        const std::string a = CriaArquivoUnico(pasta, "rel-", ".pdf");
        EXPECT_EQ(fs::path(a).parent_path(), fs::path(SemBarra(pasta)));
        EXPECT_THAT(fs::path(a).filename().string(), testing::MatchesRegex("rel-[0-9a-f]+\\.pdf"));
        EXPECT_EQ(Le(a).modo, 0600u);
        EXPECT_EQ(fs::file_size(a), 0u);
        const std::string p = CriaPastaUnica(pasta, "anexo-");
        EXPECT_EQ(Le(SemBarra(p)).modo, 0700u);
        EXPECT_TRUE(fs::is_empty(p));
        nomes.insert(a);
        nomes.insert(p);
    }
    EXPECT_EQ(nomes.size(), 40u);

    const std::string novo = pasta + "proposta.pdf";
    GravaArquivoNovo(novo, "%PDF-1.4 conteúdo");
    EXPECT_EQ(ReadFile(novo), "%PDF-1.4 conteúdo");
    EXPECT_EQ(Le(novo).modo, 0600u);
    EXPECT_THROW(GravaArquivoNovo(novo, "outro"), EArquivo) << "an existing file is never written over";
    EXPECT_EQ(ReadFile(novo), "%PDF-1.4 conteúdo");

    // A link is never written through.
    const std::string alvo = sistema.File("alvo.txt");
    std::ofstream(alvo) << "intacto";
    fs::create_symlink(alvo, pasta + "link.pdf");
    EXPECT_THROW(GravaArquivoNovo(pasta + "link.pdf", "x"), EArquivo);
    EXPECT_EQ(ReadFile(alvo), "intacto");

    EXPECT_THROW(CriaArquivoUnico(pasta + "nao-existe", "x", ""), EArquivo);
    EXPECT_THROW(CriaPastaUnica(pasta + "nao-existe", "x"), EArquivo);
}

TEST(PastaPrivada, LimpezaTiraOQueFezMenosOQueOutroProgramaRecebeu) {
    SharedTempFolder sistema;
    const std::string pasta = PastaTemporariaPrivada();
    const std::string solto = CriaArquivoUnico(pasta, "a-", ".tmp");
    const std::string anexo = CriaPastaUnica(pasta, "anexo-");
    GravaArquivoNovo(anexo + "proposta.pdf", "%PDF");
    GravaArquivoNovo(anexo + "outro.pdf", "%PDF");
    const std::string visto = CriaPastaUnica(pasta, "pdf-");
    GravaArquivoNovo(visto + "Merge.pdf", "%PDF");
    // A link inside goes as a link: its target stays.
    const std::string alvo = sistema.File("alvo.txt");
    std::ofstream(alvo) << "intacto";
    fs::create_symlink(sistema.path(), pasta + "link");

    PreservaAoLimpar(visto + "Merge.pdf");
    LimpaPastaTemporariaPrivada();
    EXPECT_FALSE(fs::exists(solto));
    EXPECT_FALSE(fs::exists(anexo));
    EXPECT_FALSE(fs::exists(fs::symlink_status(pasta + "link")));
    EXPECT_EQ(ReadFile(alvo), "intacto");
    EXPECT_EQ(ReadFile(visto + "Merge.pdf"), "%PDF") << "the viewer may still read it";
    EXPECT_EQ(PastaTemporariaPrivada(), pasta) << "still in use";

    // With nothing handed out the folder goes and a later call makes another.
    const std::string segunda = [&] {
        ScopedEnv outra(kVariavelPastaTemporaria, std::nullopt);
        const std::string p = PastaTemporariaPrivada();
        CriaArquivoUnico(p, "b-", "");
        LimpaPastaTemporariaPrivada();
        EXPECT_EQ(Variavel(), "");
        return p;
    }();
    EXPECT_FALSE(fs::exists(SemBarra(segunda)));

    // A folder the process did not make (its parent's) is not its to clean.
    fs::create_directory(sistema.path() / "zanto-do-pai");
    fs::permissions(sistema.path() / "zanto-do-pai", fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(sistema.path() / "zanto-do-pai" / "dele.txt") << "x";
    ScopedEnv herdada(kVariavelPastaTemporaria, (sistema.path() / "zanto-do-pai").string());
    EXPECT_EQ(PastaTemporariaPrivada(), (sistema.path() / "zanto-do-pai").string() + "/");
    LimpaPastaTemporariaPrivada();
    EXPECT_EQ(ReadFile((sistema.path() / "zanto-do-pai" / "dele.txt").string()), "x");
}

} // namespace
} // namespace zanto::io
