#include "shell/C_EscopoConsulta.h"

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "shell/C_Declarado.h"

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace zanto::shell {

namespace {

// Tells the holder when its screen's window shows and hides.
class VigiaDaConsulta : public QObject {
public:
    VigiaDaConsulta(QObject* tela, std::function<void()> mostrada, std::function<void()> escondida)
        : QObject(tela), mostrada_(std::move(mostrada)), escondida_(std::move(escondida)) {
        tela->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && !e->spontaneous()) {
            if (e->type() == QEvent::Show) mostrada_();
            if (e->type() == QEvent::Hide) escondida_();
        }
        return false;
    }

private:
    std::function<void()> mostrada_;
    std::function<void()> escondida_;
};

} // namespace

TEscopoDaConsulta::~TEscopoDaConsulta() {
    // The watcher goes first: a hide during the form's own destruction finds
    // no holder.
    delete vigia_;
}

std::unique_ptr<EscopoSomenteLeitura> TEscopoDaConsulta::Abre() const {
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db || !db->Connected()) return nullptr;
    // Only a consultation with declared write actions has a scope they may lift.
    const TDeclaracao* d = DeclaracaoDe(*tela_);
    const auto motivo =
        d && !d->acoes.empty() ? EscopoSomenteLeitura::Motivo::Direitos : EscopoSomenteLeitura::Motivo::Visao;
    return std::make_unique<EscopoSomenteLeitura>(*db, motivo);
}

void TEscopoDaConsulta::SomenteLeituraAoMostrar(TForm& tela) {
    tela_ = &tela;
    vigia_ = new VigiaDaConsulta(
        &tela,
        [this] {
            if (!escopo_) escopo_ = Abre();
        },
        [this] { escopo_.reset(); });
    tela.OnShow = [this, mostra = std::move(tela.OnShow)](TObject* s) {
        // Shown again while up, the show step runs inside the window's scope.
        struct Passo {
            std::unique_ptr<EscopoSomenteLeitura>& escopo;
            bool abriu;
            ~Passo() {
                if (abriu) escopo.reset();
            }
        } passo{doShow_, !escopo_ && !doShow_};
        if (passo.abriu) doShow_ = Abre();
        if (mostra) mostra(s);
    };
}

} // namespace zanto::shell
