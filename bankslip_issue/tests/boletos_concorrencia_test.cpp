// zanto-host's slip job run as several clerks would, at once, on one demo
// database, and killed mid-way: the programs are started as processes (each
// with a temporary folder of its own), held at the job's test points where
// the order matters, and the database and the PDFs (pdftotext) read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The test process's own environment, copied in Inicia so that each child gets a filtered copy.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A missing file yields an empty string.
std::string LeArquivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gathers the command's standard output. If popen fails the result is empty, and the exit status
// is never looked at.
std::string SaidaDoComando(const std::string& c) {
    std::string r;
    if (FILE* f = popen(c.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            r.append(buf, n);
        pclose(f);
    }
    return r;
}

// Digit groups of 5.5, 5.6, 5.6, 1 and 14 separated by dots and spaces: 47 digits, as printed on a
// slip.
const std::regex kLinha("[0-9]{5}\\.[0-9]{5} [0-9]{5}\\.[0-9]{6} [0-9]{5}\\.[0-9]{6} [0-9] [0-9]{14}");

// The typed line printed on a slip's page; empty when none.
std::string LinhaDaPagina(const std::string& texto) {
    // Returns only the first match, so a page is taken to carry one typed line.
    std::smatch m;
    return std::regex_search(texto, m, kLinha) ? m.str() : std::string();
}

// The nosso número field of a slip's page: the last word of the line after
// the "Nosso Número" caption.
std::string NossoNumeroDaPagina(const std::string& texto) {
    // Takes the text of the line below the caption. For example, a value line "109/00000501-3"
    // gives its last word.
    const auto p = texto.find("Nosso Número");
    if (p == std::string::npos) return {};
    const auto ini = texto.find('\n', p);
    const auto fim = texto.find('\n', ini + 1);
    std::istringstream linha(texto.substr(ini + 1, fim - ini - 1));
    std::string w, ultima;
    while (linha >> w)
        ultima = w;
    return ultima;
}

// Whether the printed field shows the title's number (zero-filled, after
// any wallet or agreement prefix, before a check digit).
bool MostraONumero(const std::string& campo, const std::string& numero) {
    // The number is pasted into the pattern unescaped. For "109/00000501-3" and numero "501", the
    // '/' matches the non-digit, then "00000" matches the zeros, then "501", then "-3".
    return std::regex_search(campo, std::regex("(^|[^0-9])0*" + numero + "(-[0-9A-Z])?$"));
}

struct Execucao {
    pid_t pid = -1;
    fs::path pasta;
    // Stays -1 until Espera has reaped the process.
    int status = -1; // exit status; 128 + signal when killed
    std::string out, err;
};

struct Titulo {
    long long seq = 0;
    std::string numero; // NUMERO_TITULO_BANCO
    std::string linha;  // LINHA_DIGITAVEL_BOLETO
    long long banco = 0;
};

class BoletosConcorrentes : public ::testing::Test {
protected:
    void SetUp() override {
        // On a memory file system where there is one: a run commits twice per
        // title, and a disk's syncs would make the killed 268-title runs slow.
        std::error_code ec;
        // Used only when /dev/shm exists and is writable; otherwise the system temporary folder is
        // used.
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        // The pid and the test name keep concurrent test processes and successive tests apart.
        // remove_all clears what a crashed earlier run left.
        pasta = base / ("zanto-concorrencia-" + std::to_string(getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        // Builds demo.db and its schema files in pasta. Every test starts from this database, so a
        // failure stops the test here.
        Execucao e = Roda({"--db", "demo.db", "--demo", "soap-registro", "--saida", "registro.txt"});
        ASSERT_EQ(e.status, 0) << e.err;
    }
    void TearDown() override {
        std::error_code ec;
        // Gives back the write permission that OpcoesRecusadasNaoMudamOBanco removes. Without it
        // remove_all could not clear that folder. The error_code keeps both calls from throwing
        // when the folder is absent.
        fs::permissions(pasta / "somente-leitura", fs::perms::owner_all, ec);
        fs::remove_all(pasta, ec);
    }

    // Starts zanto-host in the test's folder, with a temporary folder of its
    // own (or `tmp`), and `ambiente` added.
    Execucao Inicia(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambiente = {},
                    fs::path tmp = {}) {
        // Shared by every test in the process, so each run gets a folder of its own, exec-1,
        // exec-2, and so on.
        static int serie = 0;
        Execucao e;
        e.pasta = pasta / ("exec-" + std::to_string(++serie));
        fs::create_directories(e.pasta);
        if (tmp.empty()) tmp = e.pasta / "tmp";
        fs::create_directories(tmp);
        std::vector<std::string> env;
        // TMPDIR, every ZANTO_ variable and QT_QPA_PLATFORM are dropped from the inherited
        // environment. Only the values added below reach the child, so a test point left in the
        // runner's environment cannot hold a run.
        for (char** v = environ; *v; ++v) {
            const std::string s = *v;
            if (s.rfind("TMPDIR=", 0) == 0 || s.rfind("ZANTO_", 0) == 0 ||
                s.rfind("QT_QPA_PLATFORM=", 0) == 0)
                continue;
            env.push_back(s);
        }
        env.push_back("TMPDIR=" + tmp.string());
        // Qt's offscreen platform lets the program run with no display.
        env.push_back("QT_QPA_PLATFORM=offscreen");
        for (const auto& a : ambiente)
            env.push_back(a);
        std::vector<std::string> args{ZANTO_HOST_PATH};
        args.insert(args.end(), argumentos.begin(), argumentos.end());
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& a : env)
            envp.push_back(a.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // Input comes from /dev/null. Output and errors go to files in the run's folder rather
        // than pipes, so a chatty child cannot block on a full pipe while the test waits. Espera
        // reads the files back.
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, (e.pasta / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&fa, 2, (e.pasta / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // The child inherits the working directory, so relative --db and --saida paths resolve
        // inside pasta. The change is process-wide and is undone right after the spawn.
        const std::string antes = fs::current_path();
        fs::current_path(pasta);
        posix_spawn(&e.pid, args[0].c_str(), &fa, nullptr, argv.data(), envp.data());
        fs::current_path(antes);
        posix_spawn_file_actions_destroy(&fa);
        return e;
    }
    // Must be called exactly once for each run started by Inicia, or the child is never reaped and
    // status stays -1.
    void Espera(Execucao& e) {
        int st = 0;
        waitpid(e.pid, &st, 0);
        e.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
        e.out = LeArquivo(e.pasta / "stdout");
        e.err = LeArquivo(e.pasta / "stderr");
    }
    Execucao Roda(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambiente = {},
                  fs::path tmp = {}) {
        Execucao e = Inicia(argumentos, ambiente, tmp);
        Espera(e);
        return e;
    }
    // Waits until the run is held at its test point.
    static void Chegou(const fs::path& portao) {
        for (int i = 0; i < 30000 && !fs::exists(portao.string() + ".chegou"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(fs::exists(portao.string() + ".chegou")) << portao;
    }

    sqlite3* Abre(const std::string& arquivo) {
        sqlite3* db = nullptr;
        sqlite3_open((pasta / arquivo).c_str(), &db);
        // Reads and writes made by the test wait up to 30 s for a run's lock instead of failing at
        // once with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 30000);
        return db;
    }
    // Every column comes back as text, and NULL comes back as "". A statement that does not
    // prepare records a failure and yields no rows.
    std::vector<std::vector<std::string>> Linhas(const std::string& arquivo, const std::string& sql) {
        sqlite3* db = Abre(arquivo);
        sqlite3_stmt* st = nullptr;
        std::vector<std::vector<std::string>> r;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> l;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                l.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            r.push_back(std::move(l));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }
    void Executa(const std::string& arquivo, const std::string& sql) {
        sqlite3* db = Abre(arquivo);
        char* erro = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << erro;
        sqlite3_free(erro);
        sqlite3_close(db);
    }
    // Only issued titles, those with a typed line, keyed by title key.
    std::map<long long, Titulo> TitulosEmitidos() {
        std::map<long long, Titulo> r;
        for (const auto& l :
             Linhas("demo.db.ZANTO_FIN", "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO, "
                                         "LINHA_DIGITAVEL_BOLETO, CODIGO_BANCO FROM TITULO_RECEBER "
                                         "WHERE LINHA_DIGITAVEL_BOLETO IS NOT NULL"))
            r[std::stoll(l[0])] = Titulo{std::stoll(l[0]), l[1], l[2], std::stoll(l[3])};
        return r;
    }
    // The text of every stored slip: title key, slip key, text.
    struct Guardado {
        long long titulo, id;
        std::string texto;
    };
    std::vector<Guardado> BoletosGuardados() {
        // Each slip's PDF blob overwrites the same blob.pdf before it is converted, so slips are
        // read one at a time. The ORDER BY puts a title's newest slip last, which
        // ConfereInvariantes relies on.
        const fs::path f = pasta / "blob.pdf";
        std::vector<Guardado> r;
        sqlite3* db = Abre("demo.db.ZANTO_FIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT SEQUENCIAL_TITULO_RECEBER, ID_TITULO_RECEBER_BOLETO, BOLETO_IMPRESSO FROM "
                           "TITULO_RECEBER_BOLETO ORDER BY SEQUENCIAL_TITULO_RECEBER, DATA_CRIACAO, "
                           "ID_TITULO_RECEBER_BOLETO",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::ofstream(f, std::ios::binary)
                .write(static_cast<const char*>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2));
            r.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                         SaidaDoComando("pdftotext -layout '" + f.string() + "' - 2>/dev/null")});
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }
    // The pages of a merged file, as text.
    static std::vector<std::string> Paginas(const fs::path& pdf) {
        // pdftotext ends each page with a form feed, so splitting on '\f' gives one entry per
        // page. Any text after the last form feed is dropped.
        const std::string texto = SaidaDoComando("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
        std::vector<std::string> r;
        std::size_t i = 0;
        for (std::size_t j; (j = texto.find('\f', i)) != std::string::npos; i = j + 1)
            r.push_back(texto.substr(i, j - i));
        return r;
    }

    // After any mix of runs: each issued title's newest slip shows its number
    // and its typed line; no number went to two titles of one bank; every page
    // handed out is a stored slip's. Gives the stored typed lines.
    std::set<std::string> ConfereInvariantes(const std::vector<fs::path>& entregues) {
        const auto titulos = TitulosEmitidos();
        const auto guardados = BoletosGuardados();
        std::map<long long, const Guardado*> maisNovo;
        std::map<std::pair<long long, std::string>, long long>
            donoDoNumero; // (bank, printed number) -> title
        std::set<std::string> linhas;
        for (const auto& g : guardados) {
            // Overwritten on each slip of a title, so after the loop it points at the newest slip,
            // because of the ORDER BY in BoletosGuardados.
            maisNovo[g.titulo] = &g;
            const std::string campo = NossoNumeroDaPagina(g.texto);
            // A slip whose title has no typed line counts under bank 0.
            const long long banco = titulos.count(g.titulo) ? titulos.at(g.titulo).banco : 0;
            // If the bank and number pair is already taken, the emplace fails. That is accepted
            // only when the earlier slip belongs to the same title, such as an older reprint.
            auto [it, novo] = donoDoNumero.emplace(std::make_pair(banco, campo), g.titulo);
            EXPECT_TRUE(novo || it->second == g.titulo)
                << "nosso número " << campo << " of bank " << banco << " stored for titles " << it->second
                << " and " << g.titulo;
            linhas.insert(LinhaDaPagina(g.texto));
        }
        for (const auto& [seq, t] : titulos) {
            if (!maisNovo.count(seq)) {
                ADD_FAILURE() << "title " << seq << " has a typed line and no slip";
                continue;
            }
            const std::string& texto = maisNovo[seq]->texto;
            EXPECT_EQ(LinhaDaPagina(texto), t.linha) << "title " << seq << ": newest slip and typed line";
            EXPECT_TRUE(MostraONumero(NossoNumeroDaPagina(texto), t.numero))
                << "title " << seq << " holds " << t.numero << ", its newest slip shows "
                << NossoNumeroDaPagina(texto);
        }
        // Every run, even a killed one once it has been repaired, must leave the reservation table
        // empty.
        EXPECT_TRUE(Linhas("demo.db.ZANTO_FIN", "SELECT * FROM TITULO_RECEBER_BOLETO_RESERVA").empty())
            << "every run gave its titles back";
        // Each page of each delivered file must carry a typed line that appears on some stored
        // slip.
        for (const auto& pdf : entregues)
            for (const auto& pagina : Paginas(pdf))
                EXPECT_TRUE(linhas.count(LinhaDaPagina(pagina)))
                    << pdf << " hands out a slip the database does not hold: " << LinhaDaPagina(pagina);
        return linhas;
    }

    // Every schema file of the test's databases, dumped, by name.
    std::string Dump() {
        std::map<std::string, std::string> arquivos;
        for (const auto& e : fs::directory_iterator(pasta)) {
            const std::string n = e.path().filename().string();
            // Picks up demo.db and its per-schema files such as demo.db.ZANTO_FIN, and the same
            // for parcial.db. The map sorts them by name, so two dumps of an unchanged folder
            // compare equal.
            if (n.rfind("demo.db", 0) == 0 || n.rfind("parcial.db", 0) == 0)
                arquivos[n] = SaidaDoComando("sqlite3 '" + e.path().string() + "' .dump 2>&1");
        }
        std::string r;
        for (const auto& [n, d] : arquivos)
            r += n + "\n" + d;
        return r;
    }

    fs::path pasta;
};

TEST_F(BoletosConcorrentes, DuasQuatroEOitoExecucoesAoMesmoTempoDeixamCadaTituloCoerente) {
    std::vector<fs::path> entregues;
    // Two rounds each of 2, 4 and 8 simultaneous runs over all open titles, on the same database.
    for (int n : {2, 4, 8}) {
        for (int rodada = 0; rodada < 2; ++rodada) {
            std::vector<Execucao> execucoes;
            for (int i = 0; i < n; ++i) {
                const std::string saida =
                    "n" + std::to_string(n) + "-" + std::to_string(rodada) + "-" + std::to_string(i) + ".pdf";
                execucoes.push_back(Inicia({"--db", "demo.db", "boletos", "--saida", saida}));
            }
            for (int i = 0; i < n; ++i) {
                Execucao& e = execucoes[i];
                Espera(e);
                // 3 only from a run that issued nothing: every title was another's.
                if (!e.out.empty()) {
                    ASSERT_EQ(e.status, 0) << n << " runs, run " << i << ":\n" << e.err;
                    // A run that issued something prints the merged file's name, relative to
                    // pasta, on its first output line.
                    entregues.push_back(pasta / e.out.substr(0, e.out.find('\n')));
                } else {
                    ASSERT_EQ(e.status, 3) << n << " runs, run " << i << ":\n" << e.err;
                    EXPECT_NE(e.err.find("estão sendo emitidos em outra sessão"), std::string::npos) << e.err;
                }
            }
        }
    }
    ConfereInvariantes(entregues);
}

// Held once their titles are taken, the runs go on together: each title is
// one run's, the pages handed out are exactly the titles' current slips, and
// each run names the titles the others had.
TEST_F(BoletosConcorrentes, CadaExecucaoEmiteSoOsSeusTitulos) {
    // The lists overlap. List 1 shares 4 and 5 with list 0, list 2 shares 8 and 1, and list 3
    // shares 2. Taken in order, the runs issue 5, 3 (6, 7, 8), 2 (9, 10) and 3 (102, 103, 104)
    // titles: 13 in all.
    const std::vector<std::string> listas{"1,2,3,4,5", "4,5,6,7,8", "8,9,10,1", "102,103,104,2"};
    const fs::path portao = pasta / "portao";
    std::vector<Execucao> execucoes;
    for (std::size_t i = 0; i < listas.size(); ++i) {
        execucoes.push_back(
            Inicia({"--db", "demo.db", "boletos", "--titulos", listas[i], "--saida",
                    "r" + std::to_string(i) + ".pdf"},
                   {"ZANTO_BOLETOS_PONTO=reservados:1:espera:" + portao.string() + "-" + std::to_string(i)}));
        // One after the other reaches its point, so the lists are taken in order.
        Chegou(portao.string() + "-" + std::to_string(i));
    }
    for (std::size_t i = 0; i < listas.size(); ++i)
        std::ofstream(portao.string() + "-" + std::to_string(i)) << "vai";
    std::vector<fs::path> entregues;
    std::multiset<std::string> paginas;
    for (auto& e : execucoes) {
        Espera(e);
        ASSERT_EQ(e.status, 0) << e.err;
        entregues.push_back(pasta / e.out.substr(0, e.out.find('\n')));
        for (const auto& p : Paginas(entregues.back()))
            paginas.insert(LinhaDaPagina(p));
    }
    // The titles taken by others are named in ascending order, as "1, 8" for list 2 shows.
    EXPECT_NE(execucoes[1].err.find("Os títulos 4, 5 estão sendo emitidos em outra sessão"),
              std::string::npos)
        << execucoes[1].err;
    EXPECT_NE(execucoes[2].err.find("Os títulos 1, 8 estão sendo emitidos em outra sessão"),
              std::string::npos)
        << execucoes[2].err;
    EXPECT_NE(execucoes[3].err.find("Os títulos 2 estão sendo emitidos em outra sessão"), std::string::npos)
        << execucoes[3].err;
    ConfereInvariantes(entregues);
    std::multiset<std::string> atuais;
    for (const auto& [seq, t] : TitulosEmitidos())
        atuais.insert(t.linha);
    // Comparing multisets also proves that no current slip was delivered twice.
    EXPECT_EQ(paginas, atuais) << "every title once, on its current slip";
    EXPECT_EQ(atuais.size(), 13u);
    EXPECT_EQ(Paginas(entregues[0]).size(), 5u);
    EXPECT_EQ(Paginas(entregues[1]).size(), 3u);
    EXPECT_EQ(Paginas(entregues[2]).size(), 2u);
    EXPECT_EQ(Paginas(entregues[3]).size(), 3u);
}

// Every title held by a run still going: nothing issued, exit 3, and the
// --saida an earlier run wrote left as it was.
TEST_F(BoletosConcorrentes, TodosOsTitulosDeOutraExecucaoSaiComTres) {
    const fs::path portao = pasta / "portao";
    // A file already at --saida. The refused run must leave its content as it is.
    std::ofstream(pasta / "velho.pdf") << "antigo";
    Execucao a = Inicia({"--db", "demo.db", "boletos", "--titulos", "1,2", "--saida", "a.pdf"},
                        {"ZANTO_BOLETOS_PONTO=reservados:1:espera:" + portao.string()});
    Chegou(portao);
    Execucao b = Roda({"--db", "demo.db", "boletos", "--titulos", "1,2", "--saida", "velho.pdf"});
    std::ofstream(portao) << "vai";
    Espera(a);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 3) << b.err;
    EXPECT_TRUE(b.out.empty()) << b.out;
    EXPECT_NE(b.err.find("Os títulos 1, 2 estão sendo emitidos em outra sessão"), std::string::npos) << b.err;
    EXPECT_NE(b.err.find("velho.pdf was not written"), std::string::npos) << b.err;
    std::ifstream in(pasta / "velho.pdf");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "antigo");
}

TEST_F(BoletosConcorrentes, DuasExecucoesComListasSeparadasTemCadaUmaSuasPaginas) {
    const fs::path portao = pasta / "portao";
    Execucao a = Inicia({"--db", "demo.db", "boletos", "--titulos", "1,3,5,7,9", "--saida", "a.pdf"},
                        {"ZANTO_BOLETOS_PONTO=sorteado:2:espera:" + portao.string()});
    Chegou(portao);
    // The second run draws and stores while the first is half-way.
    Execucao b = Roda({"--db", "demo.db", "boletos", "--titulos", "2,4,6,8,10", "--saida", "b.pdf"});
    std::ofstream(portao) << "vai";
    Espera(a);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const auto titulos = TitulosEmitidos();
    auto linhasDe = [&](std::initializer_list<long long> chaves) {
        std::multiset<std::string> r;
        for (long long k : chaves)
            r.insert(titulos.at(k).linha);
        return r;
    };
    std::multiset<std::string> pa, pb;
    for (const auto& p : Paginas(pasta / "a.pdf"))
        pa.insert(LinhaDaPagina(p));
    for (const auto& p : Paginas(pasta / "b.pdf"))
        pb.insert(LinhaDaPagina(p));
    EXPECT_EQ(pa, linhasDe({1, 3, 5, 7, 9}));
    EXPECT_EQ(pb, linhasDe({2, 4, 6, 8, 10}));
    ConfereInvariantes({pasta / "a.pdf", pasta / "b.pdf"});
}

// A run waits while another holds the write lock, and gives up past the
// timeout naming why, with nothing drawn.
TEST_F(BoletosConcorrentes, UmaExecucaoEsperaPeloBancoEDesisteDepoisDoPrazo) {
    sqlite3* outra = Abre("demo.db.ZANTO_FIN");
    // BEGIN IMMEDIATE takes the write lock. The UPDATE matches no row, so nothing changes.
    ASSERT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE; UPDATE BANCO SET NOME = NOME WHERE 0", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    Execucao espera = Inicia({"--db", "demo.db", "boletos", "--titulos", "1,3", "--saida", "espera.pdf"});
    // The run waits through the 1.5 s hold and then succeeds once the lock is committed away, so
    // its default wait for the database is longer than that.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(sqlite3_exec(outra, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    Espera(espera);
    EXPECT_EQ(espera.status, 0) << espera.err;
    EXPECT_EQ(Paginas(pasta / "espera.pdf").size(), 2u);

    const std::string antes = Dump();
    ASSERT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Execucao desiste = Roda({"--db", "demo.db", "boletos", "--titulos", "1,3", "--saida", "desiste.pdf"},
                            {"ZANTO_HOST_ESPERA_BANCO_MS=300"});
    sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outra);
    EXPECT_EQ(desiste.status, 1);
    EXPECT_NE(desiste.err.find("ORA-00054"), std::string::npos) << desiste.err;
    EXPECT_NE(desiste.err.find("another run holds the database"), std::string::npos) << desiste.err;
    EXPECT_FALSE(fs::exists(pasta / "desiste.pdf"));
    EXPECT_EQ(Dump(), antes) << "nothing drawn";
}

// Killed at several points of a 268-title run: the next run (same user,
// same temporary folder) issues every title again, names the ones the
// killed run had drawn without a slip, and removes the killed run's files.
TEST_F(BoletosConcorrentes, UmaExecucaoMortaEReparadaPelaSeguinte) {
    // 250 more open titles, copies of the demo's first ten.
    Executa("demo.db.ZANTO_FIN",
            "CREATE TEMP TABLE C AS SELECT * FROM TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 1 "
            "AND 10;"
            "CREATE TEMP TABLE N(K); WITH RECURSIVE S(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM S WHERE K "
            "< 25) "
            "INSERT INTO N SELECT K FROM S;"
            "CREATE TEMP TABLE D AS SELECT * FROM C, N;"
            "UPDATE D SET SEQUENCIAL_TITULO_RECEBER = 10000 + K * 100 + SEQUENCIAL_TITULO_RECEBER, "
            "NUMERO_TITULO = NUMERO_TITULO || '-' || K;"
            "ALTER TABLE D DROP COLUMN K;"
            "INSERT INTO TITULO_RECEBER SELECT * FROM D;");
    ASSERT_EQ(Linhas("demo.db.ZANTO_FIN",
                     "SELECT COUNT(*) FROM TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > "
                     "10000")[0][0],
              "250");
    // Shared by the killed run and the next one, so the next run finds the killed run's leftover
    // folder.
    const fs::path tmp = pasta / "tmp-do-usuario";
    struct Caso {
        const char* ponto;
        // Pending rows are expected as follows. A run killed right after reserving leaves 0. A run
        // killed at its fifth draw leaves 5. A run killed at its 120th store leaves 80.
        std::size_t pendentes; // titles drawn and not stored when it died
    };
    for (const Caso& c :
         {Caso{"reservados:1:mata", 0}, Caso{"sorteado:5:mata", 5}, Caso{"gravado:120:mata", 80}}) {
        SCOPED_TRACE(c.ponto);
        Execucao morta = Roda({"--db", "demo.db", "boletos", "--saida", "morta.pdf"},
                              {std::string("ZANTO_BOLETOS_PONTO=") + c.ponto}, tmp);
        // A ":mata" point makes the run kill itself with SIGKILL, which Espera reports as 128 + 9
        // = 137.
        ASSERT_EQ(morta.status, 128 + SIGKILL) << morta.err;
        EXPECT_FALSE(fs::exists(pasta / "morta.pdf"));
        const auto pendentes = Linhas("demo.db.ZANTO_FIN", "SELECT SEQUENCIAL_TITULO_RECEBER FROM "
                                                           "TITULO_RECEBER_BOLETO_RESERVA WHERE PENDENTE = 1 "
                                                           "ORDER BY 1");
        EXPECT_EQ(pendentes.size(), c.pendentes);
        bool restos = false;
        for (const auto& e : fs::recursive_directory_iterator(tmp))
            restos = restos || e.path().filename().string().rfind("boletos-", 0) == 0;
        EXPECT_TRUE(restos) << "the killed run left its per-title folder";

        Execucao seguinte = Roda({"--db", "demo.db", "boletos", "--saida", "seguinte.pdf"}, {}, tmp);
        ASSERT_EQ(seguinte.status, 0) << seguinte.err;
        EXPECT_EQ(Paginas(pasta / "seguinte.pdf").size(), 268u);
        if (pendentes.empty()) {
            EXPECT_EQ(seguinte.err.find("emissão interrompida"), std::string::npos) << seguinte.err;
        } else {
            std::string nomes;
            for (const auto& p : pendentes)
                nomes += (nomes.empty() ? "" : ", ") + p[0];
            EXPECT_NE(seguinte.err.find("Os títulos " + nomes + " tinham nosso número sem boleto gravado"),
                      std::string::npos)
                << seguinte.err.substr(0, 2000);
        }
        std::vector<std::string> sobra;
        for (const auto& e : fs::recursive_directory_iterator(tmp))
            if (e.path().filename() != "runtime-root" &&
                e.path().string().find("runtime-root") == std::string::npos)
                sobra.push_back(e.path().string());
        EXPECT_TRUE(sobra.empty()) << "left: " << (sobra.empty() ? "" : sobra.front());
        ConfereInvariantes({pasta / "seguinte.pdf"});
    }
}

// Every refusal names what it refuses, exits non-zero and leaves the
// database as it was: nothing is drawn before every check has passed.
TEST_F(BoletosConcorrentes, OpcoesRecusadasNaoMudamOBanco) {
    // A folder named like a PDF, to be refused as --saida. The other folder gets read and search
    // permission only.
    fs::create_directories(pasta / "uma-pasta.pdf");
    fs::create_directories(pasta / "somente-leitura");
    fs::permissions(pasta / "somente-leitura", fs::perms::owner_read | fs::perms::owner_exec);
    struct Caso {
        std::vector<std::string> argumentos;
        int status;
        std::string mensagem;
    };
    std::vector<Caso> casos{
        {{"boletos", "--titulos", "1 2"}, 1, "--titulos: \"1 2\" is not a list of title keys"},
        {{"boletos", "--titulos", "1.000"}, 1, "--titulos: \"1.000\" is not a list"},
        {{"boletos", "--titulos", "1,,2"}, 1, "--titulos: \"1,,2\" is not a list"},
        {{"boletos", "--titulos", "-1"}, 1, "--titulos: \"-1\" is not a list"},
        {{"boletos", "--titulos", "abc"}, 1, "--titulos: \"abc\" is not a list"},
        {{"boletos", "--titulos", "1,99999"},
         1,
         "not open titles on the slip engine's route: 99999 (no such title)"},
        {{"boletos", "--titulos", "1,807"}, 1, "807 (settled)"},
        {{"boletos", "--titulos", "1,101"}, 1, "101 (not a collection species)"},
        {{"boletos", "--titulos", "99999,807,101"}, 1, "99999 (no such title), 807 (settled), 101 (not a"},
        {{"--language", "9", "boletos"},
         2,
         "--language takes 1 (Portuguese), 2 (Spanish) or 3 (English), not \"9\""},
        {{"--language", "0", "boletos"}, 2, "not \"0\""},
        {{"--language", "abc", "boletos"}, 2, "not \"abc\""},
        {{"--company", "0", "boletos"}, 2, "--company takes a company code, not \"0\""},
        {{"--company", "abc", "boletos"}, 2, "--company takes a company code, not \"abc\""},
        {{"--company", "99", "boletos"}, 2, "--company 99: no such company"},
        {{"boletos", "--saida", "nao-ha/B.pdf"}, 1, "--saida: the folder"},
        {{"boletos", "--saida", "uma-pasta.pdf"}, 1, "uma-pasta.pdf is a folder"},
        {{"--db", "nao-ha.db", "boletos"}, 2, "nao-ha.db: there is no such database (--demo creates one"},
        {{"--db", "vazio.db", "boletos"}, 2, "vazio.db: the database file is empty"},
        {{"--db", "parcial.db", "boletos"}, 2, "parcial.db: the schema files of ZANTO_FIN are missing"},
        {{"--db", "parcial.db", "--demo", "boletos"}, 2, "the schema files of ZANTO_FIN are missing"},
    };
    // Root ignores permission bits, so the read-only case can only be expected to fail for another
    // user.
    if (::geteuid() != 0)
        casos.push_back({{"boletos", "--saida", "somente-leitura/B.pdf"}, 1, "cannot be written"});
    std::ofstream(pasta / "vazio.db");
    // A stand-in whose financial schema's file went missing.
    for (const auto& e : fs::directory_iterator(pasta))
        if (const std::string n = e.path().filename().string();
            n.rfind("demo.db", 0) == 0 && n != "demo.db.ZANTO_FIN")
            fs::copy_file(e.path(), pasta / ("parcial.db" + n.substr(7)));
    const std::string antes = Dump();
    for (const Caso& c : casos) {
        std::vector<std::string> a;
        // Cases that name no database run against demo.db.
        if (c.argumentos.front() != "--db") a = {"--db", "demo.db"};
        a.insert(a.end(), c.argumentos.begin(), c.argumentos.end());
        const Execucao e = Roda(a);
        std::string linha;
        for (const auto& s : c.argumentos)
            linha += s + " ";
        EXPECT_EQ(e.status, c.status) << linha << e.err;
        EXPECT_NE(e.err.find(c.mensagem), std::string::npos) << linha << "\n" << e.err;
        EXPECT_TRUE(e.out.empty()) << linha << e.out;
    }
    // The dump covers both the demo and the parcial files, so no refusal drew, stored or created a
    // schema file.
    EXPECT_EQ(Dump(), antes);
    EXPECT_FALSE(fs::exists(pasta / "nao-ha.db")) << "nothing made";
    EXPECT_FALSE(fs::exists(pasta / "parcial.db.ZANTO_FIN"));
    // --company given and existing, --language 3: accepted.
    EXPECT_EQ(Roda({"--db", "demo.db", "--company", "1", "--language", "3", "boletos", "--titulos", "1",
                    "--saida", "ok.pdf"})
                  .status,
              0);
}

// The merged file replaces what is at --saida, a link included, by a new
// file: what the link pointed to is left alone.
TEST_F(BoletosConcorrentes, ASaidaEUmArquivoNovoNoLugar) {
    std::ofstream(pasta / "alheio.pdf") << "de outro";
    // B.pdf is a link to another file. The run must replace the link and leave its target
    // untouched.
    fs::create_symlink(pasta / "alheio.pdf", pasta / "B.pdf");
    const Execucao e = Roda({"--db", "demo.db", "boletos", "--titulos", "1,3", "--saida", "B.pdf"});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(pasta / "B.pdf")));
    EXPECT_EQ(Paginas(pasta / "B.pdf").size(), 2u);
    EXPECT_EQ(LeArquivo(pasta / "alheio.pdf"), "de outro");
}

// Killed at a table of the syncs SQLite asks for (a power cut, a clerk ending
// the program in the middle of a commit): the next run opens the database as
// it was before the cut commit or after it (the journal the killed run left
// rolled back), issues both titles, and every slip, number and typed line
// agrees.
TEST_F(BoletosConcorrentes, MortaNumaSincronizacaoASeguinteAbreEEmite) {
    // A copy of the database files is taken before any kill. Each kill point then starts from the
    // same state.
    const fs::path guarda = pasta / "guarda";
    fs::create_directories(guarda);
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && e.path().filename().string().rfind("demo.db", 0) == 0)
            fs::copy_file(e.path(), guarda / e.path().filename());
    int mortas = 0;
    // Kill points are counted in syncs, at widening gaps.
    for (int ponto : {1, 2, 3, 4, 6, 9, 13, 19, 28, 40, 60, 90, 135, 200, 300, 450}) {
        SCOPED_TRACE("killed at sync " + std::to_string(ponto));
        for (const auto& e : fs::directory_iterator(pasta))
            if (e.is_regular_file() && e.path().filename().string().rfind("demo.db", 0) == 0)
                fs::remove(e.path());
        for (const auto& e : fs::directory_iterator(guarda))
            fs::copy_file(e.path(), pasta / e.path().filename());
        Execucao morta = Roda({"--db", "demo.db", "boletos", "--titulos", "1,3", "--saida", "morta.pdf"},
                              {"ZANTO_HOST_PONTO=fsync:" + std::to_string(ponto) + ":mata"});
        // A run that exits normally has fewer syncs than this point, and every later point is
        // larger still.
        if (morta.status == 0) break; // past the run's last sync
        ASSERT_EQ(morta.status, 128 + SIGKILL) << morta.err;
        ++mortas;
        Execucao seguinte =
            Roda({"--db", "demo.db", "boletos", "--titulos", "1,3", "--saida", "seguinte.pdf"});
        ASSERT_EQ(seguinte.status, 0) << seguinte.err;
        EXPECT_EQ(Paginas(pasta / "seguinte.pdf").size(), 2u);
        ConfereInvariantes({pasta / "seguinte.pdf"});
        // A rollback journal left by the killed run must be gone once the next run has opened the
        // database.
        for (const auto& e : fs::directory_iterator(pasta))
            EXPECT_EQ(e.path().string().find("-journal"), std::string::npos) << e.path() << " left";
    }
    // At least six of the points had to kill a run.
    EXPECT_GE(mortas, 6) << "the table reaches into the run's commits";
}

} // namespace
