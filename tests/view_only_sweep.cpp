// The view-only sweep: every record screen, and every list that opens one,
// shown five times, for a user barred from insert only, from update only,
// from delete only, from all three and from nothing, on the shared seed rows (with
// contracts, a loan with and without instalments, an approved payable,
// payables of a closed purchase invoice without cost rows, a bank with a
// product link, a clerk who may cancel settlements with two bank receipts
// listed, and a distribution table on the unified chart). On every tab, in
// the screens they open too, the sweep works as a clerk would: it presses
// every visible, enabled button and menu item, types a value into every
// enabled edit (data-aware or not), presses Enter there and leaves it,
// changes every check box, radio group and combo, double-clicks and presses
// Enter on the rows of every grid of every class, and sends the shortcut keys
// (Ctrl+S, Ins, Del, Ctrl+Del, F2-F12); a screen whose reader is open (the
// modality screen's barcode reader, the cheque entry's CMC7 reader) gets one
// reading through the reader's pseudo-terminal. Every question is answered Yes, every lookup
// alternately with its first row and cancelled, every input and file dialog
// cancelled, and every screen it shows modally is closed as the user closes
// it (its close question answered Yes). Afterwards every table of every
// attached schema must hold exactly the cells it held before, and no row of
// the user's data may have been written meanwhile, even one undone before
// the end, but by what the rights of the run allow: a declared write action
// whose right is held, to the rows its case lists for it (whatever the
// statement's kind), and the record frames' own statements of a held right.
// Every write must run inside a declared action or a record frame (as the
// read-only scope tells it), also in the run that holds every right: a write
// the guard would refuse a clerk with partial rights fails the case, naming
// the control and the step. A screen the sweep cannot open names itself in
// the failure.
#include "bankslip_issue/U_Banco.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "contracts/AbreTitulos.h"
#include "contracts/U_AnexosContrato.h"
#include "contracts/U_Contrato.h"
#include "contracts/U_Contrato_Detalhe.h"
#include "contracts/U_Contrato_Detalhe_Empenho.h"
#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoExportacaoProdutosManual.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/U_ExportacaoProdutosExpedidos.h"
#include "goods_returns/U_MotivoDevolucao.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include "hostdb/testing/fixture.h"
#include "payables/U_AprovacaoTituloPagarDetalhe.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/host_screens/testing/U_AprovacaoTituloPagar_Duble.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/data_source.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "shell/C_Declarado.h"
#include "shell/U_Datamodule_Library.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace zanto {
namespace {

// ---- the database, table by table ---------------------------------------------------

// Every row of every table of every attached schema, as typed text.
using Retrato = std::map<std::string, std::multiset<std::string>>;

std::vector<std::string> Coluna0(sqlite3* h, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(h);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

std::string Valor(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return "null";
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: {
        std::ostringstream o;
        o.precision(17);
        o << sqlite3_column_double(st, i);
        return o.str();
    }
    case SQLITE_BLOB: {
        // Byte for byte: a blob rewritten with other bytes of the same length is a change.
        static const char* const hex = "0123456789abcdef";
        const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, i));
        std::string out = "x'";
        for (int k = 0; k < sqlite3_column_bytes(st, i); ++k) {
            out += hex[p[k] >> 4];
            out += hex[p[k] & 15];
        }
        return out + "'";
    }
    default:
        return "'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + "'";
    }
}

Retrato Retrata(sqlite3* h) {
    Retrato r;
    for (const std::string& schema :
         Coluna0(h, "SELECT name FROM pragma_database_list WHERE name <> 'temp' ORDER BY seq")) {
        for (const std::string& tabela : Coluna0(
                 h, "SELECT name FROM \"" + schema + "\".sqlite_master WHERE type = 'table' ORDER BY name")) {
            const std::string sql = "SELECT * FROM \"" + schema + "\".\"" + tabela + "\"";
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(h);
                continue;
            }
            // What the read-only scope exempts (a print's picks, the
            // sequences' marks) is no data of the user's.
            if (EscritaIsenta(schema, tabela)) {
                sqlite3_finalize(st);
                continue;
            }
            auto& linhas = r[schema + "." + tabela];
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string linha;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    linha += (i ? ", " : "") + std::string(sqlite3_column_name(st, i)) + "=" + Valor(st, i);
                linhas.insert(linha);
            }
            sqlite3_finalize(st);
        }
    }
    return r;
}

// The rows a table lost (-) and gained (+), a few per table.
std::vector<std::string> Mudancas(const Retrato& antes, const Retrato& depois) {
    std::vector<std::string> out;
    std::set<std::string> tabelas;
    for (const auto& [t, _] : antes)
        tabelas.insert(t);
    for (const auto& [t, _] : depois)
        tabelas.insert(t);
    for (const std::string& t : tabelas) {
        static const std::multiset<std::string> nada;
        const auto a = antes.find(t), d = depois.find(t);
        const auto& A = a == antes.end() ? nada : a->second;
        const auto& D = d == depois.end() ? nada : d->second;
        if (A == D) continue;
        std::vector<std::string> saiu, entrou;
        std::set_difference(A.begin(), A.end(), D.begin(), D.end(), std::back_inserter(saiu));
        std::set_difference(D.begin(), D.end(), A.begin(), A.end(), std::back_inserter(entrou));
        out.push_back(t + ": " + std::to_string(saiu.size()) + " row(s) gone or changed, " +
                      std::to_string(entrou.size()) + " new or changed");
        for (std::size_t i = 0; i < saiu.size() && i < 3; ++i)
            out.push_back("  - " + saiu[i]);
        for (std::size_t i = 0; i < entrou.size() && i < 3; ++i)
            out.push_back("  + " + entrou[i]);
    }
    return out;
}

// One step of what the sweep does: a press (by the component's name), a key,
// a close; a press of a declared write action carries its right.
struct Passo {
    std::string nome;
    std::optional<shell::Direito> declarada{};
};

// One row of the user's data written while a case ran, with what the sweep
// was doing when it was written (the steps, innermost last).
struct Escrita {
    std::string tabela; // schema.table
    int op;             // SQLITE_INSERT, SQLITE_UPDATE, SQLITE_DELETE
    sqlite3_int64 rowid;
    std::vector<Passo> acao;
    // The top-level statement that wrote it, by its order of running.
    long sentenca = 0;
    // An update of the row its own statement had just inserted (the
    // stand-in's trigger filling the creator in): part of that insert.
    bool daInsercao = false;
    // What it ran inside, as the read-only scope tells it.
    EscritaEmCurso dentro{};
};

// Every row of the user's data written on the connection while it lives,
// also those a rollback takes back, each with the sweep's action of the time.
class Escritas {
public:
    Escritas(sqlite3* h, const std::vector<Passo>* acao) : handle_(h), acao_(acao) {
        sqlite3_update_hook(h, &Anota, this);
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &Comeca, this);
    }
    ~Escritas() {
        sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
        sqlite3_update_hook(handle_, nullptr, nullptr);
    }
    Escritas(const Escritas&) = delete;
    Escritas& operator=(const Escritas&) = delete;
    const std::vector<Escrita>& Todas() const { return todas_; }

private:
    // A trigger's steps come as comments ("-- TRIGGER ..."): they run in
    // the statement that fired it.
    static int Comeca(unsigned, void* arg, void*, void* texto) {
        const char* sql = static_cast<const char*>(texto);
        if (!sql || std::string_view(sql).substr(0, 2) != "--") ++static_cast<Escritas*>(arg)->sentenca_;
        return 0;
    }
    static void Anota(void* arg, int op, const char* banco, const char* tabela, sqlite3_int64 rowid) {
        if (EscritaIsenta(banco, tabela)) return;
        auto* self = static_cast<Escritas*>(arg);
        Escrita e{std::string(banco) + "." + tabela,  op, rowid, *self->acao_, self->sentenca_, false,
                  db::EscritaDeclarada(self->handle_)};
        if (op == SQLITE_UPDATE)
            for (auto a = self->todas_.rbegin(); a != self->todas_.rend() && a->sentenca == e.sentenca; ++a)
                if (a->op == SQLITE_INSERT && a->tabela == e.tabela && a->rowid == rowid) {
                    e.daInsercao = true;
                    break;
                }
        self->todas_.push_back(std::move(e));
    }
    sqlite3* handle_;
    const std::vector<Passo>* acao_;
    std::vector<Escrita> todas_;
    long sentenca_ = 0;
};

// ---- pressing everything ------------------------------------------------------------

// Answers Yes to every question and OK to every message, cancels inputs,
// files and prints, and sweeps each screen shown modally (to a depth), so
// that the screens a button opens are pressed through as well.
class Varredura : public DialogResponder {
public:
    explicit Varredura(sqlite3* h, int profundidade = 3)
        : handle_(h), previous_(SetDialogResponder(this)), profundidade_(profundidade) {}
    ~Varredura() override { SetDialogResponder(previous_); }

    ModalResult Message(const MessageRequest& r) override {
        log_.push_back("message: " + r.text);
        if (r.buttons & mbYes) return ModalResult::Yes;
        return ModalResult::Ok;
    }
    std::optional<std::string> Input(const InputRequest& r) override {
        log_.push_back("input: " + r.prompt);
        return std::nullopt;
    }
    std::optional<std::string> File(const FileRequest& r) override {
        log_.push_back("file: " + r.title);
        return std::nullopt;
    }
    bool Print(PrintRequest&) override {
        log_.push_back("print");
        return false;
    }
    int Modal(const ModalRequest& r) override {
        auto* form = static_cast<TForm*>(r.form);
        if (!form) return mrCancel;
        vistas_.insert(r.formClass);
        Fazendo mostrando(*this, "showing " + r.formClass);
        const bool dialogo = r.formClass.rfind("TF_Pesquisa", 0) == 0 ||
                             r.formClass.rfind("TF_Filtro", 0) == 0 || r.formClass == "TF_Preview" ||
                             r.formClass == "TF_Erro";
        const bool repetida = std::find(pilha_.begin(), pilha_.end(), r.formClass) != pilha_.end();
        // A lookup is answered with its first row, then cancelled, by turns:
        // so its result and its exit step run too.
        if (r.formClass.rfind("TF_Pesquisa", 0) == 0) {
            log_.push_back("lookup: " + r.formClass);
            if (sempreAPrimeira_.count(r.formClass)) return mrOk;
            return (primeiraLinha_ = !primeiraLinha_) ? mrOk : mrCancel;
        }
        if (!dialogo && !repetida && static_cast<int>(pilha_.size()) < profundidade_) {
            Application()->ProcessMessages();
            if (const auto p = preparos_.find(r.formClass); p != preparos_.end()) p->second(*form);
            // The screen a case opens keeps what it pressed across its reopenings.
            std::set<std::string> proprios;
            Varre(*form, pilha_.empty() ? feitosDoTopo_ : proprios);
        }
        return Fecha(*form, !dialogo);
    }

    // The readings the sweep feeds to a screen whose reader is open, on the
    // master side of the reader's pseudo-terminal: the modality screen's
    // barcode, the cheque entry's CMC7 frame.
    void Leitor(int mestre, std::string leitura, std::string cheque) {
        leitor_ = mestre;
        leitura_ = std::move(leitura);
        leituraCheque_ = std::move(cheque);
    }

    // What the clerk types into a screen of class `classe` before the sweep
    // starts on it (a box that is no data-aware edit).
    void Prepara(const std::string& classe, std::function<void(TForm&)> preparo) {
        preparos_[classe] = std::move(preparo);
    }

    // On a screen of class `classe` the sweep works the record first, as the
    // clerk works its tabs' rows before typing over the record or leaving it
    // for a new one: every page's buttons, then the typing and the record
    // frame's new and save steps.
    void RegistroPrimeiro(const std::string& classe) { registroPrimeiro_.insert(classe); }

    // On a screen of class `classe` the record frame's New comes after the
    // screen's other controls, as the clerk fills the record in before asking
    // for the next one.
    void NovoPorUltimo(const std::string& classe) { novoPorUltimo_.insert(classe); }

    // The lookup of class `classe` answered with its first row every time,
    // whatever the lookups before it were answered.
    void SempreAPrimeira(const std::string& classe) { sempreAPrimeira_.insert(classe); }

    // Runs `abre` as a step of the screen `dono` shown (a screen it opens is
    // swept as one that screen opened, not as the case's own).
    void Sobre(TForm& dono, const std::string& oque, const std::function<void()>& abre) {
        pilha_.push_back(std::string(dono.ClassName()));
        try {
            Faz(oque, abre);
        } catch (...) {
            pilha_.pop_back();
            throw;
        }
        pilha_.pop_back();
    }

    // Presses everything on a screen not shown modally (a list).
    void VarreLista(TForm& f) {
        vistas_.insert(std::string(f.ClassName()));
        // Shown, as the clerk has it: a hidden screen's controls take no press.
        if (!f.isVisible()) {
            f.Show();
            Application()->ProcessMessages();
        }
        std::set<std::string> feitos;
        Varre(f, feitos);
    }

    // The top screen of the case ended before every control was pressed.
    bool Interrompida() const { return interrompida_; }
    void Recomeca() { interrompida_ = false; }
    const std::set<std::string>& Vistas() const { return vistas_; }
    const std::vector<std::string>& Escritas() const { return escritas_; }
    const std::vector<std::string>& Log() const { return log_; }
    // What the sweep is doing now, the outermost first.
    const std::vector<Passo>& Acao() const { return acao_; }

    // Names what runs meanwhile (a press, a key, a close) for the writes it makes.
    class Fazendo {
    public:
        Fazendo(Varredura& v, std::string oque, std::optional<shell::Direito> declarada = {}) : v_(v) {
            v_.acao_.push_back({std::move(oque), declarada});
        }
        ~Fazendo() { v_.acao_.pop_back(); }
        Fazendo(const Fazendo&) = delete;
        Fazendo& operator=(const Fazendo&) = delete;

    private:
        Varredura& v_;
    };

private:
    // As the user closes it: its close step (the question answered Yes) first.
    int Fecha(TForm& f, bool comoUsuario) {
        TComponentRef<TComponent> tela(&f);
        Fazendo fechando(*this, "close of " + std::string(f.ClassName()));
        if (comoUsuario && !f.ModalEnded()) {
            try {
                f.Close();
            } catch (const std::exception& e) {
                log_.push_back("close of " + std::string(f.ClassName()) + ": " + e.what());
            }
            Application()->ProcessMessages();
        }
        if (!tela.get()) return mrCancel;
        if (f.ModalEnded()) return f.ModalResult();
        if (!f.EndModal(mrCancel)) f.AbortModal(mrCancel);
        return f.ModalResult();
    }

    // One user action of the driver; a refusal of the driver (a control it
    // finds locked) is no failure of the sweep, an error the action raises
    // is the screen's own answer.
    void Faz(const std::string& oque, const std::function<void()>& acao) {
        Fazendo fazendo(*this, oque);
        ::testing::TestPartResultArray recusas;
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &recusas);
        try {
            acao();
        } catch (const std::exception& e) {
            log_.push_back(oque + ": " + e.what());
        }
        Application()->ProcessMessages();
    }

    // One reading through the screen's open reader, as the device sends it.
    void Le(TForm& f) {
        io::TComDataPacket* pacote = nullptr;
        const std::string* leitura = &leitura_;
        if (auto* m = dynamic_cast<payment_modalities::TF_Titulo_Pagar_Detalhe_Modalidade*>(&f);
            m && m->ComPortLeitor.Connected())
            pacote = &m->ComDataPacketLeitor;
        if (auto* c = dynamic_cast<settlement::TF_Recebimento_Titulo_Cheque_Detalhe*>(&f);
            c && c->ComPort.Connected()) {
            pacote = &c->ComDataPacket1;
            leitura = &leituraCheque_;
        }
        if (leitor_ < 0 || !pacote) return;
        log_.push_back("reading into " + std::string(f.ClassName()));
        Fazendo lendo(*this, "reading");
        // Until the screen has taken the reading (or long after it would have).
        TComponentRef<TComponent> tela(&f);
        bool chegou = false;
        const auto tratador = pacote->OnPacket;
        pacote->OnPacket = [&chegou, tratador](const std::string& p) {
            chegou = true;
            if (tratador) tratador(p);
        };
        if (::write(leitor_, leitura->data(), leitura->size()) != static_cast<ssize_t>(leitura->size()))
            ADD_FAILURE() << "the reading was not written";
        QElapsedTimer t;
        t.start();
        while (!chegou && t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Application()->ProcessMessages();
        if (tela.get()) pacote->OnPacket = tratador;
    }

    // Types, toggles, chooses, double-clicks and presses Enter as a clerk does,
    // on every control of the kinds, then the screen's shortcut keys.
    void Digita(TForm& f, std::set<std::string>& feitos, const std::function<bool()>& acabou) {
        testing::FormDriver d(f);
        std::vector<TComponentRef<TComponent>> componentes;
        for (TComponent* c : f.ComponentList())
            componentes.emplace_back(c);
        for (auto& ref : componentes) {
            if (acabou()) return;
            auto* controle = dynamic_cast<TControl*>(ref.get());
            if (!controle || controle->Name().empty() || !controle->Showing() || !controle->Enabled())
                continue;
            const std::string nome = controle->Name();
            QWidget* w = controle->Widget();
            // Every edit that takes typing, data-aware or not (counts,
            // search boxes, species edits).
            const bool edit = dynamic_cast<TCustomEdit*>(controle) || dynamic_cast<TcxCustomEdit*>(controle);
            if (edit && feitos.insert("digita " + nome).second) {
                Faz("typing into " + nome, [&] {
                    if (!d.Type(nome, "1")) return;
                    d.Key(VK_RETURN);
                    d.Leave();
                });
            } else if ((dynamic_cast<QCheckBox*>(w) || dynamic_cast<QRadioButton*>(w)) &&
                       feitos.insert("marca " + nome).second) {
                Faz("toggling " + nome, [&] { d.Click(nome); });
            } else if ((dynamic_cast<TRadioGroup*>(controle) || dynamic_cast<QComboBox*>(w)) &&
                       feitos.insert("escolhe " + nome).second) {
                Faz("choosing in " + nome, [&] { d.Choose(nome, 1); });
            } else if ((dynamic_cast<TcxGridTableView*>(controle) || dynamic_cast<TDBCtrlGrid*>(controle)) &&
                       feitos.insert("grade " + nome).second) {
                // The grid library's views and the control grids: the current row.
                Faz("grid " + nome, [&] {
                    d.DoubleClick(nome);
                    if (!acabou()) d.KeyTo(nome, VK_RETURN);
                });
            } else if (auto* grade = dynamic_cast<TDBGrid*>(controle);
                       grade && feitos.insert("grade " + nome).second) {
                TDataSet* ds = grade->DataSource() ? grade->DataSource()->DataSet() : nullptr;
                if (!ds || !ds->Active()) continue;
                // Each row, as the clerk double-clicks it and presses Enter on it.
                for (int linha = 0; linha < 3 && !acabou() && ds->Active() && linha < ds->RecordCount();
                     ++linha) {
                    Faz("grid " + nome, [&] {
                        ds->First();
                        ds->MoveBy(linha);
                        d.DoubleClick(nome);
                        if (!acabou()) d.KeyTo(nome, VK_RETURN);
                    });
                }
            }
        }
        static const char* const atalhos[] = {"Ctrl+S", "Ins", "Del", "Ctrl+Del", "F2",  "F3",  "F4", "F5",
                                              "F6",     "F7",  "F8",  "F9",       "F10", "F11", "F12"};
        for (const char* atalho : atalhos) {
            if (acabou()) return;
            if (!feitos.insert(std::string("tecla ") + atalho).second) continue;
            Faz(std::string("shortcut ") + atalho, [&] { d.Shortcut(atalho); });
        }
    }

    void Varre(TForm& f, std::set<std::string>& feitos) {
        const std::string classe(f.ClassName());
        pilha_.push_back(classe);
        TComponentRef<TComponent> tela(&f);
        const bool modal = !f.ModalEnded();
        auto acabou = [&] { return !tela.get() || (modal && f.ModalEnded()); };
        // The record frame's steps that leave the record shown for another.
        static const std::set<std::string> kNovoOuGrava = {"B_Novo", "Novo1", "B_Grava", "Grava1"};
        auto passe = [&](bool comRegistro) {
            std::vector<TComponentRef<TComponent>> componentes;
            for (TComponent* c : f.ComponentList())
                componentes.emplace_back(c);
            if (novoPorUltimo_.count(classe))
                std::stable_partition(componentes.begin(), componentes.end(), [](auto& ref) {
                    return !ref.get() || (ref->Name() != "B_Novo" && ref->Name() != "Novo1");
                });
            for (auto& ref : componentes) {
                if (acabou()) return;
                TComponent* c = ref.get();
                if (!c) continue;
                const std::string nome = c->Name();
                if (!comRegistro && kNovoOuGrava.count(nome)) continue;
                if (nome.empty() || nome == "B_Sair" || nome == "Sair1" || feitos.count(nome)) continue;
                const int antes = sqlite3_total_changes(handle_);
                std::optional<shell::Direito> declarada;
                if (const shell::TDeclaracao* d = shell::DeclaracaoDe(f))
                    for (const shell::TAcaoDeEscrita& a : d->acoes)
                        if (a.componente == nome) declarada = a.direito;
                Fazendo pressionando(*this, nome, declarada);
                if (auto* item = dynamic_cast<TMenuItem*>(c)) {
                    if (item->IsSeparator() || !item->Enabled() || !item->Visible()) continue;
                    feitos.insert(nome);
                    item->Action()->trigger();
                } else if (auto* controle = dynamic_cast<TControl*>(c)) {
                    auto* botao = dynamic_cast<QAbstractButton*>(controle->Widget());
                    if (!botao || dynamic_cast<QCheckBox*>(botao) || dynamic_cast<QRadioButton*>(botao))
                        continue;
                    if (!controle->Showing() || !controle->Enabled()) continue;
                    feitos.insert(nome);
                    botao->click();
                } else {
                    continue;
                }
                Application()->ProcessMessages();
                if (const int mudou = sqlite3_total_changes(handle_) - antes; mudou > 0)
                    escritas_.push_back(classe + "." + nome + " (" + std::to_string(mudou) + " row changes)");
            }
        };
        // Every page of every page control, as the user turns it.
        auto vira = [&](bool comRegistro) {
            std::vector<TComponentRef<TComponent>> paginas;
            for (TComponent* c : f.ComponentList())
                if (dynamic_cast<TPageControl*>(c)) paginas.emplace_back(c);
            for (auto& ref : paginas) {
                auto* pc = dynamic_cast<TPageControl*>(ref.get());
                for (int i = 0; pc && i < pc->PageCount() && !acabou(); ++i) {
                    if (!pc->Showing() || !pc->Pages(i)->TabVisible()) continue;
                    {
                        Fazendo virando(*this, "turning to page " + std::to_string(i) + " of " + pc->Name());
                        static_cast<QTabWidget*>(pc->Widget())->setCurrentIndex(i);
                        Application()->ProcessMessages();
                    }
                    passe(comRegistro);
                    if (comRegistro && !acabou()) Digita(f, feitos, acabou);
                    pc = dynamic_cast<TPageControl*>(ref.get());
                }
            }
        };
        if (registroPrimeiro_.count(classe)) {
            passe(false);
            if (!acabou()) vira(false);
        }
        if (!acabou()) passe(true);
        if (!acabou()) Le(f);
        if (!acabou()) Digita(f, feitos, acabou);
        vira(true);
        if (pilha_.size() == 1 && acabou()) interrompida_ = true;
        pilha_.pop_back();
    }

    sqlite3* handle_;
    DialogResponder* previous_;
    int profundidade_;
    std::vector<std::string> log_;
    std::vector<std::string> pilha_;
    std::vector<Passo> acao_{{"opening"}};
    std::map<std::string, std::function<void(TForm&)>> preparos_;
    std::set<std::string> registroPrimeiro_;
    std::set<std::string> novoPorUltimo_;
    std::set<std::string> sempreAPrimeira_;
    std::set<std::string> feitosDoTopo_;
    std::set<std::string> vistas_;
    std::vector<std::string> escritas_;
    bool interrompida_ = false;
    bool primeiraLinha_ = false;
    int leitor_ = -1;
    std::string leitura_;
    std::string leituraCheque_;
};

// ---- the cases -----------------------------------------------------------------------

// Rows a write action may change while its right is held: the press (a
// component's name, a key as "shortcut Ctrl+S", a close as "close of
// TF_..."), the right it needs, the table (schema.table) and which rows
// (a condition on them, true of each row before the write or after it).
struct Permitida {
    std::string acao;
    shell::Direito direito;
    std::string tabela;
    std::string onde;
};

struct Caso {
    std::string nome;
    // The record screen the case must reach (its class).
    std::string tela;
    // Opens the screens; called again while the top screen closed itself
    // before everything was pressed.
    std::function<void(Varredura&)> abre;
    // What its write actions may change when their right is held; nothing
    // else may be written in any run.
    std::vector<Permitida> escreve{};
    // A setting of the case's own, written before the sweep starts.
    std::string semente{};
    // The screens it must reach as well, in one of its runs or another.
    std::vector<std::string> tambem{};
    // How deep it follows the screens shown modally.
    int profundidade = 3;
    // A fault the sweep finds in a screen whose mend is not in yet: the
    // case must still fail (and says so once it passes).
    std::string pendente{};
};

// The rows the record frames' save of screen `tela` may change while the
// update right is held: each step that saves the record in edit (a new
// record asked for, the save, its key, the close).
std::vector<Permitida> Salva(const std::string& tela, const std::string& tabela, const std::string& onde) {
    std::vector<Permitida> out;
    for (const char* passo : {"B_Novo", "Novo1", "B_Grava", "Grava1", "shortcut Ctrl+S", "shortcut Ins"})
        out.push_back({passo, shell::Direito::Alterar, tabela, onde});
    out.push_back({"close of " + tela, shell::Direito::Alterar, tabela, onde});
    return out;
}

// The declared actions `acoes` of right `direito` may change the rows.
std::vector<Permitida> Acoes(std::initializer_list<const char*> acoes, shell::Direito direito,
                             const std::string& tabela, const std::string& onde) {
    std::vector<Permitida> out;
    for (const char* a : acoes)
        out.push_back({a, direito, tabela, onde});
    return out;
}

std::vector<Permitida> Juntas(std::initializer_list<std::vector<Permitida>> partes) {
    std::vector<Permitida> out;
    for (const auto& p : partes)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The rights each case is swept under: one right barred at a time, then all.
struct Vez {
    const char* nome;
    hostdb::testing::Barred barrado;
    bool Barra(shell::Direito d) const {
        return d == shell::Direito::Incluir   ? barrado.insert
               : d == shell::Direito::Alterar ? barrado.update
                                              : barrado.remove;
    }
};
constexpr Vez kVezes[] = {
    {"barred from insert only", {.insert = true, .update = false, .remove = false}},
    {"barred from update only", {.insert = false, .update = true, .remove = false}},
    {"barred from delete only", {.insert = false, .update = false, .remove = true}},
    {"barred from everything", {.insert = true, .update = true, .remove = true}},
    // Every right held: nothing is refused, but every write must still be
    // a declared action's or a frame's, or the guard refuses it to a clerk
    // with partial rights.
    {"holding every right", {.insert = false, .update = false, .remove = false}},
};

std::set<sqlite3_int64> Linhas(sqlite3* h, const std::string& tabela, const std::string& onde) {
    std::set<sqlite3_int64> out;
    const auto ponto = tabela.find('.');
    const std::string sql = "SELECT rowid FROM \"" + tabela.substr(0, ponto) + "\".\"" +
                            tabela.substr(ponto + 1) + "\" WHERE " + onde;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(h);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.insert(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return out;
}

std::string Caminho(const std::vector<Passo>& acao) {
    std::string out;
    for (const Passo& a : acao)
        out += (out.empty() ? "" : " > ") + a.nome + (a.declarada ? " (declared)" : "");
    return out;
}

// ---- the rows ------------------------------------------------------------------------

const TDateTime kHoje = EncodeDate(2025, 3, 14);

std::string Dia(int deslocamento) {
    return std::to_string(static_cast<long long>(kHoje.value) + deslocamento);
}

class ViewOnlySweep : public hostdb::testing::TitlesSeedTest {
protected:
    void SetUp() override {
        TitlesSeedTest::SetUp();
        SetServerClock([] { return kHoje + 0.5; });
        SetLocalClock([] { return kHoje + 0.5; });
        shell::CriaPesquisasGlobais();
        contracts::InstalaContrato();
        // Contract types (4 a loan whose instalments make payables) and the
        // loan's product with its interest routine.
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "CLASSIFICACAO, CODIGO_CONTA_PAI, ATIVA) VALUES (1, 1, 3, 'DESPESAS', '3', NULL, 1), "
             "(2, 1, 311, 'ALUGUÉIS', '3.1.1', 1, 1)");
        Exec(
            "INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, "
            "UTILIZA_PERMISSAO_USUARIO, "
            "CODIGO_CONTA_CONTABIL, CODIGO_FORNECEDOR_TIT, CODIGO_CONTA_CONTABIL_TIT, PREFIXO_DOCUMENTO_TIT) "
            "VALUES (1, 'ALUGUEL', 'FO', 0, 2, NULL, NULL, NULL), "
            "(2, 'PRESTAÇÃO DE SERVIÇOS', 'CL', 0, NULL, NULL, NULL, NULL), "
            "(4, 'CAPITAL DE GIRO', 'CG', 0, NULL, 21, 311, 'CG')");
        Exec("INSERT INTO ZANTO_FIN.ROTINA_CALCULO (ID_ROTINA_CALCULO, NOME_ROTINA, FORMULA, FORMULA_VALIDA) "
             "VALUES (1, 'CDI mais spread', '=ROUND(SALDO_PRINCIPAL*VALOR_CDI/100*PERCENTUAL_CDI/100;2)', "
             "'S')");
        Exec("INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, OPERACAO, INICIO_VIGENCIA, ATIVO, PERCENTUAL_CDI, SPREAD, "
             "ID_ROTINA_CALCULO) VALUES (81, 'GIRO CDI', 237, 2, 'CG', " +
             Dia(-400) + ", 1, 120, 1, 1)");
        Exec("INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4, 'CDI', '%')");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET PRODUTO_FINANCEIRO_COD_INDICE = 4 WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (4, " +
             Dia(0) + ", 0.05)");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
             "SELECT SEQUENCIAL_ESPECIE_TITULO, 'ZANTO' FROM ZANTO_FIN.ESPECIE_TITULO");
        // 501 a rent with a payable title, 504 a loan ready for its
        // instalments, 506 a service with a receivable, 509 a loan with two
        // instalments and their titles.
        const std::string emprestimo =
            ", 1000, NULL, NULL, 1, 1, 12, 237, 2, " + Dia(-3) + ", 81, 120, 1, " + Dia(17) + ")";
        Exec("INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, "
             "DATA_VENCIMENTO, "
             "VALOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE, CAPITAL_PRAZO, "
             "CAPITAL_CODIGO_BANCO, CAPITAL_CONTA_CORRENTE, CAPITAL_DATA_CREDITO, ID_PRODUTO_FINANCEIRO, "
             "PERCENTUAL_CDI, SPREAD, VENCIMENTO_1A_PARCELA) VALUES "
             "(501, 1, 'Aluguel do galpão', " +
             Dia(-10) + ", " + Dia(355) +
             ", 12000, NULL, 21, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
             "(504, 4, 'Capital de giro', " +
             Dia(-3) + ", " + Dia(720) + emprestimo + ", (506, 2, 'Manutenção mensal', " + Dia(-20) + ", " +
             Dia(340) + ", 800, 11, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (509, 4, " +
             "'Capital de giro com parcelas', " + Dia(-5) + ", " + Dia(700) + emprestimo);
        for (const auto& [seq, contrato, valor] :
             std::vector<std::tuple<int, int, int>>{{901, 501, 1000}, {911, 509, 500}, {912, 509, 500}})
            Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, "
                 "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, "
                 "ID_CONTRATO) VALUES (" +
                 std::to_string(seq) + ", 1, 1, 21, 'CT-" + std::to_string(seq) + "', 1, " + Dia(-10) + ", " +
                 Dia(20) + ", " + Dia(20) + ", " + std::to_string(valor) + ", 1, 'T', " +
                 std::to_string(contrato) + ")");
        Exec("INSERT INTO ZANTO_FIN.CONTRATO_PARCELAS (ID_CONTRATO_PARCELAS, ID_CONTRATO, NUMERO_PARCELA, "
             "DATA_VENCIMENTO, VALOR_AMORTIZACAO, VALOR_JUROS, VALOR_PARCELA, LIQUIDACAO_AMORTIZACAO, "
             "LIQUIDACAO_JUROS, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 509, '1', " +
             Dia(20) + ", 500, 0, 500, 0, 0, 911), (2, 509, '2', " + Dia(50) + ", 500, 0, 500, 0, 0, 912)");
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, "
             "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, ID_CONTRATO) VALUES "
             "(906, 1, 1, 11, 'CR-906', 1, " +
             Dia(-20) + ", " + Dia(5) + ", " + Dia(5) + ", 800, 1, 'T', 506)");
        // 907 a manual receivable of company 1, whose manual titles go for
        // approval: its record screen shows "Enviar Aprovação".
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, "
             "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, MANUAL, "
             "SITUACAO_APROVACAO) VALUES (907, 1, 1, 11, 'M-907', 1, " +
             Dia(-2) + ", " + Dia(28) + ", " + Dia(28) + ", 300, 1, 'D', 1, 'P')");
        // The receivables carry a commitment, as the title screens store them.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(1, 'RECEITAS', 'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(100, 'VENDAS', 1)");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 100");
        // Payable 1 approved, in a company whose approved titles may not be
        // changed: its Alter shows it "for viewing".
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
             "SEQUENCIAL_TITULO_PAGAR, "
             "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', " +
             Dia(-1) + ")");
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
        // Contract 501: an attachment, and its title's cost row for the
        // commitment change.
        Exec("INSERT INTO ZANTO_FIN.ANEXOS_CONTRATO (ID_ANEXO, ID_CONTRATO, NOME_ARQUIVO, OBSERVACAO, "
             "ARQUIVO) "
             "VALUES (61, 501, 'contrato.pdf', 'assinado', CAST('%PDF' AS BLOB))");
        Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (61, 901, 100, NULL, 1000)");
        // Goods returns: a sector and a reason the register lists.
        Exec("INSERT INTO ZANTO_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) "
             "VALUES (1, 'LOGÍSTICA')");
        Exec("INSERT INTO ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, "
             "QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES "
             "(1, 'AVARIA NO TRANSPORTE', 0, 1, 1, 1)");
        // A payment row of payable 2, for the payment modality screen's case.
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
             "SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, "
             "VALOR) VALUES (951, 2, 341, '01', 'CRÉDITO EM CONTA CORRENTE NO ITAÚ', 500)");
        // Workstation VARREDURA01's slip reader, on a pseudo-terminal.
        if (!ptyLeitor.escravo.empty())
            Exec("INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, "
                 "PORTA_LEITOR, "
                 "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                 "CONTROLE_FLUXO_LEITOR) VALUES (" +
                 shell::EmpresaAtual().toString() + ", 'VARREDURA01', 'L', '" + ptyLeitor.escravo +
                 "', 9600, 8, 1, 'Nenhum', 'Nenhum')");
        // Receivable 1 has a collection instruction, which its record screen's
        // "Modifica" shows.
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
             "TIPO_COMPLEMENTO, "
             "COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (2, 'PROTESTAR', 'V', 1, 1)");
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (1, 1, 2, '.', "
             "'PROTESTAR EM 5 DIAS', " +
             Dia(-2) + ")");
        // And a cooperative's observation line, on its shown tab.
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET CODIGO_COOPERATIVA = 1");
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
             "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO4) VALUES (1, 1, " +
             Dia(-2) + ", '1001', 100)");
        // And a follow-up note of its author.
        Exec("INSERT INTO ZANTO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, COMENTARIO) VALUES (901, 1, " +
             Dia(-1) + ", 'ZANTO', 'CLIENTE PROMETEU PAGAR')");
        // An attachment of payable 1, for the attachment screen's case.
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
             "DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (901, 1, 'BOLETO', 'boleto.pdf', X'25504446')");
        // And an occurrence, for the occurrence dialog's case.
        Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, "
             "COMPLEMENTO, ATUALIZA_TITULO) VALUES (901, 'CONTATO COM FORNECEDOR', 'V', 0, 0)");
        Exec("INSERT INTO ZANTO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
             "ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO, USUARIO, DATA_CRIACAO) VALUES (901, 1, 901, " +
             Dia(-1) + ", '.', 'ZANTO', " + Dia(-1) + ")");
        // A cheque of the settlement's day, for the cheque entry's case.
        Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, DATA, VENCIMENTO, CODIGO_EMPRESA) VALUES "
             "(9601, 11, 237, '1234', '45120', '000101', 150, " +
             Dia(0) + ", " + Dia(30) + ", 1)");
        // A collection instruction, for the instruction screen's case.
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
             "TIPO_COMPLEMENTO, "
             "COMPLEMENTO) VALUES (1903, 'PROTESTAR', 'V', 0)");
        // An order of customer 11 to re-enter, its one item unpriced, with
        // what the order record joins.
        Exec(
            "INSERT INTO ZANTO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, FANTASIA) "
            "VALUES (951, 12, 'JOÃO DA SILVA', 'JOÃO')");
        Exec("INSERT INTO ZANTO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (951, "
             "'LIBERADO')");
        Exec("UPDATE ZANTO_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 951 WHERE CODIGO_CLIENTE = 11");
        Exec("INSERT INTO ZANTO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (951, 'NORTE')");
        Exec("INSERT INTO ZANTO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO_CATEGORIA) "
             "VALUES "
             "(951, 'VENDA')");
        Exec("INSERT INTO ZANTO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (951, 28, '28 DIAS')");
        Exec("INSERT INTO ZANTO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
             "CODIGO_EMPRESA) VALUES (951, 10, 'TABELA', 1)");
        Exec("INSERT INTO ZANTO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
             "(951, '951', 'QUEIJO')");
        Exec(
            "INSERT INTO ZANTO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, "
            "SITUACAO) "
            "VALUES (951, '951', 1, 11, 951, 951, 951, 951, 1, 951, " +
            Dia(-1) + ", 'A')");
        Exec("INSERT INTO ZANTO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (951, 951, 951, 1, 0, 'U')");
        // Two orders for the box transfer, one box on the first.
        Exec("INSERT INTO ZANTO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9101, "
             "'9101', "
             "'CAIXA DA VARREDURA')");
        Exec("INSERT INTO ZANTO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (9501, 1, "
             "'A'), "
             "(9502, 1, 'A')");
        Exec("INSERT INTO ZANTO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_PRODUTO) "
             "VALUES (95011, 9501, 9101), (95021, 9502, 9101)");
        Exec("INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
             "NUMERO_CAIXA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (95001, 95011, 95001, 9101, 1, 10), "
             "(95002, 95021, 95002, 9101, 1, 10)");
        // Payables 931 and 932 of a closed purchase invoice whose distribution
        // has not been written as their cost rows yet (the invoice regime
        // since before their emission): turning to the cost tab or leaving
        // the value would write it. 932 is approved (shown for viewing), 931
        // has a payment row.
        Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, SERIE, "
             "CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, SITUACAO) VALUES (931, '931', '1', "
             "1, "
             "21, " +
             Dia(-10) + ", " + Dia(-10) + ", 700, 'F')");
        Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (9311, 931, 100, NULL, 100)");
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET DATA_SISTEMA_CUSTO_NE = " + Dia(-30));
        for (const int seq : {931, 932})
            Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, "
                 "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, "
                 "SEQUENCIAL_NOTA_ENTRADA) VALUES (" +
                 std::to_string(seq) + ", 1, 1, 21, 'NE-" + std::to_string(seq) + "', 1, " + Dia(-10) + ", " +
                 Dia(20) + ", " + Dia(20) + ", 700, 1, 'N', 931)");
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
             "SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (932, 932, 'A', 'GERENTE', " +
             Dia(-1) + ")");
        Exec(
            "UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 932");
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
             "SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, "
             "VALOR) VALUES (952, 931, 341, '01', 'CRÉDITO EM CONTA CORRENTE NO ITAÚ', 700)");
        // Bank 237 has a barcode type with a slip field, and a statement text.
        Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, "
             "CODIGO_BARRA_PADRAO) "
             "VALUES (9301, 237, 'BOLETO BRADESCO', 1)");
        Exec("INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, "
             "TIPO, "
             "ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (9301, 9301, 237, 0, 1, 'VALOR', "
             "'Valor', "
             "10, 10)");
        Exec("INSERT INTO ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, "
             "CODIGO_BANCO, "
             "HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO) VALUES (9301, 237, "
             "'TED RECEBIDA', 0, 1)");
        // Bank 237 has a financial product linked.
        Exec("INSERT INTO ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, "
             "ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES (9301, 81, 237)");
        // The session user may cancel settlements, and receivable 3's
        // receipt (movement 3) and receivable 2's (movement 2) are listed
        // on the settlement screen's settled tab under a bank kind.
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'ZANTO'");
        // And change payables' distributions (the cost rows, "Tabela").
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1 "
             "WHERE USERNAME = 'ZANTO'");
        Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, "
             "SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA) VALUES (1, 'BANCO', 'B', 1, 2, 0)");
        Exec("UPDATE ZANTO_FIN.RECEBIMENTO_TITULO SET CODIGO_TIPO_BAIXA = 1");
        // A distribution table of the commitment (the payable cases turn the
        // unified chart on, which shows its box).
        Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (9301, 'VENDAS')");
        Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, "
             "CODIGO_EMPENHO, "
             "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (9301, 9301, 100, NULL, 100)");
        // The session user may look, not write.
        Rights(hostdb::testing::kSeedUser, {.insert = true, .update = true, .remove = true});
    }

    // Every case, and the cases of one part under the four sets of rights.
    std::vector<Caso> Casos();
    void VarreCasos(int parte);

    // One case under one set of rights, on fresh rows.
    void VarreCaso(const Caso& c, const Vez& vez, std::set<std::string>& vistas) {
        SCOPED_TRACE(c.nome + ", " + vez.nome);
        TearDown();
        SetUp();
        vez_ = &vez;
        Rights(hostdb::testing::kSeedUser, vez.barrado);
        if (!c.semente.empty()) Exec(c.semente);
        const Retrato antes = Retrata(handle);
        // The rows each write action whose right is held may change, as they were.
        std::vector<const Permitida*> validas;
        std::vector<std::set<sqlite3_int64>> linhas;
        for (const Permitida& p : c.escreve) {
            if (vez.Barra(p.direito)) continue;
            validas.push_back(&p);
            linhas.push_back(Linhas(handle, p.tabela, p.onde));
        }
        Varredura v(handle, c.profundidade);
        Escritas escritas(handle, &v.Acao());
        v.Leitor(ptyLeitor.mestre, "34191000000000000000000000000000000000000000\r\n",
                 "\x02<23712345<0180000105>100004512003:\x03");
        try {
            for (int volta = 0; volta < 40; ++volta) {
                v.Recomeca();
                c.abre(v);
                if (!v.Interrompida()) break;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.nome << " cannot be opened: " << e.what();
        }
        Application()->ProcessMessages();
        vistas.insert(v.Vistas().begin(), v.Vistas().end());
        if (!v.Vistas().count(c.tela)) {
            std::string dialogos;
            for (const std::string& l : v.Log())
                dialogos += "\n  " + l;
            ADD_FAILURE() << c.nome << ": " << c.tela << " never showed; the dialogs:" << dialogos;
        }
        if (db->InTransaction()) {
            ADD_FAILURE() << c.nome << ": a transaction is left open";
            db->Rollback();
        }
        // And as they are now: a row the action wrote is of its rows before or after.
        for (std::size_t i = 0; i < validas.size(); ++i)
            linhas[i].merge(Linhas(handle, validas[i]->tabela, validas[i]->onde));
        // A write is judged by the step that made it. A declared write
        // action's is refused while its right is barred, else it may change
        // only the rows the case lists for it. Any other's (the record
        // frames' save, insert and delete, on this screen or one a declared
        // action opened) needs the right of its statement (an insert's, for
        // the new row its trigger completes), or is of rows the case lists
        // for that step (a save's own rows under a held right).
        std::set<std::string> escritasValidas;
        std::string alheias;
        for (const Escrita& e : escritas.Todas()) {
            const Passo& passo = e.acao.back();
            // A declared action's write is judged by the action (however the
            // sweep reached it: a press, its shortcut, Enter in a grid); a
            // frame's by the step that saved.
            const std::string& quem = e.dentro.acao.empty() ? passo.nome : e.dentro.acao;
            bool listada = false;
            for (std::size_t i = 0; i < validas.size() && !listada; ++i) {
                const Permitida& p = *validas[i];
                // "1 = 1" lists every row of the table, one the run added
                // and took away again included.
                listada =
                    p.acao == quem && p.tabela == e.tabela && (p.onde == "1 = 1" || linhas[i].count(e.rowid));
                if (listada && passo.declarada && passo.nome == quem && p.direito != *passo.declarada)
                    ADD_FAILURE() << c.nome << ": " << passo.nome << " is declared with another right";
            }
            bool vale = false;
            const char* porque = "";
            if (!e.dentro.declarada) {
                porque = " (no declared action or record frame wrote it)";
            } else if (!e.dentro.acao.empty()) {
                vale = listada;
                porque = " (not a row its declared action may write)";
            } else {
                vale = listada || !vez.Barra(e.op == SQLITE_INSERT || e.daInsercao ? shell::Direito::Incluir
                                             : e.op == SQLITE_UPDATE               ? shell::Direito::Alterar
                                                                                   : shell::Direito::Excluir);
                porque = " (by a record frame without the right)";
            }
            if (vale) {
                escritasValidas.insert(e.tabela);
                continue;
            }
            const char* tipo = e.op == SQLITE_INSERT ? "insert" : e.op == SQLITE_UPDATE ? "update" : "delete";
            alheias += "\n  " + std::string(tipo) + " " + e.tabela + " rowid " + std::to_string(e.rowid) +
                       " by " + Caminho(e.acao) + (e.dentro.acao.empty() ? "" : " in " + e.dentro.acao) +
                       porque;
        }
        if (!alheias.empty())
            ADD_FAILURE() << c.nome << ", " << vez.nome
                          << ": rows of the user's data were written, undone or not, without the right "
                             "or outside the rows of the declared action that wrote them:"
                          << alheias;
        // What changed must be what those actions wrote.
        const std::vector<std::string> mudancas = Mudancas(antes, Retrata(handle));
        std::string texto;
        bool alheia = false;
        for (const std::string& m : mudancas) {
            texto += "\n" + m;
            if (m.rfind("  ", 0) != 0 && !escritasValidas.count(m.substr(0, m.find(':')))) alheia = true;
        }
        if (alheia || (!mudancas.empty() && !alheias.empty())) {
            std::string quem;
            for (const std::string& e : v.Escritas())
                quem += "\n  " + e;
            ADD_FAILURE() << c.nome << ", " << vez.nome << ": the database changed:" << texto
                          << "\npresses that wrote:" << quem;
        }
    }

    // The rights of the case's run.
    const Vez* vez_ = &kVezes[3];

    // The master side of a pseudo-terminal; the slave is a reader's port.
    struct PtyVarreduraLeitor {
        int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        std::string escravo;
        PtyVarreduraLeitor() {
            if (mestre >= 0 && ::grantpt(mestre) == 0 && ::unlockpt(mestre) == 0 && ::ptsname(mestre))
                escravo = ::ptsname(mestre);
        }
        ~PtyVarreduraLeitor() {
            if (mestre >= 0) ::close(mestre);
        }
        PtyVarreduraLeitor(const PtyVarreduraLeitor&) = delete;
        PtyVarreduraLeitor& operator=(const PtyVarreduraLeitor&) = delete;
    } ptyLeitor;

    // Payable 1's attachments, as its record screen lists them.
    TQuery anexosPagar{"Data_Base", "Q_TituloPagarAnexos"};
    TUpdateSQL updAnexosPagar;
    // Payable 1's occurrences, as its record screen lists them.
    TQuery ocorrenciasPagar{"Data_Base", "Q_HistoricoOcorrencia"};
    TUpdateSQL updOcorrenciasPagar;

    void TearDown() override {
        anexosPagar.Close();
        ocorrenciasPagar.Close();
        ::unsetenv("ClientName");
        FreeAndNil(payables::F_Titulo_Pagar);
        FreeAndNil(receivables::F_Titulo_Receber_Novo);
        FreeAndNil(contracts::F_Contrato);
        FreeAndNil(bankslip_issue::F_Banco);
        FreeAndNil(bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto);
        FreeAndNil(bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar);
        FreeAndNil(goods_returns::F_MotivoDevolucao);
        FreeAndNil(settlement::F_Instrucao_Titulo);
        FreeAndNil(settlement::F_Recebimento_Titulo_Cheque);
        FreeAndNil(settlement::F_Recebimento_Titulo_Conversao);
        FreeAndNil(settlement::F_Recebimento_Titulo);
        Application()->ProcessMessages();
        shell::LiberaPesquisasGlobais();
        shell::SetFabricaContrato({});
        SetServerClock({});
        SetLocalClock({});
        TitlesSeedTest::TearDown();
    }
};

void Lista(Varredura& v, TForm& lista, const std::function<bool()>& posiciona) {
    if (!posiciona()) throw Exception("the row is not in the list");
    v.VarreLista(lista);
}

// The contract list's record screen on contract `id`, as its Alter hands it
// the list's row.
contracts::TF_Contrato_Detalhe& RegistroDoContrato(long long id) {
    using contracts::F_Contrato;
    if (!F_Contrato) shell::ExecutaContrato(false);
    F_Contrato->chkLiquidados->SetChecked(true);
    if (!F_Contrato->Q_Contrato.Locate("ID_CONTRATO", {Variant(static_cast<std::int64_t>(id))}))
        throw Exception("contract " + std::to_string(id) + " is not in the list");
    if (!contracts::F_Contrato_Detalhe) throw Exception("the list has no record screen");
    return *contracts::F_Contrato_Detalhe;
}

// The goods-return wizard over a return of order 951 of kind `tipo`, shown
// on `pagina` with every button of that page enabled, as a clerk with rights
// would have reached it: the sweep presses its steps and moves from there.
void AssistenteDaVarredura(int tipo, int pagina) {
    goods_returns::TF_DevolucaoMercadoria host;
    host.ZoziviRadioGroup1->SetItemIndex(tipo);
    host.v_PedidoDevolucao = 951;
    host.v_CodigoClienteDevolucao = 11;
    host.v_FornecedorDevolucao = 21;
    host.v_ValorTotalDevolucao = 10;
    host.v_IdDevolucaoPedido = 1;
    host.Q_Parametros.SQL.SetText("SELECT * FROM ZANTO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    host.Q_Parametros.Open();
    host.Q_InstrucaoTitulo.SQL.SetText(
        "SELECT V.SEQUENCIAL_TITULO_RECEBER \"Chave\", V.NUMERO_TITULO \"Numero\", V.CODIGO_EMPRESA, "
        "V.VALOR \"Valor\" FROM ZANTO_FIN.V_TITULO_RECEBER V WHERE V.DATA_BAIXA IS NULL AND "
        "V.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
        "ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
    auto* w = Create<goods_returns::TF_DevolucaoMercadoriaAssistente>(nullptr);
    struct Libera {
        goods_returns::TF_DevolucaoMercadoriaAssistente* w;
        ~Libera() { w->Free(); }
    } libera{w};
    w->contexto = &host;
    w->pedido = 951;
    const TNotifyEvent mostra = w->OnShow;
    w->OnShow = [w, mostra, pagina](TObject* s) {
        if (mostra) mostra(s);
        w->Notebook1->SetPageIndex(pagina);
        for (TComponent* c : w->ComponentList())
            if (auto* b = dynamic_cast<TSpeedButton*>(c)) b->setEnabled(true);
    };
    w->ShowModal();
}

// The unified chart on, and the payable screen with distribution table
// 9301's number typed into the payment tab's "Tabela" box, as the clerk
// types it.
constexpr const char* kPlanoUnificado = "UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = 1";
void ComTabelaDeRateio(Varredura& v) {
    v.Prepara("TF_Titulo_Pagar_Detalhe", [](TForm& f) {
        if (auto* e = f.Find<TEdit>("Edit2")) e->SetText("9301");
    });
}

// Payments go for approval in company 1, and the session user may or may not
// change an approved title's distribution.
constexpr const char* kAprovaPagamentos = "; UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 1";
std::string DistribuicaoDoUsuario(int pode) {
    return "UPDATE ZANTO_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = " + std::to_string(pode) +
           " WHERE USERNAME = 'ZANTO'";
}

// What an approved payable's view lets its cost actions and distribution
// table write: the title's cost rows (the cost screen's save adds or changes
// them, its delete removes them).
std::vector<Permitida> CustosDaVisao(int titulo) {
    const std::string onde = "SEQUENCIAL_TITULO_PAGAR = " + std::to_string(titulo);
    return Juntas(
        {Acoes({"b_adiciona", "Adiciona1", "SpeedButton5"}, shell::Direito::Incluir,
               "ZANTO_FIN.CUSTO_TITULO_PAGAR", onde),
         Acoes({"b_modifica", "Modifica1"}, shell::Direito::Alterar, "ZANTO_FIN.CUSTO_TITULO_PAGAR", onde),
         Acoes({"b_exclui", "Exclui1"}, shell::Direito::Excluir, "ZANTO_FIN.CUSTO_TITULO_PAGAR", onde)});
}

// The modality screen over the payment rows of the payable record screen
// `f`, once per showing; `depois` looks at it once it is closed.
void ModalidadeSobreOTitulo(
    Varredura& v, TForm& f,
    const std::function<void(payment_modalities::TF_Titulo_Pagar_Detalhe_Modalidade&)>& depois = {}) {
    auto& d = static_cast<payables::TF_Titulo_Pagar_Detalhe&>(f);
    if (!d.Q_Titulo_Modalidade.Active() || d.Q_Titulo_Modalidade.IsEmpty())
        throw Exception("payable 2 shows no payment row");
    auto& m = *payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;
    v.Sobre(f, "Modifica of the payment rows", [&] {
        // As the declared "&Modifica" opens it: through the title's scope.
        std::optional<EscopoDeEscrita> modifica;
        if (d.Escopo()) modifica.emplace(*d.Escopo(), "Modifica3");
        m.AlteraRegistro(d.Q_Titulo_Modalidade);
    });
    if (depois) depois(m);
    d.ReabreModalidades();
}

// The settlement screen over customer 11's open titles with kind `tipo`
// typed (1 bank, 2 post-dated cheque, 3 conversion, 4 cash, 5 payroll):
// Baixar settles them by that kind, through its dialog or at once.
Caso BaixaDoTipo(int tipo, const std::string& nome) {
    const std::string titulos =
        "SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.TITULO_RECEBER "
        "WHERE CODIGO_CLIENTE = 11)";
    std::vector<Permitida> escreve;
    for (const char* acao : {"B_Baixar", "B_OK"})
        for (const auto& [tabela, onde] : std::vector<std::pair<std::string, std::string>>{
                 {"ZANTO_FIN.RECEBIMENTO_TITULO", titulos},
                 {"ZANTO_FIN.RECEBIMENTO_FATURA", titulos},
                 {"ZANTO_FIN.TITULO_RECEBER", "CODIGO_CLIENTE = 11 OR SEQUENCIAL_TITULO_RECEBER > 1000"},
                 {"ZANTO_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO > 3"},
                 {"ZANTO_FIN.CHEQUE_PRE", "CODIGO_CLIENTE = 11"},
                 {"ZANTO_FIN.CONVERSAO_TITULO_RECEBER", "CODIGO_CLIENTE = 11"},
                 {"ZANTO_FIN.ITEM_CONVERSAO_RECEBER", "1 = 1"}})
            escreve.push_back({acao, shell::Direito::Incluir, tabela, onde});
    return {
        "the settlement of customer 11's open titles by the " + nome + " kind", "TF_Recebimento_Titulo",
        [tipo](Varredura& v) {
            using settlement::F_Recebimento_Titulo;
            if (!F_Recebimento_Titulo) {
                CreateForm(nullptr, F_Recebimento_Titulo);
                settlement::TF_Recebimento_Titulo& f = *F_Recebimento_Titulo;
                f.FormShow(&f);
                f.Show();
                Application()->ProcessMessages();
                f.ComboBox1->SetItemIndex(static_cast<int>(settlement::Criterio::Cliente));
                f.ComboBox1Change(&f);
                f.Edit4->SetValue(11);
                f.SpinEdit1->SetValue(0);
                f.B_Executar->Click();
                if (f.Q_Titulo_Aberto.IsEmpty()) throw Exception("customer 11 has no open title listed");
                f.Edit3->SetValue(tipo);
                f.Edit3Exit(&f);
            }
            v.VarreLista(*F_Recebimento_Titulo);
        },
        escreve,
        // The kinds, and the receipt history every kind writes by.
        "INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, "
        "SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA) VALUES (2, 'CHEQUE PRÉ', 'C', 1, 2, 0), "
        "(3, 'CONVERSÃO', 'V', 1, 2, 0), (4, 'À VISTA', 'D', 1, 2, 0), (5, 'DESCONTO FOLHA', 'F', 1, 2, 0); "
        "INSERT INTO ZANTO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', "
        "'DEPÓSITO', 'C'); INSERT INTO ZANTO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
        "CODIGO_ESPECIE_MOVIMENTO) VALUES (10, 'RECEBIMENTO DE TÍTULOS', 'DEP'); UPDATE ZANTO_FIN.TIPO_BAIXA "
        "SET CODIGO_HISTORICO_BANCARIO = 10"};
}

// The refund's new payable (numbered past the seeded ones): what adds to it
// saves it first.
std::vector<Permitida> NovoTituloPagarDaDevolucao() {
    return Acoes({"b_parcela", "Adiciona2", "SpeedButton1", "b_AdicionaOcorrencia", "Adiciona1", "b_adiciona",
                  "Adiciona3", "SpeedButton5", "B_AdicionaAnexos", "MenuItem4"},
                 shell::Direito::Incluir, "ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR > 1000");
}

std::vector<Caso> ViewOnlySweep::Casos() {
    using contracts::F_Contrato;
    auto contrato = [](long long id) {
        return Caso{"the contract list at contract " + std::to_string(id), "TF_Contrato_Detalhe",
                    [id](Varredura& v) {
                        if (!F_Contrato) shell::ExecutaContrato(false);
                        F_Contrato->chkLiquidados->SetChecked(true);
                        Lista(v, *F_Contrato, [id] {
                            return F_Contrato->Q_Contrato.Locate("ID_CONTRATO",
                                                                 {Variant(static_cast<std::int64_t>(id))});
                        });
                    }};
    };
    return {
        contrato(501),
        contrato(504),
        contrato(506),
        contrato(509),
        {"payable 1, approved, opened for a change",
         "TF_Titulo_Pagar_Detalhe",
         [](Varredura& v) {
             ComTabelaDeRateio(v);
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(1), {});
         },
         {},
         kPlanoUnificado},
        // The same view in a company whose payments go for approval: with the
        // right to change the distribution its cost rows and distribution
        // table write, nothing else; without it nothing writes.
        {"payable 1, approved in a company that approves payments, without the distribution flag",
         "TF_Titulo_Pagar_Detalhe",
         [](Varredura& v) {
             ComTabelaDeRateio(v);
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(1), {});
         },
         {},
         std::string(kPlanoUnificado) + kAprovaPagamentos + "; " + DistribuicaoDoUsuario(0)},
        {"payable 1, approved in a company that approves payments, with the distribution flag",
         "TF_Titulo_Pagar_Detalhe",
         [](Varredura& v) {
             ComTabelaDeRateio(v);
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(1), {});
         },
         CustosDaVisao(1),
         std::string(kPlanoUnificado) + kAprovaPagamentos + "; " + DistribuicaoDoUsuario(1)},
        {"payable 931 of a purchase invoice without cost rows opened for a change", "TF_Titulo_Pagar_Detalhe",
         [](Varredura&) {
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(931), {});
         },
         // Its save writes its distribution as its cost rows; so do the
         // payment row's delete and what adds to the title, which save it
         // first; the payment row's "update the supplier's account".
         Juntas({Salva("TF_Titulo_Pagar_Detalhe", "ZANTO_FIN.CUSTO_TITULO_PAGAR",
                       "SEQUENCIAL_TITULO_PAGAR = 931"),
                 Acoes({"Exclui3", "SpeedButton3"}, shell::Direito::Excluir, "ZANTO_FIN.CUSTO_TITULO_PAGAR",
                       "SEQUENCIAL_TITULO_PAGAR = 931"),
                 Acoes({"b_parcela", "Adiciona2", "SpeedButton1", "b_AdicionaOcorrencia", "Adiciona1",
                        "b_adiciona", "Adiciona3", "SpeedButton5", "B_AdicionaAnexos", "MenuItem4"},
                       shell::Direito::Incluir, "ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 931"),
                 Acoes({"B_AtualizaCadForn"}, shell::Direito::Alterar, "ZANTO_MISC.ZANTO_MAT__FORNECEDOR",
                       "CODIGO_FORNECEDOR = 21")})},
        {"payable 932, approved, of a purchase invoice without cost rows", "TF_Titulo_Pagar_Detalhe",
         [](Varredura&) {
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(932), {});
         }},
        // Contract 501's payable with its cost row: the cost screen it opens.
        {"payable 901 of contract 501 with a cost row",
         "TF_Titulo_Pagar_Detalhe",
         [](Varredura&) {
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(901), {});
         },
         // What adds to the title saves it first; the cost screen's own
         // save changes the cost rows.
         Juntas({Acoes({"b_parcela", "Adiciona2", "SpeedButton1", "b_AdicionaOcorrencia", "Adiciona1",
                        "b_adiciona", "Adiciona3", "SpeedButton5", "B_AdicionaAnexos", "MenuItem4"},
                       shell::Direito::Incluir, "ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 901"),
                 Acoes({"Exclui1", "b_exclui"}, shell::Direito::Excluir, "ZANTO_FIN.CUSTO_TITULO_PAGAR",
                       "SEQUENCIAL_TITULO_PAGAR = 901"),
                 // The payment row's "update the supplier's account".
                 Acoes({"B_AtualizaCadForn"}, shell::Direito::Alterar, "ZANTO_MISC.ZANTO_MAT__FORNECEDOR",
                       "CODIGO_FORNECEDOR = 21")}),
         {},
         {"TF_Titulo_Pagar_Detalhe_Custo"}},
        {"payable 2 opened for a change", "TF_Titulo_Pagar_Detalhe",
         [](Varredura& v) {
             ComTabelaDeRateio(v);
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(2), {});
         },
         Acoes({"SpeedButton5"}, shell::Direito::Incluir, "ZANTO_FIN.CUSTO_TITULO_PAGAR",
               "SEQUENCIAL_TITULO_PAGAR = 2"),
         kPlanoUnificado},
        {"loan instalment payable 911", "TF_Titulo_Pagar_Detalhe",
         [](Varredura& v) {
             ComTabelaDeRateio(v);
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(911),
                                          {.passoMostrar = true, .capitalGiro = true, .depois = {}});
         },
         // What adds to the title saves the title first; "Tabela" adds its cost rows.
         Juntas({Acoes({"b_parcela", "Adiciona2", "SpeedButton1", "b_AdicionaOcorrencia", "Adiciona1",
                        "b_adiciona", "Adiciona3", "SpeedButton5", "B_AdicionaAnexos", "MenuItem4"},
                       shell::Direito::Incluir, "ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 911"),
                 Acoes({"SpeedButton5"}, shell::Direito::Incluir, "ZANTO_FIN.CUSTO_TITULO_PAGAR",
                       "SEQUENCIAL_TITULO_PAGAR = 911")}),
         kPlanoUnificado},
        {"receivable 1 opened for a change", "TF_Titulo_Receber_Novo_Detalhe",
         [](Varredura&) {
             contracts::AlteraTituloReceber({Application(), nullptr, {}}, Variant(1));
         },
         Acoes({"B_EnviarAprovacao"}, shell::Direito::Alterar, "ZANTO_FIN.TITULO_RECEBER",
               "SEQUENCIAL_TITULO_RECEBER = 1")},
        {"manual receivable 907 awaiting its sending for approval", "TF_Titulo_Receber_Novo_Detalhe",
         [](Varredura&) {
             contracts::AlteraTituloReceber({Application(), nullptr, {}}, Variant(907));
         },
         // The sending stores the title's state and its approval report.
         Juntas({Acoes({"B_EnviarAprovacao"}, shell::Direito::Alterar, "ZANTO_FIN.TITULO_RECEBER",
                       "SEQUENCIAL_TITULO_RECEBER = 907"),
                 Acoes({"B_EnviarAprovacao"}, shell::Direito::Alterar, "ZANTO_FIN.TITULO_RECEBER_ANEXO",
                       "SEQUENCIAL_TITULO_RECEBER = 907")})},
        {"receivable 2 (partly received) opened for a change", "TF_Titulo_Receber_Novo_Detalhe",
         [](Varredura&) {
             contracts::AlteraTituloReceber({Application(), nullptr, {}}, Variant(2));
         },
         Acoes({"B_EnviarAprovacao"}, shell::Direito::Alterar, "ZANTO_FIN.TITULO_RECEBER",
               "SEQUENCIAL_TITULO_RECEBER = 2")},
        // Reached only through the record screen's declared buttons, which
        // the lock disables: opened here as those buttons open them.
        {"the commitment change of contract 501's payables", "TF_Contrato_Detalhe_Empenho",
         [](Varredura&) { contracts::ModificaEmpenhoPagar(RegistroDoContrato(501)); }},
        {"the commitment change of contract 506's receivables", "TF_Contrato_Detalhe_Empenho",
         [](Varredura&) { contracts::ModificaEmpenhoReceber(RegistroDoContrato(506)); }},
        {"contract 501's attachment opened for a change", "TF_AnexosContrato",
         [](Varredura&) {
             contracts::TF_Contrato_Detalhe& r = RegistroDoContrato(501);
             r.AbreAnexos();
             r.NoDialogoDeAnexo([&](contracts::TF_AnexosContrato& f) { f.AlteraRegistro(r.Q_Anexos); });
         }},
        // Payable 2's record screen shown as the list's change opens it,
        // and on it the modality screen over its own payment rows, as its
        // Modifica opens it (locked with the record for a user barred from
        // update, whose view opens it here all the same).
        {"payable 2's payment row in the payment modality screen", "TF_Titulo_Pagar_Detalhe_Modalidade",
         [](Varredura& v) {
             v.Prepara("TF_Titulo_Pagar_Detalhe", [&v](TForm& f) { ModalidadeSobreOTitulo(v, f); });
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(2), {});
         },
         Acoes({"B_AtualizaCadForn"}, shell::Direito::Alterar, "ZANTO_MISC.ZANTO_MAT__FORNECEDOR",
               "CODIGO_FORNECEDOR = 21")},
        // The same row at a workstation whose slip reader opens: the lights
        // on, the reader's settings button locked with the save.
        {"payable 2's payment row at a workstation with a slip reader", "TF_Titulo_Pagar_Detalhe_Modalidade",
         [this](Varredura& v) {
             ::setenv("ClientName", "varredura01", 1);
             v.Prepara("TF_Titulo_Pagar_Detalhe", [this, &v](TForm& f) {
                 ModalidadeSobreOTitulo(
                     v, f, [this](payment_modalities::TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                         // The captions change only with the port: opened at the
                         // show, closed with the screen (locked, its close is
                         // never refused; a clerk who may save has the close
                         // refused over what the sweep typed, and the sweep ends
                         // the show by force).
                         if (!ptyLeitor.escravo.empty() && vez_->barrado.update &&
                             (m.ComPortLeitor.Connected() ||
                              m.lblCodBarraItau->text() != "Leitor CodBar desativado"))
                             ADD_FAILURE() << "the reader did not open with the screen and close with it";
                     });
             });
             contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(2), {});
         },
         Acoes({"B_AtualizaCadForn"}, shell::Direito::Alterar, "ZANTO_MISC.ZANTO_MAT__FORNECEDOR",
               "CODIGO_FORNECEDOR = 21")},
        {"receivable 1's collection instruction opened for a change",
         "TF_Titulo_Receber_Novo_Detalhe_Instrucao",
         [](Varredura&) {
             // As the record screen's "Modifica" opens it, on the title's instructions.
             using receivables::F_Titulo_Receber_Novo;
             if (!F_Titulo_Receber_Novo) CreateForm(nullptr, F_Titulo_Receber_Novo);
             TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
             q.Close();
             q.ParamByName("EMPRESA").SetValue(0);
             q.ParamByName("CHAVE").SetValue(1);
             for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                 q.ParamByName(p).SetValue("S");
             q.Open();
             auto& d = *receivables::F_Titulo_Receber_Novo_Detalhe;
             d.MainTable = &q;
             d.Q_Instrucao.Close();
             d.Q_Instrucao.ParamByName("SEQUENCIAL").SetValue(1);
             d.Q_Instrucao.Open();
             receivables::F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(d.Q_Instrucao);
         }},
        {"receivable 1's follow-up note opened for a change", "TF_Acompanhamento_Titulo_Receber",
         [](Varredura&) {
             // As the comments tab's "Modifica" opens it.
             using receivables::F_Titulo_Receber_Novo;
             if (!F_Titulo_Receber_Novo) CreateForm(nullptr, F_Titulo_Receber_Novo);
             TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
             q.Close();
             q.ParamByName("EMPRESA").SetValue(0);
             q.ParamByName("CHAVE").SetValue(1);
             for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                 q.ParamByName(p).SetValue("S");
             q.Open();
             auto& d = *receivables::F_Titulo_Receber_Novo_Detalhe;
             d.AbreComentarios();
             if (!receivables::F_Acompanhamento_Titulo_Receber) {
                 CreateForm(&d, receivables::F_Acompanhamento_Titulo_Receber);
                 receivables::F_Acompanhamento_Titulo_Receber->DS_Comentario.SetDataSet(&d.Q_Comentario);
             }
             receivables::F_Acompanhamento_Titulo_Receber->AlteraRegistro(d.Q_Comentario);
         }},
        {"payable 1's instalment dialog with a count of 3", "TF_GerarParcelasContasPagar",
         [](Varredura& v) {
             v.Prepara("TF_GerarParcelasContasPagar", [](TForm& f) {
                 if (auto* e = f.Find<TEdit>("Edit1")) e->SetText("3");
             });
             // As "G&erar Parcelas" shows it over the list's row.
             using payables::F_Titulo_Pagar;
             if (!F_Titulo_Pagar) CreateForm(nullptr, F_Titulo_Pagar);
             TQuery& q = F_Titulo_Pagar->Q_TituloPagar;
             q.Close();
             q.ParamByName("CHAVE").SetValue(1);
             q.ParamByName("EMPRESA").SetValue(0);
             q.ParamByName("USUARIO").SetValue("ZANTO");
             for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                 q.ParamByName(p).SetValue("S");
             q.Open();
             auto* dialogo = Create<payables::TF_GerarParcelasContasPagar>(nullptr);
             struct Libera {
                 payables::TF_GerarParcelasContasPagar* d;
                 ~Libera() { d->Free(); }
             } libera{dialogo};
             payables::MostraGerarParcelasContasPagar(*dialogo);
         }},
        {"payable 1's attachment opened for a change", "TF_Titulo_Pagar_Detalhe_Anexos",
         [this](Varredura&) {
             payables::PreparaAnexosTituloPagar(anexosPagar, updAnexosPagar, [] { return Variant(1); });
             anexosPagar.Close();
             anexosPagar.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(1);
             anexosPagar.Open();
             auto* tela = Create<payables::TF_Titulo_Pagar_Detalhe_Anexos>(nullptr);
             struct Libera {
                 payables::TF_Titulo_Pagar_Detalhe_Anexos* t;
                 ~Libera() { t->Free(); }
             } libera{tela};
             tela->AlteraRegistro(anexosPagar);
         }},
        {"payable 1's occurrence in the occurrence dialog", "TF_Titulo_Pagar_Detalhe_Ocorrencia",
         [this](Varredura&) {
             payables::PreparaOcorrenciasTituloPagar(ocorrenciasPagar, updOcorrenciasPagar,
                                                     [] { return Variant(1); });
             ocorrenciasPagar.Close();
             ocorrenciasPagar.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(1);
             ocorrenciasPagar.Open();
             auto* tela = Create<payables::TF_Titulo_Pagar_Detalhe_Ocorrencia>(nullptr);
             struct Libera {
                 payables::TF_Titulo_Pagar_Detalhe_Ocorrencia* t;
                 ~Libera() { t->Free(); }
             } libera{tela};
             tela->AlteraRegistro(ocorrenciasPagar);
         }},
        // The host's approval screen over receivable 1: the detail writes
        // nothing, the title and the order it opens are locked.
        {"the approval detail of receivable 1", "TF_Titulo_Receber_Novo_Detalhe",
         [](Varredura&) {
             payables::testing::TF_AprovacaoTituloPagar_Duble aprovacao(0, 1);
             payables::MostraDetalheAprovacao(aprovacao);
         }},
        {"the bank list at bank 237", "TF_Banco_Detalhe",
         [](Varredura& v) {
             using bankslip_issue::F_Banco;
             if (!F_Banco) {
                 CreateForm(nullptr, F_Banco);
                 F_Banco->OnShow(F_Banco.get());
             }
             Lista(v, *F_Banco, [] { return F_Banco->Q_Banco.Locate("CODIGO_BANCO", {Variant(237)}); });
         }},
        // Bank 237 as the list's Altera opens it, its tabs' rows worked
        // first: New and the typing over its code leave the record for a
        // blank one, whose types, texts and links are none. Product 82 is
        // not linked yet, for the link's lookup; types 9302 and 9303 are
        // there to copy after the deletes have taken the ones before.
        {"bank 237 with its barcode type, slip field, statement text and product link",
         "TF_Banco_Detalhe",
         [](Varredura& v) {
             using bankslip_issue::F_Banco;
             for (const char* tela : {"TF_Banco_Detalhe", "TF_TipoCodBar"})
                 v.RegistroPrimeiro(tela);
             // The product link's lookup offers product 82 only.
             v.SempreAPrimeira("TF_PesquisaGlobal5");
             // The barcode type copied to bank 341, as the clerk types it.
             v.Prepara("TF_Copia_Config_Boleto", [](TForm& f) {
                 if (auto* e = f.Find<TEdit>("edtBanco")) e->SetText("341");
             });
             if (!F_Banco) {
                 CreateForm(nullptr, F_Banco);
                 F_Banco->OnShow(F_Banco.get());
             }
             if (!F_Banco->Q_Banco.Locate("CODIGO_BANCO", {Variant(237)}))
                 throw Exception("bank 237 is not in the list");
             F_Banco->B_AlteraClick(F_Banco.get());
         },
         // The product links of the bank shown (237, or the new bank New
         // leaves the record for) and the barcode types copied to bank 341.
         Juntas({Acoes({"B_AdicionaProduto"}, shell::Direito::Incluir, "ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO",
                       "1 = 1"),
                 Acoes({"B_ExcluiProduto"}, shell::Direito::Excluir, "ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO",
                       "1 = 1"),
                 Acoes({"B_CopiaTipo", "Copia1"}, shell::Direito::Incluir, "ZANTO_FIN.TIPO_CODBAR",
                       "CODIGO_BANCO = 341"),
                 Acoes({"B_CopiaTipo", "Copia1"}, shell::Direito::Incluir, "ZANTO_FIN.CONFIG_BOLETO",
                       "CODIGO_BANCO = 341")}),
         "INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO, CODIGO_BANCO, "
         "SEQUENCIAL_CONTA_CORRENTE, OPERACAO, INICIO_VIGENCIA, ATIVO, PERCENTUAL_CDI, SPREAD, "
         "ID_ROTINA_CALCULO) VALUES (82, 'GIRO PRÉ', 237, 2, 'CG', " +
             Dia(-400) +
             ", 1, 100, 1, 1); INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, "
             "DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (9302, 237, 'BOLETO BRADESCO 2', 0), "
             "(9303, 237, 'BOLETO BRADESCO 3', 0)",
         {"TF_TipoCodBar", "TF_Config_Boleto", "TF_Banco_Detalhe_Extrato_Bancario",
          "TF_Copia_Config_Boleto"}},
        {"receivable 1's boleto issue dialog", "TF_Titulo_Receber_Novo_Detalhe_Boleto",
         [](Varredura& v) {
             using bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto;
             if (!F_Titulo_Receber_Novo_Detalhe_Boleto) {
                 CreateForm(nullptr, F_Titulo_Receber_Novo_Detalhe_Boleto);
                 F_Titulo_Receber_Novo_Detalhe_Boleto->setSequencialTitulo(1);
                 F_Titulo_Receber_Novo_Detalhe_Boleto->FormShow(F_Titulo_Receber_Novo_Detalhe_Boleto.get());
                 F_Titulo_Receber_Novo_Detalhe_Boleto->mmJustificativa->SetText("justificativa da varredura");
             }
             v.VarreLista(*F_Titulo_Receber_Novo_Detalhe_Boleto);
         }},
        {"receivable 1's complementary boleto screen", "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar",
         [](Varredura& v) {
             // As the record screen's "Complementar" opens it, over the list's row.
             using bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
             using receivables::F_Titulo_Receber_Novo;
             if (!F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar) {
                 if (!F_Titulo_Receber_Novo) CreateForm(nullptr, F_Titulo_Receber_Novo);
                 TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
                 q.Close();
                 q.ParamByName("EMPRESA").SetValue(0);
                 q.ParamByName("CHAVE").SetValue(1);
                 for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                     q.ParamByName(p).SetValue("S");
                 q.Open();
                 CreateForm(nullptr, F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar);
                 F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar->Origem.titulo = &q;
                 F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar->FormShow(
                     F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.get());
             }
             v.VarreLista(*F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar);
         },
         // Its save settles receivable 1 by a conversion into the complementary title.
         Juntas({Acoes({"B_Gravar"}, shell::Direito::Incluir, "ZANTO_FIN.TITULO_RECEBER",
                       "SEQUENCIAL_TITULO_RECEBER = 1 OR SEQUENCIAL_TITULO_RECEBER > 1000"),
                 Acoes({"B_Gravar"}, shell::Direito::Incluir, "ZANTO_FIN.CONVERSAO_TITULO_RECEBER",
                       "CODIGO_CLIENTE = 11"),
                 Acoes({"B_Gravar"}, shell::Direito::Incluir, "ZANTO_FIN.ITEM_CONVERSAO_RECEBER",
                       "SEQUENCIAL_TITULO_ORIGEM = 1 OR SEQUENCIAL_TITULO_DESTINO > 1000"),
                 Acoes({"B_Gravar"}, shell::Direito::Incluir, "ZANTO_FIN.RECEBIMENTO_FATURA",
                       "SEQUENCIAL_TITULO_RECEBER = 1")})},
        {"the box transfer between two orders with boxes", "TF_ExportacaoProdutosExpedidos",
         [](Varredura& v) {
             auto* t = Create<goods_returns::TF_ExportacaoProdutosExpedidos>(nullptr);
             struct Libera {
                 goods_returns::TF_ExportacaoProdutosExpedidos* t;
                 ~Libera() { t->Free(); }
             } libera{t};
             t->nedtPedOrigem->SetValue(9501);
             t->nedtPedDestino->SetValue(9502);
             t->Show();
             t->Edt_ItemOrigemExit(t->Edt_ItemOrigem);
             t->Edt_ItemDestinoExit(t->Edt_ItemDestino);
             t->dbgOrigem->SetRowSelected(0, true);
             t->dbgDestino->SetRowSelected(0, true);
             v.VarreLista(*t);
         }},
        {"the return-reason list at reason 1", "TF_MotivoDevolucaoDetalhe",
         [](Varredura& v) {
             using goods_returns::F_MotivoDevolucao;
             if (!F_MotivoDevolucao) {
                 CreateForm(nullptr, F_MotivoDevolucao);
                 F_MotivoDevolucao->OnShow(F_MotivoDevolucao.get());
             }
             Lista(v, *F_MotivoDevolucao, [] {
                 return F_MotivoDevolucao->Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA",
                                                                    {Variant(1)});
             });
         }},
        // The same, a new description typed over reason 1 in the list's grid
        // first: a new reason's save must not carry the rename without the
        // update right.
        {"the return-reason list at reason 1 with a description typed into its grid",
         "TF_MotivoDevolucaoDetalhe",
         [](Varredura& v) {
             using goods_returns::F_MotivoDevolucao;
             if (!F_MotivoDevolucao) {
                 CreateForm(nullptr, F_MotivoDevolucao);
                 F_MotivoDevolucao->OnShow(F_MotivoDevolucao.get());
                 F_MotivoDevolucao->Show();
                 Application()->ProcessMessages();
                 testing::FormDriver d(*F_MotivoDevolucao);
                 // A grid that takes no typing is no failure of the case.
                 ::testing::TestPartResultArray recusas;
                 ::testing::ScopedFakeTestPartResultReporter reporter(
                     ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &recusas);
                 d.TypeCell("DBGrid1", 0, "DESCRICAO", "AVARIA RENOMEADA");
                 d.Key(VK_RETURN);
             }
             Lista(v, *F_MotivoDevolucao, [] {
                 return F_MotivoDevolucao->Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA",
                                                                    {Variant(1)});
             });
         }},
        {"the collection instructions with receivable 1 listed", "TF_Instrucao_Titulo",
         [](Varredura& v) {
             using settlement::F_Instrucao_Titulo;
             if (!F_Instrucao_Titulo) {
                 CreateForm(nullptr, F_Instrucao_Titulo);
                 F_Instrucao_Titulo->FormShow(F_Instrucao_Titulo.get());
                 // An instruction typed and a title marked, so Adiciona and
                 // Confirmar have something to write.
                 F_Instrucao_Titulo->Edit_Instrucao->SetText("1903");
                 F_Instrucao_Titulo->DBGrid1->SetRowSelected(0, true);
             }
             v.VarreLista(*F_Instrucao_Titulo);
         },
         // The instruction goes to the titles listed (the search adds 2 and 906).
         Acoes({"B_Confirmar"}, shell::Direito::Incluir, "ZANTO_FIN.INSTRUCAO_TITULO",
               "SEQUENCIAL_TITULO_RECEBER IN (1, 2, 906)")},
        {"the settlement of receivable titles",
         "TF_Recebimento_Titulo",
         [](Varredura& v) {
             using settlement::F_Recebimento_Titulo;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 // Shown, then the settled tab listing the receipts of movements 2 and 3.
                 settlement::TF_Recebimento_Titulo& f = *F_Recebimento_Titulo;
                 f.Show();
                 Application()->ProcessMessages();
                 f.PageControl1->SetActivePageIndex(1);
                 f.PageControl1Change(&f);
                 f.DataInicial2->SetDate(EncodeDate(2025, 1, 1));
                 f.DataFinal2->SetDate(kHoje);
                 f.B_PesquisarClick(&f);
                 if (f.Q_Baixa.RecordCount() != 2) throw Exception("the settled receipts are not listed");
             }
             v.VarreLista(*F_Recebimento_Titulo);
         },
         // The cancellations take the receipts out with their movements and
         // reopen the titles.
         Juntas({Acoes({"B_Cancelar", "B_CancelarTitulo"}, shell::Direito::Excluir,
                       "ZANTO_FIN.RECEBIMENTO_TITULO", "SEQUENCIAL_MOVIMENTO_BANCARIO IN (2, 3)"),
                 Acoes({"B_Cancelar", "B_CancelarTitulo"}, shell::Direito::Excluir,
                       "ZANTO_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO IN (2, 3)"),
                 Acoes({"B_Cancelar", "B_CancelarTitulo"}, shell::Direito::Excluir,
                       "ZANTO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER IN (2, 3)")}),
         {},
         // Modifica on a bank receipt.
         {"TF_Recebimento_Titulo_Banco_Detalhe"}},
        // Customer 11's open titles listed and each settlement kind typed, so
        // that Baixar settles by it.
        BaixaDoTipo(1, "bank"),
        BaixaDoTipo(2, "post-dated cheque"),
        BaixaDoTipo(3, "conversion"),
        BaixaDoTipo(4, "cash"),
        BaixaDoTipo(5, "payroll"),
        // The settlement's kind dialogs, as Baixar shows them over the
        // settlement screen (its button is locked for this user).
        {"the post-dated cheque dialog", "TF_Recebimento_Titulo_Cheque",
         [](Varredura& v) {
             using settlement::F_Recebimento_Titulo;
             using settlement::F_Recebimento_Titulo_Cheque;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
             }
             if (!F_Recebimento_Titulo_Cheque) {
                 TQuery& q = F_Recebimento_Titulo->Q_Cheque_Pre;
                 q.Close();
                 q.ParamByName("DATA").SetValue(F_Recebimento_Titulo->DataBase->Date().value);
                 q.ParamByName("ultima_sequence").SetValue(1e9);
                 q.Open();
                 CreateForm(Application(), F_Recebimento_Titulo_Cheque);
                 F_Recebimento_Titulo_Cheque->operacao_cheque = "N";
                 F_Recebimento_Titulo_Cheque->FormShow(F_Recebimento_Titulo_Cheque.get());
             }
             v.VarreLista(*F_Recebimento_Titulo_Cheque);
         }},
        // Receivable 1's work row under bank kind 1, as Baixar leaves it
        // for the bank dialog.
        {"the bank-kind settlement dialog over receivable 1's work row", "TF_Recebimento_Titulo_Banco",
         [this](Varredura&) {
             using settlement::F_Recebimento_Titulo;
             using settlement::F_Recebimento_Titulo_Banco;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
                 F_Recebimento_Titulo->Edit3->SetValue(1);
                 Exec("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, "
                      "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
                      "ACRESCIMO2, DESCONTO1, DESCONTO2, DATA) VALUES (1, 1, 1, 1, 100, 100, 0, 0, 0, 0, " +
                      Dia(0) + ")");
             }
             settlement::TF_Recebimento_Titulo& f = *F_Recebimento_Titulo;
             f.Q_Recebimento_Titulo.Close();
             f.Q_Recebimento_Titulo.Open();
             if (f.Q_Recebimento_Titulo.IsEmpty()) throw Exception("no work row for the bank dialog");
             CreateForm(Application(), F_Recebimento_Titulo_Banco);
             struct Libera {
                 ~Libera() {
                     if (F_Recebimento_Titulo_Banco) F_Recebimento_Titulo_Banco->Free();
                 }
             } libera;
             F_Recebimento_Titulo_Banco->E_Data->SetDate(f.DataBase->Date());
             f.Q_Movimento.Close();
             f.Q_Movimento.Open();
             F_Recebimento_Titulo_Banco->operacao = "N";
             F_Recebimento_Titulo_Banco->ShowModal();
         },
         // OK writes the movement of the work row and its receipt, and
         // settles the title.
         Juntas({Acoes({"B_OK"}, shell::Direito::Incluir, "ZANTO_FIN.MOVIMENTO_BANCARIO",
                       "SEQUENCIAL_MOVIMENTO_BANCARIO > 3"),
                 Acoes({"B_OK"}, shell::Direito::Incluir, "ZANTO_FIN.RECEBIMENTO_TITULO",
                       "SEQUENCIAL_TITULO_RECEBER = 1"),
                 Acoes({"B_OK"}, shell::Direito::Incluir, "ZANTO_FIN.TITULO_RECEBER",
                       "SEQUENCIAL_TITULO_RECEBER = 1")}),
         // Kind 1 with its receipt history, so that OK has all it needs.
         "INSERT INTO ZANTO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', "
         "'DEPÓSITO', 'C'); INSERT INTO ZANTO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
         "CODIGO_ESPECIE_MOVIMENTO) VALUES (10, 'RECEBIMENTO DE TÍTULOS', 'DEP'); UPDATE "
         "ZANTO_FIN.TIPO_BAIXA "
         "SET CODIGO_HISTORICO_BANCARIO = 10 WHERE CODIGO_TIPO_BAIXA = 1"},
        {"the cheque entry on a cheque of the day", "TF_Recebimento_Titulo_Cheque_Detalhe",
         [](Varredura&) {
             using settlement::F_Recebimento_Titulo;
             using settlement::F_Recebimento_Titulo_Cheque;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
             }
             TQuery& q = F_Recebimento_Titulo->Q_Cheque_Pre;
             q.Close();
             q.ParamByName("DATA").SetValue(F_Recebimento_Titulo->DataBase->Date().value);
             q.ParamByName("ultima_sequence").SetValue(0);
             q.Open();
             if (!F_Recebimento_Titulo_Cheque) CreateForm(Application(), F_Recebimento_Titulo_Cheque);
             // As Modifica (Enter, double click) hands it the current cheque.
             settlement::F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(q);
         }},
        // The same where the workstation's CMC7 reader opens: it gets a reading.
        {"the cheque entry on a cheque of the day at a workstation with a CMC7 reader",
         "TF_Recebimento_Titulo_Cheque_Detalhe",
         [](Varredura&) {
             ::setenv("ClientName", "varredura01", 1);
             using settlement::F_Recebimento_Titulo;
             using settlement::F_Recebimento_Titulo_Cheque;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
             }
             TQuery& q = F_Recebimento_Titulo->Q_Cheque_Pre;
             q.Close();
             q.ParamByName("DATA").SetValue(F_Recebimento_Titulo->DataBase->Date().value);
             q.ParamByName("ultima_sequence").SetValue(0);
             q.Open();
             if (!F_Recebimento_Titulo_Cheque) CreateForm(Application(), F_Recebimento_Titulo_Cheque);
             // As Modifica (Enter, double click) hands it the current cheque.
             settlement::F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(q);
         },
         {},
         "UPDATE ZANTO_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S'"},
        {"the conversion dialog", "TF_Recebimento_Titulo_Conversao",
         [](Varredura& v) {
             using settlement::F_Recebimento_Titulo;
             using settlement::F_Recebimento_Titulo_Conversao;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
             }
             if (!F_Recebimento_Titulo_Conversao) {
                 CreateForm(Application(), F_Recebimento_Titulo_Conversao);
                 F_Recebimento_Titulo_Conversao->Q_Titulo_Destino.Close();
                 F_Recebimento_Titulo_Conversao->Q_Titulo_Destino.Open();
                 F_Recebimento_Titulo_Conversao->FormShow(F_Recebimento_Titulo_Conversao.get());
             }
             v.VarreLista(*F_Recebimento_Titulo_Conversao);
         }},
        {"the conversion's new-title entry on a stored title", "TF_Recebimento_Titulo_Conversao_Detalhe",
         [](Varredura&) {
             using settlement::F_Recebimento_Titulo;
             using settlement::F_Recebimento_Titulo_Conversao;
             if (!F_Recebimento_Titulo) {
                 CreateForm(nullptr, F_Recebimento_Titulo);
                 F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
             }
             if (!F_Recebimento_Titulo_Conversao) CreateForm(Application(), F_Recebimento_Titulo_Conversao);
             TQuery& q = F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
             q.Close();
             std::string texto = q.SQL.Text();
             const std::string nenhum = "T.SEQUENCIAL_TITULO_RECEBER = -1";
             if (const auto p = texto.find(nenhum); p != std::string::npos)
                 texto.replace(p, nenhum.size(), "1 = 1");
             q.SQL.SetText(texto);
             q.Open();
             if (q.IsEmpty()) throw Exception("no stored title for the new-title entry");
             // As Modifica (Enter, double click) hands it the current new title.
             settlement::F_Recebimento_Titulo_Conversao_Detalhe->AlteraRegistro(q);
         }},
        // The goods-return wizard on each page that opens a step, with the
        // kind that page's moves and steps follow.
        {"the goods-return wizard of a refund on the update page",
         "TF_DevolucaoMercadoriaAssistente",
         [](Varredura&) { AssistenteDaVarredura(7, 0); },
         // "&Avançar >" reaches the refund as its button does: the title's
         // link is the refund's.
         Juntas({NovoTituloPagarDaDevolucao(), Acoes({"SpeedButton37"}, shell::Direito::Incluir,
                                                     "ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR", "1 = 1")}),
         {},
         {},
         3},
        {"the goods-return wizard of a re-invoicing on the new-order page",
         "TF_DevolucaoMercadoriaAssistente", [](Varredura&) { AssistenteDaVarredura(1, 4); }},
        {"the goods-return wizard of a full re-invoicing on the box-transfer page",
         "TF_DevolucaoMercadoriaAssistente", [](Varredura&) { AssistenteDaVarredura(1, 8); }},
        {"the goods-return wizard of a re-invoicing on the choice page", "TF_DevolucaoMercadoriaAssistente",
         [](Varredura&) { AssistenteDaVarredura(1, 11); }},
        {"the goods-return wizard of a classification on its instruction and refund page",
         "TF_DevolucaoMercadoriaAssistente", [](Varredura&) { AssistenteDaVarredura(6, 9); },
         Juntas({NovoTituloPagarDaDevolucao(),
                 Acoes({"SpeedButton37"}, shell::Direito::Incluir, "ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR",
                       "ID_DEVOLUCAO_PEDIDO = 1")})},
        {"the goods-return wizard of a return on its receivable-title page",
         "TF_DevolucaoMercadoriaAssistente", [](Varredura&) { AssistenteDaVarredura(4, 7); }},
        // The same, the new title's instruction filled in before its New:
        // New stores it.
        {"the goods-return wizard of a return on its receivable-title page, an instruction stored by New",
         "TF_DevolucaoMercadoriaAssistente",
         [](Varredura& v) {
             v.NovoPorUltimo("TF_Titulo_Receber_Novo_Detalhe_Instrucao");
             AssistenteDaVarredura(4, 7);
         },
         {},
         {},
         {"TF_Titulo_Receber_Novo_Detalhe_Instrucao"}},
        {"the goods-return wizard of a return on its full-return and settlement pages",
         "TF_DevolucaoMercadoriaAssistente", [](Varredura&) { AssistenteDaVarredura(0, 2); }},
        {"the goods-return wizard of an abatement return on its order page",
         "TF_DevolucaoMercadoriaAssistente", [](Varredura&) { AssistenteDaVarredura(8, 10); }},
        // Its close removes an order with unpriced items on a Yes: the view
        // must not.
        {"the order re-entry on order 951 with an unpriced item", "TF_DevolucaoDigitacaoPedido",
         [](Varredura&) {
             auto* assistente = Create<goods_returns::TF_DevolucaoMercadoriaAssistente>(nullptr);
             struct Libera {
                 goods_returns::TF_DevolucaoMercadoriaAssistente* w;
                 ~Libera() { w->Free(); }
             } libera{assistente};
             assistente->Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(951);
             assistente->Q_Pedido.Open();
             auto* tela = Create<goods_returns::TF_DevolucaoDigitacaoPedido>(assistente);
             tela->Assistente(assistente);
             tela->AlteraRegistro(assistente->Q_Pedido);
         }},
        // Its grid writes every posted row and its close posts the one in edit.
        {"the manual shipped quantities of order 951", "TF_DevolucaoExportacaoProdutosManual",
         [](Varredura&) {
             shell::LimpaClausulaIn(0);
             shell::InsereClausulaIn(0, Variant(951));
             auto* tela = Create<goods_returns::TF_DevolucaoExportacaoProdutosManual>(nullptr);
             struct Libera {
                 goods_returns::TF_DevolucaoExportacaoProdutosManual* f;
                 ~Libera() { f->Free(); }
             } libera{tela};
             tela->ShowModal();
         }},
    };
}

// The cases in three parts, each a test of its own, so that the runs spread
// over the cores: the contract and payable screens, the receivable screens
// and the payables' dialogs, then the bank, slip, settlement and
// goods-return screens.
void ViewOnlySweep::VarreCasos(int parte) {
    const std::vector<Caso> casos = Casos();
    const auto primeiro = [&](const char* nome) {
        const auto c =
            std::find_if(casos.begin(), casos.end(), [&](const Caso& x) { return x.nome == nome; });
        if (c == casos.end()) ADD_FAILURE() << "no case " << nome;
        return c;
    };
    const std::vector<std::vector<Caso>::const_iterator> partes = {
        casos.begin(), primeiro("receivable 1 opened for a change"), primeiro("the bank list at bank 237"),
        casos.end()};
    for (auto c = partes[parte]; c != partes[parte + 1]; ++c) {
        std::set<std::string> vistas;
        if (!c->pendente.empty()) {
            ::testing::TestPartResultArray falhas;
            {
                ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
                for (const Vez& vez : kVezes)
                    VarreCaso(*c, vez, vistas);
            }
            EXPECT_GT(falhas.size(), 0) << c->nome << " passes now: its pending fault (" << c->pendente
                                        << ") is mended, drop the mark";
            std::cout << "[ PENDING  ] " << c->nome << ": " << c->pendente << " (" << falhas.size()
                      << " failure(s))\n";
            continue;
        }
        for (const Vez& vez : kVezes)
            VarreCaso(*c, vez, vistas);
        for (const std::string& t : c->tambem)
            EXPECT_TRUE(vistas.count(t)) << c->nome << ": " << t << " never showed";
    }
}

TEST_F(ViewOnlySweep, AUserWithoutRightsWritesNothingThroughAnyControlOfTheContractAndPayableScreens) {
    VarreCasos(0);
}

TEST_F(ViewOnlySweep, AUserWithoutRightsWritesNothingThroughAnyControlOfTheReceivableScreensAndDialogs) {
    VarreCasos(1);
}

TEST_F(ViewOnlySweep, AUserWithoutRightsWritesNothingThroughAnyControlOfTheBankSettlementAndReturnScreens) {
    VarreCasos(2);
}

// Drives the approved payable's view: runs `acao` on it, fills and saves the
// screens it opens (a cost row, a payment row, an instalment count of 3),
// cancels lookups and answers every question Yes.
class NaVisao : public DialogResponder {
public:
    explicit NaVisao(std::function<void(payables::TF_Titulo_Pagar_Detalhe&)> acao)
        : acao_(std::move(acao)), antes_(SetDialogResponder(this)) {}
    ~NaVisao() override { SetDialogResponder(antes_); }
    NaVisao(const NaVisao&) = delete;
    NaVisao& operator=(const NaVisao&) = delete;

    ModalResult Message(const MessageRequest& r) override {
        erros.push_back("message: " + r.text);
        return r.buttons & mbYes ? ModalResult::Yes : ModalResult::Ok;
    }
    std::optional<std::string> Input(const InputRequest&) override { return std::nullopt; }
    std::optional<std::string> File(const FileRequest&) override { return std::nullopt; }
    bool Print(PrintRequest&) override { return false; }
    int Modal(const ModalRequest& r) override {
        auto* f = static_cast<TForm*>(r.form);
        if (!f || r.formClass.rfind("TF_Pesquisa", 0) == 0) return mrCancel;
        Application()->ProcessMessages();
        try {
            if (auto* t = dynamic_cast<payables::TF_Titulo_Pagar_Detalhe*>(f)) {
                acao_(*t);
            } else if (auto* g = dynamic_cast<shell::TRecordCore*>(f); g && g->MainTable) {
                TQuery& q = *g->MainTable;
                if (q.State() != dsEdit && q.State() != dsInsert) q.Edit();
                if (q.State() == dsInsert) {
                    if (TField* e = q.FindField("CODIGO_EMPENHO")) e->SetValue(200);
                    if (TField* o = q.FindField("CODIGO_OBJETO_CUSTO")) o->SetValue(20);
                }
                if (TField* v = q.FindField("VALOR")) v->SetValue(1);
                g->Grava();
            } else if (auto* e = f->Find<TEdit>("Edit1"); e && r.formClass == "TF_GerarParcelasContasPagar") {
                e->SetText("3");
                if (auto* ok = f->Find<TSpeedButton>("B_OK")) ok->Click();
            }
        } catch (const std::exception& e) {
            erros.push_back(r.formClass + ": " + e.what());
        }
        Application()->ProcessMessages();
        if (!f->ModalEnded() && !f->EndModal(mrCancel)) f->AbortModal(mrCancel);
        return f->ModalResult();
    }

    std::vector<std::string> erros;

private:
    std::function<void(payables::TF_Titulo_Pagar_Detalhe&)> acao_;
    DialogResponder* antes_;
};

// The approved payable's view in a company that approves payments, for a
// clerk holding every right: with the right to change the distribution its
// cost actions and distribution table write the cost rows; the payment
// row's change and delete and the instalments write nothing (run by code,
// as a screen that left them open would); without the right nothing writes.
TEST_F(ViewOnlySweep, TheApprovedViewWritesOnlyThroughTheActionsItNames) {
    struct Acao {
        const char* nome;
        bool custo; // a cost action or the distribution table
        std::function<void(payables::TF_Titulo_Pagar_Detalhe&)> faz;
    };
    auto clica = [](const char* nome) {
        return [nome](payables::TF_Titulo_Pagar_Detalhe& t) {
            auto* b = t.Find<TSpeedButton>(nome);
            ASSERT_NE(b, nullptr) << nome;
            b->SetEnabled(true);
            b->Click();
            if (std::string(nome) == "b_adiciona") b->Click(); // the first click only opens the row
        };
    };
    const Acao acoes[] = {
        {"b_adiciona", true, clica("b_adiciona")},
        {"b_modifica", true, clica("b_modifica")},
        {"b_exclui", true, clica("b_exclui")},
        {"Tabela", true,
         [clica](payables::TF_Titulo_Pagar_Detalhe& t) {
             t.Find<TEdit>("Edit2")->SetText("9301");
             clica("SpeedButton5")(t);
         }},
        {"payment Modifica", false, clica("SpeedButton2")},
        {"payment Exclui", false, clica("SpeedButton3")},
        {"Gerar Parcelas", false, clica("b_parcela")},
    };
    for (const int flag : {0, 1})
        for (const Acao& a : acoes) {
            SCOPED_TRACE(std::string(a.nome) + ", distribution flag " + std::to_string(flag));
            TearDown();
            SetUp();
            Rights(hostdb::testing::kSeedUser, {});
            // The distribution table's box shows with the unified chart only.
            const bool tabela = std::string(a.nome) == "Tabela";
            Exec(std::string(tabela ? kPlanoUnificado : "SELECT 1") + kAprovaPagamentos + "; " +
                 DistribuicaoDoUsuario(flag));
            // A cost row of an expense commitment, changed and deleted by the cost actions.
            Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
                 "(2, 'DESPESAS', 'D')");
            Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
                 "(200, 'ALUGUEL', 2)");
            // Which the session user reaches through a cost object of theirs.
            Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (20, "
                 "'ADMINISTRAÇÃO', 1)");
            Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) "
                 "SELECT 20, CODIGO_FUNCIONARIO FROM ZANTO_RH.FUNCIONARIO WHERE USERNAME = 'ZANTO'");
            Exec("INSERT INTO ZANTO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_EMPRESA) "
                 "VALUES (200, 20, 1)");
            Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                 "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (71, 1, 200, 20, 100)");
            Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                 "SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, "
                 "DESCRICAO_MODALIDADE, "
                 "VALOR) VALUES (953, 1, 341, '01', 'CRÉDITO EM CONTA CORRENTE NO ITAÚ', 100)");
            std::vector<Passo> passos{{a.nome}};
            Escritas escritas(handle, &passos);
            std::string erros;
            {
                NaVisao visao(a.faz);
                struct Anota {
                    NaVisao& v;
                    std::string& para;
                    ~Anota() {
                        for (const std::string& e : v.erros)
                            para += "\n  " + e;
                    }
                } anota{visao, erros};
                try {
                    contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(1), {});
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the payable cannot be opened: " << e.what();
                }
                Application()->ProcessMessages();
            }
            std::set<std::string> tabelas;
            for (const Escrita& e : escritas.Todas())
                tabelas.insert(e.tabela);
            const std::set<std::string> esperadas =
                flag && a.custo ? std::set<std::string>{"ZANTO_FIN.CUSTO_TITULO_PAGAR"}
                                : std::set<std::string>{};
            EXPECT_EQ(tabelas, esperadas) << "errors shown:" << erros;
            EXPECT_FALSE(db->InTransaction());
        }
}

// An approved payable shown for viewing (its company keeps approved titles
// as they are) to a user who holds every right: the view stores nothing
// either. "G&erar Parcelas" and the company edit stay open as the view's
// rules leave them; "&Grava" and its menu item are locked.
TEST_F(ViewOnlySweep, AUserWithRightsViewingAnApprovedPayableWritesNothing) {
    // 932 is of a purchase invoice whose cost rows are not written yet.
    for (const int titulo : {1, 932}) {
        SCOPED_TRACE("payable " + std::to_string(titulo));
        TearDown();
        SetUp();
        Rights(hostdb::testing::kSeedUser, {});
        const Retrato antes = Retrata(handle);
        Varredura v(handle);
        Escritas escritas(handle, &v.Acao());
        try {
            for (int vez = 0; vez < 40; ++vez) {
                v.Recomeca();
                contracts::AlteraTituloPagar({Application(), nullptr, {}}, Variant(titulo), {});
                if (!v.Interrompida()) break;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the payable cannot be opened: " << e.what();
        }
        Application()->ProcessMessages();
        EXPECT_TRUE(v.Vistas().count("TF_Titulo_Pagar_Detalhe"));
        EXPECT_FALSE(db->InTransaction());
        const std::vector<std::string> mudancas = Mudancas(antes, Retrata(handle));
        std::string texto;
        for (const std::string& m : mudancas)
            texto += "\n" + m;
        for (const std::string& e : v.Escritas())
            texto += "\n  " + e;
        for (const Escrita& e : escritas.Todas())
            texto +=
                "\n  written: " + e.tabela + " rowid " + std::to_string(e.rowid) + " by " + Caminho(e.acao);
        EXPECT_TRUE(mudancas.empty() && escritas.Todas().empty()) << "the database changed:" << texto;
    }
}

} // namespace
} // namespace zanto
