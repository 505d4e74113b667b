// One test that loads every screen: each statement of every screen's .sql
// prepares through the dialect layer against the host database's schema;
// every screen builds with its statements given to components it has and
// every name of its form definition resolved; every field its controls and
// grids show exists in its query; every form text has its Spanish and English
// translation. Screens join by being built with zanto_screen().
#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/screen.h"

#include <QDirIterator>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zanto {
namespace {

using AllScreens = hostdb::testing::StandInTest;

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
        for (const ScreenStatement& st : statements.items) {
            TQuery q("Data_Base", st.name);
            try {
                q.SQL.SetText(st.text);
                q.Prepare();
            } catch (const std::exception& e) {
                ADD_FAILURE() << unit << ".sql:" << st.line << ": " << st.name << ": " << e.what();
            }
        }
    }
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
        for (const auto& p : problems)
            ADD_FAILURE() << p;
        f->Free();
    }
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
