// The entry of one post-dated cheque of a cheque settlement, over the
// settlement screen's cheque dataset: typed, or read from the workstation's
// CMC7 reader on a serial port (or typed as its code). The whole 30-character
// code is kept trimmed in CODIGO_BARRA, where the custody files find it.
//
// A reading is split first and written whole: a misread code writes nothing.
// Readings that come while another form is in front (a lookup) are dropped.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/io/serial.h"
#include "platform/ui/serial_ui.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <string>

namespace zanto::settlement {

class TF_Recebimento_Titulo_Cheque_Detalhe : public shell::TF_DetailGrid2,
                                             public Ui::TF_Recebimento_Titulo_Cheque_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo_Cheque_Detalhe)

public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(TComponent* owner);

    TDataSource DS_Cheque{nullptr, "DS_Cheque"};
    TQuery Q_ParametroPerifericos{"Data_Base", "Q_ParametroPerifericos"};
    io::TComPort ComPort;
    io::TComDataPacket ComDataPacket1{ComPort};
    TComLed* ComLed1 = nullptr;

    // Set by the settlement dialog before an addition: the first cheque
    // starts with the whole net total.
    bool mostra_valor = false;
    // This workstation's TIPO_LEITOR (empty without a row).
    std::string Tipo_Leitor;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_GravaClick(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;

    // Reads the workstation's reader row and opens its port ("S").
    void ConfiguraLeitor();
    // One CMC7 code (a reading, or the code typed).
    void ComDataPacket1Packet(TObject* Sender, const std::string& pacote);
    void CodigoBarraExit();
    void DesbloqueiaCodigo();
    void ConfigurarClick();

private:
    void ProcessaCodigo(const std::string& texto);
    void VencimentoOriginalExit();
    void VencimentoExit();
    void NomeBanco();
    int utiliza_leitor_cheque = 0;
};

extern FormVar<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

} // namespace zanto::settlement
