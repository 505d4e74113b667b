#include "platform/db/transacao.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <atomic>
#include <string>

namespace zanto {

namespace {
// Names never repeat within the process, so nested frames never release or
// roll back each other's savepoint.
std::string NovoNome() {
    static std::atomic<unsigned long long> n{0};
    return "zanto_frame_" + std::to_string(++n);
}
} // namespace

TransacaoOuSavepoint::TransacaoOuSavepoint(TDatabase& db) : db_(db) {
    if (!db_.InTransaction()) {
        db_.StartTransaction();
        propria_ = true;
    } else {
        savepoint_ = std::make_unique<db::Savepoint>(db_.Handle(), NovoNome().c_str());
    }
}

TransacaoOuSavepoint::~TransacaoOuSavepoint() {
    if (aberta_) Desfaz();
}

void TransacaoOuSavepoint::Confirma() {
    if (!aberta_) return;
    if (propria_) {
        // A block's COMMIT may have ended it already.
        if (db_.InTransaction()) db_.Commit();
    } else {
        // Releasing it on a failure rolls it back itself.
        aberta_ = false;
        savepoint_->Release();
    }
    aberta_ = false;
}

void TransacaoOuSavepoint::Desfaz() {
    if (!aberta_) return;
    aberta_ = false;
    try {
        if (propria_) {
            if (db_.InTransaction()) db_.Rollback();
        } else {
            savepoint_->Rollback();
        }
    } catch (...) {
    }
}

} // namespace zanto
