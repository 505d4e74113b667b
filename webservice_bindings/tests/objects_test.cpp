// Data-contract objects: specified flags, ownership and the order in which a
// tree of them is freed.
#include "webservice_bindings/generated/ApisulLog_Integracao_Modelo.h"
#include "webservice_bindings/generated/ApisulLog_Modelo_Retorno.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Carga.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Localidade.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Logistica.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_NFe.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Pedido.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Pessoas.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_WebService_MDFe.h"
#include "webservice_bindings/generated/PamCard.h"
#include "webservice_bindings/generated/VEV_WebService.h"
#include "webservice_bindings/tests/fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace zanto::webservice {
namespace {

using namespace Embarcador_Carga;

// Records every remotable object freed while it lives.
class Freed {
public:
    // Installs a destroy hook that appends each remotable's address as it is destroyed. The lambda
    // captures this, so the object must stay where it was built; that is why copying and
    // assignment are deleted below.
    Freed() {
        soap::TRemotable::SetDestroyHook([this](const soap::TRemotable* o) { order.push_back(o); });
    }
    // Clears the hook so later destructions are not pushed into a vector that no longer exists.
    ~Freed() { soap::TRemotable::SetDestroyHook(nullptr); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    // Addresses in destruction order. Tests only compare them and never dereference them, because
    // the objects are already gone.
    std::vector<const soap::TRemotable*> order;
};

// Builds n default-constructed objects and appends each raw address to seen in creation order. The
// returned owning vector is meant to be moved into a setter. For example,
// Items<Schedule2>(expected, 2) adds two addresses to expected, which is also the order a holder
// frees its array items.
template <class T> std::vector<std::unique_ptr<T>> Items(std::vector<const soap::TRemotable*>& seen, int n) {
    std::vector<std::unique_ptr<T>> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(std::make_unique<T>());
        seen.push_back(v.back().get());
    }
    return v;
}

// A fresh object reports every member as unspecified. A setter marks its member specified even for
// a zero, empty or false value, so the flag tracks assignment, not content. Members left alone,
// such as CodigoIntegracao, stay unspecified.
TEST(DataContracts, ANewObjectHasNothingSpecifiedAndAZeroSetIsSpecified) {
    Viagem v;
    EXPECT_FALSE(v.Codigo_Specified());
    EXPECT_FALSE(v.Schedules_Specified());
    EXPECT_FALSE(v.Navio_Specified());
    v.SetCodigo(0);
    v.SetDescricao("");
    v.SetAtualizar(false);
    EXPECT_TRUE(v.Codigo_Specified());
    EXPECT_TRUE(v.Descricao_Specified());
    EXPECT_TRUE(v.Atualizar_Specified());
    EXPECT_FALSE(v.CodigoIntegracao_Specified());
    // The element class is its own class under the type class.
    EXPECT_EQ(v.ClassType().parent, &Viagem2::kType);
}

// Expected order for Viagem: both schedule items (array items first), then Navio (object members
// next), then the Viagem itself.
TEST(DataContracts, ViagemFreesItsScheduleItemsThenItsObjectsThenItself) {
    Freed freed;
    std::vector<const soap::TRemotable*> expected;
    auto* v = new Viagem;
    auto navio = std::make_unique<Navio2>();
    // The address is taken before the move, because navio is null once SetNavio has taken
    // ownership.
    const auto* navioAt = navio.get();
    v->SetNavio(std::move(navio));
    v->SetSchedules(Items<Schedule2>(expected, 2));
    expected.push_back(navioAt);
    expected.push_back(v);
    // Deleting the holder fires the hook for each object it owns and then for itself.
    delete v;
    EXPECT_EQ(freed.order, expected);
}

// With no arrays or object members set, the only destruction recorded is the object's own.
TEST(DataContracts, AnEmptyObjectFreesOnlyItself) {
    Freed freed;
    auto* v = new Viagem;
    delete v;
    EXPECT_EQ(freed.order, std::vector<const soap::TRemotable*>{v});
}

// Expected order: Viagem2's two schedules, then its Navio, Porto and Terminal in declaration
// order, then Viagem2, then Transbordo. The raw pointer v stays usable after the move, because
// Transbordo owns the object and it is not freed until delete t.
TEST(DataContracts, TransbordoFreesItsViagemWhichFreesItsOwnInOrder) {
    Freed freed;
    std::vector<const soap::TRemotable*> expected;
    auto* t = new Transbordo;
    auto viagem = std::make_unique<Viagem2>();
    auto* v = viagem.get();
    v->SetSchedules(Items<Schedule2>(expected, 2));
    auto navio = std::make_unique<Navio2>();
    auto porto = std::make_unique<Porto2>();
    auto terminal = std::make_unique<TerminalPorto2>();
    // Addresses are taken before the moves below, since each unique_ptr is empty afterwards.
    expected.insert(expected.end(), {navio.get(), porto.get(), terminal.get(), v, t});
    v->SetNavio(std::move(navio));
    v->SetPortoAtracacao(std::move(porto));
    v->SetTerminalAtracacao(std::move(terminal));
    t->SetViagem(std::move(viagem));
    delete t;
    EXPECT_EQ(freed.order, expected);
}

// Expected order: the two contact items, then the bank-data item, then DadosBancarios, Endereco
// and Transportador, then the Motorista3 itself.
TEST(DataContracts, MotoristaFreesBothArraysThenItsObjectsInDeclarationOrder) {
    Freed freed;
    std::vector<const soap::TRemotable*> expected;
    auto* m = new Motorista3;
    m->SetListaContatos(Items<MotoristaContato2>(expected, 2));
    m->SetListaDadosBancarios(Items<Embarcador_Pessoas::DadosBancarios2>(expected, 1));
    auto banco = std::make_unique<Embarcador_Pessoas::DadosBancarios2>();
    auto endereco = std::make_unique<Embarcador_Localidade::Endereco2>();
    auto transportador = std::make_unique<Embarcador_Pessoas::Empresa3>();
    expected.insert(expected.end(), {banco.get(), endereco.get(), transportador.get(), m});
    // Set out of declaration order: the destruction still follows it.
    m->SetTransportador(std::move(transportador));
    m->SetEndereco(std::move(endereco));
    m->SetDadosBancarios(std::move(banco));
    delete m;
    EXPECT_EQ(freed.order, expected);
}

// Expected order: the envelope frees its page object, and the page first frees its two
// Carregamento3 items.
TEST(DataContracts, APageEnvelopeFreesItsPageWhichFreesItsItems) {
    Freed freed;
    std::vector<const soap::TRemotable*> expected;
    auto* r = new VEV_WebService::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU;
    auto page = std::make_unique<VEV_WebService::PaginacaoOfCarregamentoYCIsJlsP2>();
    page->SetItens(Items<Carregamento3>(expected, 2));
    expected.push_back(page.get());
    expected.push_back(r);
    r->SetObjeto(std::move(page));
    delete r;
    EXPECT_EQ(freed.order, expected);
}

// Replacing an array or object member frees the old contents at once. The second set's items are
// freed only when v leaves scope, after the check, so the recorded order holds exactly the first
// set.
TEST(DataContracts, ASetterThatReplacesFreesWhatItReplaces) {
    Freed freed;
    Viagem v;
    std::vector<const soap::TRemotable*> first;
    v.SetSchedules(Items<Schedule2>(first, 2));
    auto navio = std::make_unique<Navio2>();
    first.push_back(navio.get());
    v.SetNavio(std::move(navio));
    std::vector<const soap::TRemotable*> second;
    v.SetSchedules(Items<Schedule2>(second, 1));
    v.SetNavio(std::make_unique<Navio2>());
    EXPECT_EQ(freed.order, first);
    // The array now holds only the replacement's single item.
    EXPECT_EQ(v.Schedules().size(), 1u);
}

// Warning and success items are freed before the error items, which shows the derived level's
// arrays go before those of the base level that holds MensagensErro. The error addresses are
// gathered apart and appended after them.
TEST(DataContracts, ADerivedResultFreesItsOwnArraysBeforeItsBasesOne) {
    using namespace ApisulLog_Modelo_Retorno;
    Freed freed;
    std::vector<const soap::TRemotable*> errors, expected;
    auto* r = new RetornoMensagemModelo;
    r->SetMensagensErro(Items<RetornoMensagem2>(errors, 2));
    r->SetMensagensAviso(Items<RetornoMensagem2>(expected, 1));
    r->SetMensagensSucesso(Items<RetornoMensagem2>(expected, 1));
    expected.insert(expected.end(), errors.begin(), errors.end());
    expected.push_back(r);
    delete r;
    EXPECT_EQ(freed.order, expected);
}

// The string context is not a remotable, so only the two field items and the request itself are
// recorded.
TEST(DataContracts, RequestFreesItsFieldItems) {
    Freed freed;
    std::vector<const soap::TRemotable*> expected;
    auto* r = new PamCard::requestTO;
    r->Setcontext("ctx");
    r->Setfields(Items<PamCard::fieldTO>(expected, 2));
    expected.push_back(r);
    delete r;
    EXPECT_EQ(freed.order, expected);
}

// A type that holds its own kind: each level frees the next before itself.
TEST(DataContracts, ChainedFrontiersAndNestedDocumentListsFreeTheInnermostFirst) {
    {
        using Embarcador_Logistica::Fronteira2;
        // A three-level chain of Fronteira2 is expected to be freed innermost first: third,
        // second, first.
        Freed freed;
        auto* first = new Fronteira2;
        auto second = std::make_unique<Fronteira2>();
        auto third = std::make_unique<Fronteira2>();
        const std::vector<const soap::TRemotable*> expected{third.get(), second.get(), first};
        // The inner link is made first, because after second is moved into first the local second
        // is null.
        second->SetFronteiraOutroLado(std::move(third));
        first->SetFronteiraOutroLado(std::move(second));
        delete first;
        EXPECT_EQ(freed.order, expected);
    }
    {
        using ApisulLog_Integracao_Modelo::SMPPontoDocumentoSMPModeloIntegracao2;
        // Expected order: the two innermost items, then inner[0] and inner[1] in order, then
        // outer. inner[0] frees its own list before itself; inner[1] holds nothing.
        Freed freed;
        std::vector<const soap::TRemotable*> expected;
        auto* outer = new SMPPontoDocumentoSMPModeloIntegracao2;
        auto inner = Items<SMPPontoDocumentoSMPModeloIntegracao2>(expected, 2);
        std::vector<const soap::TRemotable*> innermost;
        inner[0]->SetListDocumentoSMP(Items<SMPPontoDocumentoSMPModeloIntegracao2>(innermost, 2));
        // Inserted at the front, because the innermost items are freed before every item of the
        // middle level.
        expected.insert(expected.begin(), innermost.begin(), innermost.end());
        outer->SetListDocumentoSMP(std::move(inner));
        expected.push_back(outer);
        delete outer;
        EXPECT_EQ(freed.order, expected);
    }
}

// --- data contexts -------------------------------------------------------------

std::size_t Times(const std::vector<const soap::TRemotable*>& order, const soap::TRemotable* o) {
    // Counts how often an address was recorded. 0 means not yet freed and 1 means freed once; any
    // other count fails the tests' checks.
    return static_cast<std::size_t>(std::count(order.begin(), order.end(), o));
}

// Objects created while a context is active and never handed to a holder are freed once, when the
// context ends. Objects a setter took are freed by their holder and not a second time by the
// context.
TEST(DataContexts, FreeWhatIsLeftOnceAtTheEndAndWhatAHolderTookByTheHolder) {
    Freed freed;
    std::vector<const soap::TRemotable*> left, taken, early;
    {
        // Constructing the context makes it the active one; once it ends, Active() returns null
        // again.
        soap::TDataContext context;
        EXPECT_EQ(soap::TDataContext::Active(), &context);
        auto* viagem = new Viagem2;
        left.push_back(viagem);
        auto navio = std::make_unique<Navio2>();
        taken.push_back(navio.get());
        viagem->SetNavio(std::move(navio));
        viagem->SetSchedules(Items<Schedule2>(taken, 2));
        auto* divisao = new DivisaoCapacidadeModeloVeicular;
        left.push_back(divisao);
        // TXSDecimal is itself a remotable, so it is recorded too and belongs to its holder once
        // set.
        auto capacidade = std::make_unique<soap::TXSDecimal>("1.5");
        taken.push_back(capacidade.get());
        divisao->SetCapacidade(std::move(capacidade));
        auto* mdfe = new WebService_MDFe::MDFe;
        left.push_back(mdfe);
        auto data = std::make_unique<soap::TXSDateTime>("2026-12-16T10:30:00");
        taken.push_back(data.get());
        mdfe->SetDataAutorizacao(std::move(data));
        // Filled through the member descriptions (ObjectOps::set).
        auto* motorista = new Motorista3;
        left.push_back(motorista);
        // Fill sets members through the type descriptions rather than through setters, and the
        // objects it attaches must still leave the context.
        testing::Fill(*motorista, 2);
        ASSERT_NE(motorista->Endereco(), nullptr);
        taken.push_back(motorista->Endereco());
        // Destroyed early: it leaves on its own.
        auto* porto = new Porto2;
        early.push_back(porto);
        // The count is 4 left objects plus porto, so 5. The taken objects are not counted, which
        // shows handing an object to a holder removes it from the context.
        EXPECT_EQ(context.Count(), left.size() + 1);
        // Deleting an object early removes it from the context, so the context will not free it
        // again.
        delete porto;
        EXPECT_EQ(context.Count(), left.size());
        EXPECT_EQ(Times(freed.order, porto), 1u);
        // Nothing the context holds is freed before the context ends.
        EXPECT_EQ(Times(freed.order, viagem), 0u);
    }
    EXPECT_EQ(soap::TDataContext::Active(), nullptr);
    // Each left, taken or early object is freed exactly once.
    for (const auto* o : left)
        EXPECT_EQ(Times(freed.order, o), 1u);
    for (const auto* o : taken)
        EXPECT_EQ(Times(freed.order, o), 1u);
    for (const auto* o : early)
        EXPECT_EQ(Times(freed.order, o), 1u);
    // What a holder took went with its holder, before it.
    const auto at = [&](const soap::TRemotable* o) {
        return std::find(freed.order.begin(), freed.order.end(), o);
    };
    // taken[0] is the Navio held by left[0], the Viagem2, so the Navio must come earlier.
    EXPECT_LT(at(taken[0]), at(left[0]));
}

// Contexts nest per thread. Objects go only to the innermost active context of the creating
// thread; an object made on another thread is kept by neither.
TEST(DataContexts, NestAndKeepOtherThreadsObjectsOut) {
    Freed freed;
    soap::TRemotable* other = nullptr;
    const soap::TRemotable* inner = nullptr;
    const soap::TRemotable* outer = nullptr;
    {
        soap::TDataContext outerContext;
        outer = new Navio2;
        {
            soap::TDataContext innerContext;
            EXPECT_EQ(soap::TDataContext::Active(), &innerContext);
            inner = new Navio2;
            // Joined before the counts are checked, so other is set and is known not to be
            // counted.
            std::thread([&] { other = new Navio2; }).join();
            // Each context holds only the one object created while it was the innermost.
            EXPECT_EQ(innerContext.Count(), 1u);
            EXPECT_EQ(outerContext.Count(), 1u);
        }
        // Ending the inner context makes the outer one active again.
        EXPECT_EQ(soap::TDataContext::Active(), &outerContext);
        EXPECT_EQ(Times(freed.order, inner), 1u);
        EXPECT_EQ(Times(freed.order, outer), 0u);
    }
    EXPECT_EQ(Times(freed.order, outer), 1u);
    EXPECT_EQ(Times(freed.order, other), 0u);
    // other has no context, so it must be deleted by hand, and this is the only time it is freed.
    delete other;
    EXPECT_EQ(Times(freed.order, other), 1u);
}

// The order of destruction the contracts give, read off a filled object:
// level by level from the class to its bases, the items of the object
// arrays in declaration order, then the object members in declaration
// order; every nested object frees its own before itself.
void ExpectedOrder(const soap::TRemotable& o, std::vector<const soap::TRemotable*>& out) {
    // The member accessors are called with a non-const object here, so the const reference is
    // cast.
    auto& self = const_cast<soap::TRemotable&>(o);
    // Walks from the class up through its parents. At each level, the object items of every array
    // come first, then every object member, each freed recursively; the object itself goes last.
    for (const soap::TypeInfo* t = &o.ClassType(); t; t = t->parent) {
        for (const auto& m : t->members)
            if (m.kind == soap::ValueKind::Array && m.arrayOps->itemOps)
                for (std::size_t i = 0; i < m.arrayOps->size(m.field(self)); ++i)
                    if (auto* item = m.arrayOps->itemOps->get(m.arrayOps->item(m.field(self), i)))
                        ExpectedOrder(*item, out);
        for (const auto& m : t->members)
            if (m.objectOps)
                if (auto* member = m.objectOps->get(m.field(self))) ExpectedOrder(*member, out);
    }
    // An object is recorded only after everything it owns.
    out.push_back(&o);
}

// One case for the order test: a factory for the object, the names of its own arrays of objects in
// the order they are freed, and counts of its object and decimal members.
struct OrderCase {
    const char* what;
    soap::TRemotable* (*make)();
    std::vector<std::string> objectArrays; // in the order they are freed
    // A decimals value of 0 means the decimal count is not checked.
    std::size_t objectMembers, decimals;
};

TEST(DataContracts, NotaFiscalAndProdutoFreeTheirArraysItemByItemThenTheirObjectsInDeclarationOrder) {
    // NotaFiscal5 expects three object arrays, 39 object members and 29 decimal members. Produto3
    // expects four arrays and 25 members, with no decimal check.
    const OrderCase cases[] = {
        {"NotaFiscal",
         [] { return static_cast<soap::TRemotable*>(new Embarcador_NFe::NotaFiscal5); },
         {"Containeres", "Produtos", "Volumes"},
         39,
         29},
        {"Produto",
         [] { return static_cast<soap::TRemotable*>(new Embarcador_Pedido::Produto3); },
         {"Filiais", "Organizacao", "ProdutoDivisoesCapacidade", "ProdutoLotes"},
         25,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        soap::TRemotable* o = c.make();
        std::vector<std::string> arrays;
        std::size_t objects = 0, decimals = 0;
        // Only the class's own members are counted, not those of its parents.
        for (const auto& m : o->ClassType().members) {
            // Only arrays whose items are objects count, because only their items are freed one by
            // one.
            if (m.kind == soap::ValueKind::Array && m.arrayOps->itemOps) arrays.emplace_back(m.name);
            if (m.objectOps) ++objects;
            if (m.kind == soap::ValueKind::Decimal) ++decimals;
        }
        EXPECT_EQ(arrays, c.objectArrays);
        EXPECT_EQ(objects, c.objectMembers);
        // Skipped for a 0 entry, as in the Produto case.
        if (c.decimals) {
            EXPECT_EQ(decimals, c.decimals);
        }
        testing::Fill(*o, 1);
        std::vector<const soap::TRemotable*> expected;
        // The expected order is read from the live object before it is deleted, because it walks
        // the fields.
        ExpectedOrder(*o, expected);
        // Every array holds two items and every object member is set.
        EXPECT_GT(expected.size(), 2 * c.objectArrays.size() + c.objectMembers);
        // Created after the object is filled, so only destructions caused by the delete below are
        // recorded.
        Freed freed;
        delete o;
        EXPECT_EQ(freed.order, expected);
    }
}

} // namespace
} // namespace zanto::webservice
