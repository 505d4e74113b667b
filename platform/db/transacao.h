// The frame of every write that must be all or nothing, one rule for all:
// a frame that finds no transaction open starts one and commits it or rolls
// it back; a frame that finds one open (the host's, a goods-return wizard's,
// an outer frame's) works inside a savepoint of its own, released on success
// and rolled back on failure, so the owner's earlier writes stay and the owner
// alone commits or rolls back. Frames nest: each savepoint has its own name.
//
//     TransacaoOuSavepoint t(db);
//     ... statements ...
//     t.Confirma();
//
// An object still open when it goes (an error passing by) undoes its part.
#pragma once

#include <memory>

namespace zanto {

class TDatabase;
namespace db {
class Savepoint;
}

class TransacaoOuSavepoint {
public:
    explicit TransacaoOuSavepoint(TDatabase& db);
    ~TransacaoOuSavepoint();
    TransacaoOuSavepoint(const TransacaoOuSavepoint&) = delete;
    TransacaoOuSavepoint& operator=(const TransacaoOuSavepoint&) = delete;

    // Its own transaction: committed (when still open); a savepoint: released.
    // A commit that fails raises and leaves the frame open, so Desfaz (or the
    // destructor) still rolls it back.
    void Confirma();
    // Its own transaction: rolled back (when still open); a savepoint: rolled
    // back to and released. Never raises.
    void Desfaz();

    // Whether the frame started the transaction.
    bool Propria() const { return propria_; }
    bool Aberta() const { return aberta_; }

private:
    TDatabase& db_;
    bool propria_ = false;
    bool aberta_ = true;
    std::unique_ptr<db::Savepoint> savepoint_;
};

} // namespace zanto
