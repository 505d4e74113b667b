// The follow-up note's memo: a note stored as rich text is shown as its
// plain text, and written back only when that text was changed, so an
// untouched note keeps its stored form and is no change of the row.
#pragma once

#include "receivables/titulo_receber_regras.h"

#include "platform/ui/db_controls.h"

#include <QString>

namespace zanto::receivables {

class TDBMemoNota : public TDBMemo {
public:
    explicit TDBMemoNota(QWidget* parent = nullptr) : TDBMemo(parent) {}

protected:
    void ShowField() override {
        TField* f = Field();
        QPlainTextEdit::setPlainText(f ? QString::fromStdString(TextoDoRtf(f->AsString())) : QString());
    }
    void WriteField() override {
        TField* f = Field();
        if (!f) return;
        const std::string texto = Text();
        if (!f->IsNull() && TextoDoRtf(f->AsString()) == texto) return;
        f->SetAsString(texto);
    }
};

} // namespace zanto::receivables
