// TF_Listagem5: the conference listing of the second frame, from a TDBGrid
// (every column), a grid table view (every column) or a banded view (the
// visible columns). Numeric fields of a TDBGrid, and text, numeric and date
// fields of a view, are printed right-aligned; see TF_Listagem for the rest.
#pragma once

#include "shell/U_Listagem.h"
#include "shell/U_Relatorio_Default5.h"

namespace zanto {
class TcxGridTableView;
class TcxGridBandedTableView;
} // namespace zanto

namespace zanto::shell {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(TComponent* owner = nullptr);

    report::TRBand* ColumnHeaderBand1;
    report::TRBand* DetailBand1;

    void CriaRelatorio(TDBGrid& grid);
    void CriaRelatorio(TcxGridTableView& view);
    void CriaRelatorio(TcxGridBandedTableView& view);

private:
    void DaVisao(TcxGridTableView& view, bool soVisiveis);
    TListagemColunas colunas_;
};

} // namespace zanto::shell
