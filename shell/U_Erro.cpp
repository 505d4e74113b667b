#include "shell/U_Erro.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/io/clipboard.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/U_ProcessarContabilizacaoInconsistencia.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zanto::shell {

ZANTO_SCREEN(TF_Erro, "U_Erro");

FormVar<TF_Erro> F_Erro;

namespace {

// Case matters: the accounting's own errors carry the word in capitals, and
// a message that merely mentions it in other letters is translated as usual.
constexpr const char* kContabilizacaoOnline = "CTB_ONLINE";

constexpr const char* kQuebra = "\r\n";

const QColor kAzul(10, 36, 106);

// The form has no border of its own: the picture draws its edge and the
// strip the OK button sits on.
QPixmap Fundo(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const int faixa = size.height() - 50;
    p.fillRect(QRect(0, faixa, size.width(), size.height() - faixa), QColor(241, 240, 237));
    p.setPen(QColor(212, 208, 200));
    p.drawLine(0, faixa, size.width(), faixa);
    p.setPen(kAzul);
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return pm;
}

QPixmap Icone(int lado) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    p.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    p.setBrush(Qt::white);
    const qreal w = lado * 0.14;
    const qreal x = (lado - w) / 2;
    p.drawRoundedRect(QRectF(x, lado * 0.2, w, lado * 0.4), w / 2, w / 2);
    p.drawEllipse(QRectF(x, lado * 0.68, w, w));
    return pm;
}

// The application object's handler while F_Erro is installed. It reaches the
// display only through F_Erro, so once the display is gone (released, or
// freed with the application object) errors get the platform's box instead.
struct ManipuladorErro {
    void operator()(TObject* Sender, const std::exception& E) const {
        TF_Erro* f = F_Erro.get();
        if (!f) {
            TApplication::ShowException(E);
            return;
        }
        try {
            f->Translate(Sender, E);
        } catch (const EAbort&) {
        } catch (...) {
            // No translation (the connection is gone, say): the user still
            // reads the error, untranslated.
            TApplication::ShowException(E);
        }
    }
};

bool g_instalado = false;
TApplication::TExceptionEvent g_anterior;

} // namespace

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Erro>(this);
    LoadSql("U_Erro");
    SetBorderStyle(bsNone);
    Position = poScreenCenter;
    SetClientWidth(479);
    SetClientHeight(208);

    Image1->setPixmap(Fundo(Image1->size()));
    Image2->setPixmap(Icone(Image2->width()));
    QPalette texto = Memo1->palette();
    texto.setColor(QPalette::Text, kAzul);
    texto.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(texto);
    // The focus lands in the memo when the display opens: the message must
    // not show as a selection.
    Memo1->AutoSelect = false;

    SpeedButton1->OnClick = Handler(&TF_Erro::SpeedButton1Click);
    Item(Fechar1)->OnClick = Handler(&TF_Erro::SpeedButton1Click);
    Item(Copiarinformaestcnicas1)->OnClick = Handler(&TF_Erro::Copiarinformaestcnicas1Click);
}

void TF_Erro::Translate(TObject*, const std::exception& E) {
    const std::string texto = E.what();
    // A write a read-only scope refused is the rights message, as the
    // screens' own refusals show it.
    if (dynamic_cast<const EEscritaRecusada*>(&E)) {
        MessageDlg(texto, MsgDlgType::Information, mbOK);
        return;
    }
    if (texto.find(kContabilizacaoOnline) != std::string::npos) {
        ProcessaInconsistencias();
        return;
    }
    sMensagemTecnica = texto;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_MensagemErro"));
        q.ParamByName("1").SetAsString(texto);
        q.Open();
        Memo1->Lines().SetText(q.FieldByName("mensagem").AsString());
    }
    ShowModal();
}

void TF_Erro::SpeedButton1Click(TObject*) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(TObject*) {
    std::string memo;
    for (int i = 0; i < Memo1->Lines().Count(); ++i)
        memo += Memo1->Lines()[i] + kQuebra;
    const std::string linhas[] = {"****** Mensagem Exibida ******", memo, "",
                                  "****** Mensagem Técnica ******", sMensagemTecnica};
    std::string texto;
    for (const std::string& linha : linhas)
        texto += linha + kQuebra;
    io::CurrentClipboard().SetText(texto);
}

void TF_Erro::ExecutaBloco(const std::string& nome) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql(nome));
    q.ExecSQL();
}

void TF_Erro::ProcessaInconsistencias() {
    ExecutaBloco("SQL_GravaInconsistencia");
    std::exception_ptr falha;
    try {
        CreateForm(Application(), F_ProcessarContabilizacaoInconsistencia);
        TF_ProcessarContabilizacaoInconsistencia& tela = *F_ProcessarContabilizacaoInconsistencia;
        tela.Q_Inconsistencia.Close();
        tela.Q_Inconsistencia.Open();
        if (!tela.Q_Inconsistencia.IsEmpty()) tela.ShowModal();
    } catch (...) {
        falha = std::current_exception();
    }
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    if (!falha) {
        ExecutaBloco("SQL_ZeraInconsistencia");
        return;
    }
    // The rows are cleared also when showing them failed; that failure is
    // the one the user is told about.
    try {
        ExecutaBloco("SQL_ZeraInconsistencia");
    } catch (...) {
    }
    std::rethrow_exception(falha);
}

void CriaErro() {
    if (!F_Erro) CreateForm(Application(), F_Erro);
    if (g_instalado) return;
    g_anterior = std::move(Application()->OnException);
    Application()->OnException = ManipuladorErro{};
    g_instalado = true;
}

void LiberaErro() {
    if (g_instalado && ApplicationExists()) {
        TApplication::TExceptionEvent& atual = Application()->OnException;
        // A handler installed after ours stays; it never reached F_Erro.
        if (atual.target<ManipuladorErro>()) atual = std::move(g_anterior);
    }
    g_anterior = nullptr;
    g_instalado = false;
    FreeAndNil(F_Erro);
}

} // namespace zanto::shell
