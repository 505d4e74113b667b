#include "shell/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/format.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_ProcessarContabilizacaoInconsistencia, "U_ProcessarContabilizacaoInconsistencia");

FormVar<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_ProcessarContabilizacaoInconsistencia>(this);
    BindData("U_ProcessarContabilizacaoInconsistencia", Q_Inconsistencia, DS_Inconsistencia);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetClientWidth(885);
    SetClientHeight(560);

    auto column = [this](const char* field, const char* caption, int width) -> TcxGridDBColumn& {
        return cxGrid1DBTableView1->AddColumn(field, caption, width).SetHeaderAlignment(taCenter);
    };
    column("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 70).SetFooterSummary(skCount, "Total:,0");
    column("DATA", QT_TR_NOOP("Data"), 80);
    column("CHAVE", QT_TR_NOOP("Chave"), 110);
    column("ESPECIE", QT_TR_NOOP("Espécie"), 80);
    column("DOCUMENTO", QT_TR_NOOP("Documento"), 110);
    column("DESCRICAO", QT_TR_NOOP("Descrição"), 420);

    OnCreate = Handler(&TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    OnShow = Handler(&TF_ProcessarContabilizacaoInconsistencia::FormShow);
    B_Imprime->OnClick = Handler(&TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    Q_Inconsistencia.Open();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // One day: the server's date on both ends.
    const std::string hoje = DateToStr(DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject* Sender) { TF_Single_Form5::FormShow(Sender); }

// The report of these rows comes with the report engine.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject*) {}

} // namespace zanto::shell
