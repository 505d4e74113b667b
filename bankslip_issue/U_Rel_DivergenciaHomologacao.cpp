/*
 * Lays out and previews the report of homologation divergences recorded for the current database
 * session. The constructor builds the whole layout in code over one query: a page header with
 * logo, title and column headings, a group header per account and species, one detail row per
 * changed field, and a footer with the user, issue time and page count. Prepara reopens the query
 * and refreshes the captions. Pr_ImprimeDivergenciaHomologacao calls it, previews the report
 * modally, then frees the preview and closes the query.
 */
#include "bankslip_issue/U_Rel_DivergenciaHomologacao.h"

#include "platform/ui/form.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"

namespace zanto::bankslip_issue {

using namespace report;

namespace {

// Only rows of the current database session are read, so each session sees the divergences it
// recorded. The inner joins drop a divergence whose account, title, company, species, agency or
// bank has no match. Ordering by account and species first keeps each pair's rows together, which
// the group header below relies on.
constexpr const char* kSql =
    "SELECT /*PRG# 9070*/ '(' || LPAD(tr.codigo_empresa, 2, '0') || ')' || emp.razao_social razao_social, "
    "tr.codigo_banco || ' - ' || b.nome banco_descricao, "
    "ag.agencia || ' - ' || ag.nome agencia_descricao, "
    "cc.numero_conta || '-' || cc.digito_conta || ' - ' || cc.nome conta_descricao, "
    "e.id_especie_cobranca || ' - ' || e.descricao especie_cobranca_descricao, "
    "d.campo_alterado, d.valor_antigo, d.valor_novo "
    "FROM zanto_fin.divergencia_homologacao_boleto d "
    "JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = d.sequencial_conta_corrente "
    "JOIN zanto_fin.titulo_receber tr ON tr.sequencial_titulo_receber = d.sequencial_titulo_receber "
    "JOIN zanto_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa "
    "JOIN zanto_fin.especie_cobranca e ON e.id_especie_cobranca = d.id_especie_cobranca "
    "JOIN zanto_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia "
    "JOIN zanto_fin.banco b ON b.codigo_banco = ag.codigo_banco "
    "WHERE d.sessao = SYS_CONTEXT('USERENV', 'SESSIONID') "
    "ORDER BY d.sequencial_conta_corrente, d.id_especie_cobranca, d.campo_alterado";

TRFont Fonte(double tamanho, bool negrito = false) {
    TRFont f;
    f.Size = tamanho;
    f.Bold = negrito;
    return f;
}

} // namespace

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(TComponent* owner) : TComponent(owner) {
    Q_DivergenciaHomologacaoBoleto.SQL.SetText(kSql);
    TReport& r = rpDivergencia;
    r.Name = "rpDivergencia";
    r.Title = "Divergências Homologação Boleto";
    r.DataSet = &Q_DivergenciaHomologacaoBoleto;
    // Letter ("Carta") with quarter-inch margins.
    r.Page.PaperWidthMm = 215.9;
    r.Page.PaperHeightMm = 279.4;
    r.Page.LeftMarginMm = r.Page.TopMarginMm = r.Page.RightMarginMm = r.Page.BottomMarginMm = 6.35;
    r.Page.Unit = TRUnit::Millimetre;
    // The printable width is 215.9 − 2 × 6.35 = 203.2 mm, and every full-width element and the
    // columns below are cut from it.
    const double largura = 215.9 - 2 * 6.35;

    TRBand& cab = r.AddBand(TRBandType::PageHeader);
    cab.Height = 24;
    imgLogo = &cab.Add<TRImage>();
    imgLogo->Name = "imgLogo";
    imgLogo->Left = 0;
    imgLogo->Top = 0;
    imgLogo->Width = 40;
    imgLogo->Height = 16;
    imgLogo->Proportional = true;
    lblTitulo = &cab.AddLabel("Divergências Homologação Boleto", 45, 4, largura - 45, 8);
    lblTitulo->Name = "lblTitulo";
    lblTitulo->Font = Fonte(14, true);
    lblTitulo->Alignment = TRAlignment::Right;
    auto& linha = cab.Add<TRShape>();
    linha.Shape = TRShapeKind::BottomLine;
    linha.Left = 0;
    linha.Top = 17;
    linha.Width = largura;
    linha.Height = 7;
    // The field name column takes the first 60 mm, and the old and new values split the rest. With
    // 203.2 mm the value columns start at 60 and 131.6, each 71.6 − 2 = 69.6 mm wide to leave a
    // gap.
    const double col[] = {0, 60, 60 + (largura - 60) / 2};
    const char* cabecalhos[] = {"Campo Alterado", "Valor Antigo", "Valor Novo"};
    for (int i = 0; i < 3; ++i) {
        TRLabel& l = cab.AddLabel(cabecalhos[i], col[i], 18, i == 0 ? 58 : (largura - 60) / 2 - 2, 5);
        l.Font = Fonte(9, true);
    }

    // A batch may find several setups changed: each account and species
    // heads its own rows.
    TRBand& grupo = r.AddBand(TRBandType::GroupHeader);
    grupo.Height = 26;
    // A new group starts whenever this account-and-species text changes between consecutive rows.
    // This only works because the query orders rows by account and species.
    grupo.GroupExpression = [this] {
        return Variant(Q_DivergenciaHomologacaoBoleto.FieldByName("CONTA_DESCRICAO").AsString() + "|" +
                       Q_DivergenciaHomologacaoBoleto.FieldByName("ESPECIE_COBRANCA_DESCRICAO").AsString());
    };
    const char* rotulos[] = {"Empresa:", "Banco:", "Agência:", "Conta Corrente:", "Espécie Cobrança:"};
    const char* campos[] = {"RAZAO_SOCIAL", "BANCO_DESCRICAO", "AGENCIA_DESCRICAO", "CONTA_DESCRICAO",
                            "ESPECIE_COBRANCA_DESCRICAO"};
    for (int i = 0; i < 5; ++i) {
        // Five lines are placed 4.5 mm apart from a top of 2 mm; the last ends at 20 + 4.5 = 24.5
        // mm, inside the 26 mm band.
        TRLabel& l = grupo.AddLabel(rotulos[i], 0, 2 + i * 4.5, 32, 4.5);
        l.Font = Fonte(9, true);
        TRDBText& t = grupo.AddDBText(campos[i], 33, 2 + i * 4.5, largura - 33, 4.5);
        t.Font = Fonte(9);
    }

    TRBand& det = r.AddBand(TRBandType::Detail);
    det.Height = 5;
    TRDBText& campo = det.AddDBText("CAMPO_ALTERADO", col[0], 0.5, 58, 4.5);
    campo.Font = Fonte(9);
    campo.WordWrap = true;
    const char* valores[] = {"VALOR_ANTIGO", "VALOR_NOVO"};
    for (int i = 0; i < 2; ++i) {
        auto& m = det.Add<TRMemo>();
        m.DataField = valores[i];
        m.Left = col[i + 1];
        m.Top = 0.5;
        m.Width = (largura - 60) / 2 - 2;
        m.Height = 4.5;
        m.Font = Fonte(9);
        m.Stretch = true; // long values grow their row
    }

    TRBand& rod = r.AddBand(TRBandType::PageFooter);
    rod.Height = 8;
    auto& linhaRod = rod.Add<TRShape>();
    linhaRod.Shape = TRShapeKind::TopLine;
    linhaRod.Width = largura;
    linhaRod.Height = 1;
    TRLabel& u = rod.AddLabel("Usuário:", 0, 2, 15, 4.5);
    u.Font = Fonte(8, true);
    lblUsuario = &rod.AddLabel("", 15, 2, 50, 4.5);
    lblUsuario->Name = "lblUsuario";
    lblUsuario->Font = Fonte(8);
    auto& emissao = rod.Add<TRSysData>();
    emissao.Data = TRSysDataKind::DateTime;
    emissao.Text = "Emissão: ";
    emissao.Left = 70;
    emissao.Top = 2;
    emissao.Width = 60;
    emissao.Height = 4.5;
    emissao.Font = Fonte(8);
    auto& pagina = rod.Add<TRSysData>();
    pagina.Data = TRSysDataKind::PageNofM;
    pagina.Left = largura - 40;
    pagina.Top = 2;
    pagina.Width = 40;
    pagina.Height = 4.5;
    pagina.Alignment = TRAlignment::Right;
    pagina.Font = Fonte(8);

    // The logo is read once per report form; a failure leaves it empty.
    r.BeforePrint = [this](TReport&, bool&) {
        // The flag is set before the load, so a failed or empty read is not retried on later pages
        // or prints. A disabled image is skipped without setting the flag.
        if (logoCarregado_ || !imgLogo->Enabled) return;
        logoCarregado_ = true;
        try {
            if (auto bytes = shell::LogotipoEmpresa())
                imgLogo->LoadFromData(std::string(bytes->begin(), bytes->end()));
        } catch (...) {
        }
    };
}

void TF_Rel_DivergenciaHomologacao::Prepara() {
    // Closing first forces a fresh read, so rows recorded since an earlier call show up.
    Q_DivergenciaHomologacaoBoleto.Close();
    Q_DivergenciaHomologacaoBoleto.Open();
    lblUsuario->Caption = shell::UsuarioBanco();
    lblTitulo->Caption = "Divergências Homologação Boleto";
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    // Destructors run in reverse order, so on return or exception the preview is freed first and
    // the query is closed last.
    struct FechaAoSair {
        TF_Rel_DivergenciaHomologacao* r;
        ~FechaAoSair() { r->Fecha(); }
    } fecha{this};
    Prepara();
    auto* preview = Create<shell::TF_Preview>(this);
    struct Libera {
        shell::TF_Preview* f;
        ~Libera() { f->Free(); }
    } libera{preview};
    preview->Execute(rpDivergencia);
}

} // namespace zanto::bankslip_issue
