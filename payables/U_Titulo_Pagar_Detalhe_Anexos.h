// "Título Pagar Detalhe Anexos": one attachment of a payable title, its file
// and description, over the record screen's attachment query. The file's
// content is written by a statement of its own inside the same save frame as
// the row, so the two are stored together or not at all; a change without a
// newly chosen file keeps the stored content.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/dialogs.h"
#include "shell/C_DetailGrid5.h"

#include "ui_U_Titulo_Pagar_Detalhe_Anexos.h"

#include <functional>
#include <string>

namespace zanto::payables {

inline constexpr const char* kAnexeUmArquivo =
    "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.";
inline constexpr const char* kInformeDescricaoArquivo =
    "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.";
inline constexpr const char* kNotaSemAnexos = "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.";

class TF_Titulo_Pagar_Detalhe_Anexos : public shell::TF_DetailGrid5,
                                       public Ui::TF_Titulo_Pagar_Detalhe_Anexos {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe_Anexos)

public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TComponent* owner);

    // Follows the entry's query (the record screen's Q_TituloPagarAnexos).
    TDataSource DS_TituloPagarAnexos{nullptr, "DS_TituloPagarAnexos"};
    TOpenDialog OpenDialogAnexo{nullptr};
    // The full path of the file chosen since the last show, "&Novo" or save;
    // empty when none was chosen.
    std::string arquivoAnexado;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void B_AnexoClick(TObject* Sender);

private:
    // Inside the save frame, after the row: its checks, then the content.
    void GravaConteudo();
};

// The attachments' check before a row is stored: a file, then a
// description; each refusal its message and a silent abort.
void ConfereAnexoTituloPagar(TDataSet& anexo);

// The attachment list of a payable title as the record screen holds it:
// `q` and `upd` given the statements (the four columns, never the content),
// cached updates, and a new row's key from ZANTO_FIN.SQ_TITULO_PAGAR_ANEXOS
// and its title from `titulo`. Not opened.
void PreparaAnexosTituloPagar(TQuery& q, TUpdateSQL& upd, std::function<Variant()> titulo);

// The content of attachment `id` replaced by the whole file at `caminho`,
// read now (a file that cannot be read raises, nothing written). Inside the
// caller's transaction.
void GravaConteudoAnexo(const Variant& id, const std::string& caminho);

// Writes the stored attachment `id` for opening and hands it to the shell.
void AbreAnexoTituloPagar(const Variant& id);

extern FormVar<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

} // namespace zanto::payables
