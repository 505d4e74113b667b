// The contract record screen that is open, for the screens that work inside a
// contract (the receivable and payable title screens ask whether one is open
// and read its row) without depending on the contract subsystem. The contract
// list's create step sets it, its destroy step clears it.
#pragma once

#include <QPointer>

namespace zanto {
class TDataSource;
class TForm;
} // namespace zanto

namespace zanto::shell {

struct ContratoAbertoRef {
    QPointer<TForm> form;              // null when no contract record screen is open
    TDataSource* dataSource = nullptr; // its data source over the contract row; null with the form
};

// The open contract record screen and its data source. Both read as null once
// the screen starts going away, also when nobody cleared them.
ContratoAbertoRef ContratoAberto();

// The data source belongs to the form (it lives as long as the form does).
void DefineContratoAberto(TForm* form, TDataSource* dataSource);
void LimpaContratoAberto();

} // namespace zanto::shell
