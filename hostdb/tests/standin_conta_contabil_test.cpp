// ZANTO_FIS.PKG_CONTA_CONTABIL: whether an account is of the last level.
#include "hostdb/tests/fixture.h"

namespace zanto::hostdb::test {
namespace {

// Four accounts of company 1: account 1 is the parent of 2, account 2 is the parent of 3, and 4 is
// a root with no children. POSSUI_FILHOS gives 1 for an account that has a child and 0 otherwise.
// An unknown account and a NULL argument also give 0, not NULL. The key "2" bound as text finds
// account 2 as a number would.
TEST_F(HostDb, AnAccountWithChildrenIsNotOfTheLastLevel) {
    Exec(db, "INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
             "CODIGO_CONTA_PAI) "
             "VALUES (1, 1, 1, NULL), (2, 1, 11, 1), (3, 1, 111, 2), (4, 1, 2, NULL)");
    struct Caso {
        const char* nome;
        Value conta;
        long long filhos;
    };
    const Caso casos[] = {
        {"root with a child", 1.0, 1},        {"middle level", 2.0, 1},     {"last level", 3.0, 0},
        {"root without children", 4.0, 0},    {"unknown account", 99.0, 0}, {"null", Null, 0},
        {"key as text", std::string("2"), 1},
    };
    for (const Caso& c : casos) {
        const Value v = CallRoutine(db, "ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {c.conta});
        EXPECT_TRUE(SameValue(v, c.filhos)) << c.nome << ": got " << Show(v);
    }
}

} // namespace
} // namespace zanto::hostdb::test
