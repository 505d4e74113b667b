// TF_Listagem: the conference listing of a list screen's TDBGrid, built at
// run time on the report frame: one column per visible grid column, its
// title in bold on the column header band and its field on the detail band,
// 10 units apart. A grid too wide for portrait turns the page landscape;
// columns that still do not fit are left out.
//
// The list screens reach the listings through InstalaListagens (the base
// list's SetListagemFactory); the library installs them when it loads.
#pragma once

#include "shell/U_Relatorio_Default.h"

#include <string>

namespace zanto {
class TDBGrid;
class TDataSet;
} // namespace zanto

namespace zanto::shell {

// What a listing column is, whatever grid it comes from.
struct TColunaListagem {
    std::string Titulo;
    std::string Campo;
    int Largura = 0;
    report::TRAlignment AlinhamentoTitulo = report::TRAlignment::Left;
    report::TRAlignment AlinhamentoTexto = report::TRAlignment::Left;
};

// The column-adding rules the two listings share, on a frame with a column
// header band and a detail band.
class TListagemColunas {
public:
    TListagemColunas(TF_Relatorio_Default& frame, report::TRBand& header, report::TRBand& detail);
    // Adds the column; false when it did not fit even in landscape.
    bool AdicionaColuna(const TColunaListagem& coluna);

private:
    TF_Relatorio_Default& frame_;
    report::TRBand& header_;
    report::TRBand& detail_;
};

class TF_Listagem : public TF_Relatorio_Default {
public:
    explicit TF_Listagem(TComponent* owner = nullptr);

    report::TRBand* ColumnHeaderBand1;
    report::TRBand* DetailBand1;

    void CriaRelatorio(TDBGrid& grid);

private:
    TListagemColunas colunas_;
};

// Installs TF_Listagem and TF_Listagem5 as the base list's listings.
void InstalaListagens();

} // namespace zanto::shell
