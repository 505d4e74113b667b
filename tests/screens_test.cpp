// One test that loads every screen: each statement of every screen's .sql
// prepares through the dialect layer against the host database's schema;
// every screen builds with its statements given to components it has and
// every name of its form definition resolved; every field its controls and
// grids show exists in its query; every form text has its Spanish and English
// translation; every row of a screen's declared lookups, descriptions, field
// states and grids names what exists; every configuration key the code reads
// is a column of the configuration table. Screens join by being built with
// zanto_screen().
#include "hostdb/master.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zanto {
namespace {

// The master database is attached, so the statements that reach it through
// the link prepare.
class AllScreens : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        hostdb::AttachMaster(handle, ":memory:");
    }
};

// A statement that prepares, or the database's reason.
std::string Prepara(const std::string& name, const std::string& text) {
    TQuery q("Data_Base", name);
    try {
        q.SQL.SetText(text);
        q.Prepare();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// A statement prepared as it will run. One with optional sections runs with
// them switched on and off and the search operator written over "==": it is
// prepared with every section off, every one on, and each one on alone (with
// "=" and, where it has the placeholder, with LIKE).
std::vector<std::string> ProblemasDoComando(const std::string& unit, const ScreenStatement& st) {
    std::vector<std::string> out;
    const std::string onde = unit + ".sql:" + std::to_string(st.line) + ": " + st.name;
    const std::vector<std::string> secoes = shell::TrechosDoTexto(st.text);
    auto tenta = [&](const std::string& estado, const std::string& texto) {
        if (std::string erro = Prepara(st.name, texto); !erro.empty())
            out.push_back(onde + (estado.empty() ? "" : " (" + estado + ")") + ": " + erro);
    };
    if (secoes.empty()) {
        tenta("", st.text);
        return out;
    }
    const std::string desligado = shell::AlternaTrechoTexto(st.text, secoes, false);
    auto com = [&](const std::vector<std::string>& ligadas, const std::string& operador) {
        std::string t = shell::AlternaTrechoTexto(desligado, ligadas, true);
        for (const std::string& n : ligadas)
            t = shell::TrocaOperadorTexto(t, n, operador);
        return t;
    };
    tenta("every section off", desligado);
    tenta("every section on", com(secoes, "="));
    for (const std::string& n : secoes) {
        tenta(n + " on", com({n}, "="));
        if (const std::string t = com({n}, "Contendo"); t != com({n}, "=")) tenta(n + " on with LIKE", t);
    }
    return out;
}

TEST_F(AllScreens, EveryStatementPrepares) {
    for (const std::string& unit : ScreenSqlUnits()) {
        SCOPED_TRACE(unit + ".sql");
        ScreenStatements statements;
        try {
            statements = LoadScreenStatements(unit);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        for (const ScreenStatement& st : statements.items)
            for (const std::string& p : ProblemasDoComando(unit, st))
                ADD_FAILURE() << p;
    }
}

TEST_F(AllScreens, AStatementWithSectionsPreparesInTheStatesItRuns) {
    // Stored with the placeholder, as a search's statement is: as written it
    // would not prepare, in its states it does.
    const ScreenStatement bom{"Q_Fixture",
                              "SELECT CODIGO_BANCO, NOME\n"
                              "FROM ZANTO_FIN.BANCO\n"
                              "WHERE 1 = 1\n"
                              "/*CRITERIO-01(I)*/ AND NOME == :VALOR /*CRITERIO-01(F)*/\n"
                              "/*CRITERIO-02(R) AND CODIGO_BANCO = ::CODIGO CRITERIO-02(R)*/",
                              1,
                              {}};
    EXPECT_FALSE(Prepara(bom.name, bom.text).empty());
    EXPECT_EQ(ProblemasDoComando("T_Fixture", bom), std::vector<std::string>{});

    // A misspelt table inside a section is seen only with the section on.
    const ScreenStatement errado{
        "Q_Fixture",
        "SELECT CODIGO_BANCO, NOME\n"
        "FROM ZANTO_FIN.BANCO\n"
        "WHERE 1 = 1\n"
        "/*CRITERIO-03(R) AND CODIGO_BANCO IN (SELECT BANCO FROM ZANTO_FIN.CONTA_CORENTE) "
        "CRITERIO-03(R)*/",
        7,
        {}};
    EXPECT_TRUE(Prepara(errado.name, errado.text).empty());
    const auto problemas = ProblemasDoComando("T_Fixture", errado);
    ASSERT_FALSE(problemas.empty());
    EXPECT_NE(problemas[0].find("T_Fixture.sql:7: Q_Fixture (every section on)"), std::string::npos)
        << problemas[0];
    EXPECT_NE(problemas[0].find("CONTA_CORENTE"), std::string::npos) << problemas[0];
}

// The fields a query gives, opened on the empty schema with Null parameters.
std::set<std::string> OpenForFields(TQuery& q, std::vector<std::string>& problems) {
    std::set<std::string> fields;
    if (q.SQL.Empty()) return fields;
    try {
        for (const auto& p : q.Params())
            p->Clear();
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            fields.insert(UpperCase(q.Fields(i).FieldName()));
    } catch (const std::exception& e) {
        problems.push_back(q.Name + " does not open: " + e.what());
    }
    return fields;
}

// The problems of a screen's declared tables: every row's button, control,
// column and statement must exist (`campos`: the record's fields).
std::vector<std::string> ProblemasDasTabelas(const TForm& f, const shell::TDeclaracao& d,
                                             const std::set<std::string>& campos) {
    std::set<std::string> sqls;
    for (const std::string& unit : f.SqlUnits())
        for (const ScreenStatement& st : LoadScreenStatements(unit).items)
            sqls.insert(st.name);
    return shell::ProblemasDeclarados(f, d, campos, sqls);
}

TEST_F(AllScreens, EveryScreenBuildsWithEveryNameResolved) {
    const auto& screens = RegisteredScreens();
    EXPECT_FALSE(screens.empty());
    for (const ScreenInfo& info : screens) {
        SCOPED_TRACE(info.className + " (" + info.unit + ")");
        TForm* f = nullptr;
        try {
            f = info.make(nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "does not build: " << e.what();
            continue;
        }
        EXPECT_EQ(std::string(f->ClassName()), info.className);
        std::vector<std::string> problems = f->UnresolvedNames();
        std::map<const TDataSet*, std::set<std::string>> fieldsOf;
        for (TQuery* q : f->Queries())
            fieldsOf[q] = OpenForFields(*q, problems);
        auto check = [&](const std::string& who, TDataSource* source, const std::string& field) {
            if (!source || field.empty()) return;
            auto it = fieldsOf.find(source->DataSet());
            if (it == fieldsOf.end() || it->second.empty()) return; // a dataset filled in code
            if (!it->second.count(UpperCase(field))) problems.push_back(who + ": no field " + field);
        };
        for (TComponent* c : f->ComponentList()) {
            if (auto* d = dynamic_cast<TDataAware*>(c)) check(c->Name(), d->DataSource(), d->DataField());
            if (auto* l = dynamic_cast<TDBLookupComboBox*>(c)) {
                check(c->Name() + " list", l->ListSource(), l->KeyField);
                check(c->Name() + " list", l->ListSource(), l->ListField);
            }
            if (auto* g = dynamic_cast<TDBGrid*>(c); g && g->Columns().Defined())
                for (int i = 0; i < g->Columns().Count(); ++i)
                    check(c->Name(), g->DataSource(), g->Columns()[i]->FieldName());
            if (auto* v = dynamic_cast<TcxGridTableView*>(c))
                for (int i = 0; i < v->ColumnCount(); ++i)
                    check(v->Columns(i)->Name(), v->DataSource(), v->Columns(i)->FieldName());
        }
        if (const shell::TDeclaracao* d = shell::DeclaracaoDe(*f)) {
            const TDataSet* registro = d->fonte ? d->fonte->DataSet() : nullptr;
            const auto it = fieldsOf.find(registro);
            for (const auto& p :
                 ProblemasDasTabelas(*f, *d, it == fieldsOf.end() ? std::set<std::string>{} : it->second))
                problems.push_back(p);
        }
        for (const auto& p : problems)
            ADD_FAILURE() << info.className << ": " << p;
        f->Free();
    }
}

// ---- declared tables ---------------------------------------------------------------

// A fixture screen built in code: a bank code edit with its lookup button
// over a query of banks.
class DeclaredTables : public AllScreens {
protected:
    void SetUp() override {
        AllScreens::SetUp();
        f = Create<TForm>(nullptr);
        edit = new TDBEdit(f);
        edit->SetOwner(f);
        edit->SetName("E_Banco");
        edit->SetDataSource(&ds);
        edit->SetDataField("CODIGO_BANCO");
        auto* botao = new TSpeedButton(f);
        botao->SetOwner(f);
        botao->SetName("B_Banco");
        edit->LookupButton = botao;
        q.SQL.SetText("SELECT CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE FROM ZANTO_FIN.BANCO");
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            campos.insert(q.Fields(i).FieldName());
    }
    void TearDown() override {
        q.Close();
        f->Free();
        AllScreens::TearDown();
    }
    shell::TDeclaracao Valida() {
        shell::TDeclaracao d;
        d.fonte = &ds;
        d.pesquisas = {{.botao = "B_Banco", .coluna = "CODIGO_BANCO", .sql = "SQL_PesquisaBanco"}};
        d.descricoes = {{.codigo = "CODIGO_BANCO", .descricao = "NOME", .sql = "SQL_NomeBanco"}};
        d.estados = {{.nome = "new bank", .estados = {dsInsert}, .abre = {"CODIGO_BANCO"}}};
        return d;
    }
    const std::set<std::string> sqls{"SQL_PesquisaBanco", "SQL_NomeBanco"};
    TQuery q{"Data_Base", "Q_Banco"};
    TDataSource ds{&q, "DS_Banco"};
    TForm* f = nullptr;
    TDBEdit* edit = nullptr;
    std::set<std::string> campos;
};

TEST_F(DeclaredTables, EveryRowNamingWhatIsNotThereIsRefused) {
    EXPECT_EQ(shell::ProblemasDeclarados(*f, Valida(), campos, sqls), std::vector<std::string>{});
    struct Row {
        const char* nome;
        std::function<void(shell::TDeclaracao&)> estraga;
        const char* problema;
    };
    const Row rows[] = {
        {"lookup with an unknown button", [](auto& d) { d.pesquisas[0].botao = "B_Bancco"; },
         "lookup B_Bancco -> CODIGO_BANCO: no button B_Bancco"},
        {"lookup of a column no control shows", [](auto& d) { d.pesquisas[0].coluna = "NOME"; },
         "lookup B_Banco -> NOME: no control of column NOME"},
        {"lookup with an unknown statement", [](auto& d) { d.pesquisas[0].sql = "SQL_PesquisaBancos"; },
         "lookup B_Banco -> CODIGO_BANCO: no statement SQL_PesquisaBancos"},
        {"lookup into an edit the screen lacks", [](auto& d) { d.pesquisas[0].edit = "E_Bancco"; },
         "lookup B_Banco -> E_Bancco: no edit E_Bancco"},
        {"description with an unknown column", [](auto& d) { d.descricoes[0].descricao = "NOME_BANCO"; },
         "description CODIGO_BANCO -> NOME_BANCO: no field NOME_BANCO"},
        {"description with an unknown statement", [](auto& d) { d.descricoes[0].sql = "SQL_Nome"; },
         "description CODIGO_BANCO -> NOME: no statement SQL_Nome"},
        {"field state with an unknown column", [](auto& d) { d.estados[0].abre = {"CODIGO_BANK"}; },
         "field state new bank: no control of column CODIGO_BANK"},
        {"grid that is not there",
         [](auto& d) {
             d.grades = {{"DBGrid_Bancos", {{"NOME"}}}};
         },
         "grid DBGrid_Bancos: no grid DBGrid_Bancos"},
        {"write action naming no component",
         [](auto& d) {
             d.acoes = {{"B_Gravva", shell::Direito::Alterar}};
         },
         "write action B_Gravva: no button or menu item B_Gravva"},
        // Not through Declara: the click is as bare as one set afterwards.
        {"write action whose click is not guarded",
         [](auto& d) {
             d.acoes = {{"B_Banco", shell::Direito::Incluir}};
         },
         "write action B_Banco: its click was set after the declaration"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nome);
        shell::TDeclaracao d = Valida();
        r.estraga(d);
        EXPECT_EQ(shell::ProblemasDeclarados(*f, d, campos, sqls), std::vector<std::string>{r.problema});
    }
}

// Actions declared before the screen's Declara stay declared; a guarded
// click handed to a control the declaration does not name (a menu item
// given a button's click) is flagged, since the lock leaves it enabled.
TEST_F(DeclaredTables, EarlierActionsStayDeclaredAndAGuardedClickElsewhereIsFlagged) {
    auto botao = [&](const char* nome) {
        auto* b = new TSpeedButton(f);
        b->SetOwner(f);
        b->SetName(nome);
        return b;
    };
    TSpeedButton* escreve = botao("B_Escreve");
    TSpeedButton* outro = botao("B_Outro");
    escreve->OnClick = [](TObject*) {};
    shell::DeclaraAcoes(*f, {{"B_Escreve", shell::Direito::Alterar}});
    shell::Declara(*f, Valida());
    const shell::TDeclaracao& d = *shell::DeclaracaoDe(*f);
    ASSERT_EQ(d.acoes.size(), 1u);
    EXPECT_EQ(d.acoes[0].componente, "B_Escreve");
    EXPECT_EQ(shell::ProblemasDeclarados(*f, d, campos, sqls), std::vector<std::string>{});
    outro->OnClick = escreve->OnClick;
    EXPECT_EQ(shell::ProblemasDeclarados(*f, d, campos, sqls),
              std::vector<std::string>{"guarded click of B_Outro: not a declared write action"});
}

// ---- configuration keys ------------------------------------------------------------

// The columns of the configuration table, in upper case.
std::set<std::string> ColunasDeConfiguracao() {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT * FROM ZANTO.CONFIG_ZANTO");
    q.Open();
    std::set<std::string> out;
    for (int i = 0; i < q.FieldCount(); ++i)
        out.insert(UpperCase(q.Fields(i).FieldName()));
    return out;
}

// Each key (with where it is read) that names no configuration column.
std::vector<std::string> ChavesDesconhecidas(const std::vector<std::pair<std::string, std::string>>& chaves,
                                             const std::set<std::string>& colunas) {
    std::vector<std::string> out;
    for (const auto& [chave, onde] : chaves)
        if (!colunas.count(UpperCase(chave)))
            out.push_back(onde + ": configuration key " + chave + " is no column of ZANTO.CONFIG_ZANTO");
    return out;
}

// The keys the code reads: every ConfigValor("...") of the sources outside
// the tests (which read missing ones on purpose), and the keys of the
// declared field-state rules.
std::vector<std::pair<std::string, std::string>> ChavesLidas() {
    std::vector<std::pair<std::string, std::string>> out;
    const QRegularExpression chamada(QStringLiteral("ConfigValor\\(\\s*\"([^\"]+)\"\\s*\\)"));
    QDirIterator it(QStringLiteral(ZANTO_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("/build") || path.contains("/.git/") || path.contains("/tests/")) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = chamada.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const int linha = static_cast<int>(text.left(match.capturedStart()).count('\n')) + 1;
            out.emplace_back(match.captured(1).toStdString(),
                             QDir(QStringLiteral(ZANTO_SOURCE_DIR)).relativeFilePath(path).toStdString() +
                                 ":" + std::to_string(linha));
        }
    }
    for (const ScreenInfo& info : RegisteredScreens()) {
        TForm* f = nullptr;
        try {
            f = info.make(nullptr);
        } catch (const std::exception&) {
            continue; // the build walk reports it
        }
        if (const shell::TDeclaracao* d = shell::DeclaracaoDe(*f))
            for (const std::string& chave : shell::ChavesDeConfiguracao(*d))
                out.emplace_back(chave, info.className + " field state");
        f->Free();
    }
    return out;
}

TEST_F(AllScreens, EveryConfigurationKeyReadIsAColumnOfTheConfigurationTable) {
    const std::set<std::string> colunas = ColunasDeConfiguracao();
    ASSERT_FALSE(colunas.empty());
    for (const std::string& p : ChavesDesconhecidas(ChavesLidas(), colunas))
        ADD_FAILURE() << p;
}

TEST_F(AllScreens, AnUnknownConfigurationKeyIsRefused) {
    const std::set<std::string> colunas = ColunasDeConfiguracao();
    EXPECT_EQ(ChavesDesconhecidas(
                  {{"utiliza_empresa_local", "a.cpp:1"}, {"PLANO_CONTAS_UNIFICADO", "a.cpp:2"}}, colunas),
              std::vector<std::string>{});
    EXPECT_EQ(ChavesDesconhecidas({{"utiliza_replicacao_dado", "b.cpp:9"}}, colunas),
              std::vector<std::string>{
                  "b.cpp:9: configuration key utiliza_replicacao_dado is no column of ZANTO.CONFIG_ZANTO"});
}

// The translatable texts of a .ui file: (context, text).
std::vector<std::pair<std::string, std::string>> UiTexts(const std::string& xml) {
    std::vector<std::pair<std::string, std::string>> out;
    QXmlStreamReader r(QByteArray::fromStdString(xml));
    std::string context;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("class") && context.empty()) {
            context = r.readElementText().toStdString();
        } else if (r.name() == QLatin1String("string")) {
            const bool notr = r.attributes().value("notr") == QLatin1String("true");
            const std::string text = r.readElementText().toStdString();
            if (!notr && !text.empty()) out.emplace_back(context, text);
        }
    }
    return out;
}

TEST(AllScreenTexts, EveryFormTextHasItsSpanishAndEnglishTranslation) {
    const auto units = ScreenUiUnits();
    EXPECT_FALSE(units.empty());
    for (const std::string& unit : units) {
        SCOPED_TRACE(unit + ".ui");
        const auto texts = UiTexts(ScreenUiText(unit));
        for (const char* lang : {"es", "en"}) {
            QTranslator t;
            const QString qm = QString::fromStdString(":/i18n/" + unit + "_" + lang + ".qm");
            if (!t.load(qm)) {
                if (!texts.empty()) ADD_FAILURE() << "no translation file " << qm.toStdString();
                continue;
            }
            for (const auto& [context, text] : texts)
                if (t.translate(context.c_str(), text.c_str()).isEmpty())
                    ADD_FAILURE() << lang << ": \"" << text << "\" (" << context << ") has no translation";
        }
    }
}

// Code texts (tr(), QT_TR_NOOP) reach the .ts files through lupdate: every
// message kept there must be translated.
TEST(AllScreenTexts, EveryMessageOfTheTranslationFilesIsTranslated) {
    int files = 0;
    QDirIterator it(QStringLiteral(ZANTO_SOURCE_DIR), {"*_es.ts", "*_en.ts"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("/build") || path.contains("/.git/")) continue;
        ++files;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader r(&f);
        std::string source;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (r.name() == QLatin1String("source")) source = r.readElementText().toStdString();
            if (r.name() == QLatin1String("translation")) {
                const auto type = r.attributes().value("type").toString().toStdString();
                const std::string text = r.readElementText().toStdString();
                if (type == "vanished" || type == "obsolete") continue;
                if (type == "unfinished" || text.empty())
                    ADD_FAILURE() << path.toStdString() << ": \"" << source << "\" is not translated";
            }
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace zanto
