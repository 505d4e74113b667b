// The frame rule on a file database, with a second connection as another
// session sees it: a frame that starts the transaction commits or rolls it
// back; a frame inside another's works in a savepoint and never ends it.
#include "platform/db/transacao.h"

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"
#include "platform/db/testing/database_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace zanto::testing {
namespace {

class Frames : public DatabaseTest {
protected:
    Frames() : pasta_("zanto-frames") {}

    sqlite3* OpenConnection() override {
        sqlite3* c = nullptr;
        if (sqlite3_open((pasta_ / "frames.db").c_str(), &c) != SQLITE_OK) ADD_FAILURE() << "open";
        db::InstallDialect(c);
        return c;
    }
    void SetUp() override {
        DatabaseTest::SetUp();
        Exec("CREATE TABLE T (K INTEGER PRIMARY KEY, QUEM TEXT)");
        // A failure half-way through a frame: the row 'falha' is refused.
        Exec("CREATE TRIGGER T_FALHA BEFORE INSERT ON T WHEN NEW.QUEM = 'falha' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        if (sqlite3_open_v2((pasta_ / "frames.db").c_str(), &outra_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            ADD_FAILURE() << "second connection";
    }
    void TearDown() override {
        sqlite3_close(outra_);
        DatabaseTest::TearDown();
    }

    void Insere(int k, const std::string& quem) {
        TQuery q("Data_Base");
        q.SQL.SetText("INSERT INTO T (K, QUEM) VALUES (:K, :QUEM)");
        q.ParamByName("K").SetValue(k);
        q.ParamByName("QUEM").SetValue(quem);
        q.ExecSQL();
    }
    // What the connection itself sees, and what another session sees.
    std::string Aqui() { return Text("SELECT GROUP_CONCAT(QUEM, ',') FROM (SELECT QUEM FROM T ORDER BY K)"); }
    std::string Fora() {
        return FirstAsText(outra_,
                           "SELECT IFNULL(GROUP_CONCAT(QUEM, ','), '') FROM (SELECT QUEM FROM T ORDER BY K)");
    }

    ScratchFolder pasta_;
    sqlite3* outra_ = nullptr;
};

TEST_F(Frames, EachOwnerSeesTheFramesWorkAsTheRuleSays) {
    struct {
        const char* nome;
        bool dono; // a transaction open before the frame, with a row of its own
        bool falha;
        const char* aqui; // after the frame, on the connection
        const char* fora; // after the frame, from another session
        bool abertaDepois;
    } casos[] = {
        {"own, success: committed", false, false, "frame", "frame", false},
        {"own, failure: rolled back", false, true, "", "", false},
        {"owner's, success: kept in the owner's transaction", true, false, "dono,frame", "", true},
        {"owner's, failure: only the frame's part undone", true, true, "dono", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM T");
        if (c.dono) {
            db->StartTransaction();
            Insere(1, "dono");
        }
        try {
            TransacaoOuSavepoint t(*db);
            EXPECT_EQ(t.Propria(), !c.dono);
            Insere(2, "frame");
            if (c.falha) Insere(3, "falha");
            t.Confirma();
            EXPECT_FALSE(c.falha);
        } catch (const EDatabaseError&) {
            EXPECT_TRUE(c.falha);
        }
        EXPECT_EQ(Aqui(), c.aqui);
        EXPECT_EQ(Fora(), c.fora) << "nothing committed by a frame inside another's transaction";
        EXPECT_EQ(db->InTransaction(), c.abertaDepois);
        if (c.dono) {
            db->Commit();
            EXPECT_EQ(Fora(), c.aqui) << "the owner decides";
        }
    }
}

TEST_F(Frames, NestedFramesUndoOnlyTheirOwnPart) {
    db->StartTransaction();
    Insere(1, "dono");
    {
        TransacaoOuSavepoint externo(*db);
        Insere(2, "externo");
        {
            TransacaoOuSavepoint interno(*db);
            Insere(3, "interno");
            interno.Desfaz();
        }
        {
            TransacaoOuSavepoint confirmado(*db);
            Insere(4, "confirmado");
            confirmado.Confirma();
        }
        {
            // Gone by an error: the destructor undoes it.
            TransacaoOuSavepoint esquecido(*db);
            Insere(5, "esquecido");
        }
        EXPECT_EQ(Aqui(), "dono,externo,confirmado");
        externo.Desfaz();
    }
    EXPECT_EQ(Aqui(), "dono");
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(Aqui(), "");
    EXPECT_EQ(Fora(), "");
}

TEST_F(Frames, AnOwnFrameStartsAgainAfterItEndedAndOuterFramesNest) {
    {
        TransacaoOuSavepoint externo(*db);
        Insere(1, "externo");
        TransacaoOuSavepoint interno(*db);
        EXPECT_FALSE(interno.Propria()) << "the outer frame owns it";
        Insere(2, "interno");
        interno.Confirma();
        EXPECT_EQ(Fora(), "") << "the inner frame commits nothing";
        externo.Confirma();
    }
    EXPECT_EQ(Fora(), "externo,interno");
    TransacaoOuSavepoint outro(*db);
    EXPECT_TRUE(outro.Propria());
    outro.Confirma();
    outro.Desfaz(); // after the end: nothing
    EXPECT_FALSE(db->InTransaction());
}

// A block's own COMMIT or ROLLBACK ends only a transaction the block began; inside
// anyone else's (the host's, a screen's frame) it releases or rolls back to the
// block's savepoint, and the owner decides.
TEST_F(Frames, ABlocksCommitEndsOnlyATransactionItBegan) {
    enum Dono { Nenhum, Host, FramePropria, FrameDentroDoHost };
    struct {
        const char* nome;
        Dono dono;
        const char* bloco;
        const char* aqui;         // after the block, on the connection
        const char* fora;         // after the block, from another session
        const char* depoisDoDono; // after the owner rolls back (or, with no owner, as is)
    } casos[] = {
        {"no owner, COMMIT: committed", Nenhum,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); COMMIT; END;", "bloco", "bloco", "bloco"},
        {"no owner, ROLLBACK: undone", Nenhum,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); ROLLBACK; END;", "", "", ""},
        {"host's transaction, COMMIT: the marker stays the host's", Host,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); COMMIT; END;", "dono,bloco", "", ""},
        {"host's transaction, ROLLBACK: only the block's part undone", Host,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); ROLLBACK; END;", "dono", "", ""},
        {"host's transaction, COMMIT then a failure: what came before the COMMIT is the host's", Host,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); COMMIT; "
         "INSERT INTO T (K, QUEM) VALUES (3, 'falha'); END;",
         "dono,bloco", "", ""},
        {"a screen's own frame, COMMIT: committed with the frame", FramePropria,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); COMMIT; END;", "dono,bloco", "", ""},
        {"a frame inside the host's, COMMIT: still the host's", FrameDentroDoHost,
         "BEGIN INSERT INTO T (K, QUEM) VALUES (2, 'bloco'); COMMIT; END;", "dono,bloco", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM T");
        if (c.dono == Host || c.dono == FrameDentroDoHost) db->StartTransaction();
        std::unique_ptr<TransacaoOuSavepoint> frame;
        if (c.dono == FramePropria || c.dono == FrameDentroDoHost)
            frame = std::make_unique<TransacaoOuSavepoint>(*db);
        if (c.dono != Nenhum) Insere(1, "dono");
        TQuery bloco("Data_Base");
        bloco.SQL.SetText(c.bloco);
        try {
            bloco.ExecSQL();
        } catch (const EDatabaseError&) {
        }
        EXPECT_EQ(Aqui(), c.aqui);
        EXPECT_EQ(Fora(), c.fora) << "nothing committed under the owner's feet";
        EXPECT_EQ(db->InTransaction(), c.dono != Nenhum);
        if (c.dono == FramePropria) {
            frame->Confirma();
            EXPECT_EQ(Fora(), c.aqui) << "the frame's commit takes the block's work";
            continue;
        }
        if (frame) frame->Confirma();
        if (c.dono != Nenhum) db->Rollback();
        EXPECT_EQ(Aqui(), c.depoisDoDono);
        EXPECT_EQ(Fora(), c.depoisDoDono);
        EXPECT_FALSE(db->InTransaction());
    }
}

} // namespace
} // namespace zanto::testing
